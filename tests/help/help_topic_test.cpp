/*
 * Tests how a TTopic breaks its paragraphs into screen lines and where its cross-references land
 * on those lines. The tests set a width first and then read lines by number from 1, because the
 * count, the text of each line and the place of a reference depend on that width. Paragraph flags
 * choose between wrapping and breaking at carriage returns only, and add a two-character prefix
 * for a bullet or an indent. The last test covers the placeholder topic, whose sentence follows
 * the installed language.
 */
#include "help/help_topic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/english_catalogue.h"

namespace {

// Sets the width on the caller's topic and leaves it set. Line numbers start at 1, so the loop
// includes NumLines() itself.
std::vector<std::string> Lines(TTopic& topic, int width) {
  topic.SetWidth(width);
  std::vector<std::string> lines;
  for (int n = 1; n <= topic.NumLines(); ++n) {
    lines.push_back(topic.GetLine(n));
  }
  return lines;
}

TTopic OneParagraph(uint8_t flags, std::string text) {
  return TTopic("", {{flags, std::move(text)}}, {});
}

// The prefix takes two columns off the width: a bullet at width 6 leaves 4 for text, so "aa bb cc"
// breaks after each blank. When nothing is left, as at width 1 with a bullet (1 - 2 = -1), a line
// still takes one character, otherwise the wrapping would never reach the end of the text.
TEST(TTopic, WrapsEachParagraphByItsFlags) {
  const std::string bullet = "\x07 ";
  struct Case {
    const char* Name;
    uint8_t Flags;
    std::string Text;
    int Width;
    std::vector<std::string> Want;
  };
  const std::string long78(200, 'w');
  const Case cases[] = {
      {"hard break without a blank", pfWrap, "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"break after the last blank in reach", pfWrap, "ab cd ef gh", 6, {"ab cd ", "ef gh"}},
      {"blank at the width stays on the line", pfWrap, "abcd efgh", 4, {"abcd ", "efgh"}},
      {"carriage return ends a line", pfWrap, "ab\rcd", 10, {"ab", "cd"}},
      {"unwrapped breaks at carriage returns only", 0, "abcdef\rg", 3, {"abcdef", "g"}},
      {"bullet", pfWrap | pfBullet, "aa bb cc", 6, {bullet + "aa ", "  bb ", "  cc"}},
      {"indent", pfWrap | pfIndent, "aa bb cc", 6, {"  aa ", "  bb ", "  cc"}},
      {"both flags count as bullet",
       pfWrap | pfBullet | pfIndent,
       "aa bb",
       5,
       {bullet + "aa ", "  bb"}},
      {"width 1 still advances", pfWrap, "abc", 1, {"a", "b", "c"}},
      {"width 1 with a bullet", pfWrap | pfBullet, "ab", 1, {bullet + "a", "  b"}},
      {"width 0", pfWrap | pfIndent, "ab", 0, {"  a", "  b"}},
      {"empty paragraph has no lines", pfWrap, "", 10, {}},
      {"trailing carriage return adds no line", pfWrap, "ab\r", 10, {"ab"}},
      {"two carriage returns make an empty line", 0, "ab\r\rc", 10, {"ab", "", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTopic topic = OneParagraph(c.Flags, c.Text);
    EXPECT_EQ(Lines(topic, c.Width), c.Want);
  }
}

// The text is 470 characters (ten words of 7 and fifty of 8, blanks included), so it needs several
// continuation lines.
TEST(TTopic, BulletLinesAt78HoldAtMost76CharactersAfterTheirPrefix) {
  std::string text;
  for (int k = 0; k < 60; ++k) {
    text += "woord" + std::to_string(k) + " ";
  }
  TTopic topic = OneParagraph(pfWrap | pfBullet, text);
  const std::vector<std::string> lines = Lines(topic, 78);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k].substr(0, 2), k == 0 ? "\x07 " : "  ");
    std::string body = lines[k].substr(2);
    if (body.size() == 77) {
      EXPECT_EQ(body.back(), ' ');  // only the blank it was broken at may go past 76
    } else {
      EXPECT_LE(body.size(), 76u);
    }
    joined += body;
  }
  // Breaking a line drops nothing: the blanks stay at the line ends, so the bodies joined together
  // give the paragraph back.
  EXPECT_EQ(joined, text);
}

// The cap includes the prefix, which leaves 253 characters of text on a line: 600 splits into 253,
// 253 and 94. It holds for unwrapped text, and also for wrapped text when the width, here 300, is
// larger.
TEST(TTopic, LongLinesAreCappedAt255WithTheirPrefix) {
  TTopic unwrapped = OneParagraph(pfIndent, std::string(600, 'u'));
  for (const std::string& line : Lines(unwrapped, 80)) {
    EXPECT_LE(line.size(), 255u);
  }
  EXPECT_EQ(Lines(unwrapped, 80).size(), 3u);
  TTopic wide = OneParagraph(pfWrap | pfBullet, std::string(600, 'w'));
  const std::vector<std::string> lines = Lines(wide, 300);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 255u);
  // A CR right after a full-length line belongs to it.
  TTopic exact = OneParagraph(0, std::string(255, 'e') + "\rx");
  EXPECT_EQ(Lines(exact, 80), (std::vector<std::string>{std::string(255, 'e'), "x"}));
}

