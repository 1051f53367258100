// The program: modal execution, checked insertion, terminal resize, palettes and screen
// modes, event routing (paste, wheel, double clicks, swapped buttons), deferred destruction
// and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/buffer_alloc.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace {

// A view that records what reaches it and can end a modal run or destroy its window.
class TProbe : public TView {
 public:
  explicit TProbe(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask |= evMouseWheel;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, '.', 0x1E, Size.X);
    b.MoveStr(0, Label, 0x1E);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    switch (event.What) {
      case evPaste:
        Pasted += event.PasteText;
        ClearEvent(event);
        break;
      case evMouseWheel:
        Wheel += event.Mouse.Wheel;
        ClearEvent(event);
        break;
      case evMouseDown:
        Clicks.push_back(event.Mouse);
        ClearEvent(event);
        break;
      case evKeyDown:
        if (event.KeyDown.CharCode == 'e') {
          EndModal(cmYes);
          ClearEvent(event);
        } else if (event.KeyDown.CharCode == 'd' && Owner != nullptr) {
          // Destroy our own window, then keep using ourselves: must be safe.
          TGroup* window = Owner;
          window->Owner->Destroy(window);
          Label = "gone";
          DrawView();
          ClearEvent(event);
        } else if (event.KeyDown.CharCode >= ' ') {
          Typed += static_cast<char>(event.KeyDown.CharCode);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
  std::string Label = "probe";
  std::string Pasted;
  std::string Typed;
  int Wheel = 0;
  std::vector<TMouseData> Clicks;
};

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override { D.Start(); }
  void TearDown() override {
    SetBufferRefusal({});
    DblClickDelay = 8;
    MouseReverse = false;
  }
  // A window at `r` with a probe filling its interior.
  std::pair<TWindow*, TProbe*> OpenProbe(const TRect& r, int number) {
    auto w = MakeTestWindow(r, "P", number);
    TRect inner = w->GetExtent();
    inner.Grow(-1, -1);
    auto* probe = w->Insert(std::make_unique<TProbe>(inner));
    TWindow* raw = D.App->InsertWindow(std::move(w));
    D.Run();
    return {raw, probe};
  }

  TUiDriver D{60, 15};
};

TEST_F(ProgramTest, ExecViewRunsModallyUntilEndModal) {
  uint16_t result = 0;
  TProbe* running = nullptr;
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TWindow modal(TRect(10, 2, 30, 6), "Modal", wnNoNumber);
    running = modal.Insert(std::make_unique<TProbe>(TRect(1, 1, 19, 3)));
    result = TProgram::Desktop->ExecView(&modal);
    EXPECT_EQ(running->Typed, "ab");  // keys went to the modal view
    running = nullptr;
    return true;
  };
  auto [w, behind] = OpenProbe(TRect(0, 0, 40, 10), 1);
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey('a');
  D.Term.InjectKey('b');
  D.RunAndInspect([&] {
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(D.Utf8(11, 4, 6), "probe.") << D.Dump();
  });
  EXPECT_EQ(result, cmCancel);  // input ran out: the harness cancels the modal view
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey('a');
  D.Term.InjectKey('b');
  D.Term.InjectKey('e');
  D.Term.InjectKey('z');  // after EndModal: goes to the focused window again
  D.Run();
  EXPECT_EQ(result, cmYes);
  EXPECT_EQ(behind->Typed, "z");
  EXPECT_EQ(D.Utf8(11, 4, 6), "......");  // the modal view is gone from the screen
  (void)w;
}

// A modal view run on the program itself covers the menu bar and status line; afterwards
// the desktop takes keys and clicks as before.
TEST_F(ProgramTest, ModalViewOnTheProgramCoversTheWholeScreenAndHandsBack) {
  uint16_t result = 0;
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TWindow modal(TRect(0, 0, 30, 15), "Whole", wnNoNumber);
    modal.Insert(std::make_unique<TProbe>(TRect(1, 1, 29, 14)));
    result = D.App->ExecView(&modal);
    return true;
  };
  auto [back, backProbe] = OpenProbe(TRect(0, 0, 30, 10), 1);
  auto [front, frontProbe] = OpenProbe(TRect(20, 2, 58, 12), 2);
  D.App->PutEvent(TEvent::Command(300));
  D.RunAndInspect([&] {
    EXPECT_EQ(D.Utf8(0, 0, 3), "╔═[") << D.Dump();  // over the menu bar
    EXPECT_EQ(D.Utf8(1, 14, 5), "═════");           // and the status line
  });
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(D.Utf8(0, 14, 11), " Alt+X Exit") << D.Dump();
  D.Press('k');
  EXPECT_EQ(frontProbe->Typed, "k");
  D.Click(2, 3);  // the back window
  EXPECT_EQ(TProgram::Desktop->Current, back) << D.Dump();
  D.Press('m');
  EXPECT_EQ(backProbe->Typed, "m");
  (void)front;
}

