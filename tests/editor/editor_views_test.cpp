// Tests of what the editor's companion views show: ruler, line numbers and indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/indicator.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"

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

}  // namespace
