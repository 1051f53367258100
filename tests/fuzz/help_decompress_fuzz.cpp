// Fuzzes the block decompressor with random blocks, and the compressor with random data.
// Invariants: a block never yields more than the room given; whatever is compressed
// expands to itself, and is stored exactly when compressing would not pay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "help/lzrw1kh.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first two bytes give the room for the output, as a topic record's block length.
  const size_t capacity = data[0] | (size_t{data[1]} << 8);
  std::vector<uint8_t> out(capacity);
  const long produced = Decompress(data + 2, size - 2, out.data(), out.size());
  FuzzCheck(produced >= -1 && produced <= static_cast<long>(capacity));

  const std::string_view block(reinterpret_cast<const char*>(data), size > 65535 ? 65535 : size);
  const std::string packed = Compress(block);
  std::vector<uint8_t> back(block.size());
  const long expanded = Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(),
                                   back.data(), back.size());
  FuzzCheck(expanded == static_cast<long>(block.size()));
  FuzzCheck(std::string_view(reinterpret_cast<const char*>(back.data()), back.size()) == block);
  const bool stored = static_cast<uint8_t>(packed[0]) == lzStoredFlag;
  FuzzCheck(stored ? packed.size() == block.size() + 1 : packed.size() <= block.size());
  return 0;
}
