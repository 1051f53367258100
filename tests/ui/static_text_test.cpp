/*
 * Checks how WrapStaticText splits a text into rows for a given width. Layout turns each row's
 * starting column into leading blanks, so one string comparison covers both the breaks and the
 * centring.
 */
#include "ui/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row as it appears in a view of `width` columns.
std::vector<std::string> Layout(const std::string& text, int width) {
  std::vector<std::string> rows;
  for (const TTextRow& row : WrapStaticText(text, width)) {
    rows.push_back(std::string(static_cast<size_t>(row.Column), ' ') + row.Text);
  }
  return rows;
}

TEST(WrapStaticText, BreaksCentresAndWraps) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> want;
  };
  // Centring rounds down: "mid" in 9 columns gets (9 - 3) / 2 = 3 blanks. The "\x03" before "aa
  // bb" is a separate literal because the hex escape would otherwise swallow the letters.
  const Case cases[] = {
      {"line breaks", "one\rtwo\r\nthree", 10, {"one", "two", "three"}},
      {"word wrap", "alpha beta gamma", 11, {"alpha beta", "gamma"}},
      {"long word is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"centred line only", "\x03mid\rleft", 9, {"   mid", "left"}},
      {"centring covers wrapped rows",
       "\x03"
       "aa bb",
       4,
       {" aa", " bb"}},
      {"empty line kept", "a\r\rb", 5, {"a", "", "b"}},
      {"leading blank kept", "x:\r !!!", 8, {"x:", " !!!"}},
      {"final break adds nothing", "abc\r", 5, {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Layout(c.text, c.width), c.want);
  }
}

}  // namespace
