// file_system.h: files and directories by name: existence and attributes, the current
// directory, whole-file reading, appending, removing and renaming. Every call asks the fault
// seam (fault_injection.h) before its system call; failures are TStatus values carrying
// errno and the path, never exceptions.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/clock.h"
#include "os/status.h"

struct TFileStatus {
  bool Exists = false;
  bool IsDirectory = false;
  bool IsRegular = false;  // a plain file, not a directory, pipe, socket or device
  // The user may not write it, or its owner-write bit is clear (so root sees it too).
  bool IsReadOnly = false;
  std::uint64_t Size = 0;
  TLocalTime ModTime;  // modification time in local time
  // What tells one version of a file from another: where it lives and when it last changed.
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t ModNanos = 0;  // modification time in nanoseconds since the epoch
};

// A missing name (ENOENT, or ENOTDIR for a path through a file) is not an error: the result
// is Ok with Exists false. Symbolic links are followed.
TResult<TFileStatus> GetFileStatus(const std::string& path);
// True when `path` names something that is not a directory (links followed).
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// True when `path` is a directory the process could make current (it exists and may be
// searched), found out without changing the current directory.
bool DirectoryEnterable(const std::string& path);

// The absolute current directory, without trailing "/" (the root is "/").
TResult<std::string> CurrentDirectory();
TStatus ChangeDirectory(const std::string& path);

// What went wrong with ReadWholeFile, so that the caller picks its message.
enum class TReadFailure {
  None,         // the status is Ok
  Missing,      // ENOENT, ENOTDIR
  IsDirectory,  // EISDIR
  TooLarge,     // EFBIG: more than the allowed bytes
  NoMemory,     // ENOMEM
  Unreadable,   // anything else: permissions, device errors, a FIFO
};
TReadFailure ReadFailureOf(const TStatus& status);

// The whole contents of the file, at most `maxBytes` bytes; a longer file fails with EFBIG
// (its size is not trusted: the file is read to its end, so /proc files work too).
TResult<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Appends `bytes` to the file, creating it (0666 & ~umask) when missing.
TStatus WriteAppend(const std::string& path, std::string_view bytes);
// Creates an empty file unless something of that name exists already (which is kept).
TStatus CreateFileIfMissing(const std::string& path);
TStatus RemoveFile(const std::string& path);
// Makes `path` and every missing directory above it (`mode` & ~umask); Ok when it exists.
TStatus MakeDirectories(const std::string& path, mode_t mode);
// Replaces `to` if it exists (POSIX rename).
TStatus RenameFile(const std::string& from, const std::string& to);
