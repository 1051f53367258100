#include "editor/text_file_format.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFileFormat, LoneLineFeedsGetCarriageReturns) {
  struct TCase {
    std::string File;
    std::string Memory;
  };
  const TCase cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\nx", "\r\nx"},                      // an LF at the very start
      {"a\r\nb\nc\r\n", "a\r\nb\r\nc\r\n"},  // only the lone one changes
      {"a\rb", "a\rb"},                      // a lone CR stays
      {"\n\n", "\r\n\r\n"},
      {"\r\n\n", "\r\n\r\n"},  // LF after an LF is lone
      {std::string("\0\x1a\n", 3), std::string("\0\x1a\r\n", 4)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.File));
    EXPECT_EQ(CountLoneLineFeeds(c.File), c.Memory.size() - c.File.size());
    EXPECT_EQ(ToMemoryLineEnds(c.File), c.Memory);
  }
}

TEST(TextFileFormat, UnixOutput) {
  struct TCase {
    std::string Memory;
    std::string File;
  };
  const TCase cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\nb"},  // a lone CR becomes LF and keeps the byte after it
      {"a\nb", "a\nb"},  // a lone LF is written as it is
      {"\r\r\n", "\n\n"},
      {"\r\n\n", "\n\n"},  // only the LF straight after the CR goes
      {std::string("\0\x1a\xff", 3), std::string("\0\x1a\xff", 3)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Memory));
    EXPECT_EQ(ToUnixLineEnds(c.Memory), c.File);
  }
}

TEST(TextFileFormat, UnixOutputInPiecesMatchesWhole) {
  const std::string text = "ab\r\ncd\r\re\r\n\r\nf\r";
  const std::string whole = ToUnixLineEnds(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::string out;
    bool afterCr = false;
    AppendUnixLineEnds(out, std::string_view(text).substr(0, cut), afterCr);
    AppendUnixLineEnds(out, std::string_view(text).substr(cut), afterCr);
    EXPECT_EQ(out, whole);
  }
}
