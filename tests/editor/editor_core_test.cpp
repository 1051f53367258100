// Tests of the editor's text engine: positions, columns, display modes, undo, marks, memory.
#include "editor/editor_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "os/buffer_alloc.h"

namespace {

int memoryReports = 0;
uint16_t CountingHook(uint16_t kind, void*) {
  if (kind == dhOutOfMemory) {
    ++memoryReports;
  }
  return dhDefaultAnswer;
}

class EditorCoreTest : public testing::Test {
 protected:
  void SetUp() override {
    memoryReports = 0;
    EditorDialogHook = CountingHook;
    LinkHidingAllowed = true;
  }
  void TearDown() override {
    EditorDialogHook = DefaultEditorDialog;
    SetBufferRefusal(nullptr);
    LinkHidingAllowed = false;
  }
};

TEST_F(EditorCoreTest, EmptyTextHasOneLine) {
  TTestEditor ed;
  EXPECT_TRUE(ed.IsValid);
  EXPECT_EQ(ed.TextLength, 0);
  EXPECT_EQ(ed.CursorOffset, 0);
  EXPECT_EQ(ed.Extent.Y, 1);
  EXPECT_EQ(ed.BufferSize, 4096);
  EXPECT_EQ(ed.BufferSize, ed.TextLength + ed.GapLength);
}

TEST_F(EditorCoreTest, CursorStepsOverCrLfAsOneCharacter) {
  TTestEditor ed("ab\r\ncd");
  struct Case {
    uint16_t from;
    uint16_t next;
    uint16_t prev;
  };
  const Case cases[] = {{0, 1, 0}, {2, 4, 1}, {4, 5, 2}, {6, 6, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ed.Goto(c.from);
    EXPECT_EQ(ed.NextCharOffset(c.from), c.next);
    EXPECT_EQ(ed.PrevCharOffset(c.from), c.prev);
  }
  ed.Goto(2);
  ed.Run(cmEdCharRight);
  EXPECT_EQ(ed.CursorOffset, 4);
  EXPECT_EQ(ed.CursorPos, (TEditPoint{0, 1}));
  ed.Run(cmEdCharLeft);
  EXPECT_EQ(ed.CursorOffset, 2);
  EXPECT_EQ(ed.CursorPos, (TEditPoint{2, 0}));
}

TEST_F(EditorCoreTest, LinesKeepTheirColumnAndStopAtTheEnds) {
  TTestEditor ed("abcdef\r\nxy\r\n123456");
  ed.Goto(4);
  ed.Run(cmEdLineDown);
  EXPECT_EQ(ed.CursorOffset, ed.OffsetOf("\r\n1"));  // end of the short line
  ed.Run(cmEdLineDown);
  EXPECT_EQ(ed.CursorOffset, ed.OffsetOf("1") + 2);  // the column came from the short line
  ed.Run(cmEdLineDown);
  EXPECT_EQ(ed.CursorOffset, ed.TextLength);
  ed.Goto(3);
  ed.Run(cmEdLineUp);
  EXPECT_EQ(ed.CursorOffset, 0);
}

// Columns and stepping for the three ways of showing control characters.
TEST_F(EditorCoreTest, ControlCharacterModes) {
  struct Case {
    uint8_t mode;
    int displayAfterTab;  // "ab\t"
    int logicalAfterTab;
    int displayAfterCtrlA;  // "ab\tx\x01"
    uint16_t rightFromX;    // cursor offset after Right from before x
  };
  const Case cases[] = {
      {ccRaw, 8, 8, 10, 4},
      {ccCaret, 4, 3, 7, 4},
      {ccHidden, 8, 8, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TTestEditor ed("ab\tx\x01y");
    ed.SetControlCharMode(c.mode);
    EXPECT_EQ(ed.DisplayColumn(0, 3), c.displayAfterTab);
    EXPECT_EQ(ed.LogicalColumn(0, 3), c.logicalAfterTab);
    EXPECT_EQ(ed.DisplayColumn(0, 5), c.displayAfterCtrlA);
    ed.Goto(3);
    ed.Run(cmEdCharRight);
    EXPECT_EQ(ed.CursorOffset, c.rightFromX);
    ed.Run(cmEdCharRight);
    // A hidden control character is stepped over: the cursor never rests just after it.
    EXPECT_EQ(ed.CursorOffset, c.mode == ccHidden ? 6 : 5);
  }
}

TEST_F(EditorCoreTest, FormatLineShowsControlCharactersPerMode) {
  struct Case {
    uint8_t mode;
    std::string cells;
  };
  const Case cases[] = {
      {ccRaw, "ab\x01     x   "},
      {ccCaret, "ab^A^Ix     "},
      {ccHidden, "ab      x   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TTestEditor ed("ab\x01\tx\r\nnext");
    ed.SetControlCharMode(c.mode);
    TCell cells[12];
    ed.FormatLine(cells, 0, 12, 0x1E07);
    std::string shown;
    for (const TCell& cell : cells) {
      shown += static_cast<char>(cell.Char);
    }
    EXPECT_EQ(shown, c.cells);
  }
}

// A lone CR ends its line in every mode; hidden, it hides only itself, never the first
// character of the next line, and the cursor steps over it alone.
TEST_F(EditorCoreTest, ALoneCrEndsItsLineAndHidesNothingAfterIt) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
    uint16_t lineEnd;    // the end of the first line: the lone CR
    uint16_t nextStart;  // the start of the second line
  };
  const Case cases[] = {{"q\rr\r\n", {"q", "r", ""}, 1, 2}, {"a\r\rb", {"a", "", "b"}, 1, 2}};
  for (const Case& c : cases) {
    for (const uint8_t mode : {ccRaw, ccCaret, ccHidden}) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(c.text)) << " mode "
                                      << static_cast<int>(mode));
      TTestEditor ed(c.text);
      ed.SetControlCharMode(mode);
      std::vector<std::string> rows;
      uint16_t line = 0;
      for (std::size_t i = 0; i < c.rows.size(); ++i) {
        TCell cells[4];
        ed.FormatLine(cells, line, 4, 0x1E07);
        std::string shown;
        for (const TCell& cell : cells) {
          shown += static_cast<char>(cell.Char);
        }
        rows.push_back(shown.substr(0, shown.find_last_not_of(' ') + 1));
        line = ed.NextLineOffset(line);
      }
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(ed.Extent.Y, static_cast<int>(c.rows.size()));
      ed.Goto(c.lineEnd);
      ed.Run(cmEdCharRight);
      EXPECT_EQ(ed.CursorOffset, c.nextStart);
      EXPECT_EQ(ed.CursorPos.Y, 1);
      EXPECT_EQ(ed.CursorPos.X, 0);
      ed.Run(cmEdCharLeft);
      EXPECT_EQ(ed.CursorOffset, c.lineEnd);
      EXPECT_EQ(ed.CursorPos.Y, 0);
    }
  }
}

