#include "ui/desktop.h"

#include <algorithm>
#include <vector>

#include "ui/background.h"
#include "ui/window.h"

uint8_t DesktopPattern = 0xB1;

namespace {

bool IsTileable(TView* v) { return (v->Options & ofTileable) != 0 && (v->State & sfVisible) != 0; }

// Counting up is enough for window counts, and keeps the maths library out of the program.
int ISqrt(int n) {
  int r = 0;
  while ((r + 1) * (r + 1) <= n) {
    ++r;
  }
  return r;
}

// Columns and rows for n tiles, as square as the divisors of n allow; favourRows puts the
// larger factor in the rows.
void MostEqualDivisors(int n, int& cols, int& rows, bool favourRows) {
  int i = std::max(ISqrt(n), 1);
  if (n % i != 0 && n % (i + 1) == 0) {
    ++i;
  }
  if (i < n / i) {
    i = n / i;
  }
  if (favourRows) {
    cols = n / i;
    rows = i;
  } else {
    rows = n / i;
    cols = i;
  }
}

}  // namespace

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = static_cast<TBackground*>(Insert(InitBackground(GetExtent())));
}

std::unique_ptr<TBackground> TDesktop::InitBackground(const TRect& bounds) {
  return std::make_unique<TBackground>(bounds, DesktopPattern);
}

void TDesktop::ChangeBounds(const TRect& bounds) {
  std::vector<TWindow*> windows;
  for (TView* v : BackToFront()) {
    if (auto* w = dynamic_cast<TWindow*>(v)) {
      w->NoteOwnerResize();
      windows.push_back(w);
    }
  }
  TGroup::ChangeBounds(bounds);
  for (TWindow* w : windows) {
    w->FitInOwner();
  }
}

TRect TDesktop::GetTileRect() const { return GetExtent(); }

void TDesktop::TileError() {}

void TDesktop::Cascade(const TRect& area) {
  std::vector<TView*> windows;  // back to front
  for (TView* v : BackToFront()) {
    if (IsTileable(v)) {
      windows.push_back(v);
    }
  }
  int n = static_cast<int>(windows.size());
  if (n == 0) {
    return;
  }
  TPoint min, max;
  windows.back()->SizeLimits(min, max);
  if (area.Width() - (n - 1) < min.X || area.Height() - (n - 1) < min.Y) {
    TileError();
    return;
  }
  Lock();
  for (int i = 0; i < n; ++i) {
    windows[i]->Locate(TRect(area.A.X + i, area.A.Y + i, area.B.X, area.B.Y));
  }
  Unlock();
}

void TDesktop::Tile(const TRect& area) {
  std::vector<TView*> windows;  // front to back: the front window gets the first tile
  for (auto it = BackToFront().rbegin(); it != BackToFront().rend(); ++it) {
    if (IsTileable(*it)) {
      windows.push_back(*it);
    }
  }
  int n = static_cast<int>(windows.size());
  if (n == 0) {
    return;
  }
  int cols = 1, rows = 1;
  MostEqualDivisors(n, cols, rows, !TileColumnsFirst);
  // n may exceed cols * rows: the last columns then take one row more.
  int baseRows = n / cols;
  int extra = n % cols;
  int w = area.Width();
  int h = area.Height();
  auto columnRows = [&](int c) { return c >= cols - extra ? baseRows + 1 : baseRows; };
  if (w / cols == 0 || h / (baseRows + (extra > 0 ? 1 : 0)) == 0) {
    TileError();
    return;
  }
  Lock();
  int index = 0;
  for (int c = 0; c < cols; ++c) {
    int r = columnRows(c);
    int x0 = area.A.X + w * c / cols;
    int x1 = area.A.X + w * (c + 1) / cols;
    for (int k = 0; k < r && index < n; ++k, ++index) {
      int y0 = area.A.Y + h * k / r;
      int y1 = area.A.Y + h * (k + 1) / r;
      // A tile smaller than the window can be keeps the window at its smallest size, moved
      // back into the area where it would stick out: the windows then overlap a little
      // instead of the command doing nothing.
      TPoint min, max;
      windows[index]->SizeLimits(min, max);
      const int tw = std::max(x1 - x0, min.X);
      const int th = std::max(y1 - y0, min.Y);
      const int tx = std::max(area.A.X, std::min(x0, area.B.X - tw));
      const int ty = std::max(area.A.Y, std::min(y0, area.B.Y - th));
      windows[index]->Locate(TRect(tx, ty, tx + tw, ty + th));
    }
  }
  Unlock();
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) {
    return;
  }
  switch (event.Message.Command) {
    case cmNext:
      if (Valid(cmReleasedFocus)) {
        // The backmost window comes to the front, so repeated presses visit every window.
        for (TView* v : BackToFront()) {
          if (v != Current && (v->State & (sfVisible | sfDisabled)) == sfVisible &&
              (v->Options & ofSelectable) != 0) {
            v->Select();
            break;
          }
        }
      }
      ClearEvent(event);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && Current != nullptr) {
        Current->PutInFrontOf(Background);
      }
      ClearEvent(event);
      break;
    default:
      break;
  }
}
