/*
 * Exercises saving a file so that a failure leaves the previous text in place. Most tests go
 * through `Save` and `WriteFileSafely`; one drives `TSafeFileWriter` by hand through open, write
 * and commit. The usual route fills a temporary file and renames it over the target, but where
 * that would yield a different file the target is overwritten in place and restored on failure.
 * Faults are armed with `FailNth` before the save they should hit. Comparing the folder's names
 * afterwards also reveals leftover temporary files.
 */
#include "os/safe_write.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/fault_injection.h"
#include "os/path.h"
#include "support/scratch_dir.h"

namespace {

class SafeWriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.IsValid());
    // A fixed mask makes the modes of new files predictable: 0666 less 022 is 0644. The mask
    // belongs to the whole process, so `TearDown` puts the old one back.
    OldMask = ::umask(022);
  }
  void TearDown() override { ::umask(OldMask); }

  // Derives the backup name from the path as given, before any link is followed. Without a backup,
  // an empty name is passed.
  TStatus Save(const std::string& name, const std::string& bytes, bool backup = true,
               TSaveStage* stage = nullptr) {
    const std::string path = Dir.Path(name);
    return WriteFileSafely(path, bytes, backup ? BackupNameOf(path) : std::string(), stage);
  }

  TScratchDir Dir;
  TFaultScope Faults;
  mode_t OldMask = 0;
};

TEST_F(SafeWriteTest, CreatesANewFileWithTheUmaskMode) {
  ASSERT_TRUE(Save("new.txt", "line\r\n").IsOk());
  EXPECT_EQ(Dir.Read("new.txt"), "line\r\n");
  EXPECT_EQ(Dir.Mode("new.txt"), 0644u);
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"new.txt"}));  // no backup of nothing
}

TEST_F(SafeWriteTest, ReplacesKeepingModeAndBackingUpThePreviousText) {
  Dir.Write("a.txt", "first", 0640);
  ASSERT_TRUE(Save("a.txt", "second").IsOk());
  EXPECT_EQ(Dir.Read("a.txt"), "second");
  EXPECT_EQ(Dir.Mode("a.txt"), 0640u);
  EXPECT_EQ(Dir.Read("a.BAK"), "first");
  ASSERT_TRUE(Save("a.txt", "third").IsOk());
  // One generation is kept: the second save replaces "first" in the backup with "second".
  EXPECT_EQ(Dir.Read("a.BAK"), "second");
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"a.txt", "a.BAK"}));
}

TEST_F(SafeWriteTest, BacksUpByCopyWhenNoHardLinkCanBeMade) {
  Dir.Write("README", "old text", 0600);
  // Refusing the hard link forces the copy route, which must carry over the mode 0600 as well as
  // the text.
  FailNth(TFaultOp::Link, 1, EPERM);
  ASSERT_TRUE(Save("README", "new text").IsOk());
  EXPECT_EQ(Dir.Read("README.BAK"), "old text");
  EXPECT_EQ(Dir.Mode("README.BAK"), 0600u);
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"README", "README.BAK"}));
}

TEST_F(SafeWriteTest, AFailedSaveLeavesFileAndOlderBackupIntact) {
  struct Case {
    const char* what;
    TFaultOp op;
    TSaveStage stage;
  };
  // The stage tells whether the new file could be made at all. Failures after that, including the
  // final rename, count as `Write`.
  const Case cases[] = {
      {"create", TFaultOp::Create, TSaveStage::Create},
      {"write", TFaultOp::Write, TSaveStage::Write},
      {"fsync", TFaultOp::Fsync, TSaveStage::Write},
      {"rename", TFaultOp::Rename, TSaveStage::Write},
  };
  // The explicit length of 11 keeps the zero byte and the byte after it, which a plain C string
  // would cut off.
  const std::string original("old\r\ntext\0\xff", 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Mode 0604 differs from the default 0644, so a mode lost on the way would be noticed.
    Dir.Write("doc.txt", original, 0604);
    Dir.Write("doc.BAK", "older backup");
    FailNth(c.op, 1, ENOSPC);
    TSaveStage stage = TSaveStage::None;
    const TStatus st = Save("doc.txt", std::string(100000, 'n'), true, &stage);
    ClearFaults();
    EXPECT_EQ(st.Errno(), ENOSPC);
    // The error names the file the caller asked to save, not the temporary one.
    EXPECT_EQ(st.Detail(), Dir.Path("doc.txt"));
    EXPECT_EQ(stage, c.stage);
    EXPECT_EQ(Dir.Read("doc.txt"), original);
    EXPECT_EQ(Dir.Mode("doc.txt"), 0604u);
    EXPECT_EQ(Dir.Read("doc.BAK"), "older backup");
    EXPECT_EQ(Dir.Names(), (std::set<std::string>{"doc.txt", "doc.BAK"}));
  }
}