TEST_F(EditorCoreTest, FormatLineColoursTheSelectionUpToTheEdgeAfterASelectedBreak) {
  TTestEditor ed("abcd\r\nefgh");
  ed.Goto(2);
  ed.MoveCursorTo(8, smExtend);
  TCell first[8];
  TCell second[8];
  ed.FormatLine(first, 0, 8, 0x7007);
  ed.FormatLine(second, 6, 8, 0x7007);
  std::string a;
  std::string b;
  for (int i = 0; i < 8; ++i) {
    a += first[i].Attr == 0x70 ? 'S' : 'n';
    b += second[i].Attr == 0x70 ? 'S' : 'n';
  }
  EXPECT_EQ(a, "nnSSSSSS");
  EXPECT_EQ(b, "SSnnnnnn");
}

// Every placement of the gap and of a selection edge inside a line gives the cells that a
// byte-by-byte reading of the plain text gives: tabs to the next stop, control bytes as
// themselves, the row padded in the last byte's colour and cut at its width.
TEST_F(EditorCoreTest, FormatLineIsTheSameWhereverTheGapAndTheSelectionLie) {
  // The long line has runs longer than the sixteen bytes a step copies, with control bytes
  // inside a step and at its edges.
  const std::string text =
      "ab\tc\x01"
      "d\xE9"
      "fghij\r\nxy\r\n\r\n"
      "0123456789ABCDEF\x02GHIJKLMNOPQRSTU\x1B\xB0"
      "bcdefghijklmnopqrstuvwxyz0123456789\tend\r\nlast line";
  constexpr uint8_t normal = 0x07;
  constexpr uint8_t selected = 0x70;
  auto expected = [&](uint32_t lineStart, int width, uint32_t selStart, uint32_t selEnd) {
    std::vector<TCell> cells;
    uint8_t attr = normal;
    for (uint32_t p = lineStart; static_cast<int>(cells.size()) < width; ++p) {
      if (p >= text.size()) {
        attr = normal;
        break;
      }
      const auto b = static_cast<uint8_t>(text[p]);
      attr = p >= selStart && p < selEnd ? selected : normal;
      if (b == '\r') {
        break;
      }
      do {
        cells.push_back({b == '\t' ? static_cast<uint8_t>(' ') : b, attr});
      } while (b == '\t' && cells.size() % 8 != 0 && static_cast<int>(cells.size()) < width);
    }
    cells.resize(static_cast<size_t>(width), {' ', attr});
    return cells;
  };
  TTestEditor ed(text);
  const uint32_t lineStarts[] = {0, 14, 18, 20, 95};
  // The gap lies at the cursor after a change and wherever the last change left it after
  // a move.
  const uint32_t gaps[] = {0, 3, 9, 15, 19, 27, 37, 45, static_cast<uint32_t>(text.size())};
  for (const int width : {4, 12, 20, 80}) {
    for (uint32_t a = 0; a <= text.size(); ++a) {
      for (uint32_t b = a; b <= text.size(); b += 3) {
        for (const bool cursorAtStart : {false, true}) {
          const uint32_t gap = gaps[(a + b + (cursorAtStart ? 1 : 0)) % std::size(gaps)];
          ed.SetSelection(gap, gap, false);
          ed.SettleGap();
          ed.SetSelection(a, b, cursorAtStart);
          // Printable junk in the gap shows up if a line is read across it.
          ASSERT_EQ(ed.UndoDeleted, 0u);
          ASSERT_EQ(ed.GapOffset, gap);
          std::memset(ed.Buffer + ed.GapOffset, 'Z', ed.GapLength);
          for (const uint32_t line : lineStarts) {
            SCOPED_TRACE(testing::Message() << "width " << width << " selection " << a << ".." << b
                                            << " gap " << gap << " line " << line);
            std::vector<TCell> cells(static_cast<size_t>(width));
            ed.FormatLine(cells.data(), line, width, selected << 8 | normal);
            const std::vector<TCell> want = expected(line, width, a, b);
            for (int x = 0; x < width; ++x) {
              ASSERT_EQ(cells[x].Char, want[x].Char) << "column " << x;
              ASSERT_EQ(cells[x].Attr, want[x].Attr) << "column " << x;
            }
          }
        }
      }
    }
  }
}

