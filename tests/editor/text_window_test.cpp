// The editor in its edit window on the virtual terminal: typing through the key map, the
// indicator, ruler and line numbers, mouse selection, pasting and command states.
#include "editor/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "editor/indicator.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"
#include "editor/text_editor.h"
#include "program/program_commands.h"
#include "support/ui_driver.h"
#include "ui/desktop.h"
#include "ui/scroll_bar.h"

namespace {

class TextWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    D.Start();
    Window = static_cast<TTextWindow*>(
        D.App->InsertWindow(std::make_unique<TTextWindow>(TRect(0, 0, 40, 12), "", 1)));
    Editor = Window->Editor;
    D.Run();
  }
  void Type(const std::string& text) {
    for (char c : text) {
      D.Press(static_cast<uint8_t>(c));
    }
  }
  void Load(const std::string& text) {
    Editor->InsertText(text, false);
    Editor->MoveCursorTo(0, 0);
    D.Run();
  }
  // Screen row of the window's interior row y (the desktop starts on row 1).
  static int Row(int y) { return 2 + y; }

  TUiDriver D{60, 16};
  TTextWindow* Window = nullptr;
  TTextEditor* Editor = nullptr;
};

TEST_F(TextWindowTest, TypedTextAppearsAndTheIndicatorFollows) {
  // Window at screen (0,1)-(40,13): interior rows 2..11, bottom frame on row 12.
  // The indicator starts in column 2; its colon stands in its cell 7.
  EXPECT_EQ(D.Utf8(0, 12, 17), "╚══════ 1:1 ═════") << D.Dump();
  Type("Hello");
  D.Press(0x1C0D);
  Type("\tx");
  EXPECT_EQ(D.Text(1, Row(0), 8), "Hello   ");
  EXPECT_EQ(D.Text(1, Row(1), 10), "        x ");
  EXPECT_EQ(Editor->Text(), "Hello\r\n\tx");
  EXPECT_EQ(D.Utf8(0, 12, 17), "╚═☼════ 2:10 ════") << D.Dump();
  // The frame of a typed key marks for the terminal only the rows it painted: the text's
  // row and the indicator's.
  Type("y");
  EXPECT_EQ(D.Term.RowsMarkedChanged(), 2);
  EXPECT_EQ(D.Term.RowsChangedUnmarked(), 0);
}

TEST_F(TextWindowTest, AnEditWithinALineRepaintsOnlyFromThatLine) {
  Load("first\r\nsecond\r\nthird");
  Editor->MoveCursorTo(Editor->MoveLines(0, 2), 0);
  D.Run();
  // A cell of the top row is spoiled in the frame buffer: only a repaint of that row puts
  // it right again.
  D.App->Screen().At(3, Row(0)).Char = '#';
  Type("x");
  EXPECT_EQ(D.App->Screen().At(1, Row(2)).Char, 'x');
  EXPECT_EQ(D.App->Screen().At(3, Row(0)).Char, '#');
  D.Press(0x1C0D);  // a new line moves the rows below it: the whole view is repainted
  EXPECT_EQ(D.App->Screen().At(3, Row(0)).Char, 'r');
  EXPECT_EQ(D.Text(1, Row(3), 5), "third");
}

// Whatever the editor chose to repaint after an edit or a move, the screen equals a full
// repaint of everything.
TEST_F(TextWindowTest, PartialRepaintsMatchAFullRepaint) {
  Load("alpha beta\r\n\tgamma\r\ndelta\r\n\r\nomega");
  const std::vector<std::vector<uint16_t>> steps = {
      {'x', 'y'},
      {0x5000, 0x4D00, 'z'},          // down, right, type
      {0x4D00, 0x4D00},               // moves only
      {0x5000, 0x0E08, 0x0E08, 'q'},  // back spaces within a line
      {0x1C0D, 'n'},                  // a new line
      {kbCtrlK, 'b', 0x5000, 'r'},    // a block selection replaced
      {0x4800, 0x4800, 0x5300},       // delete a character
  };
  for (const auto& keys : steps) {
    for (uint16_t key : keys) {
      D.Press(key, 0);
    }
    SCOPED_TRACE(testing::Message() << "after key " << keys.back());
    const std::vector<TCell> partial = D.App->Screen().Data();
    D.App->RedrawAll();
    D.App->Repaint();
    const std::vector<TCell>& full = D.App->Screen().Data();
    ASSERT_EQ(partial.size(), full.size());
    size_t differ = 0;
    for (size_t i = 0; i < full.size(); ++i) {
      if (!(partial[i] == full[i])) {
        ++differ;
      }
    }
    EXPECT_EQ(differ, 0u) << D.Dump();
  }
}