// Reading a line must not depend on which line was read before it. At width 8 the three paragraphs
// give 4, 2 and 3 lines, nine in all.
TEST(TTopic, LinesInAnyOrderMatchTheSequentialOnes) {
  TTopic topic("",
               {{pfWrap, "een twee drie vier vijf"},
                {0, "zes\rzeven"},
                {pfWrap | pfBullet, "acht negen tien"}},
               {});
  const std::vector<std::string> sequential = Lines(topic, 8);
  ASSERT_EQ(sequential.size(), 9u);
  // Jumps backward and forward, repeats 8, and asks for 10 and 0, just outside the range, which
  // give an empty string.
  for (const int n : {5, 2, 8, 8, 1, 9, 7, 3, 10, 0, 4}) {
    SCOPED_TRACE(n);
    const std::string want = n >= 1 && n <= 9 ? sequential[static_cast<size_t>(n - 1)] : "";
    EXPECT_EQ(topic.GetLine(n), want);
  }
}

TEST(TTopic, PlacesCrossReferencesOnTheLineHoldingTheirFirstCharacter) {
  // "een twee drie" / bullet "vier vijf": offsets count text only, no prefixes.
  TTopic topic("", {{pfWrap, "een twee drie"}, {pfWrap | pfBullet, "vier vijf"}},
               {{7, 5, 4}, {8, 14, 4}, {9, 19, 4}, {10, 1, 3}});
  topic.SetWidth(10);
  ASSERT_EQ(topic.NumLines(), 4);  // "een twee " "drie" "• vier " "  vijf"
  struct Want {
    int Line;
    int Column;
    uint16_t Target;
  };
  const Want want[] = {{1, 4, 7}, {3, 2, 8}, {4, 2, 9}, {1, 0, 10}};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const TCrossRefPlace place = topic.GetCrossRef(i);
    EXPECT_EQ(place.Line, want[i - 1].Line);
    EXPECT_EQ(place.Column, want[i - 1].Column);
    EXPECT_EQ(place.Target, want[i - 1].Target);
  }
  topic.SetWidth(80);
  EXPECT_EQ(topic.GetCrossRef(2).Line, 2);
  EXPECT_EQ(topic.GetCrossRef(2).Column, 2);
  EXPECT_EQ(topic.GetCrossRef(5).Length, 0);  // out of range
}

TEST(TTopic, PlaceholderShowsAnEmptyLineThenTheSentence) {
  auto topic = TTopic::Placeholder();
  EXPECT_EQ(topic->GetTitle(), "");
  EXPECT_EQ(topic->GetNumCrossRefs(), 0);
  ASSERT_EQ(topic->Paragraphs().size(), 1u);
  // The sentence has 42 characters; the one extra makes the empty line above it.
  EXPECT_EQ(topic->Paragraphs()[0].Text.size(), 43u);
  EXPECT_EQ(Lines(*topic, 78),
            (std::vector<std::string>{"", "Geen helptekst beschikbaar in deze context"}));
  // The sentence is the catalogue's, in the language installed.
  const TEnglishCatalogue english;
  EXPECT_EQ(Lines(*TTopic::Placeholder(), 78),
            (std::vector<std::string>{"", "No help available in this context"}));
}

}  // namespace