// A modal view opened from inside another one on the same group (a help window from a
// dialog's Help button): when both have ended, the window that was in front is selected
// again, looks active and takes keys and clicks.
TEST_F(ProgramTest, NestedModalViewsLeaveTheFrontWindowSelected) {
  // Runs a modal window on the desktop; inside it, "n" runs another one.
  struct TNester : TProbe {
    explicit TNester(int* deepest) : TProbe(TRect(1, 1, 19, 4)), Deepest(deepest) {}
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyDown.CharCode == 'n') {
        ClearEvent(event);
        RunModal(Deepest);
        return;
      }
      TProbe::HandleEvent(event);
    }
    static void RunModal(int* deepest) {
      static int depth = 0;
      ++depth;
      *deepest = std::max(*deepest, depth);
      TWindow modal(TRect(5 * depth, depth, 5 * depth + 20, depth + 5), "M", wnNoNumber);
      modal.Insert(std::make_unique<TNester>(deepest));
      TProgram::Desktop->ExecView(&modal);
      --depth;
    }
    int* Deepest;
  };
  int deepest = 0;
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TNester::RunModal(&deepest);
    return true;
  };
  auto [w, probe] = OpenProbe(TRect(0, 0, 40, 12), 1);
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey('n');
  D.Run();  // the inner view ends when the input runs out, then the outer one
  ASSERT_EQ(deepest, 2);
  EXPECT_TRUE(w->GetState(sfSelected));
  EXPECT_EQ(D.Utf8(0, 1, 3), "╔═[") << D.Dump();
  D.Press('q');
  EXPECT_EQ(probe->Typed, "q");
  D.Click(3, 3);
  EXPECT_EQ(probe->Clicks.size(), 1u);
}

// A view that throws on "x", as a fault deep inside a handler would.
class TThrower : public TProbe {
 public:
  using TProbe::TProbe;
  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.KeyDown.CharCode == 'x') {
      TView::EnableCommand(cmZoom);  // a change a modal run takes back
      throw std::runtime_error("boom");
    }
    TProbe::HandleEvent(event);
  }
};

// An exception that escapes a handler is reported once and the program carries on; one
// that leaves a modal view's loop finds the view tree as it was before the view ran.
TEST_F(ProgramTest, AnEscapedExceptionIsReportedAndLeavesTheViewTreeWhole) {
  D.App->FailuresExpected = true;
  auto [w, probe] = OpenProbe(TRect(0, 0, 40, 10), 1);
  auto thrower = std::make_unique<TWindow>(TRect(0, 0, 20, 5), "T", wnNoNumber);
  thrower->Insert(std::make_unique<TThrower>(TRect(1, 1, 19, 4)));
  TWindow* modal = thrower.get();
  TView* frontBefore = TProgram::Desktop->Current;
  ASSERT_EQ(frontBefore, w);
  TView::DisableCommand(cmZoom);
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TProgram::Desktop->ExecView(modal);
    return true;
  };
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey('x');
  D.Term.InjectKey('q');
  D.Run();
  EXPECT_EQ(D.App->Failures, std::vector<std::string>{"boom"});
  EXPECT_LT(TProgram::Desktop->IndexOf(modal), 0);
  EXPECT_FALSE(modal->GetState(sfModal));
  EXPECT_EQ(TProgram::Desktop->Current, frontBefore);
  EXPECT_EQ(D.App->TopView(), D.App.get());
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  EXPECT_EQ(probe->Typed, "q");  // the next key went to the front window again
  // Thrown outside any modal view, the failure is reported the same way.
  auto [w2, inner] = OpenProbe(TRect(5, 2, 45, 12), 2);
  auto* raw = w2->Insert(std::make_unique<TThrower>(TRect(1, 1, 10, 3)));
  raw->Select();
  D.Press('x');
  D.Press('y');
  EXPECT_EQ(D.App->Failures.size(), 2u);
  EXPECT_EQ(raw->Typed, "y");
  (void)inner;
  TView::EnableCommand(cmZoom);
}

