/*
 * Tests running shell commands and interactive shells as child processes: quoting, error codes for
 * failed starts, signals, and the choice of shell. The program to start comes from the SHELL
 * variable, which the fixture saves and the tests change as they go. A command's own exit status
 * is ignored; a TStatus reports failure only when the start itself fails. Where the exact
 * arguments matter, a small script takes the shell's place and logs each start to a file in the
 * scratch directory.
 */
#include "os/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "os/fault_injection.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

// Sets SHELL for one test and puts the old value back.
class ChildProcessTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Dir.IsValid()); }
  // A shell stand-in that logs its arguments, one line per start, as [arg][arg]...
  void UseLoggingShell() {
    // printf repeats its format for each argument, so -c and x log as [-c][x]. Without arguments
    // it prints the format once, so an interactive start shows as [].
    Dir.Write("fakesh",
              "#!/bin/sh\nprintf '[%s]' \"$@\" >> '" + Dir.Path("log") + "'\necho >> '" +
                  Dir.Path("log") + "'\n",
              0755);
    ::setenv("SHELL", Dir.Path("fakesh").c_str(), 1);
  }

  TScratchDir Dir;
  TScopedEnv Shell{"SHELL", "/bin/sh"};
};

TEST_F(ChildProcessTest, QuotedTextReachesTheCommandUnchanged) {
  const std::string texts[] = {
      "plain",
      "two words",
      "it's",
      "$(touch pwned)",
      "`touch pwned`",
      "a;b|c&d",
      "back\\slash",
      "\"dq\"",
      "",
      "new\nline",
      "*",
      "~",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // printf %s adds no line end, so the file must hold exactly the text, including the empty one
    // and the one with a line break.
    const std::string line =
        "printf %s " + QuoteForShell(text) + " > " + QuoteForShell(Dir.Path("out"));
    ASSERT_TRUE(RunShellCommand(line, false).IsOk());
    EXPECT_EQ(Dir.Read("out"), text);
  }
  EXPECT_FALSE(Dir.Exists("pwned"));
  // A single quote can't be escaped inside single quotes, so the quoting closes, adds an escaped
  // quote and opens again.
  EXPECT_EQ(QuoteForShell("it's"), "'it'\\''s'");
}

// Neither a non-zero exit nor death by a signal counts as a failed start.
TEST_F(ChildProcessTest, IgnoresTheExitStatusOfTheCommand) {
  EXPECT_TRUE(RunShellCommand("exit 3", false).IsOk());
  EXPECT_TRUE(RunShellCommand("kill -KILL $$", false).IsOk());
}

