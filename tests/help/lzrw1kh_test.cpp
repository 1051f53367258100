/*
 * Tests Compress and Decompress, against blocks written out byte by byte and by packing data and
 * expanding it again. A block starts with a flag byte for stored or compressed; compressed data
 * follows as groups of up to 16 items, each group led by a two-byte control word. Expand runs
 * Decompress with an output buffer of a chosen size, so the tests can check the limit as well as
 * the bytes. The size checks on Compress pin down which items it chose.
 */
#include "help/lzrw1kh.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Decompresses into a buffer of `capacity`; nullopt-like -1 stays visible in the result.
struct TOutcome {
  // The count of bytes written, or -1 when the block is damaged or does not fit.
  long Produced;
  std::string Bytes;
};

TOutcome Expand(const std::string& block, size_t capacity) {
  std::string out(capacity, '\0');
  const long produced = Decompress(reinterpret_cast<const uint8_t*>(block.data()), block.size(),
                                   reinterpret_cast<uint8_t*>(out.data()), out.size());
  // A failed call may have written part of the output; cutting it to nothing lets failing cases
  // compare with an empty string.
  out.resize(produced < 0 ? 0 : static_cast<size_t>(produced));
  return {produced, out};
}

// Builds the string from numbers because a zero byte would end an ordinary string literal.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) {
    s += static_cast<char>(v);
  }
  return s;
}

// A match item is two bytes: in 0x00 0x1F the distance is 1 and the length is F + 3 = 18. Distance
// 0 marks a run instead: the low nibble and the next byte form a count to which 16 is added, so
// 0x0F 0xFF gives 4095 + 16 = 4111, and the byte to repeat follows. A match may overlap its own
// output: "ab" with distance 2 and length 6 becomes "abababab".
TEST(Decompress, ReadsEveryItemKindAndRejectsEveryDamage) {
  // Control words are high byte first; a set bit is a match or run item.
  const std::string sixteenLiterals = Bytes({64, 0x00, 0x00}) + "abcdefghijklmnop";
  struct Case {
    const char* Name;
    std::string Block;
    size_t Capacity;
    long Produced;
    std::string Want;
  };
  const Case cases[] = {
      {"stored", Bytes({128}) + "plain", 5, 5, "plain"},
      {"stored empty", Bytes({128}), 0, 0, ""},
      {"run of 16", Bytes({64, 0x80, 0x00, 0, 0x00, 0, 'x'}), 16, 16, std::string(16, 'x')},
      {"run of 4111", Bytes({64, 0x80, 0x00, 0, 0x0F, 0xFF, 'y'}), 4111, 4111,
       std::string(4111, 'y')},
      {"distance 1 length 18", Bytes({64, 0x40, 0x00, 'a', 0x00, 0x1F}), 19, 19,
       std::string(19, 'a')},
      {"overlapping pattern", Bytes({64, 0x20, 0x00, 'a', 'b', 0x00, 0x23}), 8, 8, "abababab"},
      {"ends on the 16th item", sixteenLiterals, 16, 16, "abcdefghijklmnop"},
      {"seventeenth item after a new control word", sixteenLiterals + Bytes({0, 0}) + "q", 17, 17,
       "abcdefghijklmnopq"},
      {"output past capacity (literal)", Bytes({64, 0, 0}) + "abc", 2, -1, ""},
      {"output past capacity (match)", Bytes({64, 0x40, 0x00, 'a', 0x00, 0x1F}), 18, -1, ""},
      {"output past capacity (run)", Bytes({64, 0x80, 0x00, 0, 0x00, 0, 'x'}), 15, -1, ""},
      {"stored past capacity", Bytes({128}) + "plain", 4, -1, ""},
      {"copy from before the output", Bytes({64, 0x40, 0x00, 'a', 0x00, 0x20}), 100, -1, ""},
      {"copy with nothing written", Bytes({64, 0x80, 0x00, 0x00, 0x10}), 100, -1, ""},
      {"match cut off", Bytes({64, 0x40, 0x00, 'a', 0x00}), 100, -1, ""},
      {"run cut off", Bytes({64, 0x80, 0x00, 0, 0x00, 0}), 100, -1, ""},
      {"control word cut off", sixteenLiterals + Bytes({0}), 100, -1, ""},
      {"no first control word", Bytes({64, 0}), 100, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOutcome got = Expand(c.Block, c.Capacity);
    EXPECT_EQ(got.Produced, c.Produced);
    EXPECT_EQ(got.Bytes, c.Want);
  }
}

// The fixed seed gives the same bytes on every run, so the size checks can be repeated.
std::string Noise(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) {
    c = static_cast<char>(rng() & 0xFF);
  }
  return s;
}

