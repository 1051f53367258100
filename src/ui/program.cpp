#include "ui/program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "os/buffer_alloc.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/status_line.h"
#include "ui/window.h"

TProgram* TProgram::Application = nullptr;
TDesktop* TProgram::Desktop = nullptr;
TMenuBar* TProgram::MenuBar = nullptr;
TStatusLine* TProgram::StatusLine = nullptr;

namespace {

constexpr int idleIntervalMs = 100;
constexpr int tickMs = 55;
// Polls without input a nested loop may make during RunUntilIdle before the program gives up
// on it: a loop that neither Esc, a button release nor cmCancel ends is a bug.
constexpr int maxExhaustedPolls = 64;
// Separate repaint areas kept; past that they merge into one.
constexpr size_t maxDirtyAreas = 8;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint8_t SwapButtons(uint8_t buttons) {
  if (!MouseReverse) {
    return buttons;
  }
  uint8_t b = buttons & static_cast<uint8_t>(~(mbLeftButtonDown | mbRightButtonDown));
  if ((buttons & mbLeftButtonDown) != 0) {
    b |= mbRightButtonDown;
  }
  if ((buttons & mbRightButtonDown) != 0) {
    b |= mbLeftButtonDown;
  }
  return b;
}

uint16_t ModeOf(TDisplayMode mode) {
  switch (mode) {
    case TDisplayMode::BlackWhite:
      return smBW80;
    case TDisplayMode::Monochrome:
      return smMono;
    default:
      return smCO80;
  }
}

int KindOf(uint16_t mode) {
  switch (mode & 0xFF) {
    case smMono:
      return apMonochrome;
    case smBW80:
      return apBlackWhite;
    default:
      return apColor;
  }
}

}  // namespace

TProgram::TProgram(TTerminal& terminal)
    : TGroup(TRect(0, 0, terminal.Width(), terminal.Height())), NowMs(SteadyMs), Term(terminal) {
  Application = this;
  // The set is shared by every view; what an earlier program in this process left (its
  // window's commands, say) is not this one's.
  TView::StartCommands();
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed | sfActive;
  Options = 0;
  for (int k = 0; k < 3; ++k) {
    Palettes[k] = DefaultAppPalette(k);
  }
  ScreenMode = ModeOf(terminal.PreferredDisplayMode());
  AppPaletteKind = KindOf(ScreenMode);
}

TProgram::~TProgram() {
  ShuttingDown = true;
  while (First() != nullptr) {
    TView* front = First();
    // The globals stop pointing at a view before it goes, so late users see null.
    if (front == Desktop) {
      Desktop = nullptr;
    } else if (front == MenuBar) {
      MenuBar = nullptr;
    } else if (front == StatusLine) {
      StatusLine = nullptr;
    }
    std::unique_ptr<TView> v = Remove(front);
    v.reset();
  }
  Graveyard.clear();
  if (Application == this) {
    Application = nullptr;
    Desktop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
  }
}

void TProgram::Init() {
  if (Initialized) {
    return;
  }
  Initialized = true;
  InitScreen();
  TRect r = GetExtent();
  TRect deskRect = r;
  ++deskRect.A.Y;
  --deskRect.B.Y;
  Desktop = static_cast<TDesktop*>(Insert(InitDesktop(deskRect)));
  StatusLine = static_cast<TStatusLine*>(Insert(InitStatusLine(TRect(0, r.B.Y - 1, r.B.X, r.B.Y))));
  MenuBar = static_cast<TMenuBar*>(Insert(InitMenuBar(TRect(0, 0, r.B.X, 1))));
  // The first idle pass tells the new menus which commands start disabled.
  TView::CommandSetChanged = true;
  RedrawAll();
}

void TProgram::InitScreen() {
  ScreenBuf.Resize(Size.X, Size.Y);
  Term.SetDisplayMode(static_cast<TDisplayMode>(AppPaletteKind));
}