// Where a replacement would not be the same file, the file is written over in place: its
// other names see the new text, its inode and mode stay, the backup is a copy. A folder
// closed to the user is simulated (the tests may run as root) by refusing the temporary file.
TEST_F(SafeWriteTest, WritesOverInPlaceWhereAReplacementWouldBeAnotherFile) {
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "a second name" : "a closed folder");
    Dir.Write("shared.txt", "old contents", 0640);
    if (linked) {
      ASSERT_EQ(::link(Dir.Path("shared.txt").c_str(), Dir.Path("other-name").c_str()), 0);
    } else {
      // Just the first creation is refused, so the backup copy can still be made afterwards.
      FailNth(TFaultOp::Create, 1, EACCES);
    }
    struct stat before {};
    ASSERT_EQ(::stat(Dir.Path("shared.txt").c_str(), &before), 0);
    ASSERT_TRUE(Save("shared.txt", "new").IsOk());
    struct stat after {};
    ASSERT_EQ(::stat(Dir.Path("shared.txt").c_str(), &after), 0);
    // An unchanged inode number proves the overwrite, since a rename would have brought in a new
    // inode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Dir.Read("shared.txt"), "new");
    EXPECT_EQ(Dir.Mode("shared.txt"), 0640u);
    EXPECT_EQ(Dir.Read("shared.BAK"), "old contents") << "a copy, made before the overwrite";
    if (linked) {
      EXPECT_EQ(Dir.Read("other-name"), "new");
      ::unlink(Dir.Path("other-name").c_str());
    }
    EXPECT_EQ(Dir.Names(), (std::set<std::string>{"shared.txt", "shared.BAK"}));
  }
}

// A user saving a file of another owner (writable to them) leaves it that owner's file.
TEST_F(SafeWriteTest, AnotherOwnersFileKeepsItsOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  // The other user needs write access to the folder, so that a temporary file could be created and
  // renamed. That replacement would belong to user 65534, which is the outcome this test rules
  // out.
  ASSERT_EQ(::chmod(Dir.Path("").c_str(), 0777), 0);
  Dir.Write("theirs.txt", "old", 0666);
  const std::string path = Dir.Path("theirs.txt");
  // Giving up root cannot be undone, so it happens in a child process whose exit code carries the
  // result.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group has to change first, because after `setuid` the process no longer has the right to
    // change it.
    const bool ok =
        ::setgid(65534) == 0 && ::setuid(65534) == 0 && WriteFileSafely(path, "new").IsOk();
    ::_exit(ok ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(Dir.Read("theirs.txt"), "new");
}

TEST_F(SafeWriteTest, AFailedOverwriteInPlaceRestoresThePreviousText) {
  const TFaultOp failing[] = {TFaultOp::Write, TFaultOp::Fsync};
  // The old text is 5000 bytes and the new one 5, so a restore must bring back the length as well
  // as the content.
  const std::string original(5000, 'o');
  for (const TFaultOp op : failing) {
    SCOPED_TRACE(static_cast<int>(op));
    Dir.Write("doc.txt", original);
    // Refusing the temporary file forces the overwrite in place. The second fault then hits the
    // first write or sync of the save, leaving later ones free to restore the text. No backup is
    // requested, so the old text cannot come from a backup file.
    FailNth(TFaultOp::Create, 1, EACCES);
    FailNth(op, 1, ENOSPC);
    TSaveStage stage = TSaveStage::None;
    const TStatus st = Save("doc.txt", "short", false, &stage);
    ClearFaults();
    EXPECT_EQ(st.Errno(), ENOSPC);
    EXPECT_EQ(stage, TSaveStage::Write);
    EXPECT_EQ(Dir.Read("doc.txt"), original);
  }
}

TEST_F(SafeWriteTest, ABackupFileIsSavedWithoutBackup) {
  Dir.Write("x.BAK", "before");
  // The backup name of "x.BAK" is "x.BAK" itself, so making a backup here would mean using the
  // target as its own backup.
  ASSERT_TRUE(Save("x.BAK", "after").IsOk());
  EXPECT_EQ(Dir.Read("x.BAK"), "after");
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"x.BAK"}));
}