TEST_F(ProgramTest, CheckedInsertionRefusesInvalidWindowsAndLowMemory) {
  class TInvalid : public TWindow {
   public:
    TInvalid() : TWindow(TRect(0, 0, 20, 6), "Bad", 1) {}
    bool Valid(uint16_t command) override { return command != cmValid; }
  };
  EXPECT_EQ(D.App->InsertWindow(std::make_unique<TInvalid>()), nullptr);
  EXPECT_EQ(TProgram::Desktop->ViewCount(), 1u);  // only the background
  SetBufferRefusal([](size_t) { return true; });
  EXPECT_EQ(D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 20, 6), "W", 1)), nullptr);
  EXPECT_EQ(D.App->ExecuteDialog(MakeTestWindow(TRect(0, 0, 20, 6), "D", 0), nullptr), cmCancel);
  EXPECT_EQ(D.App->OutOfMemoryCount, 2);
  SetBufferRefusal({});
  EXPECT_NE(D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 20, 6), "W", 1)), nullptr);
  D.Run();
  EXPECT_EQ(D.Utf8(0, 1, 1), "╔");
}

TEST_F(ProgramTest, TerminalResizeRelaysTheWholeScreen) {
  TWindow* w = D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 13), "Half", 1));
  D.Run();
  D.Term.SetSize(90, 20);
  D.Run();
  EXPECT_EQ(TProgram::Desktop->GetBounds(), TRect(0, 1, 90, 19));
  EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, 19, 90, 20));
  EXPECT_EQ(TProgram::MenuBar->GetBounds(), TRect(0, 0, 90, 1));
  EXPECT_EQ(D.Utf8(0, 19, 11), " Alt+X Exit");
  EXPECT_EQ(D.Utf8(89, 18, 1), "▒") << D.Dump();
  // The window scales with the desktop (grow-all, relative).
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 45, 18));
  EXPECT_EQ(D.Utf8(44, 1, 1), "╗");
  D.Term.SetSize(40, 10);
  D.Run();
  EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, 9, 40, 10));
  EXPECT_EQ(D.Utf8(0, 9, 11), " Alt+X Exit") << D.Dump();
}

// Every size change keeps each window and dialog inside the desktop as far as its minimum
// size lets it; a window that filled the desktop fills it again, also after a size too
// small for any window, and a dialog gets back the size a small screen took from it.
TEST_F(ProgramTest, ResizesKeepWindowsInsideAndGiveBackWhatTheyTook) {
  TWindow* back = D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 40, 12), "Back", 1));
  TWindow* front = D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 40, 12), "Front", 2));
  TProgram::Desktop->Cascade(TProgram::Desktop->GetTileRect());
  TWindow* zoomed = D.App->InsertWindow(MakeTestWindow(TRect(5, 5, 30, 15), "Zoomed", 3));
  zoomed->Zoom();
  auto dialog = std::make_unique<TDialog>(TRect(10, 4, 72, 20), "Dialog");
  TDialog* d = dialog.get();
  // Views inside that follow the dialog's size: a list that grows, a button that moves.
  auto grows = std::make_unique<TView>(TRect(2, 2, 20, 8));
  grows->GrowMode = gfGrowHiX | gfGrowHiY;
  TView* list = d->Insert(std::move(grows));
  auto moves = std::make_unique<TView>(TRect(50, 2, 60, 4));
  moves->GrowMode = gfGrowLoX | gfGrowHiX;
  TView* button = d->Insert(std::move(moves));
  TProgram::Desktop->Insert(std::move(dialog));
  D.Run();
  const TRect dialogAt = d->GetBounds();
  const TRect listAt = list->GetBounds();
  const TRect buttonAt = button->GetBounds();
  struct Case {
    int width, height;
  };
  const Case cases[] = {{100, 30}, {64, 20}, {30, 8}, {2, 2}, {80, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    D.Term.SetSize(c.width, c.height);
    D.Run();
    const TPoint room = TProgram::Desktop->Size;
    ASSERT_EQ(room, (TPoint{c.width, std::max(c.height - 2, 0)}));
    for (TWindow* w : {back, front, zoomed, static_cast<TWindow*>(d)}) {
      SCOPED_TRACE(w->Title);
      const TRect r = w->GetBounds();
      EXPECT_GE(r.A.X, 0);
      EXPECT_GE(r.A.Y, 0);
      // Only a window at its minimum size may stand out, and then from the top-left.
      EXPECT_TRUE(r.B.X <= room.X || (r.A.X == 0 && r.Width() == MinWinSize.X)) << r.B.X;
      EXPECT_TRUE(r.B.Y <= room.Y || (r.A.Y == 0 && r.Height() == MinWinSize.Y)) << r.B.Y;
    }
    if (room.X >= MinWinSize.X && room.Y >= MinWinSize.Y) {
      EXPECT_EQ(zoomed->GetBounds(), TRect({0, 0}, room));
    }
  }
  EXPECT_EQ(d->Size, dialogAt.B - dialogAt.A);
  // Squeezed to nothing on the way, the views inside still stand where they stood.
  EXPECT_EQ(list->GetBounds(), listAt);
  EXPECT_EQ(button->GetBounds(), buttonAt);
  EXPECT_EQ(zoomed->GetBounds(), TRect(0, 0, 80, 23));
  zoomed->Zoom();
  EXPECT_EQ(zoomed->GetBounds(), TRect(5, 5, 30, 15));
}

