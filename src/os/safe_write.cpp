// safe_write.cpp: temporary file, fsync, rename; backup by hard link or copy.
#include "os/safe_write.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "os/fault_injection.h"
#include "os/file_system.h"
#include "os/path.h"

namespace {

constexpr int maxLinkDepth = 40;  // as the kernel's own limit for path resolution

// The file a save to `path` must replace: `path` with every symbolic link followed.
TResult<std::string> ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < maxLinkDepth; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        return current;  // a new file (or the missing end of a dangling link)
      }
      return TStatus::FromErrno(errno, path);
    }
    if (!S_ISLNK(info.st_mode)) {
      return current;
    }
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t got = ::readlink(current.c_str(), target.data(), target.size());
    if (got < 0) {
      return TStatus::FromErrno(errno, path);
    }
    if (static_cast<std::size_t>(got) >= target.size()) {
      return TStatus::FromErrno(ENAMETOOLONG, path);  // the link changed while read
    }
    target.resize(static_cast<std::size_t>(got));
    current = target.starts_with('/') ? target : DirectoryOf(current) + target;
  }
  return TStatus::FromErrno(ELOOP, path);
}

unsigned CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Writes `bytes` over the open file from its start and cuts it to their length.
TStatus Overwrite(TFile& file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    int err = 0;
    if (ShouldFail(TFaultOp::Write, &err)) {
      return TStatus::FromErrno(err, file.Path());
    }
    const ssize_t n = ::pwrite(file.Descriptor(), bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return TStatus::FromErrno(n < 0 ? errno : EIO, file.Path());
    }
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(file.Descriptor(), static_cast<off_t>(bytes.size())) != 0) {
    return TStatus::FromErrno(errno, file.Path());
  }
  return file.Sync();
}

