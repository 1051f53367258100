// directory.cpp: readdir plus one stat per entry.
#include "os/directory.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "os/fault_injection.h"
#include "os/path.h"

namespace {

// Reads a directory into a TDirListing, one stat per name, with the stream held by a handle that
// closes it on every return. All lookups go through the stream's own descriptor, so they stay with
// the opened directory even if its path is renamed meanwhile. Failure to open or read gives an
// error, while lack of memory for an entry ends the loop and returns what was gathered.
class TDirHandle {
 public:
  explicit TDirHandle(DIR* dir) : Dir(dir) {}
  TDirHandle(const TDirHandle&) = delete;
  TDirHandle& operator=(const TDirHandle&) = delete;
  ~TDirHandle() {
    if (Dir != nullptr) {
      ::closedir(Dir);
    }
  }
  DIR* Get() const { return Dir; }

 private:
  DIR* Dir;
};

}  // namespace

TResult<TDirListing> ListDirectory(const std::string& path) {
  if (!IsValidPathText(path)) {
    return TStatus::FromErrno(path.empty() ? ENOENT : EINVAL, path);
  }
  int err = 0;
  if (ShouldFail(TFaultOp::Open, &err)) {
    return TStatus::FromErrno(err, path);
  }
  TDirHandle dir(::opendir(path.c_str()));
  if (dir.Get() == nullptr) {
    return TStatus::FromErrno(errno, path);
  }
  const int dirFd = ::dirfd(dir.Get());
  struct stat self {};
  struct stat parent {};
  // At the root ".." leads back to the same device and inode. If either stat fails, the directory
  // counts as not the root and ".." is listed.
  const bool isRoot = ::fstat(dirFd, &self) == 0 && ::fstatat(dirFd, "..", &parent, 0) == 0 &&
                      self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;

  TDirListing listing;
  for (;;) {
    // readdir returns null both at the end and on an error; only errno, cleared before each call,
    // tells them apart.
    errno = 0;
    const dirent* raw = ::readdir(dir.Get());
    if (raw == nullptr) {
      if (errno != 0) {
        return TStatus::FromErrno(errno, path);
      }
      break;
    }
    const std::string_view name = raw->d_name;
    if (name == "." || (name == ".." && isRoot)) {
      continue;
    }
    struct stat info {};
    const bool dangling = ::fstatat(dirFd, raw->d_name, &info, 0) != 0;
    // The first stat follows links, so it fails for a dangling one; the second describes the link
    // itself. When both fail, the entry is skipped.
    if (dangling && ::fstatat(dirFd, raw->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    // Counts as one Allocate call per listed entry, so a test can cut the listing at a chosen one.
    if (!AllocationAllowed(sizeof(TDirEntry) + name.size())) {
      listing.Truncated = true;
      break;
    }
    TDirEntry entry;
    try {
      entry.Name = std::string(name);
    } catch (const std::bad_alloc&) {
      listing.Truncated = true;
      break;
    }
    entry.IsDirectory = S_ISDIR(info.st_mode);
    entry.IsHidden = name.front() == '.';
    // A dangling link is writable: saving through it creates the file it names.
    entry.IsReadOnly = !dangling && ((info.st_mode & S_IWUSR) == 0 ||
                                     ::faccessat(dirFd, raw->d_name, W_OK, 0) != 0);
    entry.Size = static_cast<std::uint64_t>(info.st_size);
    entry.ModTime = LocalTimeOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    try {
      listing.Entries.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
      listing.Truncated = true;
      break;
    }
  }
  return listing;
}
