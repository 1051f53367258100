#include "ui/window.h"

#include <algorithm>
#include <functional>

#include "ui/frame.h"

TPoint MinWinSize{16, 6};

namespace {

const TPalette windowPalettes[3] = {
    {8, 9, 10, 11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28, 29, 30, 31},
};

// `r` moved inside (0, 0)-`area`, its top-left corner kept inside first.
TRect MovedInside(TRect r, TPoint area) {
  r.Move(std::min(0, area.X - r.B.X), std::min(0, area.Y - r.B.Y));
  r.Move(std::max(0, -r.A.X), std::max(0, -r.A.Y));
  return r;
}

// `r` made no larger than `area` (its top-left corner stays) and moved inside it.
TRect FittedInto(TRect r, TPoint area) {
  r.B.X = r.A.X + std::min(r.Width(), area.X);
  r.B.Y = r.A.Y + std::min(r.Height(), area.Y);
  return MovedInside(r, area);
}

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string title, int number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(std::move(title)) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect | ofFirstClick;
  GrowMode = gfGrowAll | gfGrowRel;
  Frame = static_cast<TFrame*>(Insert(InitFrame(GetExtent())));
}

void TWindow::Close() {
  if (Valid(cmClose) && Owner != nullptr) {
    Owner->Destroy(this);
  }
}

std::string TWindow::GetTitle(int maxSize) {
  if (maxSize >= 0 && static_cast<int>(Title.size()) > maxSize) {
    return Title.substr(0, static_cast<size_t>(maxSize));
  }
  return Title;
}

std::unique_ptr<TFrame> TWindow::InitFrame(const TRect& bounds) {
  return std::make_unique<TFrame>(bounds);
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  if (!(Size == max)) {
    ZoomRect = GetBounds();
    Locate(TRect({0, 0}, max));
  } else {
    // The screen may have become smaller since the window was zoomed.
    Locate(FittedInto(ZoomRect, max));
  }
}

void TWindow::NoteOwnerResize() {
  if (!Fit.Active || !(GetBounds() == Fit.Bounds) || !(LayoutInside() == Fit.Left)) {
    // Moved, sized or changed inside since the last resize (or never resized): start from
    // what it is now.
    TPoint min, max;
    SizeLimits(min, max);
    Fit = {};
    Fit.Fill = GetBounds() == TRect({0, 0}, max);
    Fit.NaturalSize = Size;
    Fit.Natural = LayoutInside();
  }
  Fit.SizeBefore = Size;
}

void TWindow::FitInOwner() {
  TPoint min, max;
  SizeLimits(min, max);
  TRect r = GetBounds();
  if (Fit.Fill) {
    r = TRect({0, 0}, max);
  } else {
    // The owner's size limit has already cut a window larger than the new room down to it,
    // or to the window's minimum size when the room is smaller still.
    auto fit = [](int& from, int& to, int& squeezed, int before, int room) {
      if (to - from >= room && before > room) {
        squeezed = std::max(squeezed, before);
      }
      if (squeezed > 0) {
        to = from + std::max(to - from, std::min(squeezed, room));
      }
      if (to - from > room) {
        squeezed = std::max(squeezed, to - from);
        to = from + room;
      } else if (squeezed <= to - from) {
        squeezed = 0;
      }
    };
    fit(r.A.X, r.B.X, Fit.Squeezed.X, Fit.SizeBefore.X, max.X);
    fit(r.A.Y, r.B.Y, Fit.Squeezed.Y, Fit.SizeBefore.Y, max.Y);
    r = MovedInside(r, max);
  }
  // Below the minimum size the window stands out to the right and below only.
  r.B.X = r.A.X + std::max(min.X, std::min(r.Width(), max.X));
  r.B.Y = r.A.Y + std::max(min.Y, std::min(r.Height(), max.Y));
  LayOutFromNatural(r);
  Fit.Active = true;
  Fit.Bounds = GetBounds();
  Fit.Left = LayoutInside();
}

TWindow::TLayout TWindow::LayoutInside() {
  TLayout layout;
  std::function<void(TGroup*)> walk = [&](TGroup* group) {
    for (TView* v : group->BackToFront()) {
      layout.push_back({v, v->GetBounds()});
      if (TGroup* inner = v->AsGroup()) {
        walk(inner);
      }
    }
  };
  walk(this);
  return layout;
}

void TWindow::LayOutFromNatural(const TRect& bounds) {
  // The views are put back where they stood before the resizes began, without drawing,
  // and the window's grow modes take them from there to the new size at once.
  Size = Fit.NaturalSize;
  for (const TPlacedView& placed : Fit.Natural) {
    placed.View->Origin = placed.Bounds.A;
    placed.View->Size = placed.Bounds.B - placed.Bounds.A;
  }
  ChangeBounds(bounds);
  // A view whose own size did not change saw nothing of the round trip; it takes its
  // bounds again so that what it keeps about them (scroll bar ranges, cursor) is current.
  std::function<void(TGroup*)> refresh = [&](TGroup* group) {
    for (TView* v : std::vector<TView*>(group->BackToFront())) {
      v->ChangeBounds(v->GetBounds());
      if (TGroup* inner = v->AsGroup()) {
        refresh(inner);
      }
    }
  };
  refresh(this);
}

const TPalette* TWindow::GetPalette() const {
  int p = Palette >= 0 && Palette <= 2 ? Palette : wpBlueWindow;
  return &windowPalettes[p];
}

void TWindow::HandleEvent(TEvent& event) {
  // Selecting broadcasts focus changes back into this window, so keep the flag re-entrant.
  bool outerClick = SelectingClick;
  if (event.What == evMouseDown) {
    SelectingClick = (State & sfSelected) == 0;
  }
  TGroup::HandleEvent(event);
  SelectingClick = outerClick;
  if (event.What == evCommand) {
    bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
    switch (event.Message.Command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) != 0 && Owner != nullptr) {
          TPoint min, max;
          SizeLimits(min, max);
          uint8_t mode = DragMode;
          if ((Flags & wfMove) != 0) {
            mode |= dmDragMove;
          }
          if ((Flags & wfGrow) != 0) {
            mode |= dmDragGrow;
          }
          DragView(event, mode, Owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) != 0 && forMe) {
          ClearEvent(event);
          if ((State & sfModal) == 0) {
            Close();
          } else {
            PutEvent(TEvent::Command(cmCancel));
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) != 0 && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      SelectNext(true);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      SelectNext(false);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum) {
    if (event.Message.InfoInt == Number && Number != wnNoNumber && (Options & ofSelectable) != 0 &&
        (State & sfVisible) != 0) {
      Select();
      ClearEvent(event);
    }
  }
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if ((state & sfSelected) != 0) {
    SetState(sfActive, enable);
    if (enable) {
      EnableCommands({cmNext, cmPrev});
      if ((Flags & (wfMove | wfGrow)) != 0) {
        EnableCommand(cmResize);
      }
      if ((Flags & wfClose) != 0) {
        EnableCommand(cmClose);
      }
      if ((Flags & wfZoom) != 0) {
        EnableCommand(cmZoom);
      }
    } else {
      DisableCommands({cmNext, cmPrev, cmResize, cmClose, cmZoom});
    }
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = MinWinSize;
}
