// Tty terminal: the sequences it sends and undoes, the environment it reads, and its
// behaviour on a pseudo-terminal standing in for the user's tty.
#include "os/tty_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include "os/fault_injection.h"
#include "os/key_codes.h"
#include "support/vt_interpreter.h"

namespace {

// The private modes a stream of output leaves away from a terminal's power-on state
// (autowrap and cursor on, everything else off), from the interpreter's log.
std::vector<std::string> ModesLeftChanged(const TVtInterpreter& vt) {
  // Later entries overwrite earlier ones, so the map ends with the final state of each mode that
  // was mentioned.
  std::map<std::string, bool> on;
  for (const std::string& m : vt.ModeLog()) {
    if (m.size() > 2 && m[0] == '?' && (m.back() == 'h' || m.back() == 'l')) {
      // "?25l" is stored as "?25" with false. Entries such as ">1u" and "?u" are no modes and were
      // passed over above.
      on[m.substr(0, m.size() - 1)] = m.back() == 'h';
    }
  }
  std::vector<std::string> left;
  for (const auto& [mode, isOn] : on) {
    // A mode is left changed when it is off but should be on, or the reverse: "?7" off and "?1000"
    // on both count.
    if (isOn != (mode == "?25" || mode == "?7")) {
      left.push_back(mode);
    }
  }
  return left;
}

int CountOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(TtySequences, LeavingUndoesEverythingEnteringDid) {
  for (const bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "with keyboard protocol" : "without keyboard protocol");
    const std::string enter = TtyEnterSequence(keyboard);
    TVtInterpreter vt(80, 25);
    vt.Feed("\x1b[5 q");  // the user's own cursor shape before the program
    vt.Feed(enter);
    EXPECT_TRUE(vt.AltScreen());
    EXPECT_FALSE(vt.Autowrap());
    EXPECT_FALSE(vt.CursorVisible());
    // Mouse reporting, bracketed paste, cursor keys in application mode and Alt sent as ESC; a
    // second setting of the same mode would fail the count.
    for (const char* mode : {"?1000h", "?1002h", "?1006h", "?2004h", "?1h", "?1036h", "?1039h"}) {
      EXPECT_EQ(CountOf(vt.ModeLog(), mode), 1) << mode;
    }
    EXPECT_NE(enter.find("\x1b="), std::string::npos);
    EXPECT_EQ(CountOf(vt.ModeLog(), ">1u"), keyboard ? 1 : 0);

    // Half a frame, cut short.
    vt.Feed("\x1b[?2026h\x1b[1;31mxx");
    const std::string leave = TtyLeaveSequence(keyboard);
    vt.Feed(leave);
    EXPECT_FALSE(vt.AltScreen());
    EXPECT_TRUE(vt.Autowrap());
    EXPECT_TRUE(vt.CursorVisible());
    // The cut frame had opened a synchronized update that the enter sequence never set, so leaving
    // has to close it unasked.
    EXPECT_FALSE(vt.SyncUpdate());
    // The user's shape 5 is not brought back; leaving resets the cursor to the terminal's default.
    EXPECT_EQ(vt.CursorShape(), 0);
    EXPECT_EQ(ModesLeftChanged(vt), std::vector<std::string>{});
    EXPECT_NE(leave.find("\x1b>"), std::string::npos);
    EXPECT_NE(leave.find("\x1b[0m"), std::string::npos);
    // The keyboard stack belongs to the alternate screen: pop it before leaving.
    const size_t pop = leave.find("\x1b[<u");
    if (keyboard) {
      ASSERT_NE(pop, std::string::npos);
      EXPECT_LT(pop, leave.find("\x1b[?1049l"));
    } else {
      EXPECT_EQ(pop, std::string::npos);
    }
    EXPECT_TRUE(vt.Unknown().empty());
  }
}