// A row repainted on its own is found from the cursor's line when that lies above it:
// wherever the cursor stands (also between a CR and its LF), each row drawn alone shows
// what a full repaint shows.
TEST_F(TextWindowTest, ARowRepaintedAloneMatchesAFullRepaintWhereverTheCursorIs) {
  Load("one\r\n\r\ntwo\tx\r\nthree\r\nfour\r\nfive");
  const auto length = static_cast<uint32_t>(Editor->Text().size());
  for (uint32_t step = 0; step <= 3 * length + 2; ++step) {
    const uint32_t cursor = step % (length + 1);
    Editor->SetControlCharMode(static_cast<uint8_t>(step / (length + 1)));
    Editor->MoveCursorTo(cursor, 0);
    D.Run();
    D.App->RedrawAll();
    D.App->Repaint();
    const std::vector<TCell> full = D.App->Screen().Data();
    for (int y = 0; y < Editor->Size.Y; ++y) {
      SCOPED_TRACE(testing::Message() << "cursor " << cursor << ", row " << y);
      // A cursor move leaves its line's start known, as after a typed key.
      Editor->MoveCursorTo(cursor == 0 ? length : 0, 0);
      Editor->MoveCursorTo(cursor, 0);
      D.Run();
      for (int x = 1; x <= Editor->Size.X; ++x) {
        D.App->Screen().At(x, Row(y)).Char = '#';
      }
      D.App->InvalidateRect(TRect(1, Row(y), 1 + Editor->Size.X, Row(y) + 1));
      D.App->Repaint();
      ASSERT_TRUE(D.App->Screen().Data() == full) << D.Dump();
    }
  }
}

// Rows are formatted straight onto the screen only where the whole row is being painted:
// where a window in front goes away, the rows under it are painted through the clip, and a
// second window beside it on the same rows keeps its cells.
TEST_F(TextWindowTest, RowsUnderAWindowThatGoesAwayLeaveTheWindowBesideIt) {
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    text += "line " + std::to_string(i) + " of the text under two windows\r\n";
  }
  Load(text);
  TView* left = D.App->InsertWindow(MakeTestWindow(TRect(5, 2, 15, 6), "A", 2));
  D.App->InsertWindow(MakeTestWindow(TRect(22, 2, 34, 6), "B", 3));
  Editor->ExecuteCommand(cmEdPageDown, 0, false);
  D.Run();
  left->Hide();
  D.Run();
  const std::vector<TCell> shown = D.App->Screen().Data();
  D.App->RedrawAll();
  D.App->Repaint();
  EXPECT_TRUE(D.App->Screen().Data() == shown) << D.Dump();
}

