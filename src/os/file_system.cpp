// file_system.cpp: stat, getcwd, chdir, rename and unlink behind the fault seam.
#include "os/file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <vector>

#include "os/fault_injection.h"
#include "os/file.h"
#include "os/path.h"

namespace {

// Wraps the system calls that work on files and directories by name and turns their errno into
// TStatus results. GetFileStatus is the base for the yes-or-no questions about existence, which
// treat any error as "no". Whole-file reading and appending go through TFile, whose destructor
// closes the descriptor on early returns, while the other operations call the system directly.
// Those that ask the fault seam check the path text first, so a rejected path does not use up a
// planned failure.
bool IsReadOnlyFile(const std::string& path, const struct stat& info) {
  // Both tests are needed: for root, access() normally grants writing even on a file of mode 0444,
  // and only the clear owner-write bit marks it read-only.
  return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

TResult<TFileStatus> GetFileStatus(const std::string& path) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(EINVAL, path);
  }
  int err = 0;
  // A status query counts as an Open call, so a plan such as FailNth(TFaultOp::Open, 2, err) also
  // counts FileExists and DirectoryExists.
  if (ShouldFail(TFaultOp::Open, &err)) {
    return TStatus::FromErrno(err, path);
  }
  TFileStatus out;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return out;
    }
    return TStatus::FromErrno(errno, path);
  }
  out.Exists = true;
  out.IsDirectory = S_ISDIR(info.st_mode);
  out.IsRegular = S_ISREG(info.st_mode);
  out.IsReadOnly = IsReadOnlyFile(path, info);
  out.Size = static_cast<std::uint64_t>(info.st_size);
  out.ModTime = LocalTimeOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  out.Device = static_cast<std::uint64_t>(info.st_dev);
  out.Inode = static_cast<std::uint64_t>(info.st_ino);
  // Widened to 64 bits before multiplying; 5 s and 7 ns give 5000000007.
  out.ModNanos = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                 static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return out;
}

bool FileExists(const std::string& path) {
  const TResult<TFileStatus> st = GetFileStatus(path);
  // An error other than a missing name, such as a denied search permission, also answers false.
  return st.IsOk() && st.Get().Exists && !st.Get().IsDirectory;
}

bool DirectoryExists(const std::string& path) {
  const TResult<TFileStatus> st = GetFileStatus(path);
  return st.IsOk() && st.Get().Exists && st.Get().IsDirectory;
}

bool DirectoryEnterable(const std::string& path) {
  // access() checks search permission on every component as chdir() would.
  return IsValidPathText(path) && DirectoryExists(path) && ::access(path.c_str(), X_OK) == 0;
}

TResult<std::string> CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX + 1);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means the buffer was too small. With Linux's PATH_MAX of 4096 it starts at 4097
    // bytes and doubles up to 1048832; if that is still too small, the error is returned.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      return TStatus::FromErrno(errno);
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string dir(buffer.data());
  // A current directory that was removed is reported by Linux as "(unreachable)/...".
  if (dir.empty() || dir[0] != '/') {
    return TStatus::FromErrno(ENOENT, dir);
  }
  return dir;
}

TStatus ChangeDirectory(const std::string& path) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(path.empty() ? ENOENT : EINVAL, path);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Open, &err)) {
    return TStatus::FromErrno(err, path);
  }
  if (::chdir(path.c_str()) != 0) {
    return TStatus::FromErrno(errno, path);
  }
  return TStatus::Ok();
}

TReadFailure ReadFailureOf(const TStatus& status) {
  switch (status.Errno()) {
    case 0:
      return TReadFailure::None;
    case ENOENT:
    case ENOTDIR:
      return TReadFailure::Missing;
    case EISDIR:
      return TReadFailure::IsDirectory;
    case EFBIG:
      return TReadFailure::TooLarge;
    case ENOMEM:
      return TReadFailure::NoMemory;
    default:
      return TReadFailure::Unreadable;
  }
}