// The codes tell the reasons apart: 2 for a missing program, 3 for a path that runs through a
// plain file, 5 for a file without execute permission or a directory, and 11 for a file the system
// can't execute.
TEST_F(ChildProcessTest, AFailedStartGivesItsDosErrorCode) {
  Dir.Write("plain", "not a program", 0644);
  Dir.Write("garbage", std::string("\x7f\x01\x02\x03garbage", 11), 0755);
  // A script without "#!": execvp would run it through /bin/sh; the start must fail.
  Dir.Write("script", "echo ran > " + Dir.Path("ran") + "\n", 0755);
  struct Case {
    std::string shell;
    int code;
  };
  const Case cases[] = {
      {Dir.Path("missing-shell"), 2}, {Dir.Path("plain/sh"), 3},
      {Dir.Path("plain"), 5},         {Dir.Path(), 5},
      {Dir.Path("garbage"), 11},      {Dir.Path("script"), 11},
      {"no-such-shell-anywhere", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    ::setenv("SHELL", c.shell.c_str(), 1);
    EXPECT_EQ(DosErrorCodeOf(RunShellCommand("true", false)), c.code);
    // The interactive shell must report the same code as a command for each kind of failure.
    EXPECT_EQ(DosErrorCodeOf(RunInteractiveShell()), c.code);
  }
  // Shows that the script was refused, not handed to another shell.
  EXPECT_FALSE(Dir.Exists("ran"));
  ::setenv("SHELL", "/bin/sh", 1);
  // One argument beyond the system's limit for a single string.
  EXPECT_EQ(DosErrorCodeOf(RunShellCommand("true " + std::string(200 * 1024, 'x'), false)), 10);
  TFaultScope faults;
  // Each FailNth covers one start, so it is set again before every call. These errors are hard to
  // cause for real: ENOMEM gives 8, E2BIG 10 and EIO 5.
  FailNth(TFaultOp::Spawn, 1, ENOMEM);
  EXPECT_EQ(DosErrorCodeOf(RunShellCommand("true", false)), 8);
  FailNth(TFaultOp::Spawn, 1, E2BIG);
  EXPECT_EQ(DosErrorCodeOf(RunShellCommand("true", false)), 10);
  FailNth(TFaultOp::Spawn, 1, EIO);
  EXPECT_EQ(DosErrorCodeOf(RunShellCommand("true", false)), 5);
  EXPECT_EQ(DosErrorCodeOf(TStatus::Ok()), 0);
  // A NUL would shorten the command line that runs.
  EXPECT_FALSE(RunShellCommand(std::string("true\0; rm -rf x", 16), false).IsOk());
}

// The log grows over the whole test, so each check repeats the earlier lines. With true as the
// second argument, a start without arguments follows the command.
TEST_F(ChildProcessTest, RemainStartsTheInteractiveShellAfterTheCommand) {
  UseLoggingShell();
  ASSERT_TRUE(RunShellCommand("echo hi; exit", false).IsOk());
  EXPECT_EQ(Dir.Read("log"), "[-c][echo hi; exit]\n");
  ASSERT_TRUE(RunShellCommand("if", true).IsOk());
  EXPECT_EQ(Dir.Read("log"), "[-c][echo hi; exit]\n[-c][if]\n[]\n");
  ASSERT_TRUE(RunInteractiveShell().IsOk());
  EXPECT_EQ(Dir.Read("log"), "[-c][echo hi; exit]\n[-c][if]\n[]\n[]\n");
}

TEST_F(ChildProcessTest, KeyboardSignalsGoToTheChildNotTheEditor) {
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &before), 0);
  // The child sends SIGINT to its parent (this test) and records its own dispositions:
  // the test survives, and the child did not inherit the ignoring.
  const std::string line =
      "kill -INT $PPID; grep SigIgn /proc/$$/status > " + QuoteForShell(Dir.Path("sigign"));
  ASSERT_TRUE(RunShellCommand(line, false).IsOk());
  const std::string sigign = Dir.Read("sigign");
  // "SigIgn:" and the tab after it take 8 characters, so a longer text means that a mask follows.
  // The number is read from the tab on, which strtoull skips.
  ASSERT_GT(sigign.size(), 8u);
  const unsigned long long mask = std::strtoull(sigign.substr(7).c_str(), nullptr, 16);
  // Signal n is bit n - 1 of the mask; for SIGINT, signal 2, that is the value 2.
  EXPECT_EQ(mask & (1ull << (SIGINT - 1)), 0u);
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &after), 0);
  // Ignoring the signal lasts only while the child runs; afterwards the earlier handler must be
  // back.
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(ChildProcessTest, AShellNamedWithoutSlashIsFoundOnPath) {
  UseLoggingShell();
  // The first directory does not exist, so the search has to go on to the next one.
  const TScopedEnv path("PATH", ("/nonexistent-dir:" + Dir.Path()).c_str());
  ::setenv("SHELL", "fakesh", 1);
  const TStatus st = RunShellCommand("x", false);
  ASSERT_TRUE(st.IsOk());
  EXPECT_EQ(Dir.Read("log"), "[-c][x]\n");
}

TEST_F(ChildProcessTest, RemainWritesTheNoticeBeforeTheInteractiveShell) {
  UseLoggingShell();
  // The notice goes to standard output; catch it in a file for the length of the run.
  const std::string out = Dir.Path("stdout");
  // Sends buffered output to the real standard output before the descriptor is switched; otherwise
  // it could end up in the file.
  fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  // Both results are kept and checked after standard output is restored, so that failure messages
  // don't go into the file.
  const TStatus first = RunShellCommand("c", false, "NOTICE");
  const TStatus second = RunShellCommand("c", true, "NOTICE");
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ASSERT_TRUE(first.IsOk());
  ASSERT_TRUE(second.IsOk());
  EXPECT_EQ(Dir.Read("stdout"), "NOTICE\n") << "only before the interactive shell";
  EXPECT_EQ(Dir.Read("log"), "[-c][c]\n[-c][c]\n[]\n");
}

// An unset SHELL and an empty one are treated alike.
TEST_F(ChildProcessTest, FallsBackToBinShWithoutShell) {
  ::unsetenv("SHELL");
  EXPECT_EQ(ShellProgram(), "/bin/sh");
  ::setenv("SHELL", "", 1);
  EXPECT_EQ(ShellProgram(), "/bin/sh");
  ASSERT_TRUE(RunShellCommand("echo x > " + QuoteForShell(Dir.Path("o")), false).IsOk());
  EXPECT_EQ(Dir.Read("o"), "x\n");
}

}  // namespace