TEST(TtySequences, EscDelayComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int want;
  };
  // The whole value must be digits. 60000 is a valid number and is capped at 2000, while
  // 99999999999 does not fit an int and gives the default, as does " 5", which strtol would
  // accept.
  const Case cases[] = {{nullptr, defaultEscDelayMs},
                        {"", defaultEscDelayMs},
                        {"0", 0},
                        {"25", 25},
                        {"100", 100},
                        {"abc", defaultEscDelayMs},
                        {"10ms", defaultEscDelayMs},
                        {"-5", defaultEscDelayMs},
                        {" 5", defaultEscDelayMs},
                        {"99999999999", defaultEscDelayMs},
                        {"60000", 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(EscDelayFromEnv(c.value), c.want);
  }
}

TEST(TtySequences, ColourDepthFollowsTermAndColorTerm) {
  struct Case {
    const char* term;
    const char* colorTerm;
    TColorDepth want;
  };
  // A COLORTERM of truecolor or 24bit wins over TERM; another value such as "yes" is ignored and
  // TERM decides, here by its 256color or direct ending.
  const Case cases[] = {
      {"xterm", nullptr, TColorDepth::Ansi16},
      {"linux", nullptr, TColorDepth::Ansi16},
      {"xterm-256color", nullptr, TColorDepth::Indexed256},
      {"tmux-256color", nullptr, TColorDepth::Indexed256},
      {"screen.xterm-256color", nullptr, TColorDepth::Indexed256},
      {"xterm", "truecolor", TColorDepth::Direct},
      {"xterm-256color", "24bit", TColorDepth::Direct},
      {"xterm-direct", nullptr, TColorDepth::Direct},
      {"xterm-256color", "yes", TColorDepth::Indexed256},
      {nullptr, nullptr, TColorDepth::Ansi16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(unset)") +
                 " COLORTERM=" + (c.colorTerm ? c.colorTerm : "(unset)"));
    EXPECT_EQ(ColorDepthForEnv(c.term, c.colorTerm), c.want);
  }
}

TEST(TtySequences, PreferredDisplayModeFollowsNoColorAndTerm) {
  struct Case {
    const char* term;
    const char* noColor;
    TDisplayMode want;
  };
  // A NO_COLOR with text in it wins over TERM. The pairs vte-256color and vt100, linux and linux-m
  // show that a bare prefix test on TERM would give wrong answers.
  const Case cases[] = {
      {"xterm-256color", nullptr, TDisplayMode::Color},
      {"xterm-256color", "1", TDisplayMode::Monochrome},
      {"xterm-256color", "", TDisplayMode::Color},  // an empty NO_COLOR does not count
      {"tmux-256color", nullptr, TDisplayMode::Color},
      {"linux", nullptr, TDisplayMode::Color},
      {"vte-256color", nullptr, TDisplayMode::Color},
      {"dumb", nullptr, TDisplayMode::Monochrome},
      {"vt100", nullptr, TDisplayMode::Monochrome},
      {"vt220", nullptr, TDisplayMode::Monochrome},
      {"vt102", nullptr, TDisplayMode::Monochrome},
      {"linux-m", nullptr, TDisplayMode::Monochrome},
      {"xterm-mono", nullptr, TDisplayMode::Monochrome},
      {nullptr, nullptr, TDisplayMode::Color},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term ? c.term : "(unset)") +
                 " NO_COLOR=" + (c.noColor ? c.noColor : "(unset)"));
    EXPECT_EQ(DisplayModeForEnv(c.term, c.noColor), c.want);
  }
}

