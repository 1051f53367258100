#include "framework/picture_matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCase {
  const char* Picture;
  const char* Input;
  bool AutoFill;
  TPicResult Want;
  const char* WantText;  // the text after matching
};

const char* Name(TPicResult r) {
  switch (r) {
    case TPicResult::Complete:
      return "Complete";
    case TPicResult::Incomplete:
      return "Incomplete";
    case TPicResult::Empty:
      return "Empty";
    case TPicResult::Error:
      return "Error";
    case TPicResult::Syntax:
      return "Syntax";
  }
  return "?";
}

TEST(TPictureMatcher, MatchesConvertsAndFillsByThePictureRules) {
  const TCase cases[] = {
      // "!!!": three characters, any, upper-cased.
      {"!!!", "", false, TPicResult::Empty, ""},
      {"!!!", "t", false, TPicResult::Incomplete, "T"},
      {"!!!", "tx", false, TPicResult::Incomplete, "TX"},
      {"!!!", "txt", false, TPicResult::Complete, "TXT"},
      {"!!!", "txt1", false, TPicResult::Error, "txt1"},
      {"!!!", "a.b", false, TPicResult::Complete, "A.B"},
      // Character classes.
      {"###", "12a", false, TPicResult::Error, "12a"},
      {"???", "abc", false, TPicResult::Complete, "abc"},
      {"???", "ab1", false, TPicResult::Error, "ab1"},
      {"&&", "ab", false, TPicResult::Complete, "AB"},
      {"&&", "a1", false, TPicResult::Error, "a1"},
      {"@@", "a1", false, TPicResult::Complete, "a1"},
      // Literals match regardless of case and take the picture's spelling.
      {"ab#", "AB1", false, TPicResult::Complete, "ab1"},
      {";#;?#", "#?5", false, TPicResult::Complete, "#?5"},
      {";#", "1", false, TPicResult::Error, "1"},
      // Repetition: open and counted.
      {"*#", "", false, TPicResult::Empty, ""},
      {"*#", "12345", false, TPicResult::Complete, "12345"},
      {"*#", "12a", false, TPicResult::Error, "12a"},
      {"*3#", "12", false, TPicResult::Incomplete, "12"},
      {"*3#", "123", false, TPicResult::Complete, "123"},
      {"*3#", "1234", false, TPicResult::Error, "1234"},
      {"*2{#-}", "1-2-", false, TPicResult::Complete, "1-2-"},
      {"*&", "abc", false, TPicResult::Complete, "ABC"},
      // Optional parts and groups with alternatives.
      {"#[#]", "1", false, TPicResult::Complete, "1"},
      {"#[#]", "12", false, TPicResult::Complete, "12"},
      {"#[#]", "123", false, TPicResult::Error, "123"},
      {"{Ja,Nee}", "n", false, TPicResult::Incomplete, "N"},
      {"{Ja,Nee}", "nee", false, TPicResult::Complete, "Nee"},
      {"{Ja,Nee}", "jx", false, TPicResult::Error, "jx"},
      {"Ja,Nee", "ja", false, TPicResult::Complete, "Ja"},
      {"#[[#]#]", "123", false, TPicResult::Complete, "123"},
      {"*[#]", "12", false, TPicResult::Complete, "12"},  // an empty pass ends the loop
      // Automatic literals: only where one literal must come next.
      {"##-##", "12", true, TPicResult::Incomplete, "12-"},
      {"##-##", "12", false, TPicResult::Incomplete, "12"},
      {"##/##/####", "01/02", true, TPicResult::Incomplete, "01/02/"},
      {"##/##/####", "0102", true, TPicResult::Error, "0102"},
      {"#[-#]", "1", true, TPicResult::Complete, "1"},
      {"{ab,ac}", "a", true, TPicResult::Incomplete, "a"},
      {"(###) ###", "(", true, TPicResult::Incomplete, "("},
      {"(###) ###", "123", true, TPicResult::Error, "123"},  // "(" must come first
      {"(###) ###", "(123", true, TPicResult::Incomplete, "(123) "},
      // The classic examples: a phone number with optional area code, a number with
      // thousands separators, a capitalised word, month names, a time, a list of words.
      {"[(*3{#}) ]*3{#}-*4{#}", "(555) 123-4567", false, TPicResult::Complete, "(555) 123-4567"},
      {"[(*3{#}) ]*3{#}-*4{#}", "123-4567", false, TPicResult::Complete, "123-4567"},
      {"[(*3{#}) ]*3{#}-*4{#}", "(555", true, TPicResult::Incomplete, "(555) "},
      {"[(*3{#}) ]*3{#}-*4{#}", "(55)", false, TPicResult::Error, "(55)"},
      {"#[#][#]*{;,###}", "1,234,567", false, TPicResult::Complete, "1,234,567"},
      {"#[#][#]*{;,###}", "12,34", false, TPicResult::Incomplete, "12,34"},
      {"#[#][#]*{;,###}", "1234", false, TPicResult::Error, "1234"},
      {"&*?", "jan", false, TPicResult::Complete, "Jan"},
      {"&*?", "j4", false, TPicResult::Error, "j4"},
      {"{Jan,Feb,Mrt,Mei}", "f", true, TPicResult::Complete, "Feb"},  // one way: filled in
      {"{Jan,Feb,Mrt,Mei}", "m", true, TPicResult::Incomplete, "M"},  // two ways: not
      {"{Jan,Feb,Mrt,Mei}", "me", true, TPicResult::Complete, "Mei"},
      {"{##}:{##}[:{##}]", "12", true, TPicResult::Incomplete, "12:"},
      {"{##}:{##}[:{##}]", "12:30", false, TPicResult::Complete, "12:30"},
      {"{##}:{##}[:{##}]", "12:30:", false, TPicResult::Incomplete, "12:30:"},
      {"*{&*? }", "jan de vries ", false, TPicResult::Complete, "Jan De Vries "},
      {"*{&*? }", "jan de", false, TPicResult::Incomplete, "Jan De"},
      // Nested groups and alternatives; counts of zero and of optional parts.
      {"{a,{b,c}d}", "cd", false, TPicResult::Complete, "cd"},
      {"{a,{b,c}d}", "c", true, TPicResult::Complete, "cd"},
      {"{a,{b,c}d}", "ad", false, TPicResult::Error, "ad"},
      {"[+,-]###", "-12", false, TPicResult::Incomplete, "-12"},
      {"[+,-]###", "123", false, TPicResult::Complete, "123"},
      {"*3[#]", "12", false, TPicResult::Complete, "12"},
      {"*0#", "1", false, TPicResult::Error, "1"},
      // Malformed pictures.
      {"[#", "1", false, TPicResult::Syntax, "1"},
      {"#]", "1", false, TPicResult::Syntax, "1"},
      {"{#", "1", false, TPicResult::Syntax, "1"},
      {"#;", "1", false, TPicResult::Syntax, "1"},
      {"#*", "1", false, TPicResult::Syntax, "1"},
      {"*", "1", false, TPicResult::Syntax, "1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Picture) + " <- \"" + c.Input + "\"");
    const TPictureMatcher matcher(c.Picture);
    std::string text = c.Input;
    const TPicResult got = matcher.Match(text, c.AutoFill);
    EXPECT_STREQ(Name(got), Name(c.Want));
    EXPECT_EQ(text, c.WantText);
  }
}

