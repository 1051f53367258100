// tty_terminal.cpp: raw mode, screen modes, signals and input polling on the controlling
// terminal. The bytes that give the terminal back are built before any handler is
// installed, so the handlers only call async-signal-safe functions (write, tcsetattr,
// sigaction, sigprocmask, raise).
#include "os/tty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "os/assert.h"
#include "os/emergency.h"
#include "os/fault_injection.h"
#include "os/terminfo.h"

namespace {

// Signals that end the program: the terminal is given back, then the default action runs.
constexpr int terminateSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGSYS};
constexpr size_t maxSequence = 192;

// What the handlers need, fixed while a terminal is open. Index 0 without, 1 with the
// keyboard protocol.
struct TTtyState {
  termios Saved{};
  termios Raw{};
  char Enter[2][maxSequence] = {};
  size_t EnterLen[2] = {};
  char Leave[2][maxSequence] = {};
  size_t LeaveLen[2] = {};
  int PipeRead = -1;
  int PipeWrite = -1;
  volatile sig_atomic_t Active = 0;  // the terminal is in our modes
  volatile sig_atomic_t Pushed = 0;  // the keyboard protocol is (to be) pushed
  struct sigaction OldTerminate[std::size(terminateSignals)] = {};
  bool TerminateInstalled[std::size(terminateSignals)] = {};
  struct sigaction OldFatal[std::size(fatalSignals)] = {};
  struct sigaction OldWinch = {};
  struct sigaction OldStop = {};
};

TTtyState tty;
bool ttyOpen = false;

// Pipe bytes from the handlers.
constexpr char pipeResize = 'W';
constexpr char pipeRepaint = 'R';

void WriteAll(int fd, const char* data, size_t size) {
  int stalls = 0;
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
      stalls = 0;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && stalls++ < 50) {
      pollfd pfd{fd, POLLOUT, 0};
      poll(&pfd, 1, 100);
    } else {
      return;  // the terminal is gone; nothing more can be shown
    }
  }
}

// Async-signal-safe.
void GiveBack(int tcsaction) {
  if (!tty.Active) {
    return;
  }
  tty.Active = 0;
  const int k = tty.Pushed ? 1 : 0;
  WriteAll(STDOUT_FILENO, tty.Leave[k], tty.LeaveLen[k]);
  tcsetattr(STDIN_FILENO, tcsaction, &tty.Saved);
}

// Async-signal-safe.
void Take(int tcsaction) {
  tcsetattr(STDIN_FILENO, tcsaction, &tty.Raw);
  const int k = tty.Pushed ? 1 : 0;
  WriteAll(STDOUT_FILENO, tty.Enter[k], tty.EnterLen[k]);
  tty.Active = 1;
}

void NotifyPipe(char what) {
  if (tty.PipeWrite >= 0) {
    const ssize_t n = write(tty.PipeWrite, &what, 1);
    (void)n;  // a full pipe already holds a notice
  }
}

// The action that was in place before ours: the default one, or a handler of whoever
// installed one first (a sanitizer's report, say).
const struct sigaction* PreviousAction(int sig) {
  for (size_t i = 0; i < std::size(terminateSignals); ++i) {
    if (terminateSignals[i] == sig) {
      return &tty.OldTerminate[i];
    }
  }
  for (size_t i = 0; i < std::size(fatalSignals); ++i) {
    if (fatalSignals[i] == sig) {
      return &tty.OldFatal[i];
    }
  }
  return nullptr;
}

void OnEndingSignal(int sig) {
  if (EmergencyArmed() && (sig == SIGHUP || sig == SIGTERM)) {
    // The program saves what is modified and ends itself; the handler stays for a second
    // signal, which then changes nothing.
    const int saved = errno;
    NoteEmergency(sig);
    struct sigaction again {};
    again.sa_handler = OnEndingSignal;
    sigemptyset(&again.sa_mask);
    sigaction(sig, &again, nullptr);
    NotifyPipe(pipeRepaint);
    errno = saved;
    return;
  }
  GiveBack(TCSANOW);
  const struct sigaction* previous = PreviousAction(sig);
  if (previous != nullptr) {
    sigaction(sig, previous, nullptr);
  }
  // Runs the previous action: at once for the fatal signals (SA_NODEFER), on return for
  // the others. A fault that is not raised by hand repeats on return and meets it too.
  raise(sig);
}

void OnWinch(int /*sig*/) {
  const int saved = errno;
  NotifyPipe(pipeResize);
  errno = saved;
}

