// default_word_chars.cpp: the program's standard word-character set.
#include "editor/default_word_chars.h"

#include <array>
#include <utility>

TCharSet DefaultWordChars() {
  // Inclusive code ranges; code page 437 keeps its accented letters in these blocks.
  static constexpr std::array<std::pair<int, int>, 12> ranges = {{
      {48, 57},
      {65, 90},
      {97, 122},
      {128, 154},
      {160, 165},
      {181, 183},
      {198, 199},
      {210, 212},
      {214, 216},
      {222, 222},
      {224, 229},
      {233, 237},
  }};
  TCharSet set;
  for (const auto& [first, last] : ranges) {
    for (int c = first; c <= last; ++c) {
      set.set(static_cast<std::size_t>(c));
    }
  }
  return set;
}
