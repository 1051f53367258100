// Tests of what the editor's companion views show (ruler, line numbers and indicator) and
// of the commands an active editor enables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_command_table.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "editor/indicator.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"
#include "editor/text_editor.h"
#include "program/program_commands.h"

namespace {

std::string Chars(const std::vector<TCell>& cells) {
  std::string s;
  for (const TCell& c : cells) {
    s += static_cast<char>(c.Char);
  }
  return s;
}

TEST(Ruler, MarksFivesAndTensWithTheCountEndingOverItsColumn) {
  std::vector<TCell> cells(24);
  TRuler::Format(cells.data(), 24, 1, 0x1F);
  EXPECT_EQ(Chars(cells), "....v....1....v....2....");
  for (const TCell& c : cells) {
    EXPECT_EQ(c.Attr, 0x1F);
  }
  std::vector<TCell> scrolled(12);
  TRuler::Format(scrolled.data(), 12, 95, 0x1F);
  EXPECT_EQ(Chars(scrolled), "v...10....v.");  // "10" ends over column 100
  std::vector<TCell> start(3);
  TRuler::Format(start.data(), 3, 100, 0x1F);
  EXPECT_EQ(Chars(start), "0..");  // no cell before the first one for the "1"
}

TEST(LineNumberColumn, RowsAreRightAlignedWithASeparator) {
  struct Case {
    int digits;
    long number;
    std::string want;
  };
  const Case cases[] = {
      {1, 7, "7\xB3"}, {3, 95, " 95\xB3"}, {3, 104, "104\xB3"}, {5, 1, "    1\xB3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::vector<TCell> cells(static_cast<size_t>(c.digits + 1));
    TLineNumberColumn::FormatRow(cells.data(), c.digits, c.number, 0x30);
    EXPECT_EQ(Chars(cells), c.want);
    EXPECT_EQ(cells.back().Attr, 0x30);
  }
}

TEST(Indicator, PutsTheColonInCellSevenAndMarksModifiedTexts) {
  struct Case {
    TEditPoint location;
    bool modified;
    bool dragging;
    std::string want;
  };
  const Case cases[] = {
      {{0, 0}, false, false, "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD"},
      {{0, 0}, true, false, "\x0F\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD"},
      {{79, 1233}, false, false, "\xCD\xCD 1234:80 \xCD\xCD\xCD"},
      {{4, 9}, false, true, "\xC4\xC4\xC4\xC4 10:5 \xC4\xC4\xC4\xC4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::vector<TCell> cells(14);
    TIndicator::Format(cells.data(), 14, c.location, c.modified, c.dragging, 0x1F);
    EXPECT_EQ(Chars(cells), c.want);
    EXPECT_EQ(cells[7].Char, ':');
  }
}

TEST(Indicator, GrowsToNineDigitsOnlyWithBigTexts) {
  EXPECT_EQ(TIndicator::Width(), 14);
  EXPECT_EQ(TIndicator::ColonCell(), 7);
  BigTextsAllowed = true;
  const int width = TIndicator::Width();
  const int colon = TIndicator::ColonCell();
  BigTextsAllowed = false;
  ASSERT_EQ(width, 22);
  ASSERT_EQ(colon, 11);
  std::vector<TCell> cells(static_cast<size_t>(width));
  TIndicator::Format(cells.data(), width, {123456788, 268435455}, true, false, 0x1F, colon);
  EXPECT_EQ(Chars(cells), "\x0F 268435456:123456789 ");
  EXPECT_EQ(cells[11].Char, ':');
}

}  // namespace

namespace {

// Which commands an active editor enables, for texts with and without a selection, in a
// read-only editor, with and without a clipboard holding a selection, and for the
// clipboard editor itself.
TEST(EditorCommandStates, FollowTextSelectionReadOnlyAndClipboard) {
  // The commands in the order of the columns of the cases below.
  const uint16_t commands[] = {
      cmUndo,        cmCut,         cmClear,         cmCutToFile,    cmCopy,       cmCopyToFile,
      cmPaste,       cmReadOnly,    cmPasteFromFile, cmIndentMode,   cmInsertChar, cmPrint,
      cmFind,        cmGotoLine,    cmEdSelectWord,  cmSelectAll,    cmToggleCase, cmReplace,
      cmSearchAgain, cmBracketLeft, cmBracketRight,  cmControlChars, cmRuler,      cmLineNumbers,
      cmSave,        cmSaveAs};
  struct Case {
    const char* name;
    bool active;
    const char* text;
    bool select;
    bool typed;
    bool readOnly;
    bool clipboardHasSelection;
    bool isClipboard;
    const char* findText;
    const char* want;  // one character per command: 1 enabled, 0 disabled, - untouched
  };
  const Case cases[] = {
      {"inactive", false, "abc", true, false, false, true, false, "x",
       "00000000000000000000000000"},
      {"empty", true, "", false, false, false, false, false, "x", "00000001111000000000011100"},
      {"text", true, "abc", false, false, false, false, false, "", "00000001111111111101111111"},
      {"typed", true, "abc", false, true, false, false, false, "x", "10000001111111111111111111"},
      {"selection", true, "abc", true, false, false, true, false, "", "01111111111111111101111111"},
      {"read-only", true, "abc", true, false, true, true, false, "x", "00001101000111111011111101"},
      {"clipboard", true, "abc", true, false, false, true, true, "", "0-11-1--111111111101111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string want(c.want);
    ASSERT_EQ(want.size(), std::size(commands));
    TTextEditor clip(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 0);
    clip.InsertText("clip", c.clipboardHasSelection);
    TTextEditor ed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 0);
    ed.InsertText(c.text, false);
    ed.MoveCursorTo(0, 0);
    if (c.typed) {
      ed.InsertText("x", false);
    }
    if (c.select) {
      ed.MoveCursorTo(2, smExtend);
    }
    ed.SetReadOnly(c.readOnly);
    ClipboardEditor = c.isClipboard ? &ed : &clip;
    FindText = c.findText;
    // The marked commands keep a state of their own for the clipboard editor: start them
    // enabled and disabled in turn so that any change shows.
    TView::EnableCommands({cmCut, cmReadOnly});
    TView::DisableCommands({cmCopy, cmPaste});
    ed.SetState(sfActive, c.active);
    ed.UpdateCommandStates();
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "command " << commands[i]);
      const bool enabled = TView::CommandEnabled(commands[i]);
      if (want[i] == '-') {
        const bool before = commands[i] == cmCut || commands[i] == cmReadOnly;
        EXPECT_EQ(enabled, before);
      } else {
        EXPECT_EQ(enabled, want[i] == '1');
      }
    }
    ClipboardEditor = nullptr;
    FindText.clear();
  }
}

// Every menu command of the editor command table is offered exactly when its rule allows:
// in states where the further conditions hold (a selection, an undo record, a clipboard
// with a selection, a search text), only an empty or a read-only text turns one off.
TEST(EditorCommandStates, EveryMenuCommandFollowsItsTextAndWritableRule) {
  struct Case {
    const char* name;
    bool hasText;
    bool readOnly;
  };
  const Case cases[] = {
      {"text", true, false},
      {"read-only text", true, true},
      {"empty", false, false},
      {"read-only empty", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextEditor clip(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 0);
    clip.InsertText("clip", true);
    ClipboardEditor = &clip;
    FindText = "b";
    TTextEditor ed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 0);
    ed.InsertText("abc def", false);
    if (c.hasText) {
      // A typed character leaves an undo record; the selection after it keeps the cursor.
      ed.MoveCursorTo(0, 0);
      ed.InsertText("x", false);
      ed.SetSelection(1, 3, true);
    } else {
      // Deleting the whole text leaves it in the undo record.
      ed.MoveCursorTo(0, 0);
      ed.SetSelection(0, ed.TextLength, true);
      ed.DeleteSelection();
    }
    ASSERT_EQ(ed.TextLength > 0, c.hasText);
    ASSERT_TRUE(ed.UndoDeleted != 0 || ed.UndoInserted != 0);
    ed.SetReadOnly(c.readOnly);
    ed.SetState(sfActive, true);
    ed.UpdateCommandStates();
    for (const TEditorCommand& entry : EditorCommands()) {
      if (!entry.InMenus) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << "command " << entry.Command);
      const bool want = (!entry.NeedsText || c.hasText) && (!entry.NeedsWritable || !c.readOnly);
      EXPECT_EQ(TView::CommandEnabled(entry.Command), want);
    }
    ed.SetState(sfActive, false);
    ClipboardEditor = nullptr;
    FindText.clear();
  }
}

// A pass that finds the same verdicts as the last one may leave the set alone, but not once
// someone else changed a command in between: the next pass sets it back.
TEST(EditorCommandStates, ACommandChangedByAnotherIsSetBackOnTheNextPass) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    TTextEditor ed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 0);
    ed.InsertText("abc def", false);
    ed.SetSelection(1, 3, true);
    ed.SetReadOnly(readOnly);
    ed.SetState(sfActive, true);
    ed.UpdateCommandStates();
    ASSERT_EQ(TView::CommandEnabled(cmCut), !readOnly);
    ed.UpdateCommandStates();
    EXPECT_EQ(TView::CommandEnabled(cmCut), !readOnly);
    if (readOnly) {
      TView::EnableCommand(cmCut);
    } else {
      TView::DisableCommand(cmCut);
    }
    ed.UpdateCommandStates();
    EXPECT_EQ(TView::CommandEnabled(cmCut), !readOnly);
    ed.SetState(sfActive, false);
  }
}

}  // namespace
