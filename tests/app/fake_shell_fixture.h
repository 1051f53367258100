// fake_shell_fixture.h: a fixture for the application tests that start the user's shell.
// SHELL points at a stand-in script that records how it was started: each start appends
// "run", then every argument, each ended by a NUL, to the file "log"; then it prints its
// own line (when it has one) and, while FAKESH_COPY names a file, copies that file into the
// log.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app_test_support.h"
#include "program/option_settings.h"
#include "support/scoped_env.h"

// Standard output goes to a file while it lives, so the notice can be read.
class TCapturedStdout {
 public:
  explicit TCapturedStdout(const std::string& path) {
    std::fflush(stdout);
    Saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  TCapturedStdout(const TCapturedStdout&) = delete;
  TCapturedStdout& operator=(const TCapturedStdout&) = delete;
  ~TCapturedStdout() {
    std::fflush(stdout);
    ::dup2(Saved, STDOUT_FILENO);
    ::close(Saved);
  }

 private:
  int Saved = -1;
};

class TFakeShellTest : public testing::Test {
 protected:
  // `ownLine`: what the stand-in prints after recording (nothing when empty);
  // `exitStatus`: the status it ends with.
  explicit TFakeShellTest(std::string ownLine = {}, int exitStatus = 0)
      : OwnLine(std::move(ownLine)), ExitStatus(exitStatus) {}

  void SetUp() override {
    Dir.Write("fakesh", "#!/bin/sh\nlog='" + Dir.Path("log") +
                            "'\nprintf 'run\\0' >> \"$log\"\n"
                            "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$log\"; done\n" +
                            (OwnLine.empty() ? "" : "echo " + OwnLine + "\n") +
                            "[ -n \"$FAKESH_COPY\" ] && cat \"$FAKESH_COPY\" >> \"$log\"\n"
                            "exit " +
                            std::to_string(ExitStatus) + "\n");
    ::chmod(Dir.Path("fakesh").c_str(), 0755);
    Shell.emplace("SHELL", Dir.Path("fakesh").c_str());
  }
  void TearDown() override {
    Shell.reset();
    ::unsetenv("FAKESH_COPY");
    ResetOptionSettings();
  }

  // The log as readable text: NULs shown as "|".
  std::string Log() const {
    std::string log = Dir.Read("log");
    for (char& c : log) {
      if (c == '\0') {
        c = '|';
      }
    }
    return log;
  }
  bool ScreenHas(const std::string& text) const {
    for (int y = 0; y < Term.Height(); ++y) {
      if (Term.Text(y).find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};

 private:
  std::string OwnLine;
  int ExitStatus;
  std::optional<TScopedEnv> Shell;
};
