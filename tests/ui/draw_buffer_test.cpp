// Row buffers and the key helpers that views use when drawing labels and matching keys.
#include "ui/draw_buffer.h"

#include <gtest/gtest.h>

#include "ui/event.h"

namespace {

// Narrows each of the first n cells to a single byte, so a stretch of the row compares directly
// with a string literal.
std::string Chars(const TDrawBuffer& b, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += static_cast<char>(b[i].Char);
  }
  return s;
}

// Maps 0x70 to 'n' and 0x74 to 'h', the two halves of the pair 0x7470 used below. Another
// attribute becomes '?', so a stray one shows up as a mismatch.
std::string Attrs(const TDrawBuffer& b, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += b[i].Attr == 0x70 ? 'n' : b[i].Attr == 0x74 ? 'h' : '?';
  }
  return s;
}

TEST(TDrawBuffer, MoveCStrHighlightsBetweenTildesAndDropsThem) {
  struct Case {
    const char* text;
    int maxWidth;
    const char* chars;
    const char* attrs;
    int written;
  };
  const Case cases[] = {
      {"~O~pen", -1, "Open  ", "hnnnnn", 4}, {"Sa~ve a~s", -1, "Save as", "nnhhhhn", 7},
      {"~O~pen", 2, "Op    ", "hnnnnn", 2},  {"No marks", -1, "No marks", "nnnnnnnn", 8},
      {"~", -1, "      ", "nnnnnn", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrawBuffer b;
    // The blanks in 0x70 show where the copy stopped: "~O~pen" cut to width 2 leaves "Op" followed
    // by four untouched cells.
    b.MoveChar(0, ' ', 0x70, 10);
    EXPECT_EQ(b.MoveCStr(0, c.text, 0x7470, c.maxWidth), c.written);
    int n = static_cast<int>(std::string(c.chars).size());
    EXPECT_EQ(Chars(b, n), c.chars);
    EXPECT_EQ(Attrs(b, n), c.attrs);
    // CStrLen takes no width limit, so it can match the written count only where the text was not
    // cut.
    if (c.maxWidth < 0) {
      EXPECT_EQ(CStrLen(c.text), c.written);
    }
  }
}

TEST(TDrawBuffer, ZeroCharOrAttributeKeepsThatHalfAndWritesPastTheEndAreDropped) {
  TDrawBuffer b;
  b.MoveChar(0, 'a', 0x1E, 4);
  b.MoveChar(1, 0, 0x70, 2);
  b.MoveChar(2, 'z', 0, 2);
  // After the three calls the cells hold a/1E, a/70, z/70 and z/1E.
  EXPECT_EQ(Chars(b, 4), "aazz");
  EXPECT_EQ(b[1].Attr, 0x70);
  EXPECT_EQ(b[3].Attr, 0x1E);
  b.MoveChar(maxViewWidth - 1, 'q', 0x07, 10);
  // Starting at -2, "x" and "y" fall before the row and "z" lands in cell 0.
  b.MoveStr(-2, "xyz", 0x07);
  b.PutChar(maxViewWidth, '!');
  EXPECT_EQ(b[maxViewWidth - 1].Char, 'q');
  EXPECT_EQ(b[0].Char, 'z');
}

TEST(KeyHelpers, AltLettersDigitsHotKeysAndControlArrows) {
  EXPECT_EQ(GetAltChar(kbAltX), 'X');
  EXPECT_EQ(GetAltChar(kbAlt3), '3');
  EXPECT_EQ(GetAltChar(kbAlt0), '0');
  EXPECT_EQ(GetAltChar(kbF3), 0);
  EXPECT_EQ(GetAltChar('x'), 0);
  // Lower-case letters go in and upper-case ones come back.
  for (char c = 'a'; c <= 'z'; ++c) {
    EXPECT_EQ(GetAltChar(GetAltCode(c)), c - 'a' + 'A') << c;
  }
  EXPECT_EQ(GetAltCode('7'), kbAlt7);
  EXPECT_EQ(GetAltCode('-'), 0);
  EXPECT_EQ(HotKey("~B~estand"), 'B');
  EXPECT_EQ(HotKey("B~e~werken"), 'E');
  EXPECT_EQ(HotKey("none"), 0);
  EXPECT_EQ(HotKey("trailing~"), 0);
  EXPECT_EQ(CtrlToArrow(kbCtrlS), kbLeft);
  EXPECT_EQ(CtrlToArrow(kbCtrlX), kbDown);
  EXPECT_EQ(CtrlToArrow(kbF1), kbF1);
}

}  // namespace
