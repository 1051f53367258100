// Tests of the clipboard sequence: base64, the size limit, the terminals that take it.
#include "os/osc52.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Osc52, Base64) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"\xC3\xA9\nx", "w6kKeA=="},
      {"\xFF\xFE\xFD", "//79"},
  };
  for (const auto& [bytes, want] : cases) {
    EXPECT_EQ(Base64(bytes), want) << bytes;
  }
}

TEST(Osc52, SequenceAndLimit) {
  EXPECT_EQ(Osc52Sequence("\xC3\xA9\nx"), "\x1b]52;c;w6kKeA==\x1b\\");
  // 75,000 bytes make exactly 100,000 base64 characters; one more byte is too many.
  EXPECT_FALSE(Osc52Sequence(std::string(75000, 'a')).empty());
  EXPECT_TRUE(Osc52Sequence(std::string(75001, 'a')).empty());
  EXPECT_TRUE(Osc52Sequence(std::string(1 << 20, 'a')).empty());
}

TEST(Osc52, TerminalTypes) {
  EXPECT_TRUE(TerminalTakesOsc52("xterm-256color"));
  EXPECT_TRUE(TerminalTakesOsc52("tmux-256color"));
  EXPECT_TRUE(TerminalTakesOsc52(nullptr));
  EXPECT_FALSE(TerminalTakesOsc52("linux"));
  EXPECT_FALSE(TerminalTakesOsc52("linux-16color"));
}

}  // namespace
