// Tests of the editing operations behind the key map: typing modes, indentation, line
// operations, deletions, case toggling and scrolling commands.
#include <gtest/gtest.h>

#include <string>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "framework/program_commands.h"
#include "os/key_codes.h"

namespace {

constexpr uint16_t kbEnterKey = 0x1C0D;
constexpr uint16_t kbTabKey = 0x0F09;
constexpr uint16_t kbBackKey = 0x0E08;

TEST(EditorOperations, OverwriteReplacesInsideALineAndAppendsAtItsEnd) {
  TTestEditor ed("abc\r\ndef");
  ed.Run(cmEdInsMode);
  ASSERT_TRUE(ed.Overwrite);
  ed.Goto(1);
  ed.Type("XY");
  EXPECT_EQ(ed.Text(), "aXY\r\ndef");
  ed.Type("Z");
  EXPECT_EQ(ed.Text(), "aXYZ\r\ndef");
}

TEST(EditorOperations, AutoIndentCopiesTheBlanksBeforeTheCursor) {
  struct Case {
    const char* name;
    uint16_t cursor;
    std::string want;
  };
  const Case cases[] = {
      {"middle of the line", 4, "\t\tab\r\n\t\tcd"},
      {"inside the indentation", 1, "\t\r\n\t\tabcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestEditor ed("\t\tabcd");
    ed.AutoIndent = true;
    ed.Goto(c.cursor);
    ed.Press(kbEnterKey);
    EXPECT_EQ(ed.Text(), c.want);
  }
  TTestEditor plain("  ab");
  plain.Goto(3);
  plain.Press(kbEnterKey);
  EXPECT_EQ(plain.Text(), "  a\r\nb");
}

TEST(EditorOperations, BackSpaceUnindentsToTheLineAbove) {
  TTestEditor ed("    four\r\n        eight");
  ed.AutoIndent = true;
  ed.Goto(ed.OffsetOf("eight"));
  ed.Press(kbBackKey);
  EXPECT_EQ(ed.Text(), "    four\r\n    eight");
  EXPECT_EQ(ed.CursorPos.X, 4);
  ed.Press(kbBackKey);  // nothing above is indented less than 4 but the text start stops it
  EXPECT_EQ(ed.Text(), "    four\r\n   eight");
  // Inside a word BackSpace deletes one character.
  ed.Goto(ed.OffsetOf("ight"));
  ed.Press(kbBackKey);
  EXPECT_EQ(ed.Text(), "    four\r\n   ight");
}

TEST(EditorOperations, SmartTabLinesUpWithTheNextWordAbove) {
  TTestEditor ed("abc  second\r\n");
  ed.AutoIndent = true;
  ed.Goto(ed.TextLength);
  ed.Press(kbTabKey);
  EXPECT_EQ(ed.Text(), "abc  second\r\n     ");
  EXPECT_EQ(ed.CursorPos.X, 5);
  // Past the last word of the line above an ordinary Tab goes in.
  ed.Goto(ed.TextLength);
  ed.Type("x");
  ed.Press(kbTabKey);
  ed.Press(kbTabKey);
  EXPECT_EQ(ed.Text(), "abc  second\r\n     x\t\t");
  // On the first line SmartTab does nothing.
  TTestEditor first("abc");
  first.AutoIndent = true;
  first.Press(kbTabKey);
  EXPECT_EQ(first.Text(), "abc");
}

TEST(EditorOperations, LiteralNextInsertsTheNextKeyAsItIs) {
  TTestEditor ed("");
  ed.AutoIndent = true;
  ed.Press(kbCtrlP);
  ed.Press(kbCtrlM);
  ed.Press(kbCtrlP);
  ed.Press(kbTabKey);
  ed.Press(kbCtrlP);
  ed.Press(0x0300);  // a key without a character inserts byte 0
  EXPECT_EQ(ed.Text(), std::string("\r\t\0", 3));
  EXPECT_EQ(ed.KeyState, 0);

  TTestEditor ro("abc");
  ro.SetReadOnly(true);
  ro.Press(kbCtrlP);
  ro.Press(0x1E61);
  EXPECT_EQ(ro.Text(), "abc");
  EXPECT_EQ(ro.KeyState, 0);
  ro.Press(0x4D00);  // Right works normally afterwards
  EXPECT_EQ(ro.CursorOffset, 1);
}

TEST(EditorOperations, ShiftedMovesExtendTheSelection) {
  TTestEditor ed("abcdef");
  ed.Goto(3);
  ed.Press(0x4B34, kbLeftShift);  // keypad 4 with NumLock on
  ed.Press(0x4B00, kbRightShift);
  EXPECT_EQ(ed.SelectionStart, 1);
  EXPECT_EQ(ed.SelectionEnd, 3);
  ed.Press(kbCtrlK);
  ed.Press(0x3062);  // Ctrl+K b: block selection mode extends without Shift
  ed.Press(0x4D00);
  ed.Press(0x4D00);
  EXPECT_TRUE(ed.Selecting);
  EXPECT_EQ(ed.SelectionEnd, 3);
  ed.Type("X");
  EXPECT_FALSE(ed.Selecting);
  EXPECT_EQ(ed.Text(), "aXdef");
}

TEST(EditorOperations, DeletionCommands) {
  struct Case {
    uint16_t command;
    uint16_t cursor;
    std::string want;
  };
  const std::string text = "one two\r\nthree four\r\nfive";
  const Case cases[] = {
      {cmEdDelWord, 10, "one two\r\ntfour\r\nfive"},
      {cmEdDelToLineStart, 14, "one two\r\n four\r\nfive"},
      {cmEdDelToLineEnd, 14, "one two\r\nthree\r\nfive"},
      {cmEdDelLine, 14, "one two\r\nfive"},
      {cmEdDelChar, 7, "one twothree four\r\nfive"},
      {cmEdBackSpace, 9, "one twothree four\r\nfive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TTestEditor ed(text);
    ed.Goto(c.cursor);
    ed.Run(c.command);
    EXPECT_EQ(ed.Text(), c.want);
    ed.Run(23);  // cmUndo
    EXPECT_EQ(ed.Text(), text);
  }
}

class LineOperationsTest : public testing::Test {
 protected:
  void SetUp() override {
    Clip.CanUndo = false;
    ClipboardEditor = &Clip;
  }
  void TearDown() override { ClipboardEditor = nullptr; }
  TTestEditor Clip;
};

TEST_F(LineOperationsTest, MoveAndDuplicateLines) {
  struct Case {
    const char* name;
    std::string text;
    uint16_t line;
    uint16_t command;
    std::string want;
    int cursorLine;
  };
  const Case cases[] = {
      {"up", "a\r\nb\r\nc", 1, cmEdMoveLineUp, "b\r\na\r\nc", 0},
      {"up from the first line", "a\r\nb\r\nc", 0, cmEdMoveLineUp, "a\r\nb\r\nc", 0},
      {"up from the last line", "a\r\nb\r\nc", 2, cmEdMoveLineUp, "a\r\nc\r\nb", 1},
      {"down", "a\r\nb\r\nc\r\n", 0, cmEdMoveLineDown, "b\r\na\r\nc\r\n", 1},
      {"down onto the last line", "a\r\nb\r\nc", 1, cmEdMoveLineDown, "a\r\nc\r\nb", 2},
      {"down from the last line", "a\r\nb\r\nc", 2, cmEdMoveLineDown, "a\r\nb\r\nc", 2},
      {"duplicate", "a\r\nb\r\nc", 1, cmEdDupLine, "a\r\nb\r\nb\r\nc", 2},
      {"duplicate the last line", "a\r\nb", 1, cmEdDupLine, "a\r\nb\r\nb", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestEditor ed(c.text);
    ed.Goto(ed.MoveLines(0, c.line));
    ed.Run(c.command);
    EXPECT_EQ(ed.Text(), c.want);
    EXPECT_EQ(ed.CursorPos.Y, c.cursorLine);
    EXPECT_EQ(ed.CursorPos.X, 0);
  }
}

TEST_F(LineOperationsTest, ClipboardCopyCutAndPaste) {
  TTestEditor ed("hello world");
  ed.Goto(0);
  ed.MoveCursorTo(5, smExtend);
  ed.Run(tcCopy);
  EXPECT_EQ(Clip.Text(), "hello");
  EXPECT_TRUE(Clip.HasSelection());
  EXPECT_FALSE(Clip.Modified);
  ed.Goto(ed.TextLength);
  ed.Run(tcPaste);
  EXPECT_EQ(ed.Text(), "hello worldhello");
  ed.MoveCursorTo(6, smExtend);
  ed.Run(tcCut);
  EXPECT_EQ(ed.Text(), "hello ");
  EXPECT_EQ(Clip.Text(), "worldhello");  // the next copy replaces the last one
  // Copy and cut keys pressed without a selection leave the clipboard as it is.
  ed.Goto(0);
  ed.Run(tcCopy);
  ed.Run(tcCut);
  EXPECT_EQ(Clip.Text(), "worldhello");
  EXPECT_TRUE(Clip.HasSelection());
  EXPECT_EQ(ed.Text(), "hello ");
}

TEST(EditorOperations, ToggleCaseSelectAllAndSelectionEnds) {
  TTestEditor ed("abC1\r\nxyz");
  ed.Goto(0);
  ed.ToggleCase();
  EXPECT_EQ(ed.Text(), "AbC1\r\nxyz");
  EXPECT_EQ(ed.SelectionStart, 0);
  EXPECT_EQ(ed.SelectionEnd, 1);
  ed.SelectAll();
  ed.ToggleCase();
  EXPECT_EQ(ed.Text(), "aBc1\r\nXYZ");
  EXPECT_EQ(ed.SelectionStart, 0);
  EXPECT_EQ(ed.SelectionEnd, ed.TextLength);
  ed.Run(cmEdGotoSelStart);
  EXPECT_EQ(ed.CursorOffset, 0);
  ed.Run(cmEdGotoSelEnd);
  EXPECT_EQ(ed.CursorOffset, ed.TextLength);
  EXPECT_TRUE(ed.HasSelection());
}

TEST(EditorOperations, SplitLineKeepsTheCursorBeforeTheBreak) {
  TTestEditor ed("abcd");
  ed.Goto(2);
  ed.Run(cmEdSplitLine);
  EXPECT_EQ(ed.Text(), "ab\r\ncd");
  EXPECT_EQ(ed.CursorOffset, 2);
}

std::string Lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "line " + std::to_string(i) + "\r\n";
  }
  return text;
}

TEST(EditorOperations, PagesWindowEdgesAndLineScrolling) {
  TTestEditor ed(Lines(100), 40, 10);
  ed.Run(cmEdPageDown);
  EXPECT_EQ(ed.CursorPos.Y, 9);
  ed.Run(cmEdPageDown);
  EXPECT_EQ(ed.CursorPos.Y, 18);
  EXPECT_EQ(ed.ScrollOrigin.Y, 9);
  ed.Run(cmEdWindowTop);
  EXPECT_EQ(ed.CursorPos.Y, 9);
  ed.Run(cmEdWindowBottom);
  EXPECT_EQ(ed.CursorPos.Y, 18);
  ed.Run(cmEdScrollDown);
  EXPECT_EQ(ed.ScrollOrigin.Y, 10);
  EXPECT_EQ(ed.CursorPos.Y, 18);
  ed.Run(cmEdScrollUp);  // the cursor is on the bottom line: it moves up with the view
  ed.Run(cmEdScrollUp);
  EXPECT_EQ(ed.ScrollOrigin.Y, 8);
  EXPECT_EQ(ed.CursorPos.Y, 17);
  ed.Run(cmEdTextEnd);
  EXPECT_EQ(ed.CursorPos.Y, 100);
  EXPECT_EQ(ed.ScrollOrigin.Y, 91);
}

TEST(EditorOperations, SearchCommandsOnAnEmptyTextAreSwallowed) {
  TTestEditor ed("");
  EXPECT_TRUE(ed.ExecuteCommand(cmFind, 0, false));
  EXPECT_TRUE(ed.ExecuteCommand(cmSearchAgain, 0, false));
  EXPECT_FALSE(ed.ExecuteCommand(cmSave, 0, false));  // not the editor's: passed on
  EXPECT_FALSE(ed.ExecuteCommand(cmRuler, 0, false));
}

TEST(EditorOperations, DoubleClickSelectsWordOrLine) {
  TTestEditor ed("one two three\r\nnext");
  const uint16_t saved = EditOptions;
  EditOptions |= eoDblClickWord;
  ed.MoveCursorTo(5, smDouble);
  EXPECT_EQ(ed.SelectionStart, 4);
  EXPECT_EQ(ed.SelectionEnd, 7);
  EditOptions &= static_cast<uint16_t>(~eoDblClickWord);
  ed.MoveCursorTo(5, smDouble);
  EXPECT_EQ(ed.SelectionStart, 0);
  EXPECT_EQ(ed.SelectionEnd, ed.OffsetOf("next"));
  EditOptions = saved;
}

}  // namespace
