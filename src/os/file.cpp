// file.cpp: descriptor wrappers over open/read/write/fsync/close.
#include "os/file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "os/emergency.h"
#include "os/fault_injection.h"
#include "os/path.h"

TFile::TFile(TFile&& other) noexcept
    : Fd(std::exchange(other.Fd, -1)), FilePath(std::move(other.FilePath)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
  if (this != &other) {
    if (Fd >= 0) {
      ::close(Fd);
    }
    Fd = std::exchange(other.Fd, -1);
    FilePath = std::move(other.FilePath);
  }
  return *this;
}

TFile::~TFile() {
  if (Fd >= 0) {
    ::close(Fd);
  }
}

TResult<TFile> TFile::OpenWith(const std::string& path, int flags, mode_t mode, bool creates) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(EINVAL, path);
  }
  int err = 0;
  if (ShouldFail(creates ? TFaultOp::Create : TFaultOp::Open, &err)) {
    return TStatus::FromErrno(err, path);
  }
  int fd = -1;
  for (;;) {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EINTR) {
      break;
    }
    // A device or FIFO can keep the open waiting for good: a hang-up is answered now.
    ActOnEmergency();
  }
  if (fd < 0) {
    return TStatus::FromErrno(errno, path);
  }
  return TFile(fd, path);
}

namespace {

// Opens are made with O_NONBLOCK so that a FIFO at the other end of no one fails (writing)
// or opens (reading) at once instead of waiting; reads and writes then block as usual.
TStatus MakeBlocking(const TFile& file) {
  const int flags = ::fcntl(file.Descriptor(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Descriptor(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return TStatus::FromErrno(errno, file.Path());
  }
  return TStatus::Ok();
}

TResult<TFile> Blocking(TResult<TFile> file) {
  if (file.IsOk()) {
    if (TStatus status = MakeBlocking(file.Get()); !status.IsOk()) {
      return status;
    }
  }
  return file;
}

}  // namespace

TResult<TFile> TFile::OpenRead(const std::string& path) {
  TResult<TFile> file = OpenWith(path, O_RDONLY | O_NONBLOCK, 0, false);
  if (!file.IsOk()) {
    return file;
  }
  struct stat info {};
  if (::fstat(file.Get().Fd, &info) != 0) {
    return TStatus::FromErrno(errno, path);
  }
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
    return TStatus::FromErrno(EINVAL, path);
  }
  return Blocking(std::move(file));
}

TResult<TFile> TFile::OpenWrite(const std::string& path) {
  return Blocking(OpenWith(path, O_WRONLY | O_NONBLOCK, 0, false));
}

TResult<TFile> TFile::Create(const std::string& path, mode_t mode) {
  return Blocking(OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, mode, true));
}

TResult<TFile> TFile::CreateNew(const std::string& path, mode_t mode) {
  return Blocking(OpenWith(path, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, mode, true));
}

TResult<TFile> TFile::OpenAppend(const std::string& path, mode_t mode) {
  return Blocking(OpenWith(path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK, mode, true));
}

TResult<TFile> TFile::CreateTemporary(const std::string& pathPrefix) {
  if (pathPrefix.find('\0') != std::string::npos) {
    return TStatus::FromErrno(EINVAL, pathPrefix);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Create, &err)) {
    return TStatus::FromErrno(err, pathPrefix);
  }
  std::string name = pathPrefix + "XXXXXX";
  int fd = -1;
  do {
    fd = ::mkostemp(name.data(), O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return TStatus::FromErrno(errno, pathPrefix);
  }
  return TFile(fd, std::move(name));
}

TResult<std::size_t> TFile::Read(std::span<char> into) {
  if (Fd < 0) {
    return TStatus::FromErrno(EBADF, FilePath);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Read, &err)) {
    return TStatus::FromErrno(err, FilePath);
  }
  ssize_t got = -1;
  do {
    got = ::read(Fd, into.data(), into.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    return TStatus::FromErrno(errno, FilePath);
  }
  return static_cast<std::size_t>(got);
}

TStatus TFile::WriteAll(std::string_view bytes) {
  if (Fd < 0) {
    return TStatus::FromErrno(EBADF, FilePath);
  }
  while (!bytes.empty()) {
    int err = 0;
    if (ShouldFail(TFaultOp::Write, &err)) {
      return TStatus::FromErrno(err, FilePath);
    }
    const ssize_t put = ::write(Fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) {
        // A printer or pipe that takes nothing keeps the write waiting: a hang-up is
        // answered now.
        ActOnEmergency();
        continue;
      }
      return TStatus::FromErrno(errno, FilePath);
    }
    if (put == 0) {
      return TStatus::FromErrno(EIO, FilePath);  // no progress: never spin
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    if (!bytes.empty()) {
      ActOnEmergency();  // a signal can cut a waiting write short instead of failing it
    }
  }
  return TStatus::Ok();
}

TStatus TFile::Sync() {
  if (Fd < 0) {
    return TStatus::FromErrno(EBADF, FilePath);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Fsync, &err)) {
    return TStatus::FromErrno(err, FilePath);
  }
  while (::fsync(Fd) != 0) {
    if (errno == EINTR) {
      continue;
    }
    // Devices and pipes cannot be flushed; there is nothing to lose by that.
    if (errno == EINVAL || errno == EROFS) {
      return TStatus::Ok();
    }
    return TStatus::FromErrno(errno, FilePath);
  }
  return TStatus::Ok();
}

TStatus TFile::Close() {
  if (Fd < 0) {
    return TStatus::Ok();
  }
  const int fd = std::exchange(Fd, -1);
  // Linux frees the descriptor even when close fails, so it is never retried.
  if (::close(fd) != 0 && errno != EINTR) {
    return TStatus::FromErrno(errno, FilePath);
  }
  return TStatus::Ok();
}
