/*
 * Turns clicks, thumb drags, wheel notches and keys into a new Value and tells the owner by
 * broadcast. These inputs end in SetValue, which goes through SetParams to MoveUnreported, where
 * the value is clamped and the bar marked for redraw; SetParams then calls ScrollDraw if the value
 * moved. GetPos maps Value to a cell for drawing as well as for hit testing, so the thumb is found
 * where Draw puts it. The standard bars of a window are built here too.
 */
#include "ui/scroll_bar.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ui/group.h"
#include "ui/window.h"

namespace {

constexpr std::array<uint8_t, 5> verticalChars = {30, 31, 177, 254, 178};
constexpr std::array<uint8_t, 5> horizontalChars = {17, 16, 177, 254, 178};

// Wheel notches move three arrow steps, as they scroll three lines elsewhere.
constexpr int wheelLines = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (IsVertical()) {
    // A vertical bar follows the owner's right edge and stretches with its height; a horizontal
    // one follows the bottom edge and stretches with its width.
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Chars = verticalChars;
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Chars = horizontalChars;
  }
  EventMask |= evMouseWheel;
}

const TPalette* TScrollBar::GetPalette() const {
  static const TPalette palette{0x04, 0x05, 0x05};
  return &palette;
}

// Two arrows and one thumb cell are the least the cell arithmetic can work with, so a shorter view
// still counts as 3 and GetSize() - 3 never goes negative.
int TScrollBar::GetSize() const { return std::max(3, IsVertical() ? Size.Y : Size.X); }

int TScrollBar::GetPos() const {
  const int range = Max - Min;
  if (range <= 0) {
    return 1;
  }
  const long long cells = GetSize() - 3;
  // Adding range / 2 rounds to the nearest cell. With 10 cells, range 0..100 and Value 50 this is
  // (50 * 7 + 50) / 100 + 1 = 5; Value 100 gives 8, the last cell before the arrow. The product is
  // taken in long long because it may not fit an int.
  return static_cast<int>(((static_cast<long long>(Value) - Min) * cells + range / 2) / range) + 1;
}

void TScrollBar::Draw() { DrawPos(GetPos()); }

void TScrollBar::DrawPos(int pos) {
  // The bar's own cells, kept between calls: it is drawn on every scroll, and a row buffer
  // as wide as the widest view would be filled for the few cells of a bar.
  static std::vector<TCell> cells;
  const int fullSize = GetSize();
  const int size = std::min(fullSize, maxViewWidth);
  if (cells.size() < static_cast<size_t>(size)) {
    cells.resize(static_cast<size_t>(size));
  }
  // A zero character leaves the blank a fresh row has.
  const auto cell = [](uint8_t ch, uint8_t attr) {
    return TCell{ch != 0 ? ch : static_cast<uint8_t>(' '), attr};
  };
  const uint8_t arrows = MapColor(2);
  cells[0] = cell(Chars[0], arrows);
  // A bar longer than maxViewWidth is cut there: the page area then runs to the last cell kept,
  // and the end arrow is left out below.
  std::fill(cells.begin() + 1, cells.begin() + std::min(fullSize - 1, size),
            cell(Max == Min ? Chars[4] : Chars[2], MapColor(1)));
  if (Max != Min && pos >= 0 && pos < size) {
    cells[static_cast<size_t>(pos)] = cell(Chars[3], MapColor(3));
  }
  if (fullSize == size) {
    cells[static_cast<size_t>(size - 1)] = cell(Chars[1], arrows);
  }
  if (IsVertical()) {
    // Size.Y may be less than the minimum length of 3, so the write is held to the view.
    WriteBuf(0, 0, 1, std::min(Size.Y, size), cells.data());  // one cell per row
  } else {
    for (int row = 0; row < Size.Y; ++row) {
      WriteBuf(0, row, std::min(Size.X, size), 1, cells.data());
    }
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // A listener called from here still sees the old steps, which are stored only afterwards.
  if (MoveUnreported(value, min, max)) {
    ScrollDraw();
  }
  PgStep = pgStep;
  ArStep = arStep;
}

bool TScrollBar::MoveUnreported(int value, int min, int max) {
  // Must come before the clamp, which is undefined when max is below min. Contents smaller than
  // their view may ask for 0..-5; that becomes 0..0 and the value 0.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const int oldValue = Value;
  if (oldValue != value || Min != min || Max != max) {
    Value = value;
    Min = min;
    Max = max;
    DrawView();
  }
  return oldValue != value;
}

// A value outside the new range is pulled into it, and that move is broadcast like any other.
void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }

void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }

void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of a part chooses page or arrow step, bit 0 the direction: sbPageLeft (2) gives -PgStep,
  // sbDownArrow (5) gives ArStep. New part numbers must keep to this pattern.
  int step = (part & 2) == 0 ? ArStep : PgStep;
  return (part & 1) == 0 ? -step : step;
}