std::unique_ptr<TDesktop> TProgram::InitDesktop(const TRect& bounds) {
  return std::make_unique<TDesktop>(bounds);
}

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(const TRect& bounds) {
  return std::make_unique<TMenuBar>(bounds, std::make_unique<TMenu>());
}

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(const TRect& bounds) {
  std::vector<TStatusDef> defs(1);
  defs[0].Items = {{"~Alt+X~ Exit", kbAltX, cmQuit}, {"", kbF10, cmMenu},
                   {"", kbAltF3, cmClose},           {"", kbF5, cmZoom},
                   {"", kbCtrlF5, cmResize},         {"", kbF6, cmNext}};
  return std::make_unique<TStatusLine>(bounds, std::move(defs));
}

void TProgram::Run() {
  Init();
  Execute();
}

uint16_t TProgram::Execute() {
  do {
    EndState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleOneEvent(e);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TProgram::HandleOneEvent(TEvent& event) {
  {
    const TNestedHandling nested(HandlerDepth);
    try {
      HandleEvent(event);
    } catch (const std::exception& ex) {
      // Last resort: an escaped exception must not take the documents with it. The modal
      // views it passed through have put the view tree back on their way out.
      ReportSafely(ex.what());
    }
  }
  CollectGarbage();
}

void TProgram::ReportSafely(const char* what) {
  try {
    ReportFailure(what);
  } catch (const std::exception&) {
    // The report itself failed (no memory for the box); there is nothing left to tell.
  }
}

void TProgram::ReportFailure(std::string_view /*what*/) {}

void TProgram::RunUntilIdle(const std::function<bool()>& onIdle) {
  Init();
  Draining = true;
  DrainIdle = onIdle;
  Exhausted = false;
  for (;;) {
    TEvent e;
    GetEvent(e);
    if (e.What == evNothing && Exhausted) {
      break;
    }
    HandleOneEvent(e);
    if (EndState != 0) {
      // The save questions Valid may ask are nested loops: input running out ends them.
      const TNestedHandling nested(HandlerDepth);
      const bool ends = Valid(EndState);
      if (ends) {
        break;  // cmQuit reached the program
      }
    }
    EndState = 0;
  }
  Repaint();
  Draining = false;
  Exhausted = false;
  DrainIdle = nullptr;
}

void TProgram::Idle() {
  if (StatusLine != nullptr) {
    StatusLine->Update();
    StatusLineFresh = true;
  }
  if (TView::CommandSetChanged) {
    TView::CommandSetChanged = false;
    // A command turned off and on again since the views were last told (as an editor's
    // own rules and its window's may do on every key) changes nothing they show, unless a
    // control was made in between.
    const bool takenInPassing = TView::CommandStateTakenInPassing;
    TView::CommandStateTakenInPassing = false;
    if (takenInPassing || !CommandsAnnounced || !CommandsAre(AnnouncedCommands)) {
      CommandsAnnounced = true;
      AnnouncedCommands = GetCommands();
      StatusLineFresh = false;  // the views that hear it may change what is in front
      Message(this, evBroadcast, cmCommandSetChanged);
    }
  }
}

int TProgram::IdleWaitMs() { return -1; }

void TProgram::CollectGarbage() {
  if (HandlerDepth == 0) {
    Graveyard.clear();
  }
}

void TProgram::PutEvent(const TEvent& event) { Pending = event; }

void TProgram::ReadInput(int timeoutMs) {
  std::vector<TInputEvent>& in = InputRead;
  in.clear();
  if (!Term.ReadEvents(in, timeoutMs).IsOk()) {
    // The system refused the wait (short of memory, say). The program keeps running and asks
    // again once the time it meant to wait has passed, instead of asking at full speed.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(timeoutMs, 10, 1000)));
  }
  for (const TInputEvent& i : in) {
    Translate(i);
  }
}

void TProgram::Translate(const TInputEvent& input) {
  if (input.Kind == TInputKind::Key) {
    InputQueue.push_back(TEvent::Key(input.KeyCode, input.ShiftState));
    return;
  }
  TEvent e;
  e.Mouse.Where = {input.X, input.Y};
  e.Mouse.ControlKeyState = input.ShiftState;
  switch (input.Kind) {
    case TInputKind::Key:
      return;  // queued above
    case TInputKind::Paste:
      e.What = evPaste;
      e.PasteText = input.Text;
      break;
    case TInputKind::MouseDown: {
      uint8_t b = SwapButtons(input.Buttons);
      InputButtons |= b;
      e.What = evMouseDown;
      e.Mouse.Buttons = InputButtons;
      const int64_t now = NowMs();
      if (b == LastDownButton && e.Mouse.Where == LastDownWhere &&
          now - LastDownMs <= static_cast<int64_t>(DblClickDelay) * tickMs) {
        e.Mouse.EventFlags |= meDoubleClick;
        LastDownMs = -1000000;  // a third click starts a new pair
      } else {
        LastDownMs = now;
      }
      LastDownButton = b;
      LastDownWhere = e.Mouse.Where;
      break;
    }
    case TInputKind::MouseUp:
      InputButtons = SwapButtons(input.Buttons);
      e.What = evMouseUp;
      e.Mouse.Buttons = InputButtons;
      break;
    case TInputKind::MouseMove:
      if (e.Mouse.Where == InputLastMouse && SwapButtons(input.Buttons) == InputButtons) {
        return;
      }
      InputButtons = SwapButtons(input.Buttons);
      e.What = evMouseMove;
      e.Mouse.Buttons = InputButtons;
      e.Mouse.EventFlags |= meMouseMoved;
      break;
    case TInputKind::MouseWheel:
      e.What = evMouseWheel;
      e.Mouse.Buttons = InputButtons;
      e.Mouse.Wheel = input.Wheel;
      break;
    case TInputKind::Resize:
      ApplyResize();
      return;
    case TInputKind::KeyboardProtocol:
      return;
  }
  if ((e.What & evMouse) != 0) {
    InputLastMouse = e.Mouse.Where;
  }
  InputQueue.push_back(std::move(e));
}

void TProgram::ApplyResize() {
  int w = Term.Width();
  int h = Term.Height();
  if (w == Size.X && h == Size.Y) {
    return;
  }
  StatusLineFresh = false;
  ScreenBuf.Resize(w, h);
  ChangeBounds(TRect(0, 0, w, h));
  RedrawAll();
}

void TProgram::GetEvent(TEvent& event) {
  StatusLineFresh = false;
  if (Pending.What != evNothing) {
    event = std::move(Pending);
    Pending = TEvent{};
  } else {
    event = TEvent{};
    for (;;) {
      int64_t now = NowMs();
      if (InputNext == InputQueue.size()) {
        // The idle work follows every event, so nothing it shows changes later than now;
        // the wait then lasts until input comes or the idle work has something to show.
        LastIdleMs = now;
        Idle();
        Repaint();
        int timeout = Draining ? 0 : IdleWaitMs();
        if (ButtonsHeld != 0 && !Draining) {
          const int64_t repeat = std::max<int64_t>(0, NextAutoMs - now);
          timeout = static_cast<int>(timeout < 0 ? repeat : std::min<int64_t>(timeout, repeat));
        }
        ReadInput(timeout);
        now = NowMs();
      }
      if (InputNext < InputQueue.size()) {
        event = std::move(InputQueue[InputNext]);
        if (++InputNext == InputQueue.size()) {
          // Used up: the storage stays for the next input.
          InputQueue.clear();
          InputNext = 0;
        }
        ExhaustedPolls = 0;
        if ((event.What & (evMouseDown | evMouseUp | evMouseMove)) != 0) {
          // The held buttons are those of the event being handled, not of input still queued.
          ButtonsHeld = event.Mouse.Buttons;
          LastMouse = event.Mouse.Where;
          if (event.What == evMouseDown) {
            NextAutoMs = now + RepeatDelayMs;
          }
        }
        if (now - LastIdleMs >= idleIntervalMs) {
          LastIdleMs = now;
          Idle();
        }
        break;
      }
      if (ButtonsHeld != 0 && now >= NextAutoMs) {
        event.What = evMouseAuto;
        event.Mouse.Where = LastMouse;
        event.Mouse.Buttons = ButtonsHeld;
        NextAutoMs = now + RepeatIntervalMs;
        break;
      }
      if (!Draining) {
        break;  // evNothing: the caller's loop comes back and the idle work runs then
      }
      LastIdleMs = now;
      Idle();
      Repaint();
      if (DrainIdle && DrainIdle()) {
        StatusLineFresh = false;
        continue;
      }
      if (HandlerDepth == 0) {
        Exhausted = true;
        break;
      }
      // A nested loop (modal view, menu, drag) ran out of scripted input: end it.
      if (++ExhaustedPolls > maxExhaustedPolls) {
        std::fprintf(stderr, "RunUntilIdle: a nested loop ignores Esc, cmCancel and release\n");
        std::abort();
      }
      // A held button is let go first; then Esc, with a release now and then for a loop
      // that waits for one although no button is down.
      if (ButtonsHeld != 0 || ExhaustedPolls % 8 == 0) {
        ButtonsHeld = 0;
        InputButtons = 0;
        event.What = evMouseUp;
        event.Mouse.Where = LastMouse;
        break;
      }
      TView* top = TopView();
      if (top != nullptr && top != this) {
        top->EndModal(cmCancel);
      }
      event = TEvent::Key(kbEsc);
      break;
    }
  }
  if (StatusLine != nullptr) {
    if (event.What == evKeyDown ||
        (event.What == evMouseDown && ViewAt(event.Mouse.Where) == StatusLine &&
         !StatusLine->IsTracking())) {
      // Typed-ahead keys must meet the definition of the view in front; after an idle pass
      // that nothing but drawing and waiting followed, the line already does.
      if (!StatusLineFresh) {
        StatusLine->Update();
      }
      const TNestedHandling nested(HandlerDepth);  // a click is tracked: a nested loop
      StatusLine->HandleEvent(event);
    }
  }
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    char c = GetAltChar(event.KeyDown.KeyCode);
    if (c >= '1' && c <= '9' && Desktop != nullptr) {
      if (Message(Desktop, evBroadcast, cmSelectWindowNum, nullptr, c - '0') != nullptr) {
        ClearEvent(event);
      }
    }
  }
  TGroup::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

const TPalette* TProgram::GetPalette() const {
  int k = AppPaletteKind >= 0 && AppPaletteKind <= 2 ? AppPaletteKind : apColor;
  return &Palettes[k];
}

void TProgram::SetState(uint16_t state, bool enable) { TGroup::SetState(state, enable); }

std::unique_ptr<TView> TProgram::ValidView(std::unique_ptr<TView> view) {
  if (!view) {
    return nullptr;
  }
  if (LowMemory()) {
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    return nullptr;
  }
  return view;
}

TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
  TWindow* raw = window.get();
  std::unique_ptr<TView> v = ValidView(std::move(window));
  if (!v || Desktop == nullptr || !CanMoveFocus()) {
    return nullptr;
  }
  Desktop->Insert(std::move(v));
  return raw;
}

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> dialog, void* data) {
  std::unique_ptr<TView> d = ValidView(std::move(dialog));
  if (!d || Desktop == nullptr) {
    return cmCancel;
  }
  if (data != nullptr) {
    d->SetData(data);
  }
  uint16_t result = Desktop->ExecView(d.get());
  if (result != cmCancel && data != nullptr) {
    d->GetData(data);
  }
  return result;
}

