// A seeded random session of the whole program: keys, chords, menus, dialogs, mouse, paste
// and terminal resizes in a weighted mix, with the screen and every document editor checked
// as it goes. ZARNO_SOAK_SEEDS=first:count runs other seeds and ZARNO_SOAK_EVENTS=n longer
// sessions (for long hunts by hand).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "os/key_codes.h"
#include "program/all_read_only.h"
#include "ui/desktop.h"
#include "ui/event.h"
#include "ui/view.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

constexpr uint16_t maxTextLength = 65520;

// The working directory for the length of a test, so that dialogs that create files do so
// in the scratch directory.
class TWorkingDir {
 public:
  explicit TWorkingDir(const std::string& path) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) {
      Saved = buffer;
    }
    Entered = ::chdir(path.c_str()) == 0;
  }
  TWorkingDir(const TWorkingDir&) = delete;
  TWorkingDir& operator=(const TWorkingDir&) = delete;
  ~TWorkingDir() {
    if (!Saved.empty()) {
      (void)::chdir(Saved.c_str());
    }
  }
  bool Entered = false;

 private:
  std::string Saved;
};

class TRandomSession {
 public:
  TRandomSession(uint32_t seed, TVirtualTerminal& term) : Rng(seed), Term(term) {}

  // Queues one random event.
  void InjectOne() {
    const int pick = Below(100);
    if (pick < 25) {
      Term.InjectKey(static_cast<uint16_t>(Between(0x20, 0x7E)));
    } else if (pick < 30) {
      static const uint16_t edits[] = {kbEnter, kbBack, kbDel, kbTab, kbIns, kbCtrlBack};
      Term.InjectKey(Of(edits));
    } else if (pick < 42) {
      static const uint16_t moves[] = {kbLeft,     kbRight,   kbUp,       kbDown,     kbHome,
                                       kbEnd,      kbPgUp,    kbPgDn,     kbCtrlLeft, kbCtrlRight,
                                       kbCtrlHome, kbCtrlEnd, kbCtrlPgUp, kbCtrlPgDn};
      static const uint16_t shifts[] = {0, 0, kbShift, kbCtrlShift, kbShift | kbCtrlShift};
      Term.InjectKey(Of(moves), Of(shifts));
    } else if (pick < 52) {
      Term.InjectKey(CtrlLetter());
    } else if (pick < 58) {
      static const uint16_t chords[] = {kbCtrlK, kbCtrlQ, kbCtrlO};
      Term.InjectKey(Of(chords));
      Term.InjectKey(Below(2) == 0 ? CtrlLetter() : static_cast<uint16_t>(Between(0x20, 0x7E)));
    } else if (pick < 64) {
      static const uint16_t fkeys[] = {kbF1,      kbF2,      kbF3,      kbF4,      kbF5,
                                       kbF6,      kbF7,      kbF8,      kbF9,      kbF10,
                                       kbShiftF3, kbShiftF6, kbCtrlF5,  kbAltF3,   kbShiftF10,
                                       kbAltF5,   kbCtrlF9,  kbShiftF7, kbShiftF8, kbAltF10};
      Term.InjectKey(Of(fkeys));
    } else if (pick < 69) {
      // Alt+letters open the menus; Alt+X is left to the end of the session.
      static const uint16_t alts[] = {kbAltB, kbAltW, kbAltZ, kbAltO, kbAltV, kbAltH,
                                      kbAltE, kbAltR, kbAltS, kbAltF, kbAltC, kbAltSpace};
      Term.InjectKey(Of(alts));
    } else if (pick < 71) {
      static const uint16_t digits[] = {kbAlt1, kbAlt2, kbAlt3, kbAlt4, kbAlt0};
      Term.InjectKey(Of(digits));
    } else if (pick < 79) {
      Term.InjectKey(kbEsc);
    } else if (pick < 92) {
      InjectMouse();
    } else if (pick < 97) {
      Term.InjectPaste(RandomBytes());
    } else {
      Resize();
    }
  }

