/*
 * Checks the printf-like formatter by comparing its output with exact expected texts. Two tables
 * drive most of the work: one holds well-formed conversions, the other arguments that are missing,
 * of the wrong type or attached to a broken format. Both pass a format and an argument vector to
 * FormatStr and name the failing format in the trace. The remaining tests cover the calling forms,
 * an oversized width and bytes above 0x7F.
 */
#include "ui/format_str.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "os/cp437.h"

namespace {

using namespace std::string_view_literals;

// Want is a view with its own length, so an expected text can contain a zero byte when it is
// written with the sv suffix.
struct TCase {
  std::string_view Format;
  std::vector<TFormatArg> Args;
  std::string_view Want;
};

TEST(FormatStr, FormatsTheConversionsTheProgramUses) {
  // Width counts the sign, so -42 under %05d becomes "-0042", and left alignment overrides zero
  // padding. A precision cuts text before the width pads it: "xyz" under %5.1s gives four blanks
  // and "x".
  const TCase cases[] = {
      {"%02d:%02d", {9, 5}, "09:05"},
      {"%02d:%02d:%02d%2s", {5, 45, 3, "nm"}, "05:45:03nm"},
      {"%2s", {"x"}, " x"},
      {"%-10s|", {"abc"}, "abc       |"},
      {"%4d", {7}, "   7"},
      {"%-9d|", {1234}, "1234     |"},
      {"%9d karakters\r%9d woorden", {12, 3}, "       12 karakters\r        3 woorden"},
      {" %-12s %-9s %3s %2d, %4d  %2d:%02d%2s",
       {"ZZ", "Directory", "jan", 3, 1995, 2, 5, "nm"},
       " ZZ           Directory jan  3, 1995   2:05nm"},
      {" %d:%d ", {1, 1}, " 1:1 "},
      {"station %c", {'A'}, "station A"},
      {"%c", {65}, "A"},
      {"100%%", {}, "100%"},
      {"%d", {-42}, "-42"},
      {"%05d", {-42}, "-0042"},
      {"%-05d|", {42}, "42   |"},
      {"%x %X %04x", {255, 255, 10}, "ff FF 000a"},
      {"%x", {-1}, "ffffffff"},
      {"%d", {LLONG_MIN}, "-9223372036854775808"},
      {"%u", {4000000000U}, "4000000000"},
      {"%.2s|%5.1s|", {"abcdef", "xyz"}, "ab|    x|"},
      {"%.3d", {5}, "005"},
      {"%2s", {"longer"}, "longer"},
      {"%ld", {77L}, "77"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Format));
    EXPECT_EQ(FormatStr(c.Format, c.Args), c.Want);
  }
}

TEST(FormatStr, MissingWrongTypedAndMalformedInputIsHarmless) {
  // An unknown conversion is copied as it stands and uses up no argument, which is why "%q%d" with
  // 3 yields "%q3". A number under %s gives nothing, but a character gives itself.
  const TCase cases[] = {
      {"%d|%s|%c|", {}, "0||\0|"sv},  // a missing character is the byte 0
      {"%s %d", {"only"}, "only 0"},
      {"%d", {"text"}, "0"},
      {"%d", {'A'}, "65"},
      {"%s", {42}, ""},
      {"%s", {'q'}, "q"},
      {"%c", {"xyz"}, "x"},
      {"%c", {""}, "\0"sv},
      {"%s", {static_cast<const char*>(nullptr)}, ""},
      {"end%", {}, "end%"},
      {"end%-0", {}, "end%-0"},
      {"%q%d", {3}, "%q3"},
      {"%s", {"a", "b"}, "a"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Format));
    EXPECT_EQ(FormatStr(c.Format, c.Args), c.Want);
  }
}

TEST(FormatStr, TakesArgumentsInEveryCallingForm) {
  const std::string name = "ab";
  // A uint8_t has to count as a number; taken as a character it would not print "200".
  const uint8_t byte = 200;
  EXPECT_EQ(FormatStr("%d-%s-%c-%d", 7, name, 'z', byte), "7-ab-z-200");
  EXPECT_EQ(FormatStr("%d-%s", {7, "ab"}), "7-ab");
  const std::vector<TFormatArg> list = {int16_t{-3}, std::string_view("cd")};
  EXPECT_EQ(FormatStr("%d%s", list), "-3cd");
  EXPECT_EQ(FormatStr("100%%"), "100%");
}

TEST(FormatStr, HugeWidthIsCapped) {
  // The width has more digits than a 32-bit int can hold. The value must still end the capped
  // output.
  const std::string out = FormatStr("%999999999999d", 1);
  EXPECT_LT(out.size(), 2000u);
  EXPECT_EQ(out.back(), '1');
}

TEST(FormatStr, PassesCodePage437BytesThrough) {
  const std::string_view text = "Kopiëren naar"_cp;
  // In code page 437 "é" is the single byte 0x82, so the text must not be widened to UTF-8 on the
  // way.
  EXPECT_EQ(FormatStr("%s: %s", text, std::string("é"_cp)), std::string(text) + ": \x82");
  EXPECT_EQ(FormatStr("%c", "ë"_cp.front()), "ë"_cp);
}

}  // namespace
