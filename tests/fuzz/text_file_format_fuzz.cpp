// Fuzzes the line-end conversions of text files. Invariants checked on every input:
// - loading gives CR LF line ends: no LF without a CR before it, one CR added per lone LF;
// - loading twice changes nothing more;
// - Unix output holds no CR, and a text passed in two pieces comes out as if whole;
// - a file without CR survives load and Unix save unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/text_file_format.h"
#include "support/fuzz_support.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string memory = ToMemoryLineEnds(file);
  FuzzCheck(memory.size() == file.size() + CountLoneLineFeeds(file));
  FuzzCheck(CountLoneLineFeeds(memory) == 0);
  FuzzCheck(ToMemoryLineEnds(memory) == memory);

  const std::string unixForm = ToUnixLineEnds(memory);
  FuzzCheck(unixForm.find('\r') == std::string::npos);
  const std::size_t cut = size == 0 ? 0 : data[0] % (memory.size() + 1);
  std::string pieces;
  bool afterCr = false;
  AppendUnixLineEnds(pieces, std::string_view(memory).substr(0, cut), afterCr);
  AppendUnixLineEnds(pieces, std::string_view(memory).substr(cut), afterCr);
  FuzzCheck(pieces == unixForm);

  if (file.find('\r') == std::string_view::npos) {
    FuzzCheck(unixForm == file);
  }
  return 0;
}
