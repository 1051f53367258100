/*
 * Keeps the position of a scrolled view in step with its bars. A bar's change arrives in
 * HandleEvent as a broadcast and goes through ScrollDraw to MoveDelta, which stores the new Delta.
 * Methods that set both bars raise DrawLock first: the broadcasts then only set DrawFlag, and
 * CheckDraw redraws once when the lock is back at zero.
 */
#include "ui/scroller.h"

#include <algorithm>

namespace {
constexpr int wheelLines = 3;
}  // namespace

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

const TPalette* TScroller::GetPalette() const {
  static const TPalette palette{0x06, 0x07};
  return &palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  ++DrawLock;
  // The bars' ranges and page steps depend on Size, so they are set again for the same Limit. The
  // redraw is held back and its flag dropped, since the view is redrawn below in any case.
  SetLimit(Limit.X, Limit.Y);
  --DrawLock;
  DrawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (DrawLock == 0 && DrawFlag) {
    DrawFlag = false;
    DrawView();
  }
}

void TScroller::MoveDelta(TPoint d) {
  if (d.X != Delta.X || d.Y != Delta.Y) {
    // The cursor is relative to the view, so it moves against the scroll to stay on the same cell
    // of the area: Delta.Y from 10 to 13 takes row 5 to row 2.
    SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
    Delta = d;
    if (DrawLock != 0) {
      DrawFlag = true;
    } else {
      DrawView();
    }
  }
}

void TScroller::ScrollDraw() {
  // An axis without a bar keeps the position ScrollTo gave it.
  MoveDelta({HScrollBar != nullptr ? HScrollBar->Value : Delta.X,
             VScrollBar != nullptr ? VScrollBar->Value : Delta.Y});
}

void TScroller::ScrollTo(int x, int y) {
  ++DrawLock;
  if (HScrollBar != nullptr) {
    HScrollBar->SetValue(x);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetValue(y);
  }
  // A bar may have clamped the request, so its value is read back. Without a bar, a limit of 100
  // and a size of 20 allow 0 to 80.
  MoveDelta(
      {HScrollBar != nullptr ? HScrollBar->Value : std::clamp(x, 0, std::max(0, Limit.X - Size.X)),
       VScrollBar != nullptr ? VScrollBar->Value
                             : std::clamp(y, 0, std::max(0, Limit.Y - Size.Y))});
  --DrawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit = TPoint{x, y};
  ++DrawLock;
  if (HScrollBar != nullptr) {
    // A limit of 80 in a view 30 wide gives the range 0..50 and a page of 29, which keeps one
    // column in sight. A negative maximum is raised to 0 by the bar.
    HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, Size.X - 1, HScrollBar->ArStep);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, Size.Y - 1, VScrollBar->ArStep);
  }
  --DrawLock;
  CheckDraw();
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  if (bar == nullptr) {
    return;
  }
  if ((GetState(sfActive) && GetState(sfSelected)) || GetState(sfDragging)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

void TScroller::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfSelected | sfDragging)) != 0) {
    ShowScrollBar(HScrollBar);
    ShowScrollBar(VScrollBar);
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
    ScrollDraw();
  } else if (event.What == evMouseWheel) {
    // Scrolls up and down, or sideways when the view only scrolls that way.
    const int step = event.Mouse.Wheel * wheelLines;
    if (VScrollBar == nullptr && HScrollBar != nullptr) {
      ScrollTo(Delta.X + step, Delta.Y);
    } else {
      ScrollTo(Delta.X, Delta.Y + step);
    }
    ClearEvent(event);
  }
}
