// Tests of the UTF-8 text codec: which files convert, and that the way back gives the
// file's own bytes.
#include "os/utf8_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

// Decodes whole files from UTF-8 to code page 437 and encodes them back, under an all-or-nothing
// rule: a file comes back byte for byte or is not converted. The other tests take the 128 high
// bytes through both directions and check how the locale's character set is recognised.
TEST(Utf8Text, RoundTripOrByteExact) {
  struct TCase {
    const char* Name;
    std::string File;
    bool Converts;
    std::string Cp437;  // when it converts
    bool NonAscii;
    bool Bom;
  };
  using namespace std::string_literals;
  // The s suffix keeps the text after an embedded NUL. ED A0 80 would be U+D800, and F4 90 80 80
  // would be U+110000, one past the last code point.
  const TCase cases[] = {
      {"ASCII", "plain text\r\n", true, "plain text\r\n", false, false},
      {"café", "caf\xC3\xA9\n", true, "caf\x82\n", true, false},
      {"Latin-1 café stays bytes", "caf\xE9", false, "", false, false},
      {"euro has no code page 437 byte", "\xE2\x82\xAC", false, "", false, false},
      {"box drawing, three bytes", "\xE2\x95\x94\xE2\x95\x90", true, "\xC9\xCD", true, false},
      {"BOM", "\xEF\xBB\xBFhi\xC3\xA9", true, "hi\x82", true, true},
      {"BOM alone", "\xEF\xBB\xBF", true, "", false, true},
      {"LF only", "a\nb\n", true, "a\nb\n", false, false},
      {"NUL inside", "a\0\xC3\xA9"s, true, "a\0\x82"s, true, false},
      {"overlong C0 80", "a\xC0\x80", false, "", false, false},
      {"surrogate ED A0 80", "\xED\xA0\x80", false, "", false, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false, "", false, false},
      {"cut sequence at the end", "caf\xC3", false, "", false, false},
      {"cut three-byte sequence", "\xE2\x95", false, "", false, false},
      {"control glyph smiley is not byte 1", "\xE2\x98\xBA", false, "", false, false},
      {"lone continuation byte", "\x80", false, "", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TUtf8Text> text = DecodeUtf8Text(c.File);
    ASSERT_EQ(text.has_value(), c.Converts);
    if (!text) {
      continue;
    }
    EXPECT_EQ(text->Cp437, c.Cp437);
    EXPECT_EQ(text->NonAscii, c.NonAscii);
    EXPECT_EQ(text->HadBom, c.Bom);
    // The BOM is not part of Cp437, so the caller writes it back first when HadBom says so.
    std::string back(text->HadBom ? utf8Bom : "");
    AppendUtf8Text(back, text->Cp437);
    EXPECT_EQ(back, c.File);
  }
}

TEST(Utf8Text, EveryHighByteGoesBackAndForth) {
  std::string all;
  for (int b = 0x80; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  std::string utf8;
  AppendUtf8Text(utf8, all);
  const std::optional<TUtf8Text> text = DecodeUtf8Text(utf8);
  ASSERT_TRUE(text.has_value());
  // Holds only if the table is one to one: two bytes sharing a character would come back as the
  // same byte.
  EXPECT_EQ(text->Cp437, all);
}

TEST(Utf8Text, LocaleCharacterSet) {
  const char* saved = std::getenv("LC_ALL");
  // Copied because setenv may invalidate what getenv returned.
  const std::string keep = saved != nullptr ? saved : "";
  struct TCase {
    const char* Value;
    bool Utf8;
  };
  for (const TCase c : {TCase{"C.UTF-8", true}, TCase{"nl_NL.utf8", true}, TCase{"C", false},
                        TCase{"nl_NL.ISO-8859-1", false}}) {
    ::setenv("LC_ALL", c.Value, 1);
    // LC_ALL overrides LC_CTYPE and LANG, so the user's own locale does not matter here.
    EXPECT_EQ(LocaleIsUtf8(), c.Utf8) << c.Value;
  }
  // Unset and empty differ, so a variable that was absent is removed again.
  if (saved != nullptr) {
    ::setenv("LC_ALL", keep.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