// A pseudo-terminal put in place of stdin and stdout while the terminal runs. gtest writes
// to stdout, so the pty is swapped in only around calls into the terminal.
class TtyTerminalOnPty : public testing::Test {
 protected:
  void SetUp() override {
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal. The slave can
    // be opened after grantpt and unlockpt, not before.
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Master, 0);
    ASSERT_EQ(grantpt(Master), 0);
    ASSERT_EQ(unlockpt(Master), 0);
    Slave = open(ptsname(Master), O_RDWR | O_NOCTTY);
    ASSERT_GE(Slave, 0);
    winsize ws{};
    ws.ws_col = 20;
    ws.ws_row = 6;
    ioctl(Master, TIOCSWINSZ, &ws);
    // Output reads from the master until nothing is left and must not block there.
    fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
    ASSERT_EQ(tcgetattr(Slave, &Cooked), 0);
    SavedIn = dup(STDIN_FILENO);
    SavedOut = dup(STDOUT_FILENO);
    // A lone ESC then expires after 20 ms, which keeps the ESC tests short and lets 150 ms count
    // as well past it.
    setenv("ESCDELAY", "20", 1);
  }
  void TearDown() override {
    // The destructor writes the leave sequence and restores the modes, so it has to run with the
    // pty as stdin and stdout and before the descriptors close. A pointer already emptied by the
    // test is fine.
    OnPty([&] { Terminal.reset(); });
    unsetenv("ESCDELAY");
    close(SavedIn);
    close(SavedOut);
    close(Slave);
    close(Master);
  }

  template <class F>
  void OnPty(F run) {
    // Text gtest has buffered would otherwise be flushed later, possibly into the pty, and turn up
    // in Output.
    std::fflush(stdout);
    dup2(Slave, STDIN_FILENO);
    dup2(Slave, STDOUT_FILENO);
    run();
    // A failed ASSERT inside run returns from the lambda alone, so the real streams are still put
    // back.
    dup2(SavedIn, STDIN_FILENO);
    dup2(SavedOut, STDOUT_FILENO);
  }
  void Open() {
    OnPty([&] {
      auto opened = TTtyTerminal::Open();
      if (opened.IsOk()) {
        Terminal = std::move(opened.Get());
      }
    });
    ASSERT_TRUE(Terminal);
  }
  // What the terminal wrote so far.
  std::string Output() {
    std::string out;
    char buf[4096];
    pollfd pfd{Master, POLLIN, 0};
    // Reading stops after 50 ms of silence. What is read is consumed, so a following call gives
    // just the newer bytes, and tests also call this to throw away the enter sequence.
    while (poll(&pfd, 1, 50) > 0) {
      const ssize_t n = read(Master, buf, sizeof buf);
      if (n <= 0) {
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The status is dropped, so the test about errors calls ReadEvents itself. A timeout of -1 means
  // no limit, so it is used where an event is sure to come.
  std::vector<TInputEvent> Read(int timeoutMs) {
    std::vector<TInputEvent> events;
    OnPty([&] { (void)Terminal->ReadEvents(events, timeoutMs); });
    return events;
  }
  termios Now() {
    termios t{};
    tcgetattr(Slave, &t);
    return t;
  }
  static bool IsRaw(const termios& t) {
    return !(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) && !(t.c_iflag & (IXON | ICRNL)) &&
           !(t.c_oflag & OPOST);
  }
  // Compares the four flag words; control characters and speeds are left out.
  static bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
  }

  int Master = -1;
  int Slave = -1;
  int SavedIn = -1;
  int SavedOut = -1;
  termios Cooked{};
  std::unique_ptr<TTtyTerminal> Terminal;
};

TEST_F(TtyTerminalOnPty, TakesTheTerminalAndGivesItBackAsItWas) {
  ASSERT_FALSE(IsRaw(Cooked));
  Open();
  EXPECT_TRUE(IsRaw(Now()));
  EXPECT_EQ(Terminal->Width(), 20);
  EXPECT_EQ(Terminal->Height(), 6);
  TVtInterpreter vt(20, 6);
  vt.Feed(Output());
  EXPECT_TRUE(vt.AltScreen());
  for (const char* mode : {"?1006h", "?1036h", "?1039h"}) {
    EXPECT_EQ(CountOf(vt.ModeLog(), mode), 1) << mode;
  }
  EXPECT_EQ(CountOf(vt.ModeLog(), "?u"), 1);  // asked, not waited for
  EXPECT_EQ(CountOf(vt.ModeLog(), ">1u"), 0);

  OnPty([&] { Terminal.reset(); });
  // The same interpreter goes on, so its mode log holds both entering and leaving.
  vt.Feed(Output());
  EXPECT_FALSE(vt.AltScreen());
  EXPECT_EQ(ModesLeftChanged(vt), std::vector<std::string>{});
  EXPECT_TRUE(SameModes(Now(), Cooked));
}

TEST_F(TtyTerminalOnPty, OnlyOneTerminalAtATime) {
  Open();
  OnPty([&] {
    auto second = TTtyTerminal::Open();
    ASSERT_FALSE(second.IsOk());
    EXPECT_EQ(second.Status().Errno(), EBUSY);
  });
}

TEST(TtyTerminal, RefusesWhenStdinIsNotATerminal) {
  const int saved = dup(STDIN_FILENO);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  dup2(null, STDIN_FILENO);
  auto opened = TTtyTerminal::Open();
  // Put back before the result is checked, since a failing ASSERT returns at once and would leave
  // stdin on /dev/null for the tests after it.
  dup2(saved, STDIN_FILENO);
  close(null);
  close(saved);
  ASSERT_FALSE(opened.IsOk());
  EXPECT_EQ(opened.Status().Errno(), ENOTTY);
}

TEST_F(TtyTerminalOnPty, PushesTheKeyboardProtocolOnlyWhenTheTerminalAnswers) {
  Open();
  Output();
  // The terminal's answer to the "?u" query, with no flags set. Its arrival is what makes
  // ReadEvents push the protocol.
  Type("\x1b[?0u");
  EXPECT_EQ(Read(100), std::vector<TInputEvent>{});  // the answer is not an event
  TVtInterpreter vt(20, 6);
  vt.Feed(Output());
  EXPECT_EQ(CountOf(vt.ModeLog(), ">1u"), 1);
  Type("a");
  const auto events = Read(-1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(CharCodeOf(events[0].KeyCode), 'a');

  // Handing the terminal to a child pops the protocol; taking it back pushes it again.
  OnPty([&] { Terminal->Suspend(); });
  vt.Feed(Output());
  // The interpreter's log is never cleared, so these counts add up: one push and one pop so far,
  // two of each at the end.
  EXPECT_EQ(CountOf(vt.ModeLog(), "<u"), 1);
  OnPty([&] { Terminal->Resume(); });
  vt.Feed(Output());
  EXPECT_EQ(CountOf(vt.ModeLog(), ">1u"), 2);
  OnPty([&] { Terminal.reset(); });
  vt.Feed(Output());
  EXPECT_EQ(CountOf(vt.ModeLog(), "<u"), 2);
}

TEST_F(TtyTerminalOnPty, LoneEscExpiresButAPasteWaitsForItsEnd) {
  Open();
  Type("\x1b");
  auto events = Read(-1);  // returns once the ESC timeout has passed
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].KeyCode, kbEsc);

  // Sent in one write, ESC and the letter form one Alt key and no separate Esc.
  Type("\x1bx");
  events = Read(-1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].KeyCode, kbAltX);

  Type("\x1b[200~ab\x1b");
  // The ESC could be the start of the end marker, and 150 ms is far beyond the 20 ms after which a
  // lone one expires; inside a paste it is held back.
  EXPECT_EQ(Read(150), std::vector<TInputEvent>{});
  Type("[201~");
  events = Read(-1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, TInputKind::Paste);
  // The held ESC joined "[201~" to form the marker, so it is not part of the text.
  EXPECT_EQ(events[0].Text, "ab");
}

