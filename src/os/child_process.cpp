// child_process.cpp: posix_spawn, which starts the child with execve and reports its errno
// to the parent. Not execvp or posix_spawnp: where those retry a file without "#!" through
// /bin/sh, the start must fail with ENOEXEC instead, so the user hears the shell is no program.
#include "os/child_process.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "os/emergency.h"
#include "os/fault_injection.h"
#include "os/spawn_attributes.h"

extern char** environ;

namespace {

// Ignores the keyboard signals of the parent for its lifetime, as system() does.
class TIgnoreKeyboardSignals {
 public:
  TIgnoreKeyboardSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &OldInt);
    ::sigaction(SIGQUIT, &ignore, &OldQuit);
  }
  TIgnoreKeyboardSignals(const TIgnoreKeyboardSignals&) = delete;
  TIgnoreKeyboardSignals& operator=(const TIgnoreKeyboardSignals&) = delete;
  ~TIgnoreKeyboardSignals() {
    ::sigaction(SIGINT, &OldInt, nullptr);
    ::sigaction(SIGQUIT, &OldQuit, nullptr);
  }

 private:
  struct sigaction OldInt {};
  struct sigaction OldQuit {};
};

// A name without "/" is looked for on PATH, as a login shell is; the first executable
// regular file found is taken. Otherwise the name as it is, so the start gives its errno.
std::string ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    return name;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr && path[0] != '\0' ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) {
      dir = ".";
    }
    const std::string candidate = dir + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) {
      return name;  // not found: the start fails with ENOENT
    }
    dirs.remove_prefix(colon + 1);
  }
}

TStatus SpawnAndWait(const std::string& name, const std::vector<std::string>& args) {
  int err = 0;
  if (ShouldFail(TFaultOp::Spawn, &err)) {
    return TStatus::FromErrno(err, name);
  }
  const std::string program = ResolveProgram(name);
  if (program.find('/') == std::string::npos) {
    return TStatus::FromErrno(ENOENT, name);
  }
  std::vector<char*> argv;
  for (const std::string& arg : args) {
    if (arg.find('\0') != std::string::npos) {
      return TStatus::FromErrno(EINVAL, program);  // it would run a shortened command
    }
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);

  TSpawnAttributes attributes;
  if (int rc = attributes.Init(); rc != 0) {
    return TStatus::FromErrno(rc, program);
  }
  TIgnoreKeyboardSignals ignoring;
  pid_t pid = 0;
  const int rc =
      posix_spawn(&pid, program.c_str(), nullptr, attributes.Get(), argv.data(), environ);
  if (rc != 0) {
    return TStatus::FromErrno(rc, program);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A hang-up while the child runs saves the modified texts now (and ends the program).
    const int waitError = errno;
    ActOnEmergency();
    if (waitError != EINTR) {
      break;  // ECHILD: someone else reaped it (SIGCHLD ignored); it has ended either way
    }
  }
  return TStatus::Ok();
}

}  // namespace

std::string ShellProgram() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && shell[0] != '\0' ? std::string(shell) : std::string("/bin/sh");
}

TStatus RunShellCommand(std::string_view line, bool remain, std::string_view remainBannerUtf8) {
  const std::string shell = ShellProgram();
  if (TStatus st = SpawnAndWait(shell, {shell, "-c", std::string(line)}); !st.IsOk()) {
    return st;
  }
  return remain ? RunInteractiveShell(remainBannerUtf8) : TStatus::Ok();
}

TStatus RunInteractiveShell(std::string_view bannerUtf8) {
  if (!bannerUtf8.empty()) {
    std::string text(bannerUtf8);
    text += '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
      const ssize_t put = ::write(STDOUT_FILENO, rest.data(), rest.size());
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        break;  // a banner that cannot be shown does not keep the shell from starting
      }
      rest.remove_prefix(static_cast<std::size_t>(put));
    }
  }
  const std::string shell = ShellProgram();
  return SpawnAndWait(shell, {shell});
}

int DosErrorCodeOf(const TStatus& status) {
  switch (status.Errno()) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
      return 8;
    case E2BIG:
      return 10;
    case ENOEXEC:
      return 11;
    default:
      return 5;
  }
}

std::string QuoteForShell(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}