void OnStop(int /*sig*/) {
  const int saved = errno;
  const bool wasActive = tty.Active != 0;
  GiveBack(TCSANOW);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
  if (wasActive) {
    Take(TCSANOW);
    NotifyPipe(pipeRepaint);
  }
  errno = saved;
}

void OnExit() { GiveBack(TCSADRAIN); }

void CopySequence(const std::string& bytes, char (&dest)[maxSequence], size_t& len) {
  len = std::min(bytes.size(), maxSequence);
  std::memcpy(dest, bytes.data(), len);
}

void Install(int sig, void (*handler)(int), int flags, struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, old);
}

termios MakeRaw(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

int MsSince(std::chrono::steady_clock::time_point then) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - then)
          .count());
}

}  // namespace

std::string TtyEnterSequence(bool pushKeyboard) {
  std::string s =
      "\x1b[?1049h"                        // alternate screen
      "\x1b[?7l"                           // no autowrap: the last cell never scrolls
      "\x1b[?1h\x1b="                      // application cursor keys and keypad
      "\x1b[?1000h\x1b[?1002h\x1b[?1006h"  // mouse: buttons, drags, SGR encoding
      "\x1b[?2004h"                        // bracketed paste
      "\x1b[?1036h\x1b[?1039h"             // Meta and Alt send ESC, not an 8-bit byte
      "\x1b[?25l";
  if (pushKeyboard) {
    s += "\x1b[>1u";  // disambiguate escape codes
  }
  return s;
}

std::string TtyLeaveSequence(bool popKeyboard) {
  // A frame cut short by a signal may have left a synchronized update open.
  std::string s = "\x1b[?2026l";
  if (popKeyboard) {
    s += "\x1b[<u";
  }
  s += "\x1b[?1039l\x1b[?1036l"
       "\x1b[?2004l"
       "\x1b[?1006l\x1b[?1002l\x1b[?1000l"
       "\x1b[?1l\x1b>"
       "\x1b[0m"
       "\x1b[0 q"  // the terminal's own cursor shape
       "\x1b[?25h"
       "\x1b[?7h"
       "\x1b[?1049l";
  return s;
}

int EscDelayFromEnv(const char* escDelay) {
  if (escDelay == nullptr || *escDelay == '\0') {
    return defaultEscDelayMs;
  }
  const std::string_view text(escDelay);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return defaultEscDelayMs;
  }
  // Longer than this and a lone Esc would feel broken.
  return std::min(value, 2000);
}

TDisplayMode DisplayModeForEnv(const char* term, const char* noColor) {
  if (noColor != nullptr && *noColor != '\0') {
    return TDisplayMode::Monochrome;
  }
  const std::string_view name = term == nullptr ? std::string_view() : term;
  // dumb, the DEC VT series without colour, and the terminfo "-m"/"-mono" variants.
  const bool isVt = name.size() > 2 && name.starts_with("vt") && name[2] >= '0' && name[2] <= '9' &&
                    !name.starts_with("vt525");
  if (name == "dumb" || isVt || name.ends_with("-m") || name.ends_with("-mono")) {
    return TDisplayMode::Monochrome;
  }
  return TDisplayMode::Color;
}

TColorDepth ColorDepthForEnv(const char* term, const char* colorTerm) {
  const std::string_view depth = colorTerm == nullptr ? std::string_view() : colorTerm;
  const std::string_view name = term == nullptr ? std::string_view() : term;
  if (depth == "truecolor" || depth == "24bit" || name.ends_with("-direct")) {
    return TColorDepth::Direct;
  }
  if (name.find("256color") != std::string_view::npos) {
    return TColorDepth::Indexed256;
  }
  return TColorDepth::Ansi16;
}

TTtyTerminal::TTtyTerminal() : Decoder(std::getenv("TERM") ? std::getenv("TERM") : "") {
  EscDelayMs = EscDelayFromEnv(std::getenv("ESCDELAY"));
  Preferred = DisplayModeForEnv(std::getenv("TERM"), std::getenv("NO_COLOR"));
  Writer.SetColorDepth(ColorDepthForEnv(std::getenv("TERM"), std::getenv("COLORTERM")));
  Writer.SetEraseWithBackground(TerminalErasesWithBackground());
}