void TProgram::OutOfMemory() {}

bool TProgram::CanMoveFocus() { return Desktop == nullptr || Desktop->Valid(cmReleasedFocus); }

void TProgram::SetScreenMode(uint16_t mode) {
  uint16_t old = ScreenMode;
  ScreenMode = mode;
  AppPaletteKind = KindOf(mode);
  Term.SetDisplayMode(static_cast<TDisplayMode>(AppPaletteKind));
  if (((old ^ mode) & smFont8x8) != 0) {
    Term.RequestRows((mode & smFont8x8) != 0 ? 50 : 25);
  }
  ApplyResize();
  RedrawAll();
}

TPalette& TProgram::AppPalette(int kind) {
  return Palettes[kind >= 0 && kind <= 2 ? kind : apColor];
}

const TPalette& TProgram::AppPalette(int kind) const {
  return Palettes[kind >= 0 && kind <= 2 ? kind : apColor];
}

void TProgram::RedrawAll() {
  Dirty.assign(1, GetExtent());
  CursorDirty = true;
  Term.Invalidate();
}

void TProgram::Suspend() { Term.Suspend(); }

void TProgram::Resume() {
  Term.Resume();
  ApplyResize();
  RedrawAll();
}

void TProgram::InvalidateRect(const TRect& rect) {
  if (ShuttingDown) {
    return;
  }
  TRect r = rect;
  r.Intersect(GetExtent());
  if (r.IsEmpty()) {
    return;
  }
  // A typed key marks a row or two apart from what is marked already: the merging is kept
  // out of that path.
  for (const TRect& d : Dirty) {
    TRect overlap = d;
    if (!overlap.Intersect(r).IsEmpty()) {
      // Marked already (the areas are painted apart, so their order does not matter).
      if (!(overlap == r)) {
        MergeDirty(r);
      }
      return;
    }
  }
  if (Dirty.size() < maxDirtyAreas) {
    Dirty.push_back(r);
  } else {
    MergeDirty(r);
  }
}