TEST_F(EditorCoreTest, HideLinksStepsOverHiddenParts) {
  TTestEditor ed("see {Index:idx} here");
  ed.ToggleHideLinks();
  ASSERT_TRUE(ed.HideLinks);
  ed.Goto(3);  // before the blank after "see"
  ed.Run(cmEdCharRight);
  EXPECT_EQ(ed.CursorOffset, ed.OffsetOf("Index"));
  ed.Goto(ed.OffsetOf("x:"));
  ed.Run(cmEdCharRight);
  EXPECT_EQ(ed.CursorOffset, ed.OffsetOf(" here"));
  ed.Run(cmEdCharLeft);
  EXPECT_EQ(ed.CursorOffset, ed.OffsetOf("x:"));
  ed.Goto(ed.OffsetOf("Index"));
  ed.Run(cmEdCharLeft);
  EXPECT_EQ(ed.CursorOffset, 3);
  EXPECT_EQ(ed.DisplayColumn(0, ed.TextLength), 14);

  TCell cells[16];
  ed.FormatLine(cells, 0, 16, 0x07);
  std::string shown;
  for (const TCell& cell : cells) {
    shown += static_cast<char>(cell.Char);
  }
  EXPECT_EQ(shown, "see Index here  ");
}

// Walking a whole line with cross-references hidden, in both directions: the cursor rests
// only where a visible character follows, and its screen column counts visible ones.
TEST_F(EditorCoreTest, HideLinksWalkStopsOnlyAtVisibleCharacters) {
  TTestEditor ed("see {Index:idx} here");
  ed.ToggleHideLinks();
  struct Stop {
    uint16_t offset;
    int column;
  };
  const Stop stops[] = {{0, 0}, {1, 1},  {2, 2},   {3, 3},   {5, 4},   {6, 5},   {7, 6},  {8, 7},
                        {9, 8}, {15, 9}, {16, 10}, {17, 11}, {18, 12}, {19, 13}, {20, 14}};
  for (size_t i = 1; i < std::size(stops); ++i) {
    SCOPED_TRACE(testing::Message() << "right to " << stops[i].offset);
    ed.Run(cmEdCharRight);
    EXPECT_EQ(ed.CursorOffset, stops[i].offset);
    EXPECT_EQ(ed.CursorPos.X, stops[i].column);
    EXPECT_EQ(ed.IndicatorPos.X, stops[i].column);
  }
  for (size_t i = std::size(stops) - 1; i-- > 0;) {
    SCOPED_TRACE(testing::Message() << "left to " << stops[i].offset);
    ed.Run(cmEdCharLeft);
    EXPECT_EQ(ed.CursorOffset, stops[i].offset);
    EXPECT_EQ(ed.CursorPos.X, stops[i].column);
  }
}