// A screen that at once becomes smaller than any window's minimum size takes the dialog's
// size all the same; it must come back whole when the screen grows again, wherever the
// smaller steps in between lay.
TEST_F(ProgramTest, ADialogGetsItsSizeBackAfterAScreenBelowTheMinimum) {
  struct Case {
    std::vector<TPoint> steps;
  };
  const Case cases[] = {{{{10, 4}, {80, 25}}},
                        {{{1, 1}, {80, 25}}},
                        {{{10, 4}, {3, 30}, {80, 25}}},
                        {{{30, 8}, {10, 4}, {100, 30}}}};
  for (const Case& c : cases) {
    D.Term.SetSize(80, 25);
    D.Run();
    auto dialog = std::make_unique<TDialog>(TRect(18, 6, 62, 16), "Dialog");
    TDialog* d = dialog.get();
    TProgram::Desktop->Insert(std::move(dialog));
    D.Run();
    for (TPoint step : c.steps) {
      SCOPED_TRACE(testing::Message() << step.X << "x" << step.Y);
      D.Term.SetSize(step.X, step.Y);
      D.Run();
    }
    EXPECT_EQ(d->Size, (TPoint{44, 10}));
    TProgram::Desktop->Destroy(d);
  }
}

// A centred dialog larger than a small screen starts at its left or top edge, with its
// title and first fields in view, as a resize would leave it, not outside the screen.
TEST_F(ProgramTest, ACentredDialogLargerThanTheScreenShowsItsTopLeft) {
  D.Term.SetSize(40, 12);
  D.Run();
  struct Case {
    TPoint size, origin;
  };
  const Case cases[] = {
      {{44, 8}, {0, 1}}, {{20, 16}, {10, 0}}, {{60, 20}, {0, 0}}, {{20, 6}, {10, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.X << "x" << c.size.Y);
    auto dialog = std::make_unique<TDialog>(TRect({0, 0}, c.size), "Dialog");
    dialog->Options |= ofCentered;
    TDialog* d = dialog.get();
    TProgram::Desktop->Insert(std::move(dialog));
    EXPECT_EQ(d->Origin, c.origin);
    TProgram::Desktop->Destroy(d);
  }
}

TEST_F(ProgramTest, ScreenModeSwitchRepaintsEveryCellInTheNewPalette) {
  D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "W", 1));
  D.Run();
  struct Case {
    uint16_t mode;
    TDisplayMode terminalMode;
  };
  const Case cases[] = {{smMono, TDisplayMode::Monochrome},
                        {smBW80, TDisplayMode::BlackWhite},
                        {smCO80, TDisplayMode::Color}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int frames = D.Term.FramesPresented();
    D.App->SetScreenMode(c.mode);
    D.Run();
    EXPECT_GT(D.Term.FramesPresented(), frames);
    EXPECT_EQ(D.Term.DisplayMode(), c.terminalMode);
    const TPalette& p = DefaultAppPalette(D.App->AppPaletteKind);
    EXPECT_EQ(D.AttrAt(50, 5), p[1]);                // desktop
    EXPECT_EQ(D.AttrAt(0, 1), p[apBlueWindow + 1]);  // active frame
    EXPECT_EQ(D.AttrAt(1, 0), p[apMenu]);            // menu bar
  }
}

