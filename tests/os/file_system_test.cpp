/*
 * Checks the calls that work on paths against real files in a scratch directory: reading whole
 * files, querying, changing directory, appending, creating, renaming and removing. Failures come
 * either from real causes, such as a missing path, or from a fault armed with FailNth right before
 * a call. The loops clear the plan after each call, so that a fault that was not used up can't
 * reach the next case. The current directory belongs to the whole process, so the test that
 * changes it also changes it back.
 */
#include "os/file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "os/fault_injection.h"
#include "os/file.h"
#include "support/scratch_dir.h"

namespace {

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.IsValid()); }
  TScratchDir Dir;
  // Members are destroyed in reverse order, so the plan is cleared before Dir goes away.
  TFaultScope Faults;
};

TEST_F(FileSystemTest, ReadWholeFileReadsUpToTheLimit) {
  // 100 + 1 + 2 = 103 bytes, exactly the limit passed below, which is therefore inclusive.
  // Carriage returns, the NUL, 0x1A and 0xFF must all come back unchanged.
  Dir.Write("exact", std::string(100, '\r') + std::string(1, '\0') + "\x1a\xff");
  const TResult<std::string> got = ReadWholeFile(Dir.Path("exact"), 103);
  ASSERT_TRUE(got.IsOk());
  EXPECT_EQ(got.Get(), Dir.Read("exact"));
  Dir.Write("empty", "");
  const TResult<std::string> empty = ReadWholeFile(Dir.Path("empty"), 0);
  ASSERT_TRUE(empty.IsOk());
  EXPECT_EQ(empty.Get(), "");
}

TEST_F(FileSystemTest, ReadWholeFileTellsWhyItFailed) {
  // One byte more than the limit of 65520 used in the loop.
  Dir.Write("big", std::string(65521, 'x'));
  Dir.Write("file", "x");
  Dir.Write("ok", "text");
  ASSERT_EQ(::mkdir(Dir.Path("dir").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Dir.Path("fifo").c_str(), 0644), 0);
  struct Case {
    std::string path;
    TFaultOp op;
    int err;
    TReadFailure want;
  };
  const TFaultOp none = TFaultOp::Spawn;  // not used by reading: no fault
  // A path that runs through a plain file counts as Missing, like one that does not exist. The
  // FIFO has no writer, so reading it must fail at once instead of waiting for one.
  const Case cases[] = {
      {Dir.Path("missing"), none, 0, TReadFailure::Missing},
      {Dir.Path("file/below"), none, 0, TReadFailure::Missing},
      {Dir.Path("dir"), none, 0, TReadFailure::IsDirectory},
      {Dir.Path("big"), none, 0, TReadFailure::TooLarge},
      {Dir.Path("fifo"), none, 0, TReadFailure::Unreadable},
      {Dir.Path("ok"), TFaultOp::Open, EACCES, TReadFailure::Unreadable},
      {Dir.Path("ok"), TFaultOp::Read, EIO, TReadFailure::Unreadable},
      {Dir.Path("ok"), TFaultOp::Allocate, ENOMEM, TReadFailure::NoMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " err " + std::to_string(c.err));
    if (c.err != 0) {
      FailNth(c.op, 1, c.err);
    }
    const TResult<std::string> got = ReadWholeFile(c.path, 65520);
    // Cleared before the assertions, since a failing ASSERT leaves the test at once.
    ClearFaults();
    ASSERT_FALSE(got.IsOk());
    EXPECT_EQ(ReadFailureOf(got.Status()), c.want);
    EXPECT_EQ(got.Status().Detail(), c.path);
  }
}