// A column reached by a vertical move or a click lands where the keyboard would rest: after
// a hidden brace or hidden topic, never before or inside one, so typing never goes into
// hidden text.
TEST_F(EditorCoreTest, HideLinksColumnsLandAfterHiddenParts) {
  TTestEditor ed("abcdefghijklmnop\r\nsee {Index:idx} here\r\n{a:b}");
  ed.ToggleHideLinks();
  const uint32_t second = ed.OffsetOf("see");
  struct Case {
    uint32_t from;  // offset on the first line (its column)
    uint32_t down;  // where a move down lands
  };
  const Case cases[] = {
      {0, second},
      {4, static_cast<uint32_t>(second + 5)},    // the column of "{" is that of "I"
      {9, static_cast<uint32_t>(second + 15)},   // after "Index": past the hidden topic
      {12, static_cast<uint32_t>(second + 18)},  // "he|re"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ed.Goto(c.from);
    ed.Run(cmEdLineDown);
    EXPECT_EQ(ed.CursorOffset, c.down);
    EXPECT_EQ(ed.CursorPos.X, c.from);
    EXPECT_EQ(ed.OffsetAtDisplayColumn(second, c.from), c.down);
  }
  // A line that is all cross-reference ends after it.
  ed.Goto(ed.OffsetOf("here"));
  ed.Run(cmEdLineDown);
  EXPECT_EQ(ed.CursorOffset, ed.TextLength);
  // Without hiding every byte is a column of its own.
  ed.ToggleHideLinks();
  EXPECT_EQ(ed.OffsetAtDisplayColumn(second, 4), second + 4);
}

TEST_F(EditorCoreTest, HideLinksNeedsPermission) {
  LinkHidingAllowed = false;
  TTestEditor ed("{a:b}");
  ed.ToggleHideLinks();
  EXPECT_FALSE(ed.HideLinks);
}

TEST_F(EditorCoreTest, UndoRevertsTheCurrentRunOnly) {
  TTestEditor ed("hello world");
  ed.Goto(5);
  ed.Type("abc");
  ed.Run(cmEdBackSpace);
  ed.Run(cmEdBackSpace);
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), "hello world");
  EXPECT_EQ(ed.CursorOffset, 5);

  ed.Type("xyz");
  ed.Goto(0);
  ed.Goto(8);
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), "helloxyz world");
  EXPECT_EQ(ed.UndoDeleted + ed.UndoInserted, 0);
}

TEST_F(EditorCoreTest, UndoBringsDeletedTextBackSelected) {
  TTestEditor ed("abcdefgh");
  ed.Goto(2);
  ed.Run(cmEdDelChar);
  ed.Run(cmEdDelChar);
  ed.Run(cmEdBackSpace);  // before the forward deletions in the text
  ed.Type("XY");
  EXPECT_EQ(ed.Text(), "aXYefgh");
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), "abcdefgh");
  EXPECT_EQ(ed.SelectionStart, 1);
  EXPECT_EQ(ed.SelectionEnd, 4);
  EXPECT_EQ(ed.CursorOffset, 4);
  ed.Run(cmUndo);  // no redo
  EXPECT_EQ(ed.Text(), "abcdefgh");
}

TEST_F(EditorCoreTest, MarksFollowTheirCharacters) {
  TTestEditor ed("0123456789");
  // Forward deletion brings a marker on a deleted character to the one after; Undo puts
  // it on the first character brought back.
  ed.Goto(4);
  ed.Marks->SetMark(1);
  ed.Goto(3);
  ed.Run(cmEdDelChar);
  ed.Run(cmEdDelChar);
  ed.Run(cmEdDelChar);
  EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(1)), 3);
  EXPECT_EQ(ed.CharAt(3), '6');
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), "0123456789");
  EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(1)), 3);

  // Typing onto a marked character moves the marker onto the typed one; typing elsewhere
  // leaves markers where they are.
  TTestEditor ed2("abcdef");
  ed2.Goto(2);
  ed2.Marks->SetMark(0);
  ed2.Goto(5);
  ed2.Marks->SetMark(2);
  ed2.Goto(2);
  ed2.Type("X");
  EXPECT_EQ(ed2.CharAt(ed2.LogicalOffset(ed2.Marks->Mark(0))), 'X');
  EXPECT_EQ(ed2.CharAt(ed2.LogicalOffset(ed2.Marks->Mark(2))), 'f');
  ed2.Goto(0);
  ed2.Type("YY");
  EXPECT_EQ(ed2.CharAt(ed2.LogicalOffset(ed2.Marks->Mark(0))), 'X');
  EXPECT_EQ(ed2.CharAt(ed2.LogicalOffset(ed2.Marks->Mark(2))), 'f');
}