 private:
  int Below(int n) { return static_cast<int>(Rng() % static_cast<uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  template <size_t N>
  uint16_t Of(const uint16_t (&table)[N]) {
    return table[Below(static_cast<int>(N))];
  }
  uint16_t CtrlLetter() {
    static const uint16_t letters[] = {
        kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlI,
        kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlM, kbCtrlN, kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR,
        kbCtrlS, kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ};
    return Of(letters);
  }
  void InjectMouse() {
    const int x = Between(-1, Term.Width());
    const int y = Between(-1, Term.Height());
    const int kind = Below(10);
    const uint8_t button = Below(4) == 0 ? mbRightButton : mbLeftButton;
    if (kind < 4) {
      Term.InjectMouse(TInputKind::MouseDown, x, y, button);
      Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
    } else if (kind < 7) {
      Term.InjectMouse(TInputKind::MouseDown, x, y, mbLeftButton, Below(3) == 0 ? kbShift : 0);
      for (int steps = Between(1, 4); steps > 0; --steps) {
        Term.InjectMouse(TInputKind::MouseMove, Between(-1, Term.Width()),
                         Between(-1, Term.Height()), mbLeftButton);
      }
      Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
    } else if (kind < 9) {
      TInputEvent wheel;
      wheel.Kind = TInputKind::MouseWheel;
      wheel.X = static_cast<int16_t>(x);
      wheel.Y = static_cast<int16_t>(y);
      wheel.Wheel = static_cast<int8_t>(Below(2) == 0 ? -1 : 1);
      Term.Inject(wheel);
    } else {
      // A press whose release never comes until later events.
      Term.InjectMouse(TInputKind::MouseDown, x, y, button);
    }
  }
  std::string RandomBytes() {
    std::string bytes;
    // Now and then a paste big enough to run into the limit of a text after a few more.
    for (int n = Below(25) == 0 ? Between(5000, 40000) : Between(0, 40); n > 0; --n) {
      const int kind = Below(8);
      if (kind == 0) {
        bytes += "\r\n";
      } else if (kind == 1) {
        bytes += Below(2) == 0 ? '\n' : '\r';
      } else {
        bytes += static_cast<char>(Below(256));
      }
    }
    return bytes;
  }
  void Resize() {
    static const int sizes[][2] = {{1, 1},   {10, 3}, {80, 25},  {200, 60}, {40, 12},
                                   {80, 50}, {2, 5},  {132, 43}, {20, 2}};
    const int pick = Below(static_cast<int>(std::size(sizes)) + 1);
    if (pick == static_cast<int>(std::size(sizes))) {
      Term.SetSize(Between(1, 120), Between(1, 50));
    } else {
      Term.SetSize(sizes[pick][0], sizes[pick][1]);
    }
  }

  std::mt19937 Rng;
  TVirtualTerminal& Term;
};

// The document windows on the desktop, the hidden clipboard window included.
std::vector<TDocWindow*> DocWindows() {
  std::vector<TDocWindow*> windows;
  if (TProgram::Desktop != nullptr) {
    TProgram::Desktop->ForEach([&](TView* view) {
      if (auto* window = dynamic_cast<TDocWindow*>(view)) {
        windows.push_back(window);
      }
    });
  }
  return windows;
}

void CheckInvariants(TEditorApp& app, TVirtualTerminal& term) {
  ASSERT_EQ(app.Screen().Width(), term.Width());
  ASSERT_EQ(app.Screen().Height(), term.Height());
  app.Repaint();
  const std::vector<TCell> incremental = app.Screen().Data();
  app.RedrawAll();
  app.Repaint();
  ASSERT_TRUE(app.Screen().Data() == incremental) << "incremental screen differs from a repaint";
  for (TDocWindow* window : DocWindows()) {
    const TDocEditor* editor = window->DocEditor();
    ASSERT_NE(editor, nullptr);
    SCOPED_TRACE(editor->FileName);
    ASSERT_LE(editor->TextLength, maxTextLength);
    ASSERT_EQ(editor->BufferSize, editor->TextLength + editor->GapLength);
    ASSERT_LE(editor->SelectionStart, editor->SelectionEnd);
    ASSERT_LE(editor->SelectionEnd, editor->TextLength);
    ASSERT_LE(editor->CursorOffset, editor->TextLength);
    ASSERT_GE(editor->CursorPos.X, 0);
    ASSERT_GE(editor->CursorPos.Y, 0);
  }
}

void RunSession(uint32_t seed, int eventCount) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TScratchDir dir;
  TWorkingDir cwd(dir.Path(""));
  ASSERT_TRUE(cwd.Entered);
  dir.Write("a.txt", "eerste\r\ntweede\tna tab\nderde\rvierde\r\n" + std::string(300, 'L') + "\n");
  std::string odd;
  for (int b = 0; b < 0x20; ++b) {
    odd += static_cast<char>(b);
  }
  odd += "\r\n";
  for (int b = 0x80; b <= 0xFF; ++b) {
    odd += static_cast<char>(b);
  }
  dir.Write("b.bin", odd + "\n\n\r\r\n");
  dir.Write("c.txt", "");
  TVirtualTerminal term(80, 25);
  auto app = StartApp(term, dir, noClock);
  Settle(*app);
  for (const char* name : {"a.txt", "b.bin", "c.txt"}) {
    ASSERT_NE(OpenWindow(dir.Path(name), false), nullptr) << name;
  }
  Settle(*app);

  // The engine's own invariants, after every step of the session.
  const auto checkEditors = [] {
    for (TDocWindow* window : DocWindows()) {
      if (TDocEditor* editor = window->DocEditor()) {
        editor->CheckInvariants();
      }
    }
  };
  TRandomSession session(seed, term);
  int used = 0;
  int quits = 0;
  int reopened = 0;
  while (used < eventCount) {
    for (int n = 0; n < 8 && used < eventCount; ++n, ++used) {
      session.InjectOne();
    }
    int nested = 0;
    app->RunUntilIdle([&] {
      // A box or dialog waits: give it more random input for a while, with Esc often.
      if (nested++ >= 12 || used >= eventCount) {
        return false;
      }
      checkEditors();
      session.InjectOne();
      ++used;
      if (nested % 3 == 0) {
        term.InjectKey(kbEsc);
      }
      return true;
    });
    checkEditors();
    if (app->EndState != 0) {
      // A menu's Exit with nothing to save ended the loop; carry on with the session.
      ++quits;
      app->EndState = 0;
    }
    if (used % 64 < 8) {
      CheckInvariants(*app, term);
      if (::testing::Test::HasFatalFailure()) {
        return;
      }
      if (DocWindows().size() <= 1) {
        // Everything was closed: bring a text back so that the editor keeps being exercised.
        ++reopened;
        OpenWindow(dir.Path(reopened % 2 == 0 ? "a.txt" : "b.bin"), false);
      }
    }
  }
  CheckInvariants(*app, term);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }

  // The program still answers: Alt+X, with every save question answered "Nee", ends it.
  term.SetSize(80, 25);
  term.InjectKey(kbEsc);
  app->RunUntilIdle();
  app->EndState = 0;
  term.InjectKey(kbAltX);
  int answers = 0;
  const int questions = 2 * static_cast<int>(DocWindows().size()) + 4;  // one per changed text
  app->RunUntilIdle([&] {
    if (answers++ >= questions) {
      return false;
    }
    term.InjectKey('n');
    return true;
  });
  EXPECT_EQ(app->EndState, cmQuit) << "after " << quits << " earlier exits";
  // No exception reached the event loop (it would have been logged and shown, not thrown).
  EXPECT_EQ(dir.Read("zarno.LOG"), "");
  AllReadOnly = false;
}

// Exit with a changed text asks whether to save; when the scripted input runs out that
// question is cancelled like any other box, and the program carries on.
TEST(RandomSessionTest, UnansweredSaveQuestionOnExitIsCancelled) {
  TScratchDir dir;
  TVirtualTerminal term(80, 25);
  auto app = StartApp(term, dir, noClock);
  Settle(*app);
  TDocWindow* window = OpenWindow(dir.Path("a.txt"), false);
  ASSERT_NE(window, nullptr);
  term.InjectKey('x');
  term.InjectKey(kbAltX);
  app->RunUntilIdle();
  EXPECT_EQ(app->EndState, 0);
  EXPECT_TRUE(window->DocEditor()->Modified);
  EXPECT_EQ(DocWindows().size(), 2u);  // the window and the hidden clipboard
}

TEST(RandomSessionTest, SeededSessionsKeepTheProgramSound) {
  uint32_t first = 1;
  uint32_t count = 4;
  if (const char* range = std::getenv("ZARNO_SOAK_SEEDS")) {
    const std::string text(range);
    const size_t colon = text.find(':');
    first = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    count = colon == std::string::npos
                ? 1
                : static_cast<uint32_t>(std::strtoul(text.c_str() + colon + 1, nullptr, 10));
  }
  int events = 3000;
  if (const char* length = std::getenv("ZARNO_SOAK_EVENTS")) {
    events = std::max(1, std::atoi(length));
  }
  for (uint32_t seed = first; seed < first + count; ++seed) {
    RunSession(seed, events);
    if (HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
