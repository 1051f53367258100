// Fuzzes the options-file reader: any bytes must parse without a crash or hang, and what
// the writer makes of the result must read back to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/option_setters.h"
#include "app/options_file.h"
#include "support/fuzz_support.h"

namespace {

const TOptionsTarget& Fresh() {
  static const TOptionsTarget fresh = [] {
    ResetOptionState(0);
    return CaptureOptions(TOptionLists{});
  }();
  return fresh;
}

// What the writer leaves out on purpose: the extension mask without SaveExtMask, the file
// history without SaveFileHist.
TOptionsTarget AsSaved(TOptionsTarget target) {
  if (!target.Settings.SaveExtMask) {
    target.Settings.ExtMask = Fresh().Settings.ExtMask;
  }
  if (!target.Settings.SaveFileHist) {
    target.Lists.FileHistory.clear();
  }
  return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TOptionsTarget first = Fresh();
  ParseOptions(bytes, first);
  const std::string written = FormatOptions(first, "zarno");
  TOptionsTarget second = Fresh();
  ParseOptions(written, second);
  if (!(second == AsSaved(first))) {
    std::abort();
  }
  if (FormatOptions(second, "zarno") != written) {
    std::abort();
  }
  return 0;
}
