// Tests of the editing operations behind the key map: typing modes, indentation, line
// operations, deletions, case toggling and scrolling commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_command_table.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "os/key_codes.h"

namespace {

// Key codes hold the scan code in the high byte and the character in the low byte, so these three
// carry the characters 0x0D, 0x09 and 0x08. The literal-key test below relies on that low byte.
constexpr uint16_t kbEnterKey = 0x1C0D;
constexpr uint16_t kbTabKey = 0x0F09;
constexpr uint16_t kbBackKey = 0x0E08;

// Overwriting stops at a line break. From offset 1 in "abc", X and Y replace b and c and leave the
// cursor at 3, in front of the break. Z is then inserted there, so the break survives and the two
// lines are not joined.
TEST(EditorOperations, OverwriteReplacesInsideALineAndAppendsAtItsEnd) {
  TTestEditor ed("abc\r\ndef");
  ed.Run(cmEdInsMode);
  // The command toggles the mode, so the test stops here if the editor did not end up overwriting;
  // the texts expected below would mean nothing otherwise.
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
  // Enter copies the blanks that lie before the cursor, not the whole indentation of the line. At
  // offset 1 one tab is before the cursor and one after it: the new line gets one copied tab plus
  // the one carried over, so "abcd" keeps its two tabs instead of gaining a third.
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
  // Without AutoIndent the new line starts with no blanks, although the line being split has two.
  TTestEditor plain("  ab");
  plain.Goto(3);
  plain.Press(kbEnterKey);
  EXPECT_EQ(plain.Text(), "  a\r\nb");
}

TEST(EditorOperations, BackSpaceUnindentsToTheLineAbove) {
  TTestEditor ed("    four\r\n        eight");
  ed.AutoIndent = true;
  // "eight" starts in column 8 and the line above is indented by 4, so one BackSpace removes four
  // blanks at once.
  ed.Goto(ed.OffsetOf("eight"));
  ed.Press(kbBackKey);
  EXPECT_EQ(ed.Text(), "    four\r\n    eight");
  EXPECT_EQ(ed.CursorPos.X, 4);
  ed.Press(kbBackKey);  // nothing above is indented less than 4 but the text start stops it
  EXPECT_EQ(ed.Text(), "    four\r\n   eight");
  // Inside a word BackSpace deletes one character.
  ed.Goto(ed.OffsetOf("ight"));
  // The cursor stands between "e" and "ight", with a character rather than indentation to its
  // left. Just the "e" goes and the three blanks stay.
  ed.Press(kbBackKey);
  EXPECT_EQ(ed.Text(), "    four\r\n   ight");
}

TEST(EditorOperations, SmartTabLinesUpWithTheNextWordAbove) {
  TTestEditor ed("abc  second\r\n");
  ed.AutoIndent = true;
  ed.Goto(ed.TextLength);
  // The new line is empty and the cursor is in column 0. The next word above is "second" in column
  // 5, so five blanks are inserted, not a tab character.
  ed.Press(kbTabKey);
  EXPECT_EQ(ed.Text(), "abc  second\r\n     ");
  EXPECT_EQ(ed.CursorPos.X, 5);
  // Past the last word of the line above an ordinary Tab goes in.
  ed.Goto(ed.TextLength);
  ed.Type("x");
  ed.Press(kbTabKey);
  // The cursor is past column 5, where the last word above starts, so there is nothing left to
  // line up with and each press adds a real tab.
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
  // After Ctrl+P the next key loses its function and its character byte goes in. Ctrl+M therefore
  // gives a lone "\r" without "\n" or indentation, and the Tab below gives "\t" although
  // AutoIndent is on.
  ed.Press(kbCtrlM);
  ed.Press(kbCtrlP);
  ed.Press(kbTabKey);
  ed.Press(kbCtrlP);
  ed.Press(0x0300);  // a key without a character inserts byte 0
  // The length is passed explicitly because the text ends in a zero byte, which a conversion from
  // a plain C string would drop.
  EXPECT_EQ(ed.Text(), std::string("\r\t\0", 3));
  EXPECT_EQ(ed.KeyState, 0);

  TTestEditor ro("abc");
  ro.SetReadOnly(true);
  // A read-only editor still has to consume the key that follows Ctrl+P. If the pending state
  // stayed on, the Right key further down would be swallowed as a literal instead of moving the
  // cursor.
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
  // The code carries the character "4", yet with Shift held it has to act as Left and not type a
  // digit. The next press uses the other Shift key, so both have to extend. The cursor goes from 3
  // to 1 and selects "bc".
  ed.Press(0x4B34, kbLeftShift);  // keypad 4 with NumLock on
  ed.Press(0x4B00, kbRightShift);
  EXPECT_EQ(ed.SelectionStart, 1);
  EXPECT_EQ(ed.SelectionEnd, 3);
  ed.Press(kbCtrlK);
  ed.Press(0x3062);  // Ctrl+K b: block selection mode extends without Shift
  ed.Press(0x4D00);
  ed.Press(0x4D00);
  // The block selection started at offset 1, where the earlier moves had left the cursor, so two
  // Rights cover 1 to 3 again. Typing X then replaces "bc" and also ends the block selection mode.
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
  // Offsets used by the cases: "three" starts at 9, the blank after it is at 14, and the first
  // line break takes 7 and 8. Deleting a word from 10 takes "hree" and the blank behind it.
  // DelChar at 7 and BackSpace at 9 each remove both bytes of the break, since half a break must
  // not remain.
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
    // A new editor for each case keeps the undo information of one command from reaching the next.
    TTestEditor ed(text);
    ed.Goto(c.cursor);
    ed.Run(c.command);
    EXPECT_EQ(ed.Text(), c.want);
    // One undo has to bring back everything the command removed, including a two-byte line break
    // or a whole line.
    ed.Run(23);  // cmUndo
    EXPECT_EQ(ed.Text(), text);
  }
}