TEST_F(ProgramTest, PaletteEditedInPlaceShowsAfterRedrawAll) {
  D.App->AppPalette(apColor).At(apDesktop) = 0x4E;
  D.App->RedrawAll();
  D.Run();
  EXPECT_EQ(D.AttrAt(30, 7), 0x4E);
  D.App->AppPalette(apColor) = DefaultAppPalette(apColor);
  D.App->RedrawAll();
  D.Run();
  EXPECT_EQ(D.AttrAt(30, 7), 0x71);
}

TEST_F(ProgramTest, PasteGoesToTheFocusedViewAndWheelToTheViewUnderTheMouse) {
  auto [back, backProbe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  auto [front, frontProbe] = OpenProbe(TRect(25, 3, 55, 11), 2);
  D.Term.InjectPaste("hello");
  auto wheel = [&](int x, int y, int8_t notches) {
    TInputEvent e;
    e.Kind = TInputKind::MouseWheel;
    e.X = static_cast<int16_t>(x);
    e.Y = static_cast<int16_t>(y);
    e.Wheel = notches;
    D.Term.Inject(e);
  };
  wheel(5, 3, 1);
  wheel(5, 3, 1);
  wheel(30, 6, -1);
  D.Run();
  EXPECT_EQ(frontProbe->Pasted, "hello");
  EXPECT_EQ(backProbe->Pasted, "");
  EXPECT_EQ(backProbe->Wheel, 2);
  EXPECT_EQ(frontProbe->Wheel, -1);
  EXPECT_EQ(TProgram::Desktop->Current, front);  // the wheel selects nothing
  (void)back;
}

TEST_F(ProgramTest, DoubleClicksNeedTheSamePlaceWithinTheDelay) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  int64_t now = 1000;
  D.App->NowMs = [&] { return now; };
  struct Case {
    const char* name;
    int16_t delay;
    int64_t gapMs;
    int secondX;
    bool wantDouble;
  };
  const Case cases[] = {
      {"quick, same cell", 8, 100, 5, true},
      {"too slow", 8, 500, 5, false},
      {"moved", 8, 100, 6, false},
      {"shorter delay setting", 2, 200, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DblClickDelay = c.delay;
    probe->Clicks.clear();
    now += 10000;
    D.Click(5, 3);
    now += c.gapMs;
    D.Click(c.secondX, 3);
    ASSERT_EQ(probe->Clicks.size(), 2u);
    EXPECT_EQ((probe->Clicks[0].EventFlags & meDoubleClick) != 0, false);
    EXPECT_EQ((probe->Clicks[1].EventFlags & meDoubleClick) != 0, c.wantDouble);
  }
  (void)w;
}

TEST_F(ProgramTest, MouseReverseSwapsLeftAndRight) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  D.Click(5, 3, mbRightButton);
  MouseReverse = true;
  D.Click(5, 3, mbRightButton);
  D.Click(5, 3, mbLeftButton);
  ASSERT_EQ(probe->Clicks.size(), 3u);
  EXPECT_EQ(probe->Clicks[0].Buttons, mbRightButtonDown);
  EXPECT_EQ(probe->Clicks[1].Buttons, mbLeftButtonDown);
  EXPECT_EQ(probe->Clicks[2].Buttons, mbRightButtonDown);
  (void)w;
}

