// Feeds arbitrary pictures and texts to the picture matcher. The first byte splits the input
// into picture and text; the second chooses automatic literals.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/picture_matcher.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) {
    return 0;
  }
  const size_t split = std::min<size_t>(data[0], size - 2);
  const bool autoFill = (data[1] & 1) != 0;
  const std::string picture(reinterpret_cast<const char*>(data + 2), split);
  const std::string input(reinterpret_cast<const char*>(data + 2 + split), size - 2 - split);
  const TPictureMatcher matcher(picture);
  std::string text = input;
  const TPicResult result = matcher.Match(text, autoFill);
  if (result == TPicResult::Error || result == TPicResult::Syntax) {
    if (text != input) {
      std::abort();  // a refused text is left as it was
    }
    return 0;
  }
  // Conversions keep the length; only automatic literals add to it.
  if (text.size() < input.size() || (!autoFill && text.size() != input.size())) {
    std::abort();
  }
  if (result == TPicResult::Empty && !input.empty()) {
    std::abort();
  }
  // What the matcher made of the text is accepted again as it stands.
  std::string again = text;
  const TPicResult second = matcher.Match(again, false);
  if (second == TPicResult::Error || again != text) {
    std::abort();
  }
  return 0;
}