TEST(TPictureMatcher, UpperCasesCodePageLetters) {
  const TPictureMatcher matcher("!!");
  std::string text = "\x81\x82";  // u umlaut, e acute
  EXPECT_EQ(matcher.Match(text, false), TPicResult::Complete);
  EXPECT_EQ(text, "\x9A\x90");
}

TEST(TPictureMatcher, BranchyPictureEndsWithoutHanging) {
  // Nested open repetitions of optional parts branch without bound; the budget stops them.
  const TPictureMatcher matcher("*{*[#]*[#]*[#]*[#]}X");
  std::string text(40, '1');
  const TPicResult got = matcher.Match(text, false);
  EXPECT_TRUE(got == TPicResult::Incomplete || got == TPicResult::Error) << Name(got);
}

TEST(TPictureMatcher, DeeplyNestedRepetitionsEndWithoutOverflow) {
  // Counted passes over a part that can take nothing nest without consuming the text.
  const TPictureMatcher nested("*86*86*&");
  std::string text =
      "Lx\x91\x92\x92\x92"
      "1";  // the digit fits no way of the picture
  EXPECT_EQ(nested.Match(text, true), TPicResult::Error);

  // A full line of a long counted picture still matches within the depth allowed.
  const TPictureMatcher digits("*255#");
  std::string line(255, '7');
  EXPECT_EQ(digits.Match(line, false), TPicResult::Complete);
}

}  // namespace