// The rows below a long line are found from its remembered end: after every change of
// it or around it they must still show the lines the text has.
TEST_F(TextWindowTest, RowsBelowALongLineFollowEveryChangeOfIt) {
  TTestEditor clip;
  clip.CanUndo = false;
  ClipboardEditor = &clip;
  std::string longLine;
  for (int i = 0; i < 200; ++i) {
    longLine += static_cast<char>('a' + i % 26);
  }
  Load("kop\r\n" + longLine + "\r\ntwee\r\ndrie\r\n" + longLine + "\r\nvier");
  auto expectRows = [this](const char* step) {
    SCOPED_TRACE(step);
    D.Run();
    std::vector<std::string> lines;
    const std::string text = Editor->Text();
    for (size_t from = 0;;) {
      const size_t cr = text.find("\r\n", from);
      lines.push_back(text.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
      if (cr == std::string::npos) {
        break;
      }
      from = cr + 2;
    }
    for (int y = 0; y < Editor->Size.Y; ++y) {
      const size_t index = static_cast<size_t>(Editor->ScrollOrigin.Y + y);
      const auto x = static_cast<size_t>(Editor->ScrollOrigin.X);
      std::string shown = index < lines.size() && x < lines[index].size()
                              ? lines[index].substr(x, static_cast<size_t>(Editor->Size.X))
                              : "";
      shown.resize(static_cast<size_t>(Editor->Size.X), ' ');
      ASSERT_EQ(D.Text(1, Row(y), Editor->Size.X), shown) << "row " << y << D.Dump();
    }
  };
  auto run = [this](uint16_t command) { Editor->ExecuteCommand(command, 0, false); };
  expectRows("loaded");
  Editor->MoveCursorTo(Editor->MoveLines(0, 1) + 5, 0);
  Type("Q");
  expectRows("typed in it");
  run(cmEdCharRight);
  run(cmEdNewLine);
  expectRows("split");
  run(cmEdBackSpace);
  expectRows("joined");
  run(cmUndo);
  expectRows("undone");
  run(cmEdLineEnd);
  run(cmEdDelChar);
  expectRows("joined with the next line");
  run(cmEdLineStart);
  run(cmEdMoveLineDown);
  expectRows("moved down");
  run(cmEdDupLine);
  expectRows("duplicated");
  run(cmEdSelectLine);
  run(cmCut);
  expectRows("cut");
  run(cmPaste);
  expectRows("pasted");
  // A block from inside the second long line to inside the line after it.
  const uint32_t second = Editor->MoveLines(0, 4);
  Editor->SetSelection(second + 3, Editor->MoveLines(0, 5) + 2, false);
  run(cmClear);
  expectRows("block deleted");
  run(cmUndo);
  expectRows("block back");
  ClipboardEditor = nullptr;
}

TEST_F(TextWindowTest, ChordsReachTheWindowAndShowTheRulerAndLineNumbers) {
  Load("one\r\ntwo\r\nthree");
  D.Press(kbCtrlO);
  D.Press('a');
  ASSERT_TRUE(Window->Ruler->GetState(sfVisible));
  EXPECT_EQ(D.Text(1, Row(0), 20), "....v....1....v....2") << D.Dump();
  EXPECT_EQ(D.Text(1, Row(1), 5), "one  ");
  // The ruler uses the active frame colour of the window.
  EXPECT_EQ(D.AttrAt(1, Row(0)), D.AttrAt(0, 12));

  D.Press(kbCtrlO);
  D.Press(kbCtrlB);
  ASSERT_TRUE(Window->LineNumbers->GetState(sfVisible));
  // Nine rows under the ruler: one digit, the separator, and a cell the editor covers.
  EXPECT_EQ(Window->LineNumbers->Size.X, 3);
  EXPECT_EQ(D.Utf8(1, Row(1), 5), "1│one") << D.Dump();
  EXPECT_EQ(D.Utf8(1, Row(3), 7), "3│three");
  EXPECT_EQ(D.Utf8(1, Row(9), 3), "9│ ");    // every row is numbered, also past the text
  EXPECT_EQ(D.Text(3, Row(0), 5), "....v");  // the ruler moved with the editor

  D.Press(kbCtrlO);
  D.Press('A');
  D.Press(kbCtrlO);
  D.Press('b');
  EXPECT_EQ(D.Text(1, Row(0), 5), "one  ");
  EXPECT_EQ(Editor->GetBounds(), TRect(1, 1, 39, 11));
}

TEST_F(TextWindowTest, LineNumberColumnWidensPastNineAndNarrowsBack) {
  std::string text;
  for (int i = 1; i <= 120; ++i) {
    text += "L" + std::to_string(i) + "\r\n";
  }
  Load(text);
  D.Press(kbCtrlO);
  D.Press('B');
  EXPECT_EQ(Window->LineNumbers->Size.X, 4);  // lines 1..10 need two digits
  for (int i = 0; i < 94; ++i) {
    Editor->ExecuteCommand(cmEdScrollDown, 0, false);
  }
  D.Run();
  EXPECT_EQ(Editor->ScrollOrigin.Y, 94);
  EXPECT_EQ(Window->LineNumbers->FirstLine, 95);
  EXPECT_EQ(Window->LineNumbers->Size.X, 5);
  EXPECT_EQ(D.Utf8(1, Row(0), 8), " 95│L95 ") << D.Dump();
  EXPECT_EQ(D.Utf8(1, Row(9), 8), "104│L104");
  D.Press(0x8400);  // Ctrl+PgUp
  EXPECT_EQ(Window->LineNumbers->Size.X, 4);
  EXPECT_EQ(D.Utf8(1, Row(0), 6), " 1│L1 ") << D.Dump();
}

TEST_F(TextWindowTest, MouseClickDragShiftClickAndDoubleClick) {
  Load("alpha beta gamma\r\nsecond line");
  D.Click(3, Row(0));
  EXPECT_EQ(Editor->CursorOffset, 2);
  D.Drag(4, Row(0), 9, Row(1));
  EXPECT_EQ(Editor->SelectionStart, 3);
  EXPECT_EQ(Editor->SelectionEnd, Editor->Text().find("second") + 8);
  // A selected line break colours its line up to the right edge.
  EXPECT_NE(D.AttrAt(30, Row(0)), D.AttrAt(30, Row(1)));
  EXPECT_EQ(D.AttrAt(30, Row(0)), D.AttrAt(1, Row(1)));

  D.Click(1, Row(0));
  D.Term.InjectMouse(TInputKind::MouseDown, 8, Row(0), mbLeftButton, kbLeftShift);
  D.Term.InjectMouse(TInputKind::MouseUp, 8, Row(0), 0, kbLeftShift);
  D.Run();
  EXPECT_EQ(Editor->SelectionStart, 0);
  EXPECT_EQ(Editor->SelectionEnd, 7);

  const uint16_t saved = EditOptions;
  EditOptions |= eoDblClickWord;
  D.DoubleClick(10, Row(0));
  EXPECT_EQ(Editor->SelectionStart, 6);
  EXPECT_EQ(Editor->SelectionEnd, 10);
  EditOptions &= static_cast<uint16_t>(~eoDblClickWord);
  D.DoubleClick(5, Row(1));
  EXPECT_EQ(Editor->SelectionStart, 18);
  EXPECT_EQ(Editor->SelectionEnd, Editor->TextLength);
  EditOptions = saved;
}

TEST_F(TextWindowTest, ADragAfterADoubleClickExtendsByWordsOrLines) {
  Load("alpha beta gamma\r\nsecond line\r\nthird");
  const uint16_t saved = EditOptions;
  struct Case {
    bool byWord;
    int toX;
    int toY;
    uint16_t start;
    uint16_t end;
  };
  // From inside "beta" to inside "gamma" (words), or from line 0 to line 1 (lines).
  const Case cases[] = {{true, 14, Row(0), 6, 16}, {false, 3, Row(1), 0, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byWord ? "words" : "lines");
    EditOptions = c.byWord ? static_cast<uint16_t>(saved | eoDblClickWord)
                           : static_cast<uint16_t>(saved & ~eoDblClickWord);
    D.Click(1, Row(2));
    D.Term.InjectMouse(TInputKind::MouseDown, 9, Row(0), mbLeftButton);
    D.Term.InjectMouse(TInputKind::MouseUp, 9, Row(0), 0);
    D.Term.InjectMouse(TInputKind::MouseDown, 9, Row(0), mbLeftButton);
    D.Term.InjectMouse(TInputKind::MouseMove, c.toX, c.toY, mbLeftButton);
    D.Term.InjectMouse(TInputKind::MouseUp, c.toX, c.toY, 0);
    D.Run();
    EXPECT_EQ(Editor->SelectionStart, c.start);
    EXPECT_EQ(Editor->SelectionEnd, c.end);
  }
  EditOptions = saved;
}

TEST_F(TextWindowTest, DraggingBelowTheViewScrollsAndExtends) {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "row " + std::to_string(i) + "\r\n";
  }
  Load(text);
  // A press on the first row, then the button held still below the window: the repeat
  // scrolls one line and extends the selection to the row under the mouse.
  TEvent down;
  down.What = evMouseDown;
  down.Mouse.Where = {2, Row(0)};
  down.Mouse.Buttons = mbLeftButtonDown;
  TEvent repeat = down;
  repeat.What = evMouseAuto;
  repeat.Mouse.Where = {2, 14};
  D.App->PutEvent(repeat);
  D.Term.InjectMouse(TInputKind::MouseUp, 2, 14, 0);
  Editor->HandleEvent(down);
  D.Run();
  EXPECT_EQ(Editor->SelectionStart, 1);
  EXPECT_EQ(Editor->ScrollOrigin.Y, 1);
  EXPECT_EQ(Editor->SelectionEnd, Editor->MoveLines(1, 10));
  EXPECT_EQ(Editor->SelectionEnd, Editor->CursorOffset);
}