int TScrollBar::PartAt(TPoint local) const {
  if (local.X < 0 || local.Y < 0 || local.X >= Size.X || local.Y >= Size.Y) {
    return -1;
  }
  const int at = IsVertical() ? local.Y : local.X;
  const int pos = GetPos();
  int part;
  // An empty range has no thumb, so its cell counts as page area.
  if (at == pos && Max != Min) {
    return sbIndicator;
  }
  if (at < 1) {
    part = sbLeftArrow;
  } else if (at < pos) {
    part = sbPageLeft;
  } else if (at < GetSize() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  // Vertical parts lie four above the horizontal ones, which leaves the two bits ScrollStep reads
  // unchanged: 3 becomes 7.
  return IsVertical() ? part + 4 : part;
}

void TScrollBar::RepeatPart(TEvent& event, int part) {
  // The first press acts at once; auto-repeat events act while the mouse stays on the
  // part that was pressed.
  SetValue(Value + ScrollStep(part));
  while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    // Once paging brings the thumb to the pointer or past it, PartAt no longer answers the part
    // pressed, and the value stops there.
    if (event.What == evMouseAuto && PartAt(MakeLocal(event.Mouse.Where)) == part) {
      SetValue(Value + ScrollStep(part));
    }
  }
}

void TScrollBar::TrackThumb(TEvent& event) {
  const int length = GetSize() - 3;
  int pos = GetPos();
  do {
    TPoint local = MakeLocal(event.Mouse.Where);
    int at = IsVertical() ? local.Y : local.X;
    pos = std::clamp(at, 1, GetSize() - 2);
    // A bar of three cells has one place for the thumb, so there is nothing to divide by.
    if (length > 0) {
      const long long range = static_cast<long long>(Max) - Min;
      // The reverse of GetPos, rounded as well: with 10 cells, range 0..100 and the pointer on
      // cell 5 the value is (4 * 100 + 3) / 7 = 57, which GetPos maps back to cell 5.
      SetValue(static_cast<int>(Min + ((pos - 1) * range + length / 2) / length));
    }
    DrawPos(pos);
  } while (MouseEvent(event, evMouseMove));
  // Puts the thumb where GetPos has it for the final value, which may be another cell than the
  // pointer's when the range is shorter than the bar.
  DrawView();
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      const int part = PartAt(MakeLocal(event.Mouse.Where));
      if (part == sbIndicator) {
        TrackThumb(event);
      } else if (part >= 0) {
        RepeatPart(event, part);
      }
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      // A hidden bar leaves wheel and keys to others; TScroller hides its bars while it is neither
      // active and selected nor being dragged.
      if ((State & sfVisible) != 0) {
        SetValue(Value + event.Mouse.Wheel * wheelLines * ArStep);
        ClearEvent(event);
      }
      break;
    case evKeyDown: {
      if ((State & sfVisible) == 0) {
        break;
      }
      int newValue = Value;
      const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
      if (IsVertical()) {
        switch (key) {
          case kbUp:
            newValue -= ArStep;
            break;
          case kbDown:
            newValue += ArStep;
            break;
          case kbPgUp:
            newValue -= PgStep;
            break;
          case kbPgDn:
            newValue += PgStep;
            break;
          case kbCtrlPgUp:
            newValue = Min;
            break;
          case kbCtrlPgDn:
            newValue = Max;
            break;
          default:
            return;
        }
      } else {
        switch (key) {
          case kbLeft:
            newValue -= ArStep;
            break;
          case kbRight:
            newValue += ArStep;
            break;
          case kbCtrlLeft:
            newValue -= PgStep;
            break;
          case kbCtrlRight:
            newValue += PgStep;
            break;
          case kbHome:
            newValue = Min;
            break;
          case kbEnd:
            newValue = Max;
            break;
          default:
            return;
        }
      }
      // Reached only for keys the bar uses, as the default cases return with the event untouched.
      // Such a key is used up even when the value is already at its end.
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      SetValue(newValue);
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  TRect r = GetExtent();
  if ((options & sbVertical) != 0) {
    // The bars lie on the frame and leave its corners free: in a 40 by 10 window the vertical one
    // covers column 39, rows 1 to 8, the horizontal one row 9, columns 2 to 37. The width of 1 is
    // what makes IsVertical true.
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  } else {
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  }
  auto bar = std::make_unique<TScrollBar>(r);
  if ((options & sbHandleKeyboard) != 0) {
    // Lets the bar see keys the focused view did not use.
    bar->Options |= ofPostProcess;
  }
  // The window owns the bar from here on; the caller gets a plain pointer.
  return static_cast<TScrollBar*>(Insert(std::move(bar)));
}