TEST_F(ProgramTest, HeldButtonRepeatsAsMouseAuto) {
  class TCounter : public TProbe {
   public:
    using TProbe::TProbe;
    void HandleEvent(TEvent& event) override {
      if (event.What == evMouseDown) {
        do {
          if (event.What == evMouseAuto) {
            ++Autos;
          }
        } while (MouseEvent(event, evMouseAuto));
        ClearEvent(event);
      }
    }
    int Autos = 0;
  };
  auto w = MakeTestWindow(TRect(0, 0, 30, 8), "A", 1);
  auto* counter = w->Insert(std::make_unique<TCounter>(TRect(1, 1, 29, 7)));
  D.App->InsertWindow(std::move(w));
  D.Run();
  // The clock stands still unless the test moves it, so repeats come exactly when due.
  int64_t now = 1000;
  int idles = 0;
  D.App->NowMs = [&] { return now; };
  D.Term.InjectMouse(TInputKind::MouseDown, 5, 3, mbLeftButton);
  D.App->RunUntilIdle([&] {
    switch (++idles) {
      case 1:
        now += RepeatDelayMs - 1;  // not yet
        return true;
      case 2:
        now += 1;  // the first repeat is due
        return true;
      case 3:
        now += RepeatIntervalMs;  // and the next
        return true;
      default:
        return false;  // the button is let go
    }
  });
  EXPECT_EQ(counter->Autos, 2);
}

TEST_F(ProgramTest, ViewMayDestroyItsOwnWindowWhileHandlingAnEvent) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  EXPECT_EQ(TProgram::Desktop->ViewCount(), 2u);
  D.Press('d');
  EXPECT_EQ(TProgram::Desktop->ViewCount(), 1u);
  EXPECT_EQ(D.Utf8(0, 1, 3), "▒▒▒") << D.Dump();
  (void)w;
  (void)probe;
}

TEST_F(ProgramTest, CursorShowsForTheFocusedViewUnlessCovered) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  probe->SetCursor(3, 2);
  probe->ShowCursor();
  D.Run();
  EXPECT_TRUE(D.Term.Cursor().Visible);
  EXPECT_EQ(D.Term.Cursor().X, 4);  // window at desktop (0,0), probe at (1,1)
  EXPECT_EQ(D.Term.Cursor().Y, 4);
  EXPECT_FALSE(D.Term.Cursor().Block);
  probe->BlockCursor();
  D.Run();
  EXPECT_TRUE(D.Term.Cursor().Block);
  // A menu box over the cursor hides it while open.
  TView::EnableCommand(900);
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 900) {
      return false;
    }
    auto menu = NewMenu(NewItem("Covering the cursor", "", kbNoKey, 901));
    TMenuBox box(TRect(0, 2, 40, 10), menu.get(), nullptr);
    TProgram::Desktop->ExecView(&box);
    return true;
  };
  D.App->PutEvent(TEvent::Command(900));
  D.RunAndInspect([&] { EXPECT_FALSE(D.Term.Cursor().Visible) << D.Dump(); });
  EXPECT_TRUE(D.Term.Cursor().Visible);
  probe->HideCursor();
  D.Run();
  EXPECT_FALSE(D.Term.Cursor().Visible);
  (void)w;
}

TEST_F(ProgramTest, CursorStaysHiddenWhenOnlyAnotherRowOfItsViewIsRepainted) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  probe->SetCursor(3, 2);
  probe->ShowCursor();
  D.Run();
  ASSERT_TRUE(D.Term.Cursor().Visible);
  // A view that takes no focus lies over the cursor's cell (4, 4) only.
  TProgram::Desktop->Insert(std::make_unique<TView>(TRect(3, 3, 6, 4)));
  D.Run();
  EXPECT_FALSE(D.Term.Cursor().Visible);
  // The probe's top row is painted by the probe alone; the cursor is not in it.
  D.App->InvalidateRect(TRect(1, 2, 29, 3));
  D.Run();
  EXPECT_FALSE(D.Term.Cursor().Visible) << D.Dump();
  // The row that holds the cursor cannot be painted by the probe alone.
  D.App->InvalidateRect(TRect(1, 4, 29, 5));
  D.Run();
  EXPECT_FALSE(D.Term.Cursor().Visible) << D.Dump();
  (void)w;
}