TEST_F(TextWindowTest, PasteIsOneInsertionWithCrLfLineEnds) {
  Editor->AutoIndent = true;
  Type("  ");
  D.Press(kbCtrlP);  // a pending literal-next does not apply to pasted text
  D.Term.InjectPaste("a\nb\r\nc");
  D.Run();
  EXPECT_EQ(Editor->Text(), "  a\r\nb\r\nc");
  EXPECT_EQ(Editor->KeyState, 0);
  D.Press(kbCtrlU);  // undo takes the paste and the typing back together
  EXPECT_EQ(Editor->Text(), "");
}

TEST_F(TextWindowTest, CommandStatesFollowTheText) {
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_FALSE(TView::CommandEnabled(cmFind));
  EXPECT_FALSE(TView::CommandEnabled(cmCopy));
  EXPECT_TRUE(TView::CommandEnabled(cmRuler));
  Type("abc");
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));
  D.Press(0x4B00, kbLeftShift);
  EXPECT_TRUE(TView::CommandEnabled(cmCopy));
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));  // the cursor moved: nothing to undo
  Editor->SetReadOnly(true);
  D.Run();
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_TRUE(TView::CommandEnabled(cmCopy));
}

TEST_F(TextWindowTest, WindowCannotBeNarrowerThan23Columns) {
  TPoint min;
  TPoint max;
  Window->SizeLimits(min, max);
  EXPECT_EQ(min.X, minTextWindowWidth);
}

}  // namespace

