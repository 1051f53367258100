// program_pipe.cpp: pipe + posix_spawnp; SIGPIPE is held back around each write.
#include "os/program_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "os/emergency.h"
#include "os/fault_injection.h"
#include "os/spawn_attributes.h"

extern char** environ;

namespace {

// The file actions of one start, destroyed with it.
class TSpawnFileActions {
 public:
  TSpawnFileActions() = default;
  TSpawnFileActions(const TSpawnFileActions&) = delete;
  TSpawnFileActions& operator=(const TSpawnFileActions&) = delete;
  ~TSpawnFileActions() {
    if (Initialised) {
      posix_spawn_file_actions_destroy(&Actions);
    }
  }
  [[nodiscard]] int Init() {
    const int rc = posix_spawn_file_actions_init(&Actions);
    Initialised = rc == 0;
    return rc;
  }
  posix_spawn_file_actions_t* Get() { return &Actions; }

 private:
  posix_spawn_file_actions_t Actions{};
  bool Initialised = false;
};

// One write with SIGPIPE blocked; a SIGPIPE it raised is taken off the pending set so that
// it is not delivered once the mask is restored.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t pendingBefore;
  sigpending(&pendingBefore);
  const bool wasPending = sigismember(&pendingBefore, SIGPIPE) == 1;
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  ssize_t put = -1;
  for (;;) {
    put = ::write(fd, data, size);
    if (put >= 0 || errno != EINTR) {
      break;
    }
    // A spooler that reads nothing keeps the write waiting: a hang-up is answered now.
    ActOnEmergency();
  }
  const int err = errno;
  // A reader that goes away in the middle of a write raises SIGPIPE even though the write
  // still reports the bytes it got through, so the pending set is what counts.
  sigset_t pendingAfter;
  sigpending(&pendingAfter);
  if (!wasPending && sigismember(&pendingAfter, SIGPIPE) == 1) {
    const struct timespec none {};
    while (sigtimedwait(&pipeOnly, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return put;
}

}  // namespace

TProgramPipe::TProgramPipe(TProgramPipe&& other) noexcept
    : Pid(std::exchange(other.Pid, -1)),
      Fd(std::exchange(other.Fd, -1)),
      Program(std::move(other.Program)) {}

TProgramPipe& TProgramPipe::operator=(TProgramPipe&& other) noexcept {
  if (this != &other) {
    Release();
    Pid = std::exchange(other.Pid, -1);
    Fd = std::exchange(other.Fd, -1);
    Program = std::move(other.Program);
  }
  return *this;
}

TProgramPipe::~TProgramPipe() { Release(); }

void TProgramPipe::Release() { (void)Finish(); }

TResult<TProgramPipe> TProgramPipe::Start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    return TStatus::FromErrno(ENOENT);
  }
  const std::string& program = argv[0];
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    if (arg.find('\0') != std::string::npos) {
      return TStatus::FromErrno(EINVAL, program);
    }
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  int err = 0;
  if (ShouldFail(TFaultOp::Spawn, &err)) {
    return TStatus::FromErrno(err, program);
  }
  TSpawnAttributes attributes;
  if (int rc = attributes.Init(); rc != 0) {
    return TStatus::FromErrno(rc, program);
  }
  TSpawnFileActions actions;
  if (int rc = actions.Init(); rc != 0) {
    return TStatus::FromErrno(rc, program);
  }
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return TStatus::FromErrno(errno, program);
  }
  // The child reads the pipe; its output and errors go nowhere, off the editor's screen.
  int rc = posix_spawn_file_actions_adddup2(actions.Get(), fds[0], STDIN_FILENO);
  if (rc == 0) {
    rc = posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (rc == 0) {
    rc = posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t pid = -1;
  if (rc == 0) {
    rc = posix_spawnp(&pid, program.c_str(), actions.Get(), attributes.Get(), args.data(), environ);
  }
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return TStatus::FromErrno(rc, program);
  }
  return TProgramPipe(pid, fds[1], program);
}

TStatus TProgramPipe::Write(std::string_view bytes) {
  if (Fd < 0) {
    return TStatus::FromErrno(EBADF, Program);
  }
  while (!bytes.empty()) {
    int err = 0;
    if (ShouldFail(TFaultOp::Write, &err)) {
      return TStatus::FromErrno(err, Program);
    }
    const ssize_t put = WriteWithoutSigpipe(Fd, bytes.data(), bytes.size());
    if (put <= 0) {
      return TStatus::FromErrno(put < 0 ? errno : EIO, Program);
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    if (!bytes.empty()) {
      ActOnEmergency();  // a signal can cut a waiting write short instead of failing it
    }
  }
  return TStatus::Ok();
}

TStatus TProgramPipe::Finish() {
  if (Fd >= 0) {
    ::close(std::exchange(Fd, -1));
  }
  if (Pid < 0) {
    return TStatus::Ok();
  }
  const pid_t pid = std::exchange(Pid, -1);
  int status = 0;
  pid_t got = -1;
  do {
    got = ::waitpid(pid, &status, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    return TStatus::FromErrno(errno, Program);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return TStatus::FromErrno(EIO, Program);
  }
  return TStatus::Ok();
}