TEST_F(ProgramTest, CommandSetChangesReachViewsAtIdle) {
  class TListener : public TView {
   public:
    TListener() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) {
        ++Heard;
      }
    }
    int Heard = 0;
  };
  auto* listener = TProgram::Desktop->Insert(std::make_unique<TListener>());
  D.Run();
  int before = listener->Heard;
  TView::DisableCommands({700, 701});
  TView::DisableCommand(700);  // no change: no extra broadcast
  D.Run();
  EXPECT_EQ(listener->Heard, before + 1);
  EXPECT_FALSE(TView::CommandEnabled(700));
  TView::EnableCommands({700, 701});
  D.Run();
  EXPECT_EQ(listener->Heard, before + 2);
  // Off and on again within one pass: the views show what they showed, and are not told.
  TView::DisableCommand(700);
  TView::EnableCommand(700);
  D.Run();
  EXPECT_EQ(listener->Heard, before + 2);
}

// A control made while its command is briefly in the other state must not keep that look
// when the set is back, by the next idle pass, to the one the views were last told.
TEST_F(ProgramTest, ControlsMadeInAPassingCommandStateShowTheSettledOne) {
  constexpr uint16_t cmOn = 710;
  constexpr uint16_t cmOff = 711;
  TView::EnableCommand(cmOn);
  TView::DisableCommand(cmOff);
  D.Run();
  TView::DisableCommand(cmOn);
  TView::EnableCommand(cmOff);
  auto* window = TProgram::Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "W", 0));
  auto* on = window->Insert(std::make_unique<TButton>(TRect(1, 1, 11, 3), "Aan", cmOn, bfNormal));
  auto* off =
      window->Insert(std::make_unique<TButton>(TRect(12, 1, 22, 3), "Uit", cmOff, bfNormal));
  auto menu = NewMenu(NewItem("Aan", "", kbNoKey, cmOn), NewItem("Uit", "", kbNoKey, cmOff));
  auto* box = TProgram::Desktop->Insert(
      std::make_unique<TMenuBox>(TRect(30, 0, 45, 4), menu.get(), nullptr));
  TView::EnableCommand(cmOn);
  TView::DisableCommand(cmOff);
  D.Run();
  EXPECT_FALSE(on->GetState(sfDisabled));
  EXPECT_TRUE(off->GetState(sfDisabled));
  EXPECT_FALSE(box->Menu->Items[0]->Disabled);
  EXPECT_TRUE(box->Menu->Items[1]->Disabled);
  TProgram::Desktop->Destroy(box);
  TProgram::Desktop->Destroy(window);
  // A local menu made while the set stays as it is: no broadcast comes, so it must look
  // the commands up itself.
  auto local = NewMenu(NewItem("Uit", "", kbNoKey, cmOff));
  const TMenuBox localBox(TRect(0, 0, 15, 3), local.get(), nullptr);
  EXPECT_TRUE(local->Items[0]->Disabled);
}

// The enabled commands belong to one run: a program that ends with a window selected (so
// its window commands on) and a command withheld leaves neither to the next program.
TEST(ProgramCommands, EachProgramStartsWithTheStartingCommands) {
  {
    TUiDriver first{60, 15};
    first.Start();
    first.App->InsertWindow(MakeTestWindow(TRect(0, 0, 20, 6), "W", 1));
    TCommandSet withheld = TCommandSet::Empty();
    withheld.EnableCmd(720);
    TView::WithholdCommands(withheld);
    first.Run();
    ASSERT_TRUE(TView::CommandEnabled(cmZoom));
  }
  TUiDriver second{60, 15};
  second.Start();
  second.Run();
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  EXPECT_FALSE(TView::CommandEnabled(cmNext));
  EXPECT_FALSE(TView::CommandWithheld(720));
  TView::EnableCommand(720);
  EXPECT_TRUE(TView::CommandEnabled(720));
}

TEST_F(ProgramTest, QuitAsksEveryWindowAndStopsWhenOneRefuses) {
  class TKeep : public TWindow {
   public:
    TKeep() : TWindow(TRect(0, 0, 20, 6), "Keep", 1) {}
    bool Valid(uint16_t command) override {
      ++Asked;
      return command != cmQuit || !Refuse;
    }
    bool Refuse = true;
    int Asked = 0;
  };
  auto* keep = static_cast<TKeep*>(D.App->InsertWindow(std::make_unique<TKeep>()));
  D.Press(kbAltX);
  EXPECT_GT(keep->Asked, 0);
  EXPECT_EQ(D.App->EndState, 0);  // refused: the program goes on
  keep->Refuse = false;
  D.Press(kbAltX);
  EXPECT_EQ(D.App->EndState, cmQuit);
}

}  // namespace

