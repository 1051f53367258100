// program_pipe.h: text written to a program's standard input, e.g. the print spooler
// ("lpr") when no printer device exists.
//
// The program's standard output and error go to /dev/null, so that its messages never land
// on the editor's screen. A program that stops reading (it failed, or exited early) makes
// Write fail with EPIPE instead of killing the editor with SIGPIPE.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "os/status.h"

class TProgramPipe {
 public:
  TProgramPipe() = default;
  TProgramPipe(const TProgramPipe&) = delete;  // owns a child and a descriptor
  TProgramPipe& operator=(const TProgramPipe&) = delete;
  TProgramPipe(TProgramPipe&& other) noexcept;
  TProgramPipe& operator=(TProgramPipe&& other) noexcept;
  // Closes the pipe and waits for the program, as Finish does.
  ~TProgramPipe();

  // Starts `argv[0]` (searched on PATH) with `argv`. A program that cannot be started gives
  // the errno of the failed start (ENOENT for a missing spooler).
  [[nodiscard]] static TResult<TProgramPipe> Start(const std::vector<std::string>& argv);

  [[nodiscard]] TStatus Write(std::string_view bytes);
  // Closes the program's input and waits for it. A program that ended with a non-zero exit
  // status or by a signal fails with EIO: for a spooler, the job was not accepted.
  [[nodiscard]] TStatus Finish();

 private:
  TProgramPipe(pid_t pid, int fd, std::string program)
      : Pid(pid), Fd(fd), Program(std::move(program)) {}
  void Release();

  pid_t Pid = -1;
  int Fd = -1;
  std::string Program;
};
