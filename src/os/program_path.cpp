// program_path.cpp: readlink of /proc/self/exe.
#include "os/program_path.h"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <string_view>

#include "os/path.h"

// Asks the kernel for the running program's path afresh on each call; the two helpers cut it into
// directory and name, and answer a failure with a fallback value instead of an error.
TResult<std::string> ProgramPath() {
  std::string buffer(PATH_MAX + 1, '\0');
  const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (got < 0) {
    return TStatus::FromErrno(errno, "/proc/self/exe");
  }
  // readlink cuts a long target silently, so a completely filled buffer counts as too long.
  if (static_cast<std::size_t>(got) >= buffer.size()) {
    return TStatus::FromErrno(ENAMETOOLONG, "/proc/self/exe");
  }
  // readlink adds no terminator; the zero padding must go before the suffix test can see the real
  // end.
  buffer.resize(static_cast<std::size_t>(got));
  // A program file replaced while it runs (a rebuild) is reported with this suffix.
  constexpr std::string_view deleted = " (deleted)";
  if (buffer.ends_with(deleted)) {
    buffer.resize(buffer.size() - deleted.size());
  }
  if (buffer.empty() || buffer[0] != '/') {
    return TStatus::FromErrno(ENOENT, buffer);
  }
  return buffer;
}

std::string ExecutableDir() {
  const TResult<std::string> path = ProgramPath();
  return path.IsOk() ? DirectoryOf(path.Get()) : ExpandPath("");
}

std::string ExecutableName() {
  const TResult<std::string> path = ProgramPath();
  // Only the last extension goes: "/opt/ed.v2.bin" gives "ed.v2".
  return path.IsOk() ? SplitPath(path.Get()).Name : std::string();
}
