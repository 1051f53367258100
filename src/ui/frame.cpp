/*
 * Draws a window's border and turns mouse presses on it into commands or drags. Draw picks colours
 * and line characters from the state bits, then builds the top, side and bottom rows one after the
 * other in a single buffer. HandleEvent tests the same icon columns that Draw paints, so the two
 * must change together. Flags, title, number and size limits are read from the owning window when
 * needed; the frame keeps no copy.
 */
#include "ui/frame.h"

#include <algorithm>

#include "ui/window.h"

namespace {

// Frame colours: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons
// (indexes into the window's palette).
const TPalette framePalette{1, 1, 2, 2, 3};

struct TLines {
  uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};
constexpr TLines singleLines{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr TLines doubleLines{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

constexpr uint8_t closeGlyph = 0xFE;   // ■
constexpr uint8_t zoomGlyph = 0x18;    // ↑
constexpr uint8_t unzoomGlyph = 0x12;  // ↕

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  // The right and bottom edges follow the window's, so the frame still fits after
  // TGroup::ChangeBounds passes a resize on.
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

const TPalette* TFrame::GetPalette() const { return &framePalette; }

void TFrame::Draw() {
  // An owner that is not a TWindow gives null: the border is then drawn without title, number or
  // icons.
  auto* w = dynamic_cast<TWindow*>(Owner);
  bool active = (State & sfActive) != 0;
  bool dragging = (State & sfDragging) != 0;
  uint8_t iconAttr = MapColor(5);
  uint8_t frameAttr, titleAttr;
  const TLines* lines;
  // Tested first, so the drag look wins when the active bit is set as well.
  if (dragging) {
    frameAttr = titleAttr = iconAttr;
    lines = &singleLines;
  } else if (!active) {
    frameAttr = MapColor(1);
    titleAttr = MapColor(2);
    lines = &singleLines;
  } else {
    frameAttr = MapColor(3);
    titleAttr = MapColor(4);
    lines = &doubleLines;
  }
  int width = Size.X;
  uint8_t flags = w != nullptr ? w->Flags : 0;
  bool showIcons = active && !dragging;

  TDrawBuffer b;
  // Top row: corners, title, number and icons.
  b.MoveChar(0, lines->Horizontal, frameAttr, width);
  b.PutChar(0, lines->TopLeft);
  b.PutChar(width - 1, lines->TopRight);
  if (w != nullptr) {
    // Keeps the centred title clear of icons and number. At width 40 with both icons room is 24:
    // the longest title starts at column 8 and its blanks stand at 7 and 32, between the close
    // icon (2 to 4) and the number (33).
    int room = width - 10;
    if ((flags & (wfClose | wfZoom)) != 0) {
      room -= 6;
    }
    std::string title = room > 0 ? w->GetTitle(room) : std::string();
    if (static_cast<int>(title.size()) > room) {
      title.resize(std::max(room, 0));
    }
    if (!title.empty()) {
      int l = static_cast<int>(title.size());
      int i = (width - l) / 2;
      b.MoveChar(i - 1, ' ', titleAttr, 1);
      b.MoveStr(i, title, titleAttr);
      b.MoveChar(i + l, ' ', titleAttr, 1);
    }
    if (w->Number >= 1 && w->Number <= 9) {
      int pos = (flags & wfZoom) != 0 ? width - 7 : width - 3;
      if (pos > 1) {
        b.MoveChar(pos, static_cast<uint8_t>('0' + w->Number), frameAttr, 1);
      }
    }
    if (showIcons && (flags & wfClose) != 0 && width >= 6) {
      b.MoveChar(2, '[', frameAttr, 1);
      b.MoveChar(3, closeGlyph, iconAttr, 1);
      b.MoveChar(4, ']', frameAttr, 1);
    }
    // From width 12 on the zoom icon starts at column 7 or later, past the close icon's end at 4.
    if (showIcons && (flags & wfZoom) != 0 && width >= 12) {
      TPoint min, max;
      w->SizeLimits(min, max);
      b.MoveChar(width - 5, '[', frameAttr, 1);
      b.MoveChar(width - 4, w->Size == max ? unzoomGlyph : zoomGlyph, iconAttr, 1);
      b.MoveChar(width - 3, ']', frameAttr, 1);
    }
  }
  WriteLine(0, 0, width, 1, b);

  // Sides, with the interior blank in the frame colour for windows that leave gaps.
  b.MoveChar(0, ' ', frameAttr, width);
  b.PutChar(0, lines->Vertical);
  b.PutChar(width - 1, lines->Vertical);
  // A height of 2 has no side rows, and a height of 1 gets the top row alone.
  if (Size.Y > 2) {
    WriteLine(0, 1, width, Size.Y - 2, b);
  }

  // Bottom row, with the resize corner.
  b.MoveChar(0, lines->Horizontal, frameAttr, width);
  b.PutChar(0, lines->BottomLeft);
  b.PutChar(width - 1, lines->BottomRight);
  if (showIcons && (flags & wfGrow) != 0 && width >= 2) {
    b.MoveChar(width - 2, 0xC4, iconAttr, 1);
    b.MoveChar(width - 1, 0xD9, iconAttr, 1);
  }
  if (Size.Y > 1) {
    WriteLine(0, Size.Y - 1, width, 1, b);
  }
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(Owner);
  if (w == nullptr || event.What != evMouseDown) {
    return;
  }
  TPoint m = MakeLocal(event.Mouse.Where);
  // While SelectingClick is set, icons and corners do not react; the double click and the move
  // below do not depend on it.
  bool active = (State & sfActive) != 0 && !w->SelectingClick;
  auto trackIcon = [&](int from, int to, uint16_t command) {
    // Tracks on a copy. When MouseEvent returns false, the last position decides: only if it is
    // still on the icon is the command queued for the window, so sliding off cancels. The press is
    // consumed either way.
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    TPoint up = MakeLocal(e.Mouse.Where);
    if (up.Y == 0 && up.X >= from && up.X <= to) {
      PutEvent(TEvent::Command(command, evCommand, w));
    }
    ClearEvent(event);
  };
  // Every path through this block returns, so in a window one row high a press moves or zooms but
  // never resizes.
  if (m.Y == 0) {
    if (active && (w->Flags & wfClose) != 0 && m.X >= 2 && m.X <= 4) {
      trackIcon(2, 4, cmClose);
      return;
    }
    if (active && (w->Flags & wfZoom) != 0 && m.X >= Size.X - 5 && m.X <= Size.X - 3) {
      trackIcon(Size.X - 5, Size.X - 3, cmZoom);
      return;
    }
    if ((event.Mouse.EventFlags & meDoubleClick) != 0 && (w->Flags & wfZoom) != 0) {
      PutEvent(TEvent::Command(cmZoom, evCommand, w));
      ClearEvent(event);
      return;
    }
    if ((w->Flags & wfMove) != 0 && w->Owner != nullptr) {
      TPoint min, max;
      w->SizeLimits(min, max);
      w->DragView(event, static_cast<uint8_t>(w->DragMode | dmDragMove), w->Owner->GetExtent(), min,
                  max);
      ClearEvent(event);
    }
    return;
  }
  // The bottom corners resize: the right one moves the bottom-right corner, the left one
  // the bottom-left corner.
  const bool rightCorner = m.X >= Size.X - 2;
  const bool leftCorner = m.X <= 1;
  if (active && (w->Flags & wfGrow) != 0 && m.Y == Size.Y - 1 && (rightCorner || leftCorner) &&
      w->Owner != nullptr) {
    TPoint min, max;
    w->SizeLimits(min, max);
    // In a window three columns wide, column 1 counts as both corners; the right one wins.
    const uint8_t how = rightCorner ? dmDragGrow : dmDragGrowLeft;
    w->DragView(event, static_cast<uint8_t>(w->DragMode | how), w->Owner->GetExtent(), min, max);
    ClearEvent(event);
  }
}

// TGroup::SetState hands these two bits down to its subviews, and Draw chooses its look from them,
// so a change needs a repaint.
void TFrame::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfDragging)) != 0) {
    DrawView();
  }
}