void TProgram::MergeDirty(TRect r) {
  for (size_t i = 0; i < Dirty.size();) {
    TRect overlap = Dirty[i];
    if (overlap.Intersect(r).IsEmpty()) {
      ++i;
      continue;
    }
    // The merged area may now overlap one that was apart: look again from the start.
    r.Union(Dirty[i]);
    Dirty.erase(Dirty.begin() + static_cast<long>(i));
    i = 0;
  }
  Dirty.push_back(r);
  if (Dirty.size() > maxDirtyAreas) {
    TRect all;
    for (const TRect& d : Dirty) {
      all.Union(d);
    }
    Dirty.assign(1, all);
  }
}

void TProgram::PlaceCursor() {
  TCursorState c;
  TView* v = this;
  bool leaf = false;
  for (;;) {
    auto* g = v->AsGroup();
    if (g == nullptr || g->Current == nullptr || (g->Current->State & sfFocused) == 0) {
      leaf = g == nullptr;
      break;
    }
    v = g->Current;
  }
  if (v != this && (v->State & sfCursorVis) != 0) {
    TPoint p = v->MakeGlobal(v->Cursor);
    if (v->VisibleRect().Contains(p) && CursorShowsAt(v, leaf, p)) {
      c.Visible = true;
      c.X = p.X;
      c.Y = p.Y;
      c.Block = (v->State & sfCursorIns) != 0;
    }
  }
  CursorState = c;
}