// Gives the line and clipboard tests a clipboard editor of their own. Cut, copy and paste find it
// through the global ClipboardEditor, which has to be set before a test runs one of those
// commands.
class LineOperationsTest : public testing::Test {
 protected:
  void SetUp() override {
    Clip.CanUndo = false;
    ClipboardEditor = &Clip;
  }
  // Clip is destroyed together with the fixture, so the global must be cleared or it would point
  // to a dead editor in later tests.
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
  // The hard cases involve a last line without a break. Moving "c" up in "a, b, c" must give "c" a
  // break and leave "b" without one, and duplicating a last "b" has to add a break between the two
  // copies.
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
    // Counts lines down from offset 0 to find the start of the line, so the cursor begins in
    // column 0 and is expected there again after the command.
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
  ed.Run(cmCopy);
  EXPECT_EQ(Clip.Text(), "hello");
  // Paste inserts what is selected in the clipboard editor, so a copy has to leave its text
  // selected there. It must not mark the clipboard as modified either.
  EXPECT_TRUE(Clip.HasSelection());
  EXPECT_FALSE(Clip.Modified);
  ed.Goto(ed.TextLength);
  ed.Run(cmPaste);
  EXPECT_EQ(ed.Text(), "hello worldhello");
  // The paste left the cursor behind the inserted text at 16 with nothing selected. Extending back
  // to 6 therefore selects "worldhello", which includes the pasted part.
  ed.MoveCursorTo(6, smExtend);
  ed.Run(cmCut);
  EXPECT_EQ(ed.Text(), "hello ");
  EXPECT_EQ(Clip.Text(), "worldhello");  // the next copy replaces the last one
  // Copy and cut keys pressed without a selection leave the clipboard as it is.
  ed.Goto(0);
  ed.Run(cmCopy);
  ed.Run(cmCut);
  EXPECT_EQ(Clip.Text(), "worldhello");
  EXPECT_TRUE(Clip.HasSelection());
  EXPECT_EQ(ed.Text(), "hello ");
}

TEST_F(LineOperationsTest, NothingCopiedOrPastedWithoutASelection) {
  TTestEditor ed("hello world");
  ed.MoveCursorTo(5, smExtend);
  ed.Run(cmCopy);
  // Ctrl+Ins, Shift+Del and Ctrl+K,K reach the editor even without a selection; the
  // clipboard keeps what it holds.
  ed.Goto(8);
  ed.Run(cmCopy);
  ed.Run(cmCut);
  EXPECT_EQ(Clip.Text(), "hello");
  EXPECT_TRUE(Clip.HasSelection());
  ed.Run(cmPaste);
  // The paste went in at 8, between "wo" and "rld", and shows that the copy and cut without a
  // selection did not empty the clipboard.
  EXPECT_EQ(ed.Text(), "hello wohellorld");
  // Pasting from a clipboard with nothing selected leaves a selection in place.
  Clip.HideSelection();
  ed.Goto(0);
  ed.MoveCursorTo(5, smExtend);
  // The clipboard still holds "hello" but none of it is selected. A paste that removed the
  // target's selection before checking for this would delete "hello" from the text.
  ed.Run(cmPaste);
  EXPECT_EQ(ed.Text(), "hello wohellorld");
  EXPECT_EQ(ed.SelectionEnd, 5);
}

