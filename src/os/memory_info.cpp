// memory_info.cpp: /proc/meminfo, sysinfo and uname.
#include "os/memory_info.h"

#include <errno.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <charconv>
#include <limits>

#include "os/file_system.h"

namespace {

// Memory figures come from the kernel's text first: SystemMemory reads it with this size limit and
// passes it to ParseMemAvailable, which works on text alone. If reading or parsing fails, control
// falls through to the sysinfo call, and only a failure there reaches the caller as an error
// status. SystemName uses neither path.
constexpr std::size_t maxMeminfoBytes = 1 << 16;

}  // namespace

std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view key = "MemAvailable:";
  std::size_t pos = 0;
  while (pos < meminfo.size()) {
    std::size_t end = meminfo.find('\n', pos);
    if (end == std::string_view::npos) {
      end = meminfo.size();
    }
    std::string_view line = meminfo.substr(pos, end - pos);
    // Lands one past the end of the text when the last line has no newline, which the loop
    // condition accepts as the end.
    pos = end + 1;
    if (!line.starts_with(key)) {
      continue;
    }
    line.remove_prefix(key.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      line.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    // A number too large for 64 bits sets ec, so overflow and missing digits both give nullopt.
    if (ec != std::errc() || rest == line.data()) {
      return std::nullopt;
    }
    std::string_view unit(rest, static_cast<std::size_t>(line.data() + line.size() - rest));
    while (!unit.empty() && unit.front() == ' ') {
      unit.remove_prefix(1);
    }
    std::uint64_t scale = 1;
    if (unit.starts_with("kB")) {
      scale = 1024;
    } else if (!unit.empty()) {
      return std::nullopt;
    }
    // Dividing the limit keeps the check itself from overflowing: with kB the largest value
    // accepted is 2^54 - 1, since 2^54 * 1024 is already 2^64.
    if (value > std::numeric_limits<std::uint64_t>::max() / scale) {
      return std::nullopt;
    }
    return value * scale;
  }
  return std::nullopt;
}

TResult<TMemoryInfo> SystemMemory() {
  TMemoryInfo info;
  const TResult<std::string> text = ReadWholeFile("/proc/meminfo", maxMeminfoBytes);
  if (text.IsOk()) {
    if (const std::optional<std::uint64_t> avail = ParseMemAvailable(text.Get())) {
      info.AvailableBytes = *avail;
      info.LargestBlockBytes = *avail;
      return info;
    }
  }
  struct sysinfo sys {};
  if (::sysinfo(&sys) != 0) {
    return TStatus::FromErrno(errno);
  }
  // sysinfo counts memory in blocks of mem_unit bytes; a zero is taken as 1, or the product would
  // always be 0.
  const std::uint64_t unit = sys.mem_unit == 0 ? 1 : sys.mem_unit;
  info.AvailableBytes = (static_cast<std::uint64_t>(sys.freeram) + sys.bufferram) * unit;
  info.LargestBlockBytes = info.AvailableBytes;
  return info;
}

std::string SystemName() {
  struct utsname names {};
  if (::uname(&names) != 0) {
    return "Linux";
  }
  std::string out = names.sysname;
  if (names.machine[0] != '\0') {
    out += ' ';
    out += names.machine;
  }
  return out;
}