TResult<std::unique_ptr<TTtyTerminal>> TTtyTerminal::Open() {
  if (ttyOpen) {
    return TStatus::FromErrno(EBUSY, "tty");
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return TStatus::FromErrno(ENOTTY, "stdin/stdout");
  }
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    return TStatus::FromErrno(errno, "tcgetattr");
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    return TStatus::FromErrno(errno, "pipe");
  }
  // Raw mode first: a tty that refuses it is refused before anything is installed.
  const termios raw = MakeRaw(saved);
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    const int err = errno;
    close(fds[0]);
    close(fds[1]);
    return TStatus::FromErrno(err, "tcsetattr");
  }
  tty.Saved = saved;
  tty.Raw = raw;
  tty.PipeRead = fds[0];
  tty.PipeWrite = fds[1];
  tty.Pushed = 0;
  for (int k = 0; k < 2; ++k) {
    CopySequence(TtyEnterSequence(k == 1), tty.Enter[k], tty.EnterLen[k]);
    CopySequence(TtyLeaveSequence(k == 1), tty.Leave[k], tty.LeaveLen[k]);
  }

  for (size_t i = 0; i < std::size(terminateSignals); ++i) {
    struct sigaction old {};
    sigaction(terminateSignals[i], nullptr, &old);
    // A signal the caller ignores (nohup) stays ignored.
    tty.TerminateInstalled[i] = old.sa_handler != SIG_IGN;
    if (tty.TerminateInstalled[i]) {
      Install(terminateSignals[i], OnEndingSignal, SA_RESETHAND, &tty.OldTerminate[i]);
    }
  }
  for (size_t i = 0; i < std::size(fatalSignals); ++i) {
    Install(fatalSignals[i], OnEndingSignal, SA_RESETHAND | SA_NODEFER, &tty.OldFatal[i]);
  }
  Install(SIGWINCH, OnWinch, SA_RESTART, &tty.OldWinch);
  sigaction(SIGTSTP, nullptr, &tty.OldStop);
  // Without job control (an orphaned process group) the stop signal is ignored; keep it so.
  if (tty.OldStop.sa_handler != SIG_IGN) {
    Install(SIGTSTP, OnStop, SA_RESTART, nullptr);
  }
  static bool atexitDone = false;
  if (!atexitDone) {
    atexitDone = std::atexit(OnExit) == 0;
  }
  ttyOpen = true;
  SetAssertCleanup(OnExit);

  std::unique_ptr<TTtyTerminal> terminal(new TTtyTerminal());
  Take(TCSADRAIN);
  // Never waited for: the answer, if any, arrives with the input.
  WriteAll(STDOUT_FILENO, ttyKeyboardQuery, std::strlen(ttyKeyboardQuery));
  terminal->ReadSize();
  terminal->Writer.Resize(terminal->W, terminal->H);
  terminal->LastInput = std::chrono::steady_clock::now();
  return terminal;
}

TTtyTerminal::~TTtyTerminal() {
  SetAssertCleanup(nullptr);
  GiveBack(TCSADRAIN);
  for (size_t i = 0; i < std::size(terminateSignals); ++i) {
    if (tty.TerminateInstalled[i]) {
      sigaction(terminateSignals[i], &tty.OldTerminate[i], nullptr);
    }
  }
  for (size_t i = 0; i < std::size(fatalSignals); ++i) {
    sigaction(fatalSignals[i], &tty.OldFatal[i], nullptr);
  }
  sigaction(SIGWINCH, &tty.OldWinch, nullptr);
  sigaction(SIGTSTP, &tty.OldStop, nullptr);
  close(tty.PipeRead);
  close(tty.PipeWrite);
  tty.PipeRead = tty.PipeWrite = -1;
  ttyOpen = false;
}

void TTtyTerminal::ReadSize() {
  winsize ws{};
  if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0) &&
      ws.ws_col > 0 && ws.ws_row > 0) {
    W = ws.ws_col;
    H = ws.ws_row;
  }
  // Otherwise the last known size (80x25 at first) stays.
}