TEST_F(LineOperationsTest, LinesDoNotMoveWhenTheLastLineCannotGetItsBreak) {
  // A full text whose last line has no line break: moving a line onto or off it would join
  // two lines, so nothing moves.
  const std::string text = std::string(65520 - 6, 'x') + "\r\nb\r\nc";
  for (uint16_t command : {cmEdMoveLineUp, cmEdMoveLineDown, cmEdDupLine}) {
    SCOPED_TRACE(command);
    TTestEditor ed(text);
    // Moving down starts on "b", whose target is the unbroken last line; moving up and duplicating
    // start on "c" itself. The offsets stay below 65536, so the cast loses nothing.
    ed.Goto(static_cast<uint16_t>(command == cmEdMoveLineDown ? text.size() - 4 : text.size() - 1));
    ed.Run(command);
    // A plain comparison is used so that a failure prints the last eight characters instead of two
    // texts of 65520 bytes.
    EXPECT_TRUE(ed.Text() == text) << "ends in " << ed.Text().substr(ed.TextLength - 8);
  }
}

TEST(EditorOperations, ToggleCaseSelectAllAndSelectionEnds) {
  TTestEditor ed("abC1\r\nxyz");
  ed.Goto(0);
  // With nothing selected the character at the cursor is toggled and left selected, hence the
  // selection from 0 to 1.
  ed.ToggleCase();
  EXPECT_EQ(ed.Text(), "AbC1\r\nxyz");
  EXPECT_EQ(ed.SelectionStart, 0);
  EXPECT_EQ(ed.SelectionEnd, 1);
  ed.SelectAll();
  // Each letter is flipped on its own rather than the whole text set to one case: "AbC1" becomes
  // "aBc1". The digit and the line break pass through unchanged, and the selection is kept.
  ed.ToggleCase();
  EXPECT_EQ(ed.Text(), "aBc1\r\nXYZ");
  EXPECT_EQ(ed.SelectionStart, 0);
  EXPECT_EQ(ed.SelectionEnd, ed.TextLength);
  // Going to either end of the selection moves the cursor but must not drop the selection, which
  // is checked last.
  ed.Run(cmEdGotoSelStart);
  EXPECT_EQ(ed.CursorOffset, 0);
  ed.Run(cmEdGotoSelEnd);
  EXPECT_EQ(ed.CursorOffset, ed.TextLength);
  EXPECT_TRUE(ed.HasSelection());
}

TEST(EditorOperations, SplitLineKeepsTheCursorBeforeTheBreak) {
  TTestEditor ed("abcd");
  ed.Goto(2);
  // Unlike Enter, which carries the cursor on to the new line, splitting leaves it at offset 2 in
  // front of the break.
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
  // True means the command was taken, even when there is no text to search. False leaves it to the
  // caller to pass on.
  EXPECT_TRUE(ed.ExecuteCommand(cmFind, 0, false));
  EXPECT_TRUE(ed.ExecuteCommand(cmSearchAgain, 0, false));
  EXPECT_FALSE(ed.ExecuteCommand(cmSave, 0, false));  // not the editor's: passed on
  EXPECT_FALSE(ed.ExecuteCommand(cmRuler, 0, false));
}

TEST(EditorOperations, DoubleClickSelectsWordOrLine) {
  TTestEditor ed("one two three\r\nnext");
  // EditOptions is global and this test has no fixture, so the value is kept here and put back at
  // the end for the tests that follow.
  const uint16_t saved = EditOptions;
  EditOptions |= eoDblClickWord;
  ed.MoveCursorTo(5, smDouble);
  EXPECT_EQ(ed.SelectionStart, 4);
  EXPECT_EQ(ed.SelectionEnd, 7);
  EditOptions &= static_cast<uint16_t>(~eoDblClickWord);
  ed.MoveCursorTo(5, smDouble);
  EXPECT_EQ(ed.SelectionStart, 0);
  // Selecting a line includes its break, so the selection ends at 15, where "next" starts, and not
  // at 13 behind "three".
  EXPECT_EQ(ed.SelectionEnd, ed.OffsetOf("next"));
  EditOptions = saved;
}

}  // namespace