namespace {

TEST_F(ProgramTest, ModalViewMayCloseTheWindowThatWasCurrent) {
  TWindow* w = D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "Doomed", 1));
  TWindow* other = D.App->InsertWindow(MakeTestWindow(TRect(30, 0, 60, 8), "Other", 2));
  D.Run();
  w->Select();
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TWindow modal(TRect(10, 2, 40, 8), "Modal", wnNoNumber);
    w->Close();  // e.g. a dialog's command that closes the front document
    TProgram::Desktop->ExecView(&modal);
    return true;
  };
  D.App->PutEvent(TEvent::Command(300));
  D.Run();
  EXPECT_EQ(TProgram::Desktop->Current, other);
  EXPECT_EQ(D.Utf8(30, 1, 1), "╔") << D.Dump();
}

TEST_F(ProgramTest, SuspendGivesTheTerminalBackAndResumeRepaints) {
  D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "W", 1));
  D.Run();
  D.App->Suspend();
  EXPECT_TRUE(D.Term.IsSuspended());
  int frames = D.Term.FramesPresented();
  D.App->Resume();
  D.Run();
  EXPECT_FALSE(D.Term.IsSuspended());
  EXPECT_GT(D.Term.FramesPresented(), frames);
  EXPECT_EQ(D.Utf8(0, 1, 1), "╔");
}

TEST_F(ProgramTest, FontBitAsksForFiftyRowsAndBack) {
  D.Term.HonourRowRequests = true;
  D.App->SetScreenMode(smCO80 | smFont8x8);
  D.Run();
  EXPECT_EQ(D.Term.RowRequests(), std::vector<int>{50});
  EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, 49, 60, 50));
  D.App->SetScreenMode(smCO80);
  D.Run();
  EXPECT_EQ(D.Term.RowRequests(), (std::vector<int>{50, 25}));
  EXPECT_EQ(TProgram::StatusLine->GetBounds(), TRect(0, 24, 60, 25));
  EXPECT_EQ(D.Utf8(0, 24, 11), " Alt+X Exit") << D.Dump();
}

}  // namespace

namespace {

TEST_F(ProgramTest, IdleRunsAtLeastEveryTenthOfASecondUnderContinuousInput) {
  auto [w, probe] = OpenProbe(TRect(0, 0, 30, 8), 1);
  int64_t now = 0;
  D.App->NowMs = [&] { return now; };
  D.Run();
  // Twenty keys arrive at once, each taking 30 ms to handle: about six idle passes are due.
  class TSlow : public TView {
   public:
    TSlow(int64_t& clock) : TView(TRect(0, 0, 1, 1)), Clock(clock) { Options |= ofPreProcess; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown) {
        Clock += 30;
      }
    }
    int64_t& Clock;
  };
  w->Insert(std::make_unique<TSlow>(now));
  int before = D.App->IdleCount;
  for (int i = 0; i < 20; ++i) {
    D.Term.InjectKey('k');
  }
  D.Run();
  EXPECT_EQ(probe->Typed, std::string(20, 'k'));
  EXPECT_GE(D.App->IdleCount - before, 5);
  EXPECT_LE(D.App->IdleCount - before, 8);
}

}  // namespace

namespace {

TEST(ProgramSizes, TinyAndHugeTerminalsDrawWithoutFaults) {
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {5, 3}, {12, 4}, {1500, 30}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    TUiDriver d(w, h);
    d.App->MakeMenu = [] {
      return NewMenu(
          NewSubMenu("~F~ile", hcNoContext, NewMenu(NewItem("~O~pen", "F3", kbF3, 100))));
    };
    d.Start();
    d.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "A window title", 1));
    d.App->InsertWindow(MakeTestWindow(TRect(2, 1, 40, 12), "B", 2));
    d.App->Tile();
    d.App->Cascade();
    d.Term.InjectKey(kbAltF);
    d.Term.InjectKey(kbDown);
    d.Term.InjectKey(kbCtrlF5);
    d.Term.InjectKey(kbRight, kbShift);
    d.Term.InjectKey(kbEnter);
    d.Term.InjectKey(kbF5);
    d.Run();
    d.Term.SetSize(h, w);
    d.Run();
    EXPECT_EQ(d.App->Screen().Width(), h);
  }
}

}  // namespace