bool TProgram::CursorShowsAt(const TView* view, bool leaf, TPoint p) const {
  // A view without subviews that was just painted as the only one showing in an area that
  // holds the point is the one found there: the walk down the tree is spared.
  if (leaf && Origin == TPoint{0, 0}) {
    for (size_t i = 0; i < PaintedCount; ++i) {
      if (Painted[i].Cover == view && Painted[i].Area.Contains(p)) {
        return true;
      }
    }
  }
  // The cursor shows only where no other view covers it.
  const TView* hit = this;
  TPoint local = p;
  for (const TGroup* g = this; g != nullptr;) {
    TView* child = g->ViewAt(local);
    if (child == nullptr) {
      break;
    }
    hit = child;
    local -= child->Origin;
    g = child->AsGroup();
  }
  return hit == view;
}

TView* TProgram::CoverOf(const TRect& area) {
  // Every view paints its whole rectangle, so the deepest view that holds `area` and has
  // nothing in front of it there is the only one whose drawing shows in it.
  TView* cover = nullptr;
  TGroup* group = this;
  TPoint origin = Origin;
  for (;;) {
    TView* found = nullptr;
    const auto& views = group->BackToFront();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
      TView* v = *it;
      if ((v->State & sfVisible) == 0) {
        continue;
      }
      const TPoint a = origin + v->Origin;
      const TPoint b = a + v->Size;
      if (a.X <= area.A.X && a.Y <= area.A.Y && b.X >= area.B.X && b.Y >= area.B.Y) {
        found = v;
        origin = a;
        break;
      }
      const TPoint shadow = (v->State & sfShadow) != 0 ? ShadowSize : TPoint{};
      if (std::max(a.X, area.A.X) < std::min(b.X + shadow.X, area.B.X) &&
          std::max(a.Y, area.A.Y) < std::min(b.Y + shadow.Y, area.B.Y)) {
        return cover;  // partly covered by a view in front: draw the whole group
      }
    }
    if (found == nullptr) {
      return cover;
    }
    cover = found;
    auto* sub = found->AsGroup();
    if (sub == nullptr) {
      return cover;
    }
    // Where the group's subviews draw from, should the cover be one of them.
    sub->DrawOrigin = origin;
    group = sub;
  }
}