TEST_F(TtyTerminalOnPty, ReadReturnsAfterItsTimeoutWithNothingToRead) {
  Open();
  EXPECT_EQ(Read(0), std::vector<TInputEvent>{});
  EXPECT_EQ(Read(30), std::vector<TInputEvent>{});
}

TEST_F(TtyTerminalOnPty, AnInterruptedWaitGoesOnButAFailedOneEndsWithItsError) {
  Open();
  TFaultScope faults;
  // The first wait fails as if a signal had come in. The byte typed next is found by the retry,
  // long before the 5 seconds are up.
  FailNth(TFaultOp::Poll, 1, EINTR);
  Type("a");
  std::vector<TInputEvent> events;
  TStatus interrupted = TStatus::Ok();
  OnPty([&] { interrupted = Terminal->ReadEvents(events, 5000); });
  EXPECT_TRUE(interrupted.IsOk());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].KeyCode & 0xFF, 'a');

  // Refused waits end at once with the error instead of being retried until the timeout.
  FailFrom(TFaultOp::Poll, 1, ENOMEM);
  events.clear();
  TStatus refused = TStatus::Ok();
  // With a minute to go, a loop that retried on ENOMEM would be noticed.
  OnPty([&] { refused = Terminal->ReadEvents(events, 60000); });
  EXPECT_EQ(refused.Errno(), ENOMEM);
  EXPECT_TRUE(events.empty());
}