TEST(Compress, RoundTripsAndStoresExactlyWhenCompressingDoesNotPay) {
  const std::string word = "the quick brown fox ";
  std::string repeats4095 = Noise(40, 1);
  // Puts the first 40 bytes again exactly 4095 bytes after their start, the furthest a match can
  // reach; the next string does the same one byte beyond it.
  repeats4095 += Noise(4095 - 40, 2) + repeats4095.substr(0, 40);
  std::string repeats4096 = Noise(40, 3);
  repeats4096 += Noise(4096 - 40, 4) + repeats4096.substr(0, 40);
  std::string text;
  for (int k = 0; k < 300; ++k) {
    text += word + std::to_string(k);
  }
  struct Case {
    const char* Name;
    std::string Block;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"15 equal", std::string(15, 'e')},
      {"16 equal", std::string(16, 'e')},
      {"4111 equal", std::string(4111, 'e')},
      {"65535 equal", std::string(65535, 'z')},
      {"noise", Noise(3000, 5)},
      {"noise 65535", Noise(65535, 6)},
      {"repeat at 4095", repeats4095},
      {"repeat at 4096", repeats4096},
      {"text", text},
      {"short", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string packed = Compress(c.Block);
    ASSERT_FALSE(packed.empty());
    // The capacity is exactly the original size, so even one byte too many would come back as -1.
    const TOutcome back = Expand(packed, c.Block.size());
    EXPECT_EQ(back.Produced, static_cast<long>(c.Block.size()));
    EXPECT_EQ(back.Bytes, c.Block);
    const bool stored = static_cast<uint8_t>(packed[0]) == lzStoredFlag;
    if (stored) {
      // Storing costs just the flag byte, so a packed block is at most one byte larger than its
      // input.
      EXPECT_EQ(packed.size(), c.Block.size() + 1);
    } else {
      EXPECT_EQ(static_cast<uint8_t>(packed[0]), lzCompressedFlag);
      EXPECT_LE(packed.size(), c.Block.size());
    }
  }
  // The loop accepts either form, so these checks make sure that noise is stored and repetitive
  // text really is compressed.
  EXPECT_EQ(static_cast<uint8_t>(Compress(Noise(3000, 5))[0]), lzStoredFlag);
  EXPECT_EQ(static_cast<uint8_t>(Compress(text)[0]), lzCompressedFlag);
  EXPECT_LT(Compress(text).size(), text.size() / 3);
  // 4111 equal bytes: a run of the longest count the builder writes (4095), then the rest.
  EXPECT_EQ(Compress(std::string(4111, 'e')).size(), 3u + 4 + 4);
}

TEST(Compress, MatchesReachBackAt4095ButNot4096) {
  // A pattern, a run (runs are not entered in the hash table) and the pattern again at
  // `distance`: found as one 18-byte match within reach, left as literals beyond it.
  auto build = [](size_t distance) {
    // Eighteen different letters: as long as the longest match, and without any repeat inside the
    // pattern that could be packed.
    const std::string pattern = "ABCDEFGHIJKLMNOPQR";
    return pattern + std::string(distance - pattern.size(), '-') + pattern;
  };
  const std::string near = build(4095);
  const std::string far = build(4096);
  const std::string nearPacked = Compress(near);
  const std::string farPacked = Compress(far);
  EXPECT_EQ(Expand(nearPacked, near.size()).Bytes, near);
  EXPECT_EQ(Expand(farPacked, far.size()).Bytes, far);
  // flag + control words + 18 literals + run + (match | 18 literals)
  EXPECT_EQ(nearPacked.size(), 1u + 2 * 2 + 18 + 4 + 2);
  // The near block has 18 literals, a run and a match, 20 items in two groups, 29 bytes in all.
  // The far one has 18 + 1 + 18 = 37 items, which takes a third control word and comes to 47
  // bytes.
  EXPECT_EQ(farPacked.size(), 1u + 3 * 2 + 18 + 4 + 18);
}

}  // namespace