TResult<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  TResult<TFile> opened = TFile::OpenRead(path);
  if (!opened.IsOk()) {
    return opened.Status();
  }
  TFile& file = opened.Get();
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0) {
    return TStatus::FromErrno(errno, path);
  }
  // Opening a directory for reading succeeds on Linux, so it has to be refused here.
  if (S_ISDIR(info.st_mode)) {
    return TStatus::FromErrno(EISDIR, path);
  }
  const std::uint64_t claimed = static_cast<std::uint64_t>(info.st_size);
  // The early refusal saves reading a file that is already too long. Only a regular file's size is
  // used for this; the loop below enforces the limit for everything else.
  if (S_ISREG(info.st_mode) && claimed > maxBytes) {
    return TStatus::FromErrno(EFBIG, path);
  }
  std::string out;
  const std::size_t expected = static_cast<std::size_t>(claimed);
  if (!AllocationAllowed(expected)) {
    return TStatus::FromErrno(ENOMEM, path);
  }
  try {
    out.reserve(expected);
  } catch (const std::bad_alloc&) {
    return TStatus::FromErrno(ENOMEM, path);
  }
  char chunk[16384];
  for (;;) {
    const TResult<std::size_t> got = file.Read(chunk);
    if (!got.IsOk()) {
      return got.Status();
    }
    if (got.Get() == 0) {
      break;
    }
    // Checked before appending, so the result never exceeds maxBytes even if the file grows after
    // fstat or reports size 0. With a limit of 20000, chunks of 16384 and 3616 bytes fit, and one
    // more byte gives EFBIG.
    if (out.size() + got.Get() > maxBytes) {
      return TStatus::FromErrno(EFBIG, path);
    }
    try {
      out.append(chunk, got.Get());
    } catch (const std::bad_alloc&) {
      return TStatus::FromErrno(ENOMEM, path);
    }
  }
  return out;
}

TStatus WriteAppend(const std::string& path, std::string_view bytes) {
  TResult<TFile> opened = TFile::OpenAppend(path);
  if (!opened.IsOk()) {
    return opened.Status();
  }
  if (TStatus written = opened.Get().WriteAll(bytes); !written.IsOk()) {
    return written;
  }
  // Closing explicitly lets a delayed write error reach the caller; the destructor would discard
  // it.
  return opened.Get().Close();
}

TStatus CreateFileIfMissing(const std::string& path) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(EINVAL, path);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Create, &err)) {
    return TStatus::FromErrno(err, path);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    // O_EXCL makes the test and the creation one step, so a file that appears in between is kept
    // and reported as Ok.
    return errno == EEXIST ? TStatus::Ok() : TStatus::FromErrno(errno, path);
  }
  ::close(fd);
  return TStatus::Ok();
}

TStatus MakeDirectories(const std::string& path, mode_t mode) {
  if (!IsValidPathText(path) || path.empty()) {
    return TStatus::FromErrno(EINVAL, path);
  }
  // Creates the path from the top down, one prefix per slash. The search starts at 1 to skip a
  // leading slash: "/a/b" gives "/a", then, when no slash is left, the whole "/a/b".
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
      return TStatus::FromErrno(errno, part);
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  // EEXIST was ignored above, even where the existing name is a plain file, so this final check
  // turns that case into ENOTDIR.
  return DirectoryExists(path) ? TStatus::Ok() : TStatus::FromErrno(ENOTDIR, path);
}

TStatus RemoveFile(const std::string& path) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(EINVAL, path);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Remove, &err)) {
    return TStatus::FromErrno(err, path);
  }
  // unlink removes a symbolic link itself, not the file it points to.
  if (::unlink(path.c_str()) != 0) {
    return TStatus::FromErrno(errno, path);
  }
  return TStatus::Ok();
}

TStatus RenameFile(const std::string& from, const std::string& to) {
  if (!IsValidPathText(from) || !IsValidPathText(to)) {
    return TStatus::FromErrno(EINVAL, from);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Rename, &err)) {
    return TStatus::FromErrno(err, from);
  }
  // There is no fallback to copying: a move to another file system fails with EXDEV. The status
  // names `from` even when `to` caused the failure.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return TStatus::FromErrno(errno, from);
  }
  return TStatus::Ok();
}