TEST_F(FileSystemTest, ReadWholeFileDoesNotTrustTheClaimedSize) {
  // /proc files claim size 0 and still have contents.
  const TResult<std::string> got = ReadWholeFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(got.IsOk());
  EXPECT_NE(got.Get().find("Pid:"), std::string::npos);
  // The claimed size of 0 is within this limit, so TooLarge can only come from counting the bytes
  // actually read.
  const TResult<std::string> small = ReadWholeFile("/proc/self/status", 10);
  ASSERT_FALSE(small.IsOk());
  EXPECT_EQ(ReadFailureOf(small.Status()), TReadFailure::TooLarge);
}

TEST_F(FileSystemTest, GetFileStatusReportsAttributes) {
  Dir.Write("rw", "12345");
  Dir.Write("ro", "1", 0444);
  struct Case {
    std::string path;
    bool exists;
    bool isDirectory;
    bool isReadOnly;
  };
  // A path that does not exist is an answer, not an error: the result is Ok with Exists false,
  // also below a plain file.
  const Case cases[] = {
      {Dir.Path("rw"), true, false, false},
      {Dir.Path("ro"), true, false, true},
      {Dir.Path(), true, true, false},
      {Dir.Path("missing"), false, false, false},
      {Dir.Path("rw/below"), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TResult<TFileStatus> st = GetFileStatus(c.path);
    ASSERT_TRUE(st.IsOk());
    EXPECT_EQ(st.Get().Exists, c.exists);
    EXPECT_EQ(st.Get().IsDirectory, c.isDirectory);
    EXPECT_EQ(st.Get().IsReadOnly, c.isReadOnly);
    // Both helpers are false for a missing path, so one being false does not imply the other is
    // true.
    EXPECT_EQ(FileExists(c.path), c.exists && !c.isDirectory);
    EXPECT_EQ(DirectoryExists(c.path), c.exists && c.isDirectory);
  }
  EXPECT_EQ(GetFileStatus(Dir.Path("rw")).Get().Size, 5u);
  EXPECT_GE(GetFileStatus(Dir.Path("rw")).Get().ModTime.Year, 2020);
}

TEST_F(FileSystemTest, ChangesAndReportsTheCurrentDirectory) {
  const TResult<std::string> before = CurrentDirectory();
  ASSERT_TRUE(before.IsOk());
  ASSERT_TRUE(ChangeDirectory(Dir.Path()).IsOk());
  const TResult<std::string> inside = CurrentDirectory();
  // Goes back before inside is checked, so that a failed assertion there does not leave later
  // tests in the scratch directory.
  ASSERT_TRUE(ChangeDirectory(before.Get()).IsOk());
  ASSERT_TRUE(inside.IsOk());
  // The current directory is reported with symbolic links resolved, and the scratch path may
  // contain some. With a null buffer realpath allocates the result, which the caller must free.
  char* real = ::realpath(Dir.Path().c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(inside.Get(), real);
  std::free(real);
  const TStatus missing = ChangeDirectory(Dir.Path("missing"));
  EXPECT_EQ(missing.Errno(), ENOENT);
  // A failed change must leave the current directory as it was.
  EXPECT_EQ(CurrentDirectory().Get(), before.Get());
}

TEST_F(FileSystemTest, AppendsCreatesRenamesAndRemoves) {
  const std::string print = Dir.Path("print.prn");
  // The first append creates the file and the second adds to it; line ends and the form feed are
  // written as given.
  ASSERT_TRUE(WriteAppend(print, "page 1\r\n\f").IsOk());
  ASSERT_TRUE(WriteAppend(print, "page 2\r\n").IsOk());
  EXPECT_EQ(Dir.Read("print.prn"), "page 1\r\n\fpage 2\r\n");

  Dir.Write("kept", "old");
  // An existing file is left alone, contents included.
  ASSERT_TRUE(CreateFileIfMissing(Dir.Path("kept")).IsOk());
  ASSERT_TRUE(CreateFileIfMissing(Dir.Path("new")).IsOk());
  EXPECT_EQ(Dir.Read("kept"), "old");
  EXPECT_TRUE(FileExists(Dir.Path("new")));
  EXPECT_EQ(CreateFileIfMissing(Dir.Path("no/such")).Errno(), ENOENT);

  // The target already exists, as the empty file created above, and is replaced by the renamed
  // one.
  ASSERT_TRUE(RenameFile(Dir.Path("kept"), Dir.Path("new")).IsOk());
  EXPECT_EQ(Dir.Read("new"), "old");
  EXPECT_FALSE(Dir.Exists("kept"));
  EXPECT_EQ(RenameFile(Dir.Path("kept"), Dir.Path("x")).Errno(), ENOENT);
  ASSERT_TRUE(RemoveFile(Dir.Path("new")).IsOk());
  EXPECT_EQ(RemoveFile(Dir.Path("new")).Errno(), ENOENT);
}

TEST_F(FileSystemTest, FaultsReachEveryCall) {
  Dir.Write("f", "x");
  struct Case {
    const char* what;
    TFaultOp op;
    std::function<TStatus()> call;
  };
  // The operation names the counter a call runs through, which is not always the obvious one:
  // opening for append counts as Create, and changing directory as Open.
  const Case cases[] = {
      {"append open", TFaultOp::Create, [&] { return WriteAppend(Dir.Path("p"), "x"); }},
      {"append write", TFaultOp::Write, [&] { return WriteAppend(Dir.Path("p"), "x"); }},
      {"create", TFaultOp::Create, [&] { return CreateFileIfMissing(Dir.Path("c")); }},
      {"rename", TFaultOp::Rename, [&] { return RenameFile(Dir.Path("f"), Dir.Path("g")); }},
      {"remove", TFaultOp::Remove, [&] { return RemoveFile(Dir.Path("f")); }},
      {"chdir", TFaultOp::Open, [&] { return ChangeDirectory(Dir.Path()); }},
      {"fsync", TFaultOp::Fsync,
       [&] {
         TResult<TFile> file = TFile::Create(Dir.Path("s"));
         // If Create itself fails, its status is returned, so the case reports that error without
         // touching a file that was never opened.
         return file.IsOk() ? file.Get().Sync() : file.Status();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailNth(c.op, 1, ENOSPC);
    EXPECT_EQ(c.call().Errno(), ENOSPC);
    ClearFaults();
  }
  // A call that reports a fault must not have taken effect: neither the rename nor the remove
  // touched f, and nothing was created as c.
  EXPECT_EQ(Dir.Read("f"), "x");
  EXPECT_FALSE(Dir.Exists("c"));
}

TEST_F(FileSystemTest, RefusesPathsWithNulBytes) {
  Dir.Write("a", "kept");
  // As a C string this path would end at the NUL and name the existing file a, so every call has
  // to refuse it before it reaches the system.
  const std::string bad = Dir.Path("a") + std::string(1, '\0') + "b";
  EXPECT_EQ(ReadWholeFile(bad, 100).Status().Errno(), EINVAL);
  EXPECT_EQ(GetFileStatus(bad).Status().Errno(), EINVAL);
  // A bool can't carry EINVAL, so a refused path simply does not exist.
  EXPECT_FALSE(FileExists(bad));
  EXPECT_EQ(WriteAppend(bad, "x").Errno(), EINVAL);
  EXPECT_EQ(TFile::Create(bad).Status().Errno(), EINVAL);
  EXPECT_EQ(RemoveFile(bad).Errno(), EINVAL);
  EXPECT_EQ(RenameFile(Dir.Path("a"), bad).Errno(), EINVAL);
  // The length of 5 keeps the NUL and the text after it. Without it the string would be just "/",
  // and the change would succeed.
  EXPECT_EQ(ChangeDirectory(std::string("/\0tmp", 5)).Errno(), EINVAL);
  // Had a path been cut at the NUL, the append would have changed this file or the remove deleted
  // it.
  EXPECT_EQ(Dir.Read("a"), "kept");
}

}  // namespace