void TProgram::BlankArea(const TRect& clip) {
  // One row is filled, the others copied from it: copying memory is the quicker.
  TCell* first = &ScreenBuf.At(clip.A.X, clip.A.Y);
  std::fill(first, first + clip.Width(), TCell{});
  for (int y = clip.A.Y + 1; y < clip.B.Y; ++y) {
    std::copy(first, first + clip.Width(), &ScreenBuf.At(clip.A.X, y));
  }
}

void TProgram::Repaint() {
  bool drew = false;
  PaintedCount = 0;
  ScreenBuf.ClearChangedRows();
  if (!Dirty.empty() && ScreenBuf.Width() > 0 && ScreenBuf.Height() > 0) {
    // Views invalidating while they draw are repainted by the next pass.
    std::swap(PaintAreas, Dirty);
    Dirty.clear();
    Painting = true;
    for (TRect clip : PaintAreas) {
      clip.Intersect(TRect(0, 0, ScreenBuf.Width(), ScreenBuf.Height()));
      if (clip.IsEmpty()) {
        continue;
      }
      ScreenBuf.MarkRowsChanged(clip.A.Y, clip.B.Y);
      DrawOrigin = Origin;
      TView* cover = CoverOf(clip);
      // The area starts blank, unless the one view that shows in it writes every cell.
      if (cover == nullptr || !cover->PaintsEveryCell()) {
        BlankArea(clip);
      }
      if (cover == nullptr) {
        DrawSubtree(this, clip);
      } else {
        // CoverOf set the DrawOrigin of every group on its way down.
        DrawSubtree(cover, clip);
        if (PaintedCount < Painted.size()) {
          Painted[PaintedCount++] = {clip, cover};
        }
      }
    }
    Painting = false;
    drew = true;
  }
  TCursorState before = CursorState;
  if (drew || CursorDirty) {
    PlaceCursor();
    CursorDirty = false;
  }
  PaintedCount = 0;  // only this pass's tree is known to match them
  if (drew || !(before == CursorState)) {
    // Only the painted rows can differ from the last frame: the terminal's writer need not
    // look at the others. What is drawn after the frame is not known to be so narrow.
    Term.Present(ScreenBuf, CursorState);
    ScreenBuf.MarkAllRowsChanged();
  }
}