void TTtyTerminal::Send(const std::string& bytes) {
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TTtyTerminal::Present(const TScreenBuffer& screen, const TCursorState& cursor) {
  if (Suspended) {
    return;  // the screen belongs to the child program; Resume repaints
  }
  Frame.clear();
  Writer.Render(screen, cursor, Mode, Frame);
  if (!Frame.empty()) {
    Send(Frame);
  }
}

void TTtyTerminal::DrainSignalPipe(std::vector<TInputEvent>& out) {
  char buf[64];
  bool repaint = false;
  ssize_t n;
  while ((n = read(tty.PipeRead, buf, sizeof buf)) > 0) {
    repaint = repaint || std::memchr(buf, pipeRepaint, static_cast<size_t>(n)) != nullptr;
  }
  const int oldW = W;
  const int oldH = H;
  ReadSize();
  if (repaint || oldW != W || oldH != H) {
    // Either way the picture must be drawn whole: a new size, or a terminal that was lent
    // to the shell while the program was stopped.
    Writer.Resize(W, H);
    TInputEvent event;
    event.Kind = TInputKind::Resize;
    out.push_back(event);
  }
}

void TTtyTerminal::TakeEvents(std::vector<TInputEvent>& out, size_t from) {
  size_t kept = from;
  for (size_t i = from; i < out.size(); ++i) {
    if (out[i].Kind == TInputKind::KeyboardProtocol) {
      if (!KeyboardProtocol && !Suspended) {
        KeyboardProtocol = true;
        tty.Pushed = 1;
        Send("\x1b[>1u");
      }
      continue;
    }
    if (kept != i) {
      out[kept] = std::move(out[i]);
    }
    ++kept;
  }
  if (kept != out.size()) {
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(kept), out.end());
  }
}

TStatus TTtyTerminal::ReadEvents(std::vector<TInputEvent>& out, int timeoutMs) {
  const size_t before = out.size();
  if (ResizePending) {
    ResizePending = false;
    TInputEvent event;
    event.Kind = TInputKind::Resize;
    out.push_back(event);
    return TStatus::Ok();
  }
  // The clock is read only where a wait has to be measured: a typed key waited for without
  // a timeout needs no clock at all.
  std::chrono::steady_clock::time_point start;
  if (timeoutMs > 0) {
    start = std::chrono::steady_clock::now();
  }
  for (bool first = true;; first = false) {
    int wait = timeoutMs <= 0 || first ? timeoutMs : std::max(0, timeoutMs - MsSince(start));
    // A paste in progress has no timeout: its end marker will come.
    const bool escPending = Decoder.HasPending() && !Decoder.InPaste();
    if (escPending) {
      const int left = std::max(0, EscDelayMs - MsSince(LastInput));
      wait = wait < 0 ? left : std::min(wait, left);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty.PipeRead, POLLIN, 0}};
    int pollError = 0;
    const int ready = ShouldFail(TFaultOp::Poll, &pollError) ? -1 : poll(fds, 2, wait);
    if (ready < 0 && pollError == 0) {
      pollError = errno;
    }
    if (ready < 0 && pollError != EINTR) {
      return TStatus::FromErrno(pollError);
    }
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      DrainSignalPipe(out);
    }
    bool gotBytes = false;
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[4096];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        gotBytes = true;
        const size_t from = out.size();
        Decoder.Feed(std::string_view(buf, static_cast<size_t>(n)), out);
        TakeEvents(out, from);
        // Only bytes held for more (the start of a sequence) start the ESC timeout.
        if (Decoder.HasPending()) {
          LastInput = std::chrono::steady_clock::now();
        }
      } else if ((n == 0 || (errno != EINTR && errno != EAGAIN)) && EmergencyArmed()) {
        // The terminal is gone: the program saves what is modified and ends.
        NoteEmergency(SIGHUP);
        return TStatus::Ok();
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal hung up. Treat it as the hangup signal it usually comes with; if
        // that is ignored, there is still nobody to show anything to.
        raise(SIGHUP);
        GiveBack(TCSANOW);
        std::exit(128 + SIGHUP);
      }
    }
    if (!gotBytes && escPending && MsSince(LastInput) >= EscDelayMs) {
      const size_t from = out.size();
      Decoder.Expire(out);
      TakeEvents(out, from);
    }
    if (out.size() > before || timeoutMs == 0) {
      return TStatus::Ok();
    }
    if (timeoutMs > 0 && MsSince(start) >= timeoutMs) {
      return TStatus::Ok();
    }
  }
}

void TTtyTerminal::Suspend() {
  if (Suspended) {
    return;
  }
  GiveBack(TCSADRAIN);
  Suspended = true;
}

void TTtyTerminal::Resume() {
  if (!Suspended) {
    return;
  }
  Take(TCSADRAIN);
  Suspended = false;
  const int oldW = W;
  const int oldH = H;
  ReadSize();
  Writer.Resize(W, H);
  ResizePending = ResizePending || oldW != W || oldH != H;
}

void TTtyTerminal::RequestRows(int rows) {
  if (rows <= 0 || Suspended) {
    return;
  }
  Send("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(W) + "t");
}

void TTtyTerminal::SendControl(std::string_view bytes) {
  if (!Suspended) {
    Send(std::string(bytes));
  }
}

void TTtyTerminal::Beep() {
  if (!Suspended) {
    Send("\a");
  }
}