TEST_F(EditorCoreTest, MarksSurviveLongCursorTravelAndBufferResizes) {
  std::string text;
  for (int i = 0; i < 900; ++i) {
    text += "line " + std::to_string(i) + "\r\n";
  }
  TTestEditor ed(text);
  const uint16_t targets[] = {static_cast<uint16_t>(text.find("line 1\r")),
                              static_cast<uint16_t>(text.find("line 300")),
                              static_cast<uint16_t>(text.find("line 899"))};
  for (int i = 0; i < 3; ++i) {
    ed.Goto(targets[i]);
    ed.Marks->SetMark(i);
  }
  ed.Goto(0);
  ed.Type(std::string(5000, 'x'));  // grows the block past a few steps
  ed.Goto(ed.TextLength);
  ed.Goto(0);
  ed.Run(cmEdDelLine);  // shrinks it again
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const uint32_t at = ed.LogicalOffset(ed.Marks->Mark(i));
    EXPECT_EQ(ed.Text().substr(at, 6), text.substr(targets[i], 6));
  }
}

// A move leaves the gap where it was, so that a jump over a long text copies nothing; the
// next change, a search or a copy of the selection moves it to the cursor first.
TEST_F(EditorCoreTest, TheGapFollowsTheCursorOnlyForChangesAndWholeRuns) {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += "regel " + std::to_string(i) + "\r\n";
  }
  TTestEditor ed(text);
  const uint32_t gap = ed.GapOffset;
  ed.Goto(ed.TextLength);
  ed.Goto(40);
  ed.Goto(ed.TextLength);
  EXPECT_EQ(ed.GapOffset, gap);
  EXPECT_EQ(ed.CursorPos.Y, 300);
  ed.Type("!");
  EXPECT_EQ(ed.GapOffset, ed.CursorOffset);
  EXPECT_EQ(ed.Text(), text + "!");
  ed.Goto(0);
  ed.Search("regel 7\r", 0);
  EXPECT_EQ(ed.GapOffset, 0u);  // the search ran from where the cursor was
  EXPECT_EQ(ed.SelectionStart, text.find("regel 7\r"));
  TTestEditor copy;
  copy.InsertFromEditor(ed);
  EXPECT_EQ(copy.Text(), "regel 7\r");
  ed.CheckInvariants();
}

TEST_F(EditorCoreTest, GotoMarkIgnoresUnsetMarksAndTheCursorPosition) {
  TTestEditor ed("abc\r\ndef");
  ed.Goto(2);
  ed.Run(cmEdGotoMarker0 + 5);
  EXPECT_EQ(ed.CursorOffset, 2);
  ed.Marks->SetMark(5);
  ed.Goto(6);
  const uint32_t prev = ed.Marks->Mark(emPrevPos);
  ed.Marks->SetMark(6);
  ed.Run(cmEdGotoMarker0 + 6);
  EXPECT_EQ(ed.Marks->Mark(emPrevPos), prev);
  ed.Run(cmEdGotoMarker0 + 5);
  EXPECT_EQ(ed.CursorOffset, 2);
  // Ctrl+Q,P twice returns to where the cursor was.
  ed.Run(cmEdGotoPrevPos);
  EXPECT_EQ(ed.CursorOffset, 6);
  ed.Run(cmEdGotoPrevPos);
  EXPECT_EQ(ed.CursorOffset, 2);
}

TEST_F(EditorCoreTest, BufferSizesAreRoundedInSteps) {
  struct Case {
    uint32_t request;
    uint16_t size;
  };
  const Case cases[] = {{0, 4096},      {1, 4096},      {4096, 4096},  {4097, 8192},
                        {61440, 61440}, {61441, 65520}, {70000, 65520}};
  TTestEditor ed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    ASSERT_TRUE(ed.ResizeBuffer(c.request));
    EXPECT_EQ(ed.BufferSize, c.size);
    EXPECT_EQ(ed.GapLength, c.size);
  }
}

TEST_F(EditorCoreTest, TextCannotExceedTheLimit) {
  TTestEditor ed(std::string(65519, 'a'));
  ed.Goto(100);
  EXPECT_FALSE(ed.InsertText("bc", false));
  EXPECT_EQ(memoryReports, 1);
  EXPECT_EQ(ed.TextLength, 65519);
  EXPECT_TRUE(ed.InsertText("b", false));
  EXPECT_EQ(ed.TextLength, 65520);
  EXPECT_EQ(ed.GapLength, 0);
  ed.Type("c");
  EXPECT_EQ(memoryReports, 2);
  EXPECT_EQ(ed.TextLength, 65520);
  EXPECT_EQ(ed.Text(), std::string(100, 'a') + "b" + std::string(65419, 'a'));
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), std::string(65519, 'a'));
}