namespace {

class TextWindowScrollTest : public TextWindowTest {};

TEST_F(TextWindowScrollTest, RulerAndNumbersFollowTheScrollBars) {
  std::string text;
  for (int i = 0; i < 50; ++i) {
    text += std::string(100, static_cast<char>('a' + i % 26)) + "\r\n";
  }
  Load(text);
  D.Press(kbCtrlO);
  D.Press('a');
  Editor->ScrollTo(10, 20);
  D.Run();
  EXPECT_EQ(Window->Ruler->FirstColumn, 11);
  EXPECT_EQ(Window->LineNumbers->FirstLine, 21);  // follows while hidden too
  EXPECT_EQ(D.Text(1, Row(0), 10), "....v....2") << D.Dump();
  // The wheel scrolls three lines a notch.
  TInputEvent wheel;
  wheel.Kind = TInputKind::MouseWheel;
  wheel.X = 10;
  wheel.Y = static_cast<int16_t>(Row(4));
  wheel.Wheel = 1;
  D.Term.Inject(wheel);
  D.Run();
  EXPECT_EQ(Editor->ScrollOrigin.Y, 23);
  EXPECT_EQ(Window->LineNumbers->FirstLine, 24);
}

TEST_F(TextWindowScrollTest, TheClipboardWindowIsOnlyHiddenOnClose) {
  ClipboardEditor = Editor;
  Window->Close();
  D.Run();
  EXPECT_FALSE(Window->GetState(sfVisible));
  EXPECT_EQ(Window->Owner, D.App->Desktop);
  ClipboardEditor = nullptr;
}

}  // namespace

