// text_bytes.h: the bytes of a text that the editor engine treats specially, and counting
// line breaks in a run of bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

constexpr uint8_t chTab = 9;
constexpr uint8_t chLf = 10;
constexpr uint8_t chCr = 13;

// CR bytes among the first `n` of `bytes`: each one ends a line.
inline int CountCr(const uint8_t* bytes, size_t n) {
  // Counted in blocks whose byte-wide sums cannot overflow: the compiler makes vector code
  // of that, several times quicker than a count a byte at a time (a jump to the end of the
  // text counts every line break it passes).
  constexpr size_t block = 255;
  size_t total = 0;
  while (n > 0) {
    const size_t len = std::min(n, block);
    uint8_t sum = 0;
    for (size_t i = 0; i < len; ++i) {
      sum = static_cast<uint8_t>(sum + (bytes[i] == chCr ? 1 : 0));
    }
    total += sum;
    bytes += len;
    n -= len;
  }
  return static_cast<int>(total);
}