// Only an edit whose result would not fit is refused. One that fits only without the undo
// record drops the run's record, as a cursor move would, and goes ahead; undo then takes
// back what the new record holds.
TEST_F(EditorCoreTest, AnUndoRecordThatNoLongerFitsIsDroppedBeforeAnEditIsRefused) {
  const std::string full(65520, 'a');
  struct Case {
    const char* name;
    std::function<void(TTestEditor&)> edit;
    int reports;
    std::string after;   // the text after the edit
    std::string undone;  // the text after an undo
  };
  const std::string lessOne = std::string(99, 'a') + std::string(65420, 'a');
  const Case cases[] = {
      {"Enter in a full text", [](TTestEditor& e) { e.Run(cmEdNewLine); }, 1, full, full},
      {"one byte more than the limit", [](TTestEditor& e) { (void)e.InsertText("x", false); }, 1,
       full, full},
      {"Enter, BackSpace, a letter",
       [](TTestEditor& e) {
         e.Run(cmEdNewLine);
         e.Run(cmEdBackSpace);
         e.Type("x");
       },
       1, std::string(99, 'a') + "x" + std::string(65420, 'a'), lessOne},
      {"Del, then a letter where the deleted byte was",
       [](TTestEditor& e) {
         e.Run(cmEdDelChar);
         e.Type("x");
       },
       0, std::string(100, 'a') + "x" + std::string(65419, 'a'), std::string(65519, 'a')},
      {"a letter in overwrite mode",
       [](TTestEditor& e) {
         e.Run(cmEdInsMode);
         e.Type("x");
       },
       0, std::string(100, 'a') + "x" + std::string(65419, 'a'),
       std::string(100, 'a') + "x" + std::string(65419, 'a')},
      {"a deletion that keeps its record, then Undo", [](TTestEditor& e) { e.Run(cmEdDelChar); }, 0,
       std::string(65519, 'a'), full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memoryReports = 0;
    TTestEditor ed(full);
    ed.Goto(100);
    c.edit(ed);
    EXPECT_EQ(memoryReports, c.reports);
    EXPECT_EQ(ed.Text(), c.after);
    EXPECT_LE(ed.TextLength + ed.UndoDeleted, 65520);
    ed.Run(cmUndo);
    EXPECT_EQ(ed.Text(), c.undone);
  }
}

TEST_F(EditorCoreTest, RefusedGrowthReportsAndCollapsesTheSelection) {
  TTestEditor ed(std::string(4000, 'a'));
  ed.Goto(10);
  ed.MoveCursorTo(20, smExtend);
  SetBufferRefusal([](size_t size) { return size > 4096; });
  EXPECT_FALSE(ed.InsertText(std::string(200, 'b'), false));
  EXPECT_EQ(memoryReports, 1);
  EXPECT_EQ(ed.Text(), std::string(4000, 'a'));
  EXPECT_FALSE(ed.HasSelection());
  EXPECT_TRUE(ed.SelectionStart == ed.CursorOffset);
}

TEST_F(EditorCoreTest, RefusedInitialBlockLeavesAnInvalidEmptyEditor) {
  SetBufferRefusal([](size_t) { return true; });
  TTestEditor ed;
  EXPECT_FALSE(ed.IsValid);
  EXPECT_EQ(ed.BufferSize, 0);
  EXPECT_EQ(memoryReports, 1);
  EXPECT_FALSE(ed.InsertText("x", false));
  ed.Run(cmEdCharRight);
  ed.Run(cmEdLineDown);
  EXPECT_EQ(ed.TextLength, 0);
}

TEST_F(EditorCoreTest, ReadOnlyRefusesChangesButAllowsMoves) {
  TTestEditor ed("abc");
  ed.SetReadOnly(true);
  ed.Type("x");
  ed.Run(cmEdDelChar);
  ed.Run(cmEdNewLine);
  ed.Run(cmEdCharRight);
  EXPECT_EQ(ed.Text(), "abc");
  EXPECT_EQ(ed.CursorOffset, 1);
  EXPECT_FALSE(ed.Modified);
}

TEST_F(EditorCoreTest, PasteTurnsLineEndsIntoCrLfInOneChange) {
  TTestEditor ed("<>");
  ed.Goto(1);
  // Terminals differ in what they send for the line ends of pasted text (tmux and many
  // others send CR alone); every form becomes CR LF.
  EXPECT_TRUE(ed.InsertPastedText("a\nb\r\nc\rd\r\r\n\n\re"));
  EXPECT_EQ(ed.Text(), "<a\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\ne>");
  EXPECT_EQ(ed.Extent.Y, 8);
  ed.Run(cmUndo);
  EXPECT_EQ(ed.Text(), "<>");
}

TEST_F(EditorCoreTest, WordsAndBoundaries) {
  TTestEditor ed("foo_1  bar, baz");
  EXPECT_EQ(ed.NextWordBegin(0), 7);
  EXPECT_EQ(ed.PrevWordBegin(10), 7);
  EXPECT_EQ(ed.NextBoundary(0), 5);
  EXPECT_EQ(ed.NextBoundary(5), 7);
  EXPECT_EQ(ed.PrevBoundary(7), 5);
  ed.Goto(8);
  ed.Run(cmEdSelectWord);
  EXPECT_EQ(ed.SelectionStart, 7);
  EXPECT_EQ(ed.SelectionEnd, 10);
  std::string word;
  ed.WordAtCursor(word);
  EXPECT_EQ(word, "");  // the cursor is after the word, on the comma
  ed.Goto(1);
  ed.WordAtCursor(word);
  EXPECT_EQ(word, "foo_1");
}

}  // namespace

