// memory_info.h: the memory figures and the system name of the memory dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "os/status.h"

struct TMemoryInfo {
  // Memory available for new work without swapping, as the kernel estimates it.
  std::uint64_t AvailableBytes = 0;
  // The largest request that could be met: the system keeps no such figure for a process,
  // so it is the available memory as well.
  std::uint64_t LargestBlockBytes = 0;
};

// From /proc/meminfo (MemAvailable), else from sysinfo (free plus buffer memory).
TResult<TMemoryInfo> SystemMemory();
// The MemAvailable figure of /proc/meminfo text, in bytes; nullopt when it is missing or
// damaged.
std::optional<std::uint64_t> ParseMemAvailable(std::string_view meminfo);
// The kernel name and the machine, e.g. "Linux x86_64".
std::string SystemName();