TEST_F(SafeWriteTest, WritesThroughSymbolicLinks) {
  ASSERT_EQ(::mkdir(Dir.Path("real").c_str(), 0755), 0);
  Dir.Write("real/target.txt", "old", 0600);
  // A relative link target is resolved from the folder holding the link, not from the current
  // directory. The chain runs from link2.txt through link1 to real/target.txt.
  ASSERT_EQ(::symlink("real/target.txt", Dir.Path("link1").c_str()), 0);
  ASSERT_EQ(::symlink("link1", Dir.Path("link2.txt").c_str()), 0);
  ASSERT_TRUE(Save("link2.txt", "new").IsOk());

  struct stat info {};
  ASSERT_EQ(::lstat(Dir.Path("link2.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(::lstat(Dir.Path("link1").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(Dir.Read("real/target.txt"), "new");
  EXPECT_EQ(Dir.Mode("real/target.txt"), 0600u);
  // The backup holds the target's text but takes its name and folder from the link that was saved.
  EXPECT_EQ(Dir.Read("link2.BAK"), "old");
  EXPECT_EQ(Dir.Names("real"), (std::set<std::string>{"target.txt"}));

  // A link to a file that does not exist yet stays a link, and the save creates the file it points
  // to.
  ASSERT_EQ(::symlink("real/made.txt", Dir.Path("dangling").c_str()), 0);
  ASSERT_TRUE(Save("dangling", "fresh").IsOk());
  EXPECT_EQ(Dir.Read("real/made.txt"), "fresh");
  ASSERT_EQ(::lstat(Dir.Path("dangling").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  // A link to itself never reaches a file, so the save has to end with `ELOOP`.
  ASSERT_EQ(::symlink("loop", Dir.Path("loop").c_str()), 0);
  EXPECT_EQ(Save("loop", "x").Errno(), ELOOP);
}

TEST_F(SafeWriteTest, RefusesWhatMustNotBeReplaced) {
  // Root could write to a 0444 file, so when the tests run as root the refusal has to come from
  // the mode and not from a failed open.
  Dir.Write("ro.txt", "keep", 0444);
  ASSERT_EQ(::mkdir(Dir.Path("dir").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Dir.Path("fifo").c_str(), 0644), 0);
  struct Case {
    std::string name;
    int err;
  };
  // The last name is 8 bytes long with a zero byte after "ro.txt". System calls would stop there
  // and act on ro.txt, so such a name must be refused outright.
  const Case cases[] = {
      {"ro.txt", EACCES},
      {"dir", EISDIR},
      {"fifo", EINVAL},
      {"no/such.txt", ENOENT},
      {std::string("ro.txt\0x", 8), EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.c_str());
    TSaveStage stage = TSaveStage::None;
    EXPECT_EQ(Save(c.name, "x", true, &stage).Errno(), c.err);
    // Refusal comes at the `Create` stage, before any text is written.
    EXPECT_EQ(stage, TSaveStage::Create);
  }
  EXPECT_EQ(Dir.Read("ro.txt"), "keep");
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"ro.txt", "dir", "fifo"}));
}

TEST_F(SafeWriteTest, StreamsPiecesAndAbandonsWithoutCommit) {
  Dir.Write("s.txt", "old");
  {
    TSafeFileWriter writer(Dir.Path("s.txt"));
    ASSERT_TRUE(writer.Open().IsOk());
    ASSERT_TRUE(writer.Write("before gap|").IsOk());
    ASSERT_TRUE(writer.Write("after gap").IsOk());
    ASSERT_TRUE(writer.Commit().IsOk());
  }
  EXPECT_EQ(Dir.Read("s.txt"), "before gap|after gap");
  {
    // Leaving the scope without `Commit` drops the new text. The list of names below shows that
    // neither a temporary file nor a backup remains.
    TSafeFileWriter writer(Dir.Path("s.txt"), Dir.Path("s.BAK"));
    ASSERT_TRUE(writer.Open().IsOk());
    ASSERT_TRUE(writer.Write("never committed").IsOk());
  }
  EXPECT_EQ(Dir.Read("s.txt"), "before gap|after gap");
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"s.txt"}));
}

}  // namespace
