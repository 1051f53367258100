// Tests of the remembered line ends: after any change of the text (before, inside, at the
// end of or after a remembered line, across it, undone, with the gap anywhere), every
// LineEndOf answer must be what a scan of the text gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"

namespace {

// What a scan finds: the first CR at or after p, or the end of the text.
uint32_t ScannedLineEnd(const std::string& text, uint32_t p) {
  const size_t cr = text.find('\r', p);
  return static_cast<uint32_t>(cr == std::string::npos ? text.size() : cr);
}

// Asks for the line end at every offset, which also remembers the long lines afresh.
void ExpectLineEnds(TTestEditor& ed, const std::string& step) {
  SCOPED_TRACE(step);
  ed.CheckInvariants();
  const std::string text = ed.Text();
  for (uint32_t p = 0; p <= ed.TextLength; ++p) {
    ASSERT_EQ(ed.LineEndOf(p), ScannedLineEnd(text, p)) << "at " << p;
  }
}

const std::string longLine(300, 'x');
// "kop", a long line, "staart" and a long last line without a line break.
const std::string sample = "kop\r\n" + longLine + "\r\nstaart\r\n" + std::string(200, 'y');
const uint32_t longStart = 5;
const uint32_t longEnd = longStart + 300;  // its CR
const uint32_t tailStart = longEnd + 2 + 8;

struct TReplaceCase {
  const char* Name;
  uint32_t Start;
  uint32_t End;
  const char* Inserted;
};

const TReplaceCase replaceCases[] = {
    {"insert before", 1, 1, "ab"},
    {"line break before", 0, 0, "\r\n"},
    {"delete the line before", 0, longStart, ""},
    {"join with the line before", 3, longStart, ""},
    {"insert at its start", longStart, longStart, "ab"},
    {"insert inside", 100, 100, "abc"},
    {"line break inside", 100, 100, "a\r\nb"},
    {"lone CR inside", 100, 100, "\r"},
    {"two line breaks inside", 100, 120, "a\r\nb\r\nc"},
    {"delete inside", 100, 110, ""},
    {"delete up to its CR", 200, longEnd, ""},
    {"insert just before its CR", longEnd, longEnd, "zz"},
    {"delete its line break", longEnd, longEnd + 2, ""},
    {"replace its last byte and CR", longEnd - 1, longEnd + 1, "q"},
    {"insert between CR and LF", longEnd + 1, longEnd + 1, "z"},
    {"insert after", longEnd + 4, longEnd + 4, "ab"},
    {"delete the line after", longEnd + 2, tailStart, ""},
    {"delete across its start", 2, 50, "k"},
    {"line break across its start", 3, longStart + 1, "\r\n"},
    {"delete across it", 2, longEnd + 5, ""},
    {"replace everything", 0, static_cast<uint32_t>(sample.size()), "nieuw"},
    {"append to the last line", static_cast<uint32_t>(sample.size()),
     static_cast<uint32_t>(sample.size()), "yy"},
    {"line break in the last line", tailStart + 50, tailStart + 50, "\r\n"},
    {"cut the last line short", tailStart + 150, static_cast<uint32_t>(sample.size()), ""},
};

class LineEndCacheTest : public testing::TestWithParam<TReplaceCase> {};

TEST_P(LineEndCacheTest, AReplacementAndItsUndoKeepEveryLineEndTrue) {
  const TReplaceCase& c = GetParam();
  // With the gap before, inside and after the change.
  for (const uint32_t gap : {0u, c.Start, static_cast<uint32_t>(sample.size())}) {
    SCOPED_TRACE(gap);
    TTestEditor ed(sample);
    ed.MoveCursorTo(gap, 0);
    ExpectLineEnds(ed, "loaded");
    ed.SetSelection(c.Start, c.End, false);
    ASSERT_TRUE(ed.InsertText(c.Inserted, false));
    ExpectLineEnds(ed, "replaced");
    ed.Undo();
    ASSERT_EQ(ed.Text(), sample);
    ExpectLineEnds(ed, "undone");
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, LineEndCacheTest, testing::ValuesIn(replaceCases),
                         [](const testing::TestParamInfo<TReplaceCase>& param) {
                           std::string name;
                           for (const char* s = param.param.Name; *s != '\0'; ++s) {
                             if (std::isalnum(static_cast<unsigned char>(*s)) != 0) {
                               name += *s;
                             }
                           }
                           return name;
                         });

TEST(LineEndCache, CommandsOnLongLinesKeepEveryLineEndTrue) {
  TTestEditor ed(sample);
  ExpectLineEnds(ed, "loaded");
  ed.MoveCursorTo(longStart + 10, 0);
  ed.Type("abc");
  ExpectLineEnds(ed, "typed");
  ed.Run(cmEdNewLine);
  ExpectLineEnds(ed, "new line");
  ed.Run(cmEdBackSpace);
  ExpectLineEnds(ed, "joined again");
  ed.Run(cmEdDelToLineEnd);
  ExpectLineEnds(ed, "rest of the line deleted");
  ed.Run(cmUndo);
  ExpectLineEnds(ed, "undone");
  ed.Run(cmEdLineDown);
  ed.Run(cmEdDelLine);
  ExpectLineEnds(ed, "line after deleted");
  ed.MoveCursorTo(longStart + 20, 0);
  ed.Run(cmEdSelectLine);
  ASSERT_TRUE(ed.HasSelection());
  ed.DeleteSelection();
  ExpectLineEnds(ed, "long line deleted");
  ed.Run(cmUndo);
  ExpectLineEnds(ed, "brought back");
}

// Random changes of a text with lines long and short, answers checked against a scan after
// each: what a hand-picked table can miss.
TEST(LineEndCache, RandomChangesKeepEveryLineEndTrue) {
  std::mt19937 random(18);
  auto below = [&random](uint32_t n) { return n == 0 ? 0u : static_cast<uint32_t>(random() % n); };
  std::string text;
  for (int i = 0; i < 12; ++i) {
    text +=
        std::string(below(2) == 0 ? 20 + below(40) : 80 + below(400), static_cast<char>('a' + i)) +
        "\r\n";
  }
  TTestEditor ed(text);
  const char* pieces[] = {"x", "yy", "\r\n", "\r", "zz\r\nzz"};
  const std::string wide(90, 'w');
  for (int step = 0; step < 1500; ++step) {
    const uint32_t length = ed.TextLength;
    switch (below(6)) {
      case 0:
        ed.MoveCursorTo(below(length + 1), 0);
        break;
      case 1:
        ed.Undo();
        break;
      default: {
        const uint32_t start = below(length + 1);
        const uint32_t end = std::min(length, start + below(below(3) == 0 ? 200 : 6));
        const uint32_t piece = below(6);
        ed.SetSelection(start, end, below(2) == 0);
        ed.InsertText(piece == 5 ? std::string_view(wide) : std::string_view(pieces[piece]), false);
        break;
      }
    }
    const std::string now = ed.Text();
    for (int i = 0; i < 8; ++i) {
      const uint32_t p = below(ed.TextLength + 1);
      ASSERT_EQ(ed.LineEndOf(p), ScannedLineEnd(now, p)) << "step " << step << " at " << p;
    }
    if (step % 100 == 0) {
      ExpectLineEnds(ed, "step " + std::to_string(step));
    }
  }
}

}  // namespace