// Whether a new file can be given the owner and group of `info` (chown to another owner
// needs root; an owner may give a file any group of theirs).
bool OwnershipCanBeKept(const struct stat& info) {
  const uid_t user = ::geteuid();
  if (user == 0) {
    return true;
  }
  if (info.st_uid != user) {
    return false;
  }
  if (info.st_gid == ::getegid()) {
    return true;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(
      std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  return std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
}

void SyncDirectoryOf(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);  // best effort: the rename is durable on most file systems anyway
    ::close(fd);
  }
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(std::string path, std::string backupPath)
    : RequestedPath(std::move(path)), BackupPath(std::move(backupPath)) {}

TSafeFileWriter::~TSafeFileWriter() { Abandon(); }

void TSafeFileWriter::Abandon() {
  (void)Temp.Close();
  (void)InPlace.Close();
  InPlaceText.clear();
  if (!TempPath.empty()) {
    ::unlink(TempPath.c_str());
    TempPath.clear();
  }
  if (!BackupTempPath.empty()) {
    ::unlink(BackupTempPath.c_str());
    BackupTempPath.clear();
  }
}

TStatus TSafeFileWriter::Open() {
  if (!IsValidPathText(RequestedPath)) {
    Failed = true;
    return TStatus::FromErrno(EINVAL, RequestedPath);
  }
  TResult<std::string> target = ResolveLinks(RequestedPath);
  if (!target.IsOk()) {
    Failed = true;
    return target.Status();
  }
  Target = std::move(target.Get());
  struct stat info {};
  if (::stat(Target.c_str(), &info) == 0) {
    TargetExists = true;
    if (S_ISDIR(info.st_mode)) {
      Failed = true;
      return TStatus::FromErrno(EISDIR, RequestedPath);
    }
    if (!S_ISREG(info.st_mode)) {
      Failed = true;
      return TStatus::FromErrno(EINVAL, RequestedPath);
    }
    if ((info.st_mode & S_IWUSR) == 0 || ::access(Target.c_str(), W_OK) != 0) {
      Failed = true;
      return TStatus::FromErrno(EACCES, RequestedPath);
    }
    TargetMode = info.st_mode & 07777;
    TargetUid = info.st_uid;
    TargetGid = info.st_gid;
    // A replacement is a new file: the file's other names (hard links) would keep the old
    // text, and an owner or group the user may not give a file would be lost with it.
    if (info.st_nlink > 1 || !OwnershipCanBeKept(info)) {
      return OpenInPlace(EACCES);
    }
  } else {
    TargetMode = 0666 & ~CurrentUmask();
  }
  TResult<TFile> temp = TFile::CreateTemporary(DirectoryOf(Target) + ".zarno-");
  if (!temp.IsOk()) {
    const int err = temp.Status().Errno();
    if (TargetExists && (err == EACCES || err == EPERM)) {
      // A writable file in a folder closed to the user can still be saved over itself.
      return OpenInPlace(err);
    }
    Failed = true;
    return TStatus::FromErrno(err, RequestedPath);
  }
  Temp = std::move(temp.Get());
  TempPath = Temp.Path();
  return TStatus::Ok();
}

TStatus TSafeFileWriter::OpenInPlace(int err) {
  TResult<TFile> in = TFile::OpenWrite(Target);
  if (!in.IsOk()) {
    Failed = true;
    return TStatus::FromErrno(err, RequestedPath);
  }
  InPlace = std::move(in.Get());
  return TStatus::Ok();
}

TStatus TSafeFileWriter::Write(std::string_view bytes) {
  if (!Failed && InPlace.IsOpen()) {
    InPlaceText.append(bytes);  // nothing is overwritten before the whole text is there
    return TStatus::Ok();
  }
  if (Failed || !Temp.IsOpen()) {
    return TStatus::FromErrno(EBADF, RequestedPath);
  }
  if (TStatus st = Temp.WriteAll(bytes); !st.IsOk()) {
    return Fail(st.Errno());
  }
  return TStatus::Ok();
}

TStatus TSafeFileWriter::Commit() {
  if (!Failed && InPlace.IsOpen()) {
    return CommitInPlace();
  }
  if (Failed || !Temp.IsOpen()) {
    return TStatus::FromErrno(EBADF, RequestedPath);
  }
  if (TStatus st = Temp.Sync(); !st.IsOk()) {
    return Fail(st.Errno());
  }
  // Owner first: chown clears set-id bits, which the chmod then puts back.
  if (TargetExists && (TargetUid != ::geteuid() || TargetGid != ::getegid())) {
    (void)::fchown(Temp.Descriptor(), TargetUid, TargetGid);  // allowed for root, group members
  }
  if (::fchmod(Temp.Descriptor(), TargetMode) != 0) {
    return Fail(errno);
  }
  if (TStatus st = Temp.Close(); !st.IsOk()) {
    return Fail(st.Errno());
  }
  PrepareBackup(true);
  if (TStatus st = RenameFile(TempPath, Target); !st.IsOk()) {
    return Fail(st.Errno());
  }
  TempPath.clear();
  PlaceBackup();
  SyncDirectoryOf(Target);
  return TStatus::Ok();
}

TStatus TSafeFileWriter::Fail(int err) {
  Failed = true;
  Abandon();
  return TStatus::FromErrno(err, RequestedPath);
}

void TSafeFileWriter::PlaceBackup() {
  if (!BackupTempPath.empty()) {
    if (!RenameFile(BackupTempPath, BackupPath).IsOk()) {
      ::unlink(BackupTempPath.c_str());
    }
    BackupTempPath.clear();
  }
}

TStatus TSafeFileWriter::CommitInPlace() {
  TResult<std::string> previous = ReadWholeFile(Target, std::numeric_limits<std::size_t>::max());
  if (!previous.IsOk()) {
    return Fail(previous.Status().Errno());  // nothing written yet
  }
  PrepareBackup(false);  // a hard link would share the inode about to be overwritten
  if (TStatus st = Overwrite(InPlace, InPlaceText); !st.IsOk()) {
    (void)Overwrite(InPlace, previous.Get());  // the old blocks take the old text back
    return Fail(st.Errno());
  }
  if (TStatus st = InPlace.Close(); !st.IsOk()) {
    return Fail(st.Errno());
  }
  InPlaceText.clear();
  PlaceBackup();
  return TStatus::Ok();
}

void TSafeFileWriter::PrepareBackup(bool mayLink) {
  if (!IsValidPathText(BackupPath) || !TargetExists || BackupPath == RequestedPath ||
      BackupPath == Target) {
    return;
  }
  // A hard link keeps the previous contents, mode and times at no cost.
  if (mayLink) {
    const std::string linkName = DirectoryOf(BackupPath) + NameOf(TempPath) + ".bak";
    if (!ShouldFail(TFaultOp::Link, nullptr) && ::link(Target.c_str(), linkName.c_str()) == 0) {
      BackupTempPath = linkName;
      return;
    }
  }
  // File systems without hard links (or a backup on another one) get a copy.
  TResult<TFile> from = TFile::OpenRead(Target);
  if (!from.IsOk()) {
    return;
  }
  TResult<TFile> to = TFile::CreateTemporary(DirectoryOf(BackupPath) + ".zarno-");
  if (!to.IsOk()) {
    return;
  }
  BackupTempPath = to.Get().Path();
  char chunk[16384];
  for (;;) {
    const TResult<std::size_t> got = from.Get().Read(chunk);
    if (!got.IsOk() || (got.Get() > 0 && !to.Get().WriteAll({chunk, got.Get()}).IsOk())) {
      ::unlink(BackupTempPath.c_str());
      BackupTempPath.clear();
      return;
    }
    if (got.Get() == 0) {
      break;
    }
  }
  (void)::fchmod(to.Get().Descriptor(), TargetMode);
  if (!to.Get().Sync().IsOk() || !to.Get().Close().IsOk()) {
    ::unlink(BackupTempPath.c_str());
    BackupTempPath.clear();
  }
}

TStatus WriteFileSafely(const std::string& path, std::string_view bytes,
                        const std::string& backupPath, TSaveStage* failedStage) {
  TSafeFileWriter writer(path, backupPath);
  TSaveStage stage = TSaveStage::Create;
  TStatus st = writer.Open();
  if (st.IsOk()) {
    stage = TSaveStage::Write;
    st = writer.Write(bytes);
  }
  if (st.IsOk()) {
    st = writer.Commit();
  }
  if (failedStage != nullptr) {
    *failedStage = st.IsOk() ? TSaveStage::None : stage;
  }
  return st;
}
