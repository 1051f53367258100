// Fuzzes the compiled terminfo reader with any bytes as an entry. Invariants:
// - only a valid entry sets a flag;
// - bytes after a valid entry's sections change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/terminfo.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  const bool valid = TerminfoEntryValid(entry);
  const bool has = TerminfoEntryHas(entry, TTerminfoFlag::BackColorErase);
  FuzzCheck(valid || !has);
  if (valid) {
    const std::string longer = std::string(entry) + "\x01\xfe";
    FuzzCheck(TerminfoEntryValid(longer));
    FuzzCheck(TerminfoEntryHas(longer, TTerminfoFlag::BackColorErase) == has);
  }
  return 0;
}