namespace {

// An editor that records which of its hooks were called.
class THookEditor : public TTestEditor {
 public:
  using TTestEditor::TTestEditor;
  // Each override records its name in place of the real operation, so no dialog, file or printer
  // is involved. The bracket hooks ignore their argument: whether the selection was to be extended
  // is not recorded.
  void CutToFile() override { Hooks += "CutToFile "; }
  void CopyToFile() override { Hooks += "CopyToFile "; }
  void PasteFromFile() override { Hooks += "PasteFromFile "; }
  void PrintText() override { Hooks += "PrintText "; }
  void GotoLineDialog() override { Hooks += "GotoLineDialog "; }
  void MatchBracketLeft(bool) override { Hooks += "MatchBracketLeft "; }
  void MatchBracketRight(bool) override { Hooks += "MatchBracketRight "; }
  void Find() override { Hooks += "Find "; }
  void Replace() override { Hooks += "Replace "; }
  void SearchAgain() override { Hooks += "SearchAgain "; }
  // Names in call order, each followed by a blank. An empty string means no hook ran, and a second
  // call would show as a repeated name.
  std::string Hooks;
  // The state before the command, which lets the cmReadOnly case check for a flip in both passes
  // without knowing which one is running.
  bool WasReadOnly = false;
};

// Every command of the editor's command table reaches its operation, and in a read-only
// editor the ones that change the text (or hand it to a file) do nothing while the others
// still work.
TEST(EditorCommandTable, EveryCommandReachesItsOperation) {
  const std::string text = "one two\r\nthree four\r\nfive";
  using TCheck = std::function<void(THookEditor&)>;
  // These helpers build the checks of the table. The checks run long after the helper has
  // returned, so they capture their expected values by copy.
  auto at = [](uint16_t cursor) {
    return [cursor](THookEditor& ed) { EXPECT_EQ(ed.CursorOffset, cursor); };
  };
  auto gives = [](std::string want, uint16_t cursor) {
    return [want, cursor](THookEditor& ed) {
      EXPECT_EQ(ed.Text(), want);
      EXPECT_EQ(ed.CursorOffset, cursor);
    };
  };
  auto hook = [](std::string name) {
    return [name](THookEditor& ed) { EXPECT_EQ(ed.Hooks, name + " "); };
  };
  auto selects = [](uint16_t start, uint16_t end) {
    return [start, end](THookEditor& ed) {
      EXPECT_EQ(ed.SelectionStart, start);
      EXPECT_EQ(ed.SelectionEnd, end);
    };
  };
  struct Case {
    uint16_t command;
    bool select;  // "re" of "three" selected, cursor after it; else the cursor before "r"
    // True if a read-only editor must leave text, cursor, hooks and clipboard alone. If false, the
    // same check has to pass in both modes.
    bool readOnlyBlocks;
    TCheck check;
    // Runs after the cursor and selection are placed and before the editor becomes read-only, so
    // it may still type text.
    std::function<void(THookEditor&)> setup = nullptr;
  };
  std::vector<Case> cases = {
      {cmCut, true, true, gives("one two\r\nthe four\r\nfive", 11)},
      {cmCopy, true, false, [](THookEditor&) { EXPECT_EQ(ClipboardEditor->Text(), "re"); }},
      {cmPaste, false, true, gives("one two\r\nthclipree four\r\nfive", 15)},
      {cmUndo, false, true, gives("one two\r\nthree four\r\nfive", 11),
       [](THookEditor& ed) { ed.Type("xy"); }},
      {cmClear, true, true, gives("one two\r\nthe four\r\nfive", 11)},
      {cmFind, false, false, hook("Find")},
      {cmReplace, false, true, hook("Replace")},
      {cmSearchAgain, false, false, hook("SearchAgain"), [](THookEditor&) { FindText = "four"; }},
      {cmCutToFile, true, true, hook("CutToFile")},
      {cmCopyToFile, true, false, hook("CopyToFile")},
      {cmPasteFromFile, false, true, hook("PasteFromFile")},
      {cmReadOnly, false, false, [](THookEditor& ed) { EXPECT_NE(ed.ReadOnly, ed.WasReadOnly); }},
      {cmPrint, false, false, hook("PrintText")},
      {cmGotoLine, false, false, hook("GotoLineDialog")},
      {cmBracketLeft, false, false, hook("MatchBracketLeft")},
      {cmBracketRight, false, false, hook("MatchBracketRight")},
      {cmIndentMode, false, false, [](THookEditor& ed) { EXPECT_TRUE(ed.AutoIndent); }},
      {cmControlChars, false, false, [](THookEditor& ed) { EXPECT_EQ(ed.ControlCharMode, 1); }},
      {cmEdCharLeft, false, false, at(10)},
      {cmEdCharRight, false, false, at(12)},
      {cmEdWordLeft, false, false, at(9)},
      {cmEdWordRight, false, false, at(15)},
      {cmEdLineStart, false, false, at(9)},
      {cmEdLineEnd, false, false, at(19)},
      {cmEdLineUp, false, false, at(2)},
      {cmEdLineDown, false, false, at(23)},
      {cmEdPageUp, false, false, at(2)},
      {cmEdPageDown, false, false, at(23)},
      {cmEdTextStart, false, false, at(0)},
      {cmEdTextEnd, false, false, at(25)},
      {cmEdBoundaryLeft, false, false, at(9)},
      {cmEdBoundaryRight, false, false, at(14)},
      {cmEdWindowTop, false, false, at(2)},
      {cmEdWindowBottom, false, false, at(23), [](THookEditor& ed) { ed.ScrollTo(0, 1); }},
      {cmEdNewLine, false, true, gives("one two\r\nth\r\nree four\r\nfive", 13)},
      {cmEdBackSpace, false, true, gives("one two\r\ntree four\r\nfive", 10)},
      {cmEdDelChar, false, true, gives("one two\r\nthee four\r\nfive", 11)},
      {cmEdDelWord, false, true, gives("one two\r\nthfour\r\nfive", 11)},
      {cmEdDelToLineStart, false, true, gives("one two\r\nree four\r\nfive", 9)},
      {cmEdDelToLineEnd, false, true, gives("one two\r\nth\r\nfive", 11)},
      {cmEdDelLine, false, true, gives("one two\r\nfive", 9)},
      {cmEdInsMode, false, false, [](THookEditor& ed) { EXPECT_TRUE(ed.Overwrite); }},
      {cmEdStartSelect, true, false,
       [](THookEditor& ed) {
         // A selection exists beforehand. Starting a new one must drop it as well as turn the mode
         // on.
         EXPECT_TRUE(ed.Selecting);
         EXPECT_FALSE(ed.HasSelection());
       }},
      {cmEdHideSelect, true, false, selects(13, 13)},
      {cmEdSplitLine, false, true, gives("one two\r\nth\r\nree four\r\nfive", 11)},
      {cmEdGotoSelStart, true, false,
       [](THookEditor& ed) {
         EXPECT_EQ(ed.CursorOffset, 11);
         EXPECT_EQ(ed.SelectionEnd, 13);
       }},
      {cmEdGotoSelEnd, true, false,
       [](THookEditor& ed) {
         // Selecting "re" leaves the cursor at 13 already, so the setup moves it to the start
         // first. Otherwise the check would pass even if the command did nothing.
         EXPECT_EQ(ed.CursorOffset, 13);
         EXPECT_EQ(ed.SelectionStart, 11);
       },
       [](THookEditor& ed) { ed.GotoSelectionStart(); }},
      {cmEdSetMarker0 + 7, false, false,
       [](THookEditor& ed) { EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(7)), 11); }},
      {cmEdGotoMarker0 + 3, false, false, at(21)},
      {cmEdGotoPrevPos, false, false, at(4)},
      {cmEdSelectWord, false, false, selects(9, 14)},
      {cmEdSelectLine, false, false, selects(9, 21)},
      {cmEdMoveLineDown, false, true, gives("one two\r\nfive\r\nthree four", 15)},
      {cmEdMoveLineUp, false, true, gives("three four\r\none two\r\nfive", 0)},
      {cmEdDupLine, false, true, gives("one two\r\nthree four\r\nthree four\r\nfive", 21)},
      {cmEdScrollUp, false, false, [](THookEditor& ed) { EXPECT_EQ(ed.ScrollOrigin.Y, 0); },
       [](THookEditor& ed) { ed.ScrollTo(0, 1); }},
      {cmEdScrollDown, false, false, [](THookEditor& ed) { EXPECT_EQ(ed.ScrollOrigin.Y, 1); }},
      {cmEdHideLinks, false, false, [](THookEditor& ed) { EXPECT_TRUE(ed.HideLinks); }},
  };
  // Adds a set and a goto case for each marker. This relies on the command numbers running upwards
  // from marker 0 in the same order as the markers.
  for (int marker = 0; marker <= emLast; ++marker) {
    cases.push_back(
        {static_cast<uint16_t>(cmEdSetMarker0 + marker), false, false,
         [marker](THookEditor& ed) { EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(marker)), 11); }});
    cases.push_back({static_cast<uint16_t>(cmEdGotoMarker0 + marker), false, false, at(2),
                     [marker](THookEditor& ed) {
                       // Puts the marker on 2 and goes back to 11, so that jumping to it is a
                       // visible move.
                       ed.Goto(2);
                       ed.Marks->SetMark(marker);
                       ed.Goto(11);
                     }});
  }
  // The cases cover every command the engine handles; the others it passes on.
  for (const TEditorCommand& entry : EditorCommands()) {
    SCOPED_TRACE(testing::Message() << "command " << entry.Command);
    const bool covered = std::any_of(cases.begin(), cases.end(),
                                     [&](const Case& c) { return c.command == entry.Command; });
    // Works in both directions: an entry with a handler but no case fails, and so does a case for
    // a command that is passed on. A new handler therefore needs a new case.
    EXPECT_EQ(covered, entry.Handler != nullptr);
    // Compares addresses, so a second entry with the same number would be noticed too.
    EXPECT_EQ(FindEditorCommand(entry.Command), &entry);
    if (entry.Handler == nullptr) {
      THookEditor ed(text);
      EXPECT_FALSE(ed.ExecuteCommand(entry.Command, 0, false));
      EXPECT_EQ(ed.Hooks, "");
    }
  }
  // Numbers between, below and above the listed ones name no entry.
  for (const uint16_t command : {uint16_t{0}, cmEdHScrolled, cmEdVScrolled, uint16_t{523},
                                 uint16_t{cmEdHideLinks + 1}, uint16_t{UINT16_MAX}}) {
    EXPECT_EQ(FindEditorCommand(command), nullptr) << command;
  }
  // The cmEdHideLinks case expects links to become hidden, so the global is switched on for the
  // whole run and off again afterwards.
  LinkHidingAllowed = true;
  for (const Case& c : cases) {
    for (bool readOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << "command " << c.command << (readOnly ? " read-only" : ""));
      TTestEditor clip;
      clip.CanUndo = false;
      // Paste takes the selected part of the clipboard, so "clip" has to be inserted as a
      // selection.
      clip.InsertText("clip", true);
      ClipboardEditor = &clip;
      // Two rows, so that the scroll commands have somewhere to go.
      THookEditor ed(text, 40, 2);
      // The order matters. Marker 3 is set at 21 for its goto case, and the stop at 4 just before
      // the final 11 becomes the previous position that cmEdGotoPrevPos returns to.
      ed.Goto(21);
      ed.Marks->SetMark(3);
      ed.Goto(4);
      ed.Goto(11);
      if (c.select) {
        ed.MoveCursorTo(13, smExtend);
      }
      if (c.setup) {
        c.setup(ed);
      }
      ed.SetReadOnly(readOnly);
      ed.WasReadOnly = readOnly;
      // Taken after the setup, because some setups change the text themselves.
      const std::string before = ed.Text();
      const uint32_t cursor = ed.CursorOffset;
      // The command counts as handled even when read-only mode blocks it, so this holds in both
      // passes.
      ASSERT_TRUE(ed.ExecuteCommand(c.command, ed.SelectModeFor(0), false));
      if (readOnly && c.readOnlyBlocks) {
        EXPECT_EQ(ed.Text(), before);
        EXPECT_EQ(ed.CursorOffset, cursor);
        EXPECT_EQ(ed.Hooks, "");
        EXPECT_EQ(clip.Text(), "clip");
      } else {
        c.check(ed);
      }
      // The clipboard editor dies at the end of this pass, and the search text set by one of the
      // setups must not reach the next case.
      ClipboardEditor = nullptr;
      FindText.clear();
    }
  }
  LinkHidingAllowed = false;
}

}  // namespace