TEST_F(TtyTerminalOnPty, PresentsFramesAndRepaintsAfterResume) {
  Open();
  TVtInterpreter vt(20, 6);
  vt.Feed(Output());
  TScreenBuffer screen(20, 6);
  // 0xB0 is the light shade of code page 437, U+2591 on the terminal.
  screen.Fill({0xB0, 0x1E});
  // The last cell is the one where a terminal with autowrap on may scroll when it is written,
  // hence the check on Scrolls below.
  screen.At(19, 5) = {'Z', 0x4F};
  OnPty([&] { Terminal->Present(screen, {3, 2, true, true}); });
  vt.Feed(Output());
  std::string shade;
  for (int i = 0; i < 20; ++i) {
    shade += "\u2591";
  }
  EXPECT_EQ(vt.Text(0), shade);
  EXPECT_EQ(vt.At(19, 5).Ch, U'Z');
  EXPECT_EQ(vt.Scrolls(), 0);
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorX(), 3);
  EXPECT_EQ(vt.CursorY(), 2);
  // The same frame again costs no bytes, as the terminal remembers what it last drew.
  OnPty([&] { Terminal->Present(screen, {3, 2, true, true}); });
  EXPECT_EQ(Output(), "");

  // While a child has the terminal nothing is drawn; afterwards everything is.
  OnPty([&] { Terminal->Suspend(); });
  EXPECT_TRUE(SameModes(Now(), Cooked));
  vt.Feed(Output());
  EXPECT_FALSE(vt.AltScreen());
  screen.At(0, 0).Char = 'A';
  OnPty([&] { Terminal->Present(screen, {}); });
  EXPECT_EQ(Output(), "");
  OnPty([&] { Terminal->Resume(); });
  EXPECT_TRUE(IsRaw(Now()));
  OnPty([&] { Terminal->Present(screen, {}); });
  const std::string repaint = Output();
  // A full repaint needs at least one byte for each of the 120 cells; sending just the changed 'A'
  // would be far shorter.
  EXPECT_GE(repaint.size(), 20u * 6u);
  vt.Feed(repaint);
  EXPECT_TRUE(vt.AltScreen());
  EXPECT_EQ(vt.At(0, 0).Ch, U'A');
  EXPECT_EQ(vt.At(1, 0).Ch, U'\u2591');
  EXPECT_FALSE(vt.CursorVisible());
}

TEST_F(TtyTerminalOnPty, FollowsAWindowSizeChange) {
  Open();
  winsize ws{};
  ws.ws_col = 33;
  ws.ws_row = 9;
  ioctl(Master, TIOCSWINSZ, &ws);
  raise(SIGWINCH);  // the pty is not this process's terminal, so the kernel sends none
  const auto events = Read(1000);
  // One size change gives one event, and the new size is in force once it has been read.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, TInputKind::Resize);
  EXPECT_EQ(Terminal->Width(), 33);
  EXPECT_EQ(Terminal->Height(), 9);
}

TEST_F(TtyTerminalOnPty, RowRequestAndBeep) {
  Open();
  Output();
  OnPty([&] {
    Terminal->RequestRows(50);
    Terminal->Beep();
  });
  // The request gives rows before columns: the 50 asked for and the present width of 20, then BEL.
  EXPECT_EQ(Output(), "\x1b[8;50;20t\a");
}

}  // namespace