namespace {

TEST(EditorModes, ControlCharModeCyclesAndRecomputesTheCursorColumns) {
  TTestEditor ed("ab\tc");
  ed.MoveCursorTo(3, 0);
  struct Case {
    uint8_t mode;
    int display;
    int logical;
  };
  // Caret mode shows the Tab in two cells but counts it as one column in the indicator.
  const Case cases[] = {{ccCaret, 4, 3}, {ccHidden, 8, 8}, {ccRaw, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ed.CycleControlCharMode();
    EXPECT_EQ(ed.ControlCharMode, c.mode);
    EXPECT_EQ(ed.CursorPos.X, c.display);
    EXPECT_EQ(ed.IndicatorPos.X, c.logical);
  }
}

}  // namespace

namespace {

// Records the pending flags each time the updates are applied.
class TUpdateEditor : public TTestEditor {
 public:
  using TTestEditor::TTestEditor;
  std::vector<uint8_t> Applied;

 protected:
  void ApplyUpdates() override { Applied.push_back(UpdateFlags); }
};

TEST(EditorUpdates, LockCollectsUpdatesUntilTheLastUnlock) {
  TUpdateEditor ed("abc\r\ndef");
  ed.Applied.clear();
  ed.RequestUpdate(ufCursor);  // unlocked: applied at once
  EXPECT_EQ(ed.Applied, (std::vector<uint8_t>{ufCursor}));
  EXPECT_EQ(ed.UpdateFlags, 0);
  ed.Applied.clear();
  ed.Lock();
  ed.Lock();
  ed.RequestUpdate(ufLine);
  ed.RequestUpdate(ufCursor);
  ed.Unlock();
  EXPECT_TRUE(ed.Applied.empty());
  EXPECT_EQ(ed.UpdateFlags, ufLine | ufCursor);
  ed.Unlock();
  EXPECT_EQ(ed.Applied, (std::vector<uint8_t>{ufLine | ufCursor}));
  EXPECT_EQ(ed.UpdateFlags, 0);
  ed.Unlock();  // one too many changes nothing
  EXPECT_EQ(ed.LockCount, 0);
  ed.RequestUpdate(ufView);
  EXPECT_EQ(ed.Applied.size(), 2u);
}

TEST(EditorUpdates, ALineChangeRemembersItsLineAndTwoLinesRedrawTheView) {
  struct Case {
    const char* name;
    bool typeOnSecondLine;
    uint8_t flags;  // besides ufCursor
    int line;       // the line a ufLine alone redraws
  };
  const Case cases[] = {
      {"typed, then the cursor moved away", false, ufLine, 0},
      {"typed on two lines", true, ufLine | ufView, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUpdateEditor ed("abc\r\ndef");
    ed.Goto(1);
    ed.Applied.clear();
    ed.Lock();
    ed.Type("x");
    ed.Goto(6);
    if (c.typeOnSecondLine) {
      ed.Type("y");
    }
    ed.Unlock();
    ASSERT_EQ(ed.Applied.size(), 1u);
    EXPECT_EQ(ed.Applied[0] & ~ufCursor, c.flags);
    EXPECT_EQ(ed.LineUpdateY, c.line);
  }
}

TEST(EditorUpdates, EachCommandAppliesOnceWithWhatItChanged) {
  struct Case {
    const char* name;
    uint16_t command;  // 0: type a character
    uint8_t flags;
  };
  const Case cases[] = {
      {"typing within a line redraws its line", 0, ufCursor | ufLine},
      {"a cursor move only moves the cursor", cmEdCharRight, ufCursor},
      {"a new line redraws the view", cmEdNewLine, ufCursor | ufView},
      {"deleting a line break redraws the view", cmEdBackSpace, ufCursor | ufView},
      {"selecting redraws the view", cmEdSelectLine, ufCursor | ufView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUpdateEditor ed("abc\r\ndef");
    ed.Goto(5);
    ed.Applied.clear();
    if (c.command == 0) {
      ed.Type("x");
    } else {
      ed.Run(c.command);
    }
    ASSERT_EQ(ed.Applied.size(), 1u);
    EXPECT_EQ(ed.Applied[0] & ~ufCursor, c.flags & ~ufCursor);
  }
}

}  // namespace

namespace {

// Where a place marker ends up after an edit, read as a text offset.
TEST(EditorMarks, MarkersMoveWithTheirCharacters) {
  struct Case {
    const char* name;
    uint16_t mark;      // offset the marker is set at
    uint16_t cursor;    // where the edit starts
    uint16_t selectTo;  // selection end (cursor after it), or the cursor for none
    std::function<void(TTestEditor&)> edit;
    std::string text;  // text after the edit
    uint16_t want;     // marker offset after the edit
  };
  auto type = [](std::string s) { return [s](TTestEditor& ed) { ed.InsertText(s, false); }; };
  auto run = [](uint16_t command, int times) {
    return [command, times](TTestEditor& ed) {
      for (int i = 0; i < times; ++i) {
        ed.Run(command);
      }
    };
  };
  const Case cases[] = {
      {"typing on the marked character", 3, 3, 3, type("X"), "012X3456789", 3},
      {"typing before it", 5, 3, 3, type("XY"), "012XY3456789", 7},
      {"typing after it", 2, 3, 3, type("XY"), "012XY3456789", 2},
      {"a paste keeps later markers on their characters", 4, 3, 3, type("XYZ"), "012XYZ3456789", 7},
      {"deleting forward over it", 4, 3, 3, run(cmEdDelChar, 3), "0126789", 3},
      {"deleting backward over it", 4, 6, 6, run(cmEdBackSpace, 3), "0126789", 3},
      {"a longer replacement takes it", 4, 3, 6, type("ABCDE"), "012ABCDE6789", 3},
      {"a shorter replacement leaves it after", 5, 3, 6, type("A"), "012A6789", 4},
      {"undo of a forward deletion", 4, 3, 3,
       [](TTestEditor& ed) {
         ed.Run(cmEdDelChar);
         ed.Run(cmEdDelChar);
         ed.Run(cmUndo);
       },
       "0123456789", 3},
      {"travel to the start and the end", 6, 2, 2,
       [](TTestEditor& ed) {
         ed.Goto(0);
         ed.Goto(ed.TextLength);
         ed.Goto(1);
       },
       "0123456789", 6},
      {"at the end of the text, typing there", 10, 10, 10, type("ab"), "0123456789ab", 10},
      {"deleting the line break before it", 5, 5, 5,
       [](TTestEditor& ed) {
         ed.Goto(3);
         ed.InsertText("\r\n", false);
         ed.Goto(5);
         ed.Run(cmEdBackSpace);
       },
       "0123456789", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestEditor ed("0123456789");
    ed.Goto(c.mark);
    ed.Marks->SetMark(4);
    ed.Goto(c.cursor);
    if (c.selectTo != c.cursor) {
      ed.MoveCursorTo(c.selectTo, smExtend);
    }
    c.edit(ed);
    EXPECT_EQ(ed.Text(), c.text);
    EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(4)), c.want);
    // The marker is never left in the free part of the gap, where it would be lost.
    const uint32_t m = ed.Marks->Mark(4);
    EXPECT_FALSE(m >= ed.CursorOffset && m < ed.CursorOffset + ed.GapLength - ed.UndoDeleted);
  }
}

}  // namespace

namespace {

// The invariant check stops on a broken engine and passes a sound one.
TEST(EditorCoreDeathTest, CheckInvariantsCatchesABrokenGapAndStaleColumns) {
#if ZARNO_ASSERTS_ON
  TTestEditor ed("one\r\ntwo");
  ed.Goto(6);
  ed.CheckInvariants();
  EXPECT_DEATH(
      {
        ed.GapLength = static_cast<uint32_t>(ed.GapLength - 1);
        ed.CheckInvariants();
      },
      "BufferSize == TextLength \\+ GapLength");
  EXPECT_DEATH(
      {
        ed.CursorPos.X = 0;
        ed.CheckInvariants();
      },
      "CursorPos.X == DisplayColumn");
#else
  GTEST_SKIP() << "asserts are off in this build";
#endif
}

}  // namespace
