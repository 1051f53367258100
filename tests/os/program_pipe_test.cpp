/*
 * Runs real shell commands behind a `TProgramPipe` to check the order start, write, finish. Bytes
 * written reach the program's standard input, and `Finish` waits for the program and turns its
 * exit into a status. A program that is missing, leaves early or fails must show up as an error
 * status, never as a signal that ends the test process.
 */
#include "os/program_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "os/child_process.h"
#include "support/scratch_dir.h"

namespace {

class ProgramPipeTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.IsValid()); }
  TResult<TProgramPipe> StartShell(const std::string& script) {
    return TProgramPipe::Start({"/bin/sh", "-c", script});
  }
  TScratchDir Dir;
};

TEST_F(ProgramPipeTest, FeedsTheProgramAndWaitsForIt) {
  TResult<TProgramPipe> pipe = StartShell("cat > " + QuoteForShell(Dir.Path("out")));
  ASSERT_TRUE(pipe.IsOk());
  const std::string page(70000, 'p');  // more than a pipe holds at once
  ASSERT_TRUE(pipe.Get().Write(page).IsOk());
  ASSERT_TRUE(pipe.Get().Write("\f").IsOk());
  // `cat` ends when its input does, so `Finish` has to close the pipe before it waits. Once it
  // returns, the output file is complete and can be read.
  ASSERT_TRUE(pipe.Get().Finish().IsOk());
  EXPECT_EQ(Dir.Read("out"), page + "\f");
}

TEST_F(ProgramPipeTest, KeepsTheProgramsOutputOffTheScreen) {
  // This process's own output goes to a file while the program talks.
  const int file = ::open(Dir.Path("screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  // The real descriptors are kept and put back before any assertion, so failure messages reach the
  // terminal and not the file being checked.
  const int savedOut = ::dup(STDOUT_FILENO);
  const int savedErr = ::dup(STDERR_FILENO);
  ::dup2(file, STDOUT_FILENO);
  ::dup2(file, STDERR_FILENO);
  TResult<TProgramPipe> pipe = StartShell("echo noise; echo error >&2; cat > /dev/null");
  const bool started = pipe.IsOk();
  const bool finished = started && pipe.Get().Write("x").IsOk() && pipe.Get().Finish().IsOk();
  ::dup2(savedOut, STDOUT_FILENO);
  ::dup2(savedErr, STDERR_FILENO);
  ::close(savedOut);
  ::close(savedErr);
  ::close(file);
  ASSERT_TRUE(started);
  EXPECT_TRUE(finished);
  EXPECT_EQ(Dir.Read("screen"), "");
}

TEST_F(ProgramPipeTest, AReaderLeavingDuringAWriteDoesNotKill) {
  // The write gets part of its bytes through before the reader goes: the system reports
  // those bytes and still raises SIGPIPE.
  for (int i = 0; i < 20; ++i) {
    TResult<TProgramPipe> leaves = StartShell("head -c 1000 > /dev/null");
    ASSERT_TRUE(leaves.IsOk());
    // One mebibyte is far more than a pipe's default capacity, so the write is still under way
    // when `head` leaves.
    EXPECT_FALSE(leaves.Get().Write(std::string(1 << 20, 'x')).IsOk());
    static_cast<void>(leaves.Get().Finish());
  }
}

TEST_F(ProgramPipeTest, ReportsFailuresWithoutDying) {
  // A program that cannot be run is reported by `Start` itself, with the error of the failed
  // launch, not later as an exit code.
  const TResult<TProgramPipe> missing = TProgramPipe::Start({Dir.Path("no-such-spooler")});
  ASSERT_FALSE(missing.IsOk());
  EXPECT_EQ(missing.Status().Errno(), ENOENT);

  TResult<TProgramPipe> quits = StartShell("exit 0");
  ASSERT_TRUE(quits.IsOk());
  TStatus st = TStatus::Ok();
  // The first writes may succeed, since the shell can still be alive and the pipe has room, so the
  // loop repeats until one fails.
  for (int i = 0; i < 100 && st.IsOk(); ++i) {
    st = quits.Get().Write(std::string(65536, 'x'));
  }
  EXPECT_EQ(st.Errno(), EPIPE);  // and no SIGPIPE ended this test
  // `Finish` judges the program's exit code alone, so the earlier failed write does not make it
  // fail.
  EXPECT_TRUE(quits.Get().Finish().IsOk());

  TResult<TProgramPipe> refuses = StartShell("cat > /dev/null; exit 1");
  ASSERT_TRUE(refuses.IsOk());
  ASSERT_TRUE(refuses.Get().Write("job").IsOk());
  // `cat` has read the whole job by then, so the write succeeds and the non-zero exit appears here
  // as `EIO`.
  EXPECT_EQ(refuses.Get().Finish().Errno(), EIO);
}

}  // namespace