namespace {

class TextWindowLayoutTest : public TextWindowTest {};

TEST_F(TextWindowLayoutTest, ViewsFollowAResizeOfTheWindow) {
  Load("x");
  Window->Locate(TRect(0, 0, 50, 14));
  D.Run();
  EXPECT_EQ(Editor->GetBounds(), TRect(1, 1, 49, 13));
  EXPECT_EQ(Editor->VertScrollBar->GetBounds(), TRect(49, 1, 50, 13));
  EXPECT_EQ(Editor->Indicator->GetBounds(), TRect(2, 13, 16, 14));
  EXPECT_EQ(Window->Ruler->GetBounds().B.X, 49);
  EXPECT_EQ(Window->LineNumbers->GetBounds().B.Y, 13);
  EXPECT_EQ(D.Utf8(0, 14, 17), "╚═☼════ 1:1 ═════") << D.Dump();  // the text was typed
}

}  // namespace

namespace {

// The views of a new edit window, front to back, with their bounds and visibility.
TEST(TextWindowViews, LayoutFollowsTheWindowSize) {
  TTextWindow window(TRect(0, 0, 40, 12), "", 1);
  const int w = 40;
  const int h = 12;
  struct Want {
    TView* view;
    TRect bounds;
    bool visible;
  };
  const Want want[] = {
      {window.Editor, TRect(1, 1, w - 1, h - 1), true},
      {window.LineNumbers, TRect(1, 1, 6, h - 1), false},
      {window.Ruler, TRect(1, 1, w - 1, 2), false},
      {window.Editor->Indicator, TRect(2, h - 1, 16, h), false},
      {window.Editor->VertScrollBar, TRect(w - 1, 1, w, h - 1), false},
      {window.Editor->HorzScrollBar, TRect(18, h - 1, w - 2, h), false},
  };
  TView* v = window.First();
  for (const Want& x : want) {
    SCOPED_TRACE(testing::Message() << x.bounds.A.X << "," << x.bounds.A.Y);
    ASSERT_NE(x.view, nullptr);
    EXPECT_EQ(v, x.view);  // inserted in the table's order, the editor last (in front)
    EXPECT_EQ(x.view->GetBounds(), x.bounds);
    EXPECT_EQ(x.view->GetState(sfVisible), x.visible);
    v = v->NextView();
  }
  EXPECT_EQ(window.Title, "");
  EXPECT_EQ(window.Number, 1);
  EXPECT_NE(window.Options & ofTileable, 0);
}

}  // namespace

namespace {

class TwoTextWindowsTest : public TextWindowTest {};

// The active editor decides the command states: switching windows hands them over, whatever
// order the two editors hear of the change in.
TEST_F(TwoTextWindowsTest, TheWindowInFrontDecidesTheCommandStates) {
  Type("abc");
  auto* second = static_cast<TTextWindow*>(
      D.App->InsertWindow(std::make_unique<TTextWindow>(TRect(10, 2, 50, 14), "", 2)));
  D.Run();
  EXPECT_FALSE(TView::CommandEnabled(cmSave));  // the new window is empty
  Window->Select();
  D.Run();
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
  second->Select();
  D.Run();
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_FALSE(TView::CommandEnabled(cmFind));
}

}  // namespace
