/*
 * Lays captions out in columns and turns mouse, arrow, space and hot-key input into a selection,
 * Sel, and presses. Mark, MovedTo and Press do nothing here; derived clusters override them to
 * give Value its meaning. Arrow keys go through MoveSel, which reports to MovedTo, while a mouse
 * press sets Sel directly and calls Press on release. EnableMask governs all of these paths, and
 * through ofSelectable whether the cluster takes input at all.
 */
#include "ui/cluster.h"

#include <cstring>

#include "ui/dialog.h"
#include "ui/group.h"
#include "ui/hot_key.h"

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(2, 0);
  ShowCursor();
}

// 1 normal text, 2 selected text, 3 normal hot key, 4 selected hot key, 5 disabled text.
const TPalette* TCluster::GetPalette() const {
  static const TPalette palette{0x10, 0x11, 0x12, 0x12, 0x1F};
  return &palette;
}

size_t TCluster::DataSize() { return sizeof(uint16_t); }

void TCluster::GetData(void* record) {
  const uint16_t value = static_cast<uint16_t>(Value);
  std::memcpy(record, &value, sizeof value);
}

void TCluster::SetData(const void* record) {
  uint16_t value = 0;
  std::memcpy(&value, record, sizeof value);
  // Replaces the whole of Value, so bits 16 to 31 become zero after loading a record.
  Value = value;
  DrawView();
}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item >= 32) {
    return false;
  }
  return (EnableMask & (uint32_t{1} << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
  if (enable) {
    EnableMask |= mask;
  } else {
    EnableMask &= ~mask;
  }
  const int count = std::min(Count(), 32);
  // Shifting a 32-bit value by 32 is undefined, hence the separate case; 3 items give the mask 7.
  const uint32_t all = count >= 32 ? 0xFFFFFFFF : (uint32_t{1} << count) - 1;
  if ((EnableMask & all) != 0) {
    Options |= ofSelectable;
  } else {
    Options &= static_cast<uint16_t>(~ofSelectable);
  }
  // A selection that has just been disabled moves to the first enabled item, or stays put if there
  // is none.
  if (!ButtonState(Sel)) {
    for (int i = 0; i < count; ++i) {
      if (ButtonState(i)) {
        Sel = i;
        break;
      }
    }
  }
  DrawView();
}

bool TCluster::Mark(int) { return false; }

uint8_t TCluster::MultiMark(int item) { return Mark(item) ? 1 : 0; }

void TCluster::MovedTo(int) {}

void TCluster::Press(int) {}

int TCluster::Column(int item) const {
  if (item < Rows()) {
    return 0;
  }
  int width = 0;
  // Starting at -6 puts the first column at 0. Each later one starts 6 cells past the longest
  // caption before it: with 2 rows and a longest caption of 7, item 2 gets 0 + 7 + 6 = 13.
  int col = -6;
  for (int i = 0; i <= item; ++i) {
    if (i % Rows() == 0) {
      col += width + 6;
      width = 0;
    }
    if (i < Count()) {
      width = std::max(width, CStrLen(Strings[static_cast<size_t>(i)]));
    }
  }
  return col;
}

int TCluster::Row(int item) const { return item % Rows(); }

int TCluster::FindSel(TPoint local) const {
  if (local.X < 0 || local.Y < 0 || local.X >= Size.X || local.Y >= Size.Y) {
    return -1;
  }
  int first = 0;
  // Advances a column while the point is at or beyond the next column's start, so the gap after a
  // caption still belongs to that caption's item.
  while (first + Rows() < Count() && local.X >= Column(first + Rows())) {
    first += Rows();
  }
  const int item = first + local.Y;
  // The last column may be short: with 5 items in 3 rows, its bottom cell would be item 5 and
  // gives -1.
  return item < Count() ? item : -1;
}

void TCluster::DrawBox(const char* icon, uint8_t marker) {
  // MultiMark's result indexes this string, so 0 draws a blank and 1 the marker.
  const char markers[3] = {' ', static_cast<char>(marker), 0};
  DrawMultiBox(icon, markers);
}

void TCluster::DrawMultiBox(const char* icon, const char* markers) {
  const uint16_t normal = GetColor(0x0301);
  const uint16_t selected = GetColor(0x0402);
  const uint16_t disabled = GetColor(0x0505);
  const int rows = Rows();
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal & 0xFF), Size.X);
    for (int first = 0; first < Count(); first += rows) {
      const int item = first + row;
      if (item >= Count()) {
        continue;
      }
      const int col = Column(item);
      if (col >= Size.X) {
        continue;
      }
      uint16_t color = normal;
      if (!ButtonState(item)) {
        color = disabled;
      } else if (item == Sel && GetState(sfSelected)) {
        color = selected;
      }
      // Fills to the right edge, so columns must be drawn left to right, each overwriting the
      // previous one's fill.
      b.MoveChar(col, ' ', static_cast<uint8_t>(color & 0xFF), Size.X - col);
      b.MoveStr(col, icon, static_cast<uint8_t>(color & 0xFF));
      b.PutChar(col + 2, static_cast<uint8_t>(markers[MultiMark(item)]));
      b.MoveCStr(col + clusterTextColumn, Strings[static_cast<size_t>(item)], color);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::MoveSel(int item) {
  if (item == Sel) {
    return;
  }
  Sel = item;
  MovedTo(Sel);
  DrawView();
}

void TCluster::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & sfSelected) != 0) {
    DrawView();
  }
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((Options & ofSelectable) == 0) {
    return;
  }
  if (event.What == evMouseDown) {
    int item = FindSel(MakeLocal(event.Mouse.Where));
    if (item >= 0 && ButtonState(item)) {
      Sel = item;
    }
    DrawView();
    do {
      item = FindSel(MakeLocal(event.Mouse.Where));
    } while (MouseEvent(event, evMouseMove));
    // After the loop, item is where the mouse was released; the press counts only if that is still
    // the selected item.
    if (item == Sel && ButtonState(Sel)) {
      Press(Sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) {
    return;
  }
  const int count = Count();
  if (count == 0) {
    return;
  }
  const bool focused = GetState(sfFocused);
  // Steps from `from` by `step` until an enabled item turns up (or every item was tried).
  auto stepTo = [&](int from, int step) {
    int s = from;
    for (int tries = 0; tries < count; ++tries) {
      // The remainder of a negative number is negative in C++, so count is added: from 0 by -1
      // with 5 items gives -1, then 4.
      s = ((s + step) % count + count) % count;
      if (ButtonState(s)) {
        return s;
      }
    }
    return from;
  };
  switch (CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp:
      if (focused) {
        MoveSel(stepTo(Sel, -1));
        ClearEvent(event);
      }
      return;
    case kbDown:
      if (focused) {
        MoveSel(stepTo(Sel, 1));
        ClearEvent(event);
      }
      return;
    case kbRight:
    case kbLeft:
      if (focused) {
        const bool right = CtrlToArrow(event.KeyDown.KeyCode) == kbRight;
        const int rows = Rows();
        int s = Sel + (right ? rows : -rows);
        if (s >= count || s < 0) {
          // Leaving the grid sideways also changes row. With 7 items in 3 rows, Right from 4 wraps
          // to 2, and Left from 1 goes to row 0 and then on to its last column, item 6.
          s = right ? (Sel % rows + 1) % rows : (Sel % rows + rows - 1) % rows;
          // Wrap to the last column when going left from the first.
          if (!right) {
            while (s + rows < count) {
              s += rows;
            }
          }
          // Needed when there are fewer items than rows: with 2 items in 3 rows, Right from 1
          // computes 2, which is cut back to 1.
          s = std::min(s, count - 1);
        }
        if (!ButtonState(s)) {
          // A disabled landing place is skipped item by item in the direction of travel, not by
          // whole columns.
          s = stepTo(s, right ? 1 : -1);
        }
        MoveSel(s);
        ClearEvent(event);
      }
      return;
    default:
      break;
  }
  const bool plain = focused || (Owner != nullptr && Owner->Phase == TPhase::PostProcess);
  for (int i = 0; i < count; ++i) {
    if (MatchesHotKey(Strings[static_cast<size_t>(i)], event.KeyDown.KeyCode,
                      event.KeyDown.CharCode, plain)) {
      if (ButtonState(i)) {
        // The item is pressed only if the cluster obtains the focus; if that fails, Sel and Value
        // stay as they were, yet the key is still consumed.
        if (FocusControl(this)) {
          Sel = i;
          MovedTo(Sel);
          Press(Sel);
          DrawView();
        }
      }
      ClearEvent(event);
      return;
    }
  }
  if (event.KeyDown.CharCode == ' ' && focused && ButtonState(Sel)) {
    Press(Sel);
    DrawView();
    ClearEvent(event);
  }
}
