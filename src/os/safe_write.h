// safe_write.h: saving a file so that a failure never destroys what was there.
//
// The new contents go to a temporary file in the target's directory, are flushed to disk,
// and only then replace the target by rename. So at every moment the target holds either
// its old or its new contents in full. In detail:
// - A symbolic link is followed (link chains too): the file it points to is replaced, the
//   link itself is left pointing at it. A dangling link creates the file it names.
// - The new file gets the permission bits (and, where allowed, the owner and group) of the
//   file it replaces; a new file gets 0666 & ~umask.
// - An existing file the user may not write, or whose owner-write bit is clear, is refused
//   (EACCES) as a DOS read-only file was; so are directories (EISDIR) and other non-regular
//   files (EINVAL), which a rename would replace by a plain file.
// - With a backup name, the previous contents are kept under it (hard link, else a copy).
//   The backup is prepared only once the new text is safely in its temporary file and put
//   in place only after the rename succeeded, so a failed save leaves both the file and any
//   older backup as they were. A file whose name equals its backup name gets no backup.
//   Failures of the backup alone do not fail the save.
// - On failure the temporary files are removed.
// - A file that a replacement would not be the same file for is written over in place
//   instead, keeping its inode: a file with other names (hard links), one whose owner or
//   group the user may not give a new file, and a file the user may write in a folder they
//   may not write in (no temporary file can be made beside it). The previous contents are
//   read first and written back if the overwrite fails, and the backup is a copy made
//   before the overwrite.
#pragma once

#include <string>
#include <string_view>

#include "os/file.h"
#include "os/status.h"

// Which step failed, so that the caller can tell "cannot create" from "cannot write".
enum class TSaveStage { None, Create, Write };

class TSafeFileWriter {
 public:
  // `backupPath` empty: no backup.
  explicit TSafeFileWriter(std::string path, std::string backupPath = {});
  TSafeFileWriter(const TSafeFileWriter&) = delete;  // owns a temporary file
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~TSafeFileWriter();

  // Checks the target and creates the temporary file (TSaveStage::Create on failure).
  [[nodiscard]] TStatus Open();
  // Appends to the temporary file (TSaveStage::Write on failure).
  [[nodiscard]] TStatus Write(std::string_view bytes);
  // Flushes, sets the mode, makes the backup and renames over the target.
  [[nodiscard]] TStatus Commit();

  // The file actually written (the target of a symbolic link); known after Open.
  const std::string& TargetPath() const { return Target; }

 private:
  void Abandon();
  [[nodiscard]] TStatus OpenInPlace(int err);
  void PrepareBackup(bool mayLink);
  [[nodiscard]] TStatus CommitInPlace();
  // Marks the save failed, removes what it made and reports `err`.
  [[nodiscard]] TStatus Fail(int err);
  // Puts the prepared backup in place once the target holds the new text.
  void PlaceBackup();

  std::string RequestedPath;
  std::string BackupPath;
  std::string Target;
  TFile Temp;
  std::string TempPath;        // to remove on failure; empty once renamed
  TFile InPlace;               // the target itself, when it is written over in place
  std::string InPlaceText;     // what Commit writes over it
  std::string BackupTempPath;  // previous contents waiting to become the backup
  bool TargetExists = false;
  unsigned TargetMode = 0;
  unsigned TargetUid = 0;
  unsigned TargetGid = 0;
  bool Failed = false;
};

// The whole save in one call. `failedStage` (when given) tells the step that failed.
TStatus WriteFileSafely(const std::string& path, std::string_view bytes,
                        const std::string& backupPath = {}, TSaveStage* failedStage = nullptr);
