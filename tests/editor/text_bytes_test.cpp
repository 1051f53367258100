// Counting line breaks: the count is made in blocks, so runs that end on, before and past a
// block's end and texts made only of CRs must give the plain count.
#include "editor/text_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(TextBytesTest, CountCrMatchesAPlainCountAtEveryLength) {
  std::mt19937 random(7);
  std::vector<uint8_t> text(1100);
  for (uint8_t& b : text) {
    b = random() % 4 == 0 ? chCr : static_cast<uint8_t>('a' + random() % 26);
  }
  const std::vector<uint8_t> allCr(text.size(), chCr);
  for (size_t from : {size_t{0}, size_t{1}, size_t{254}}) {
    for (size_t n = 0; from + n <= text.size(); ++n) {
      int plain = 0;
      for (size_t i = from; i < from + n; ++i) {
        plain += text[i] == chCr ? 1 : 0;
      }
      ASSERT_EQ(CountCr(text.data() + from, n), plain) << "from " << from << ", length " << n;
      ASSERT_EQ(CountCr(allCr.data() + from, n), static_cast<int>(n));
    }
  }
}
