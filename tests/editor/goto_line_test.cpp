// Tests of GotoLine: the target line, the clamping at both ends, the selection while
// Selecting, and scrolling without centring.
#include <gtest/gtest.h>

#include <string>

#include "editor/core_fixture.h"

namespace {

// Twenty lines "line01" .. "line20", without a final line break.
std::string TwentyLines() {
  std::string text;
  for (int i = 1; i <= 20; ++i) {
    if (i > 1) {
      text += "\r\n";
    }
    text += (i < 10 ? "line0" : "line") + std::to_string(i);
  }
  return text;
}

uint16_t StartOfLine(int n) { return static_cast<uint16_t>((n - 1) * 8); }

TEST(GotoLine, GoesToTheLineStartAndClampsAtBothEnds) {
  struct Case {
    int from;
    unsigned n;
    int wantLine;
  };
  const Case cases[] = {{10, 3, 3},   {10, 25, 20}, {10, 0, 1},   {10, 1, 1},
                        {10, 20, 20}, {3, 15, 15},  {20, 19, 19}, {1, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.n);
    TTestEditor editor(TwentyLines());
    editor.Goto(StartOfLine(c.from) + 3);  // mid-line: the target is still a line start
    editor.GotoLine(c.n);
    EXPECT_EQ(editor.CursorOffset, StartOfLine(c.wantLine));
    EXPECT_EQ(editor.CursorPos.Y, c.wantLine - 1);
    EXPECT_FALSE(editor.HasSelection());
  }
}

TEST(GotoLine, ExtendsTheSelectionWhileSelecting) {
  TTestEditor editor(TwentyLines());
  editor.Goto(StartOfLine(10));
  editor.Selecting = true;
  editor.GotoLine(3);
  EXPECT_EQ(editor.SelectionStart, StartOfLine(3));
  EXPECT_EQ(editor.SelectionEnd, StartOfLine(10));
  EXPECT_EQ(editor.CursorOffset, StartOfLine(3));
}

TEST(GotoLine, ScrollsOnlyAsFarAsNeeded) {
  TTestEditor editor(TwentyLines(), 80, 5);
  editor.GotoLine(12);
  // Line 12 lands on the bottom row; centring would have put it in the middle.
  EXPECT_EQ(editor.ScrollOrigin.Y, 12 - 5);
  editor.GotoLine(9);
  EXPECT_EQ(editor.ScrollOrigin.Y, 7);  // still in view: no scrolling
}

TEST(GotoLine, LineCountCountsTheEmptyLastLine) {
  EXPECT_EQ(TTestEditor("abc\r\ndef").LineCount(), 2);
  EXPECT_EQ(TTestEditor("abc\r\n").LineCount(), 2);
  EXPECT_EQ(TTestEditor("").LineCount(), 1);
}

}  // namespace
