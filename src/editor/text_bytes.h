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
  return static_cast<int>(std::count(bytes, bytes + n, chCr));
}
