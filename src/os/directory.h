// directory.h: the entries of one directory with the attributes the file dialog shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/clock.h"
#include "os/status.h"

struct TDirEntry {
  std::string Name;          // as the system stores it (bytes, normally UTF-8)
  bool IsDirectory = false;  // a link to a directory counts as one
  bool IsHidden = false;     // the name starts with "." (".." too: callers that show it ask)
  // The user may not write it, or its owner-write bit is clear.
  bool IsReadOnly = false;
  std::uint64_t Size = 0;
  TLocalTime ModTime;  // local time
};

struct TDirListing {
  std::vector<TDirEntry> Entries;  // in the order the system returns them
  // The allocator refused room for more entries (fault_injection.h); Entries holds those
  // read before that.
  bool Truncated = false;
};

// Every entry of `path` except "."; ".." is included unless `path` is the root. An entry
// that vanishes while it is read is left out; a dangling link is listed as a file with the
// link's own attributes.
TResult<TDirListing> ListDirectory(const std::string& path);
