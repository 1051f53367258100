/*
 * Shows Range numbered items in one or more columns and moves a focus through them; their texts
 * come from GetText, which a derived class overrides. Keys, wheel and mouse work out a new item
 * number and hand it to FocusItemNum, which clamps it. FocusItem then sets Focused, scrolls
 * TopItem and passes the number to the vertical scroll bar. The bar's value is the focused item,
 * not the top one, so a change made on the bar comes back as a broadcast and moves the focus.
 */
#include "ui/list_viewer.h"

#include <algorithm>

#include "ui/group.h"

namespace {
constexpr int wheelLines = 3;
constexpr uint8_t dividerChar = 179;  // vertical line between columns
}  // namespace

std::string TListViewer::EmptyText = "<empty>";

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  SyncSteps();
}

void TListViewer::SyncSteps() {
  if (VScrollBar != nullptr) {
    // With one column a page is one row less than the height, so one item stays in view as a link;
    // with several columns it is the full view, such as 30 items for 3 columns of 10.
    const int page = NumCols == 1 ? std::max(1, Size.Y - 1) : Size.Y * NumCols;
    VScrollBar->SetStep(page, 1);
  }
  if (HScrollBar != nullptr) {
    HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
  }
}

const TPalette* TListViewer::GetPalette() const {
  static const TPalette palette{0x1A, 0x1A, 0x1B, 0x1C, 0x1D};
  return &palette;
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SyncSteps();
  // Focusing the same item again scrolls it back into view if the new size has left it outside.
  FocusItemNum(Focused);
}

void TListViewer::Draw() {
  const bool active = GetState(sfSelected) && GetState(sfActive);
  const uint8_t normalColor = active ? MapColor(1) : MapColor(2);
  const uint8_t focusedColor = MapColor(3);
  const uint8_t selectedColor = MapColor(4);
  const int indent = (HScrollBar != nullptr && NumCols == 1) ? HScrollBar->Value : 0;
  // The extra 1 is the divider's column. With Size.X 29 and 3 columns the width is 10 and the
  // dividers fall on 9, 19 and 29, the last one just outside the view; a single column has its
  // divider outside too.
  const int colWidth = Size.X / NumCols + 1;
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    for (int col = 0; col < NumCols; ++col) {
      // Items run down each column before the next one starts: with 10 rows and TopItem 20, row 3
      // of column 1 shows item 33.
      const int item = col * Size.Y + row + TopItem;
      const int x = col * colWidth;
      uint8_t color = normalColor;
      // In an inactive list this branch is skipped, and the focused item gets the selected colour
      // through IsSelected, which by default is true for it.
      if (active && item == Focused && Range > 0) {
        color = focusedColor;
        SetCursor(x + 1, row);
      } else if (item < Range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(x, ' ', color, colWidth);
      if (item < Range) {
        std::string text = GetText(item, colWidth + indent);
        // The length test comes first because substr throws when the start lies beyond the end; a
        // text scrolled out completely shows as blank.
        text = indent < static_cast<int>(text.size()) ? text.substr(indent, colWidth - 1) : "";
        b.MoveStr(x + 1, text, color);
      } else if (item == 0) {
        b.MoveStr(x + 1, EmptyText, MapColor(1));
      }
      b.MoveChar(x + colWidth - 1, dividerChar, MapColor(5), 1);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  Focused = item;
  const int rows = std::max(1, Size.Y);
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % rows;
  } else if (item >= TopItem + rows * NumCols) {
    // One column scrolls just far enough: with 10 rows, item 12 gives TopItem 3. Several columns
    // keep TopItem at the start of a column: with 2 columns of 10 rows, item 25 gives 25 - 5 - 10
    // = 10.
    TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
  }
  TopItem = std::max(0, TopItem);
  if (VScrollBar != nullptr) {
    VScrollBar->SetValue(item);
  } else {
    DrawView();
  }
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) {
    return;
  }
  // Callers may pass numbers below 0 or past the end. The empty list has to return earlier, since
  // the upper limit would be -1.
  FocusItem(std::clamp(item, 0, Range - 1));
}

std::string TListViewer::GetText(int, int) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // Keeps Focused below Range, or at 0 in an empty list, and then TopItem no further down than
  // Focused, so that a shrinking list does not leave either past its end.
  if (Focused >= Range) {
    Focused = std::max(0, Range - 1);
  }
  if (TopItem > Focused) {
    TopItem = NumCols == 1 ? Focused : Focused - Focused % std::max(1, Size.Y);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                          VScrollBar->ArStep);
  }
  DrawView();
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive | sfVisible)) != 0) {
    // The scroll bars are shown only while the list is both active and visible.
    const bool show = GetState(sfActive) && GetState(sfVisible);
    for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
      if (bar != nullptr) {
        if (show) {
          bar->Show();
        } else {
          bar->Hide();
        }
      }
    }
    DrawView();
  }
}

int TListViewer::ItemAt(TPoint local) const {
  const int colWidth = Size.X / NumCols + 1;
  // The reverse of the item formula in Draw. The result may lie past the last item, so callers
  // have to check or clamp it.
  return local.Y + Size.Y * (local.X / colWidth) + TopItem;
}

void TListViewer::TrackMouse(TEvent& event) {
  int newItem = Focused;
  TPoint local = MakeLocal(event.Mouse.Where);
  if (MouseInView(event.Mouse.Where)) {
    newItem = ItemAt(local);
  }
  // Read before the loop, because MouseEvent replaces the event with later ones.
  const bool isDouble = ((event.Mouse.EventFlags & meDoubleClick) != 0);
  do {
    if (newItem != Focused) {
      FocusItemNum(newItem);
    }
    local = MakeLocal(event.Mouse.Where);
    if (MouseInView(event.Mouse.Where)) {
      newItem = ItemAt(local);
    } else if (event.What == evMouseAuto) {
      // Outside the list while the button is held: keep scrolling towards the mouse.
      if (NumCols == 1) {
        // Each auto event moves the focus by one item, or by a whole column when a list with
        // several columns is left sideways.
        newItem = local.Y < 0 ? Focused - 1 : (local.Y >= Size.Y ? Focused + 1 : Focused);
      } else if (local.X < 0) {
        newItem = Focused - Size.Y;
      } else if (local.X >= Size.X) {
        newItem = Focused + Size.Y;
      } else if (local.Y < 0) {
        newItem = Focused - 1;
      } else if (local.Y >= Size.Y) {
        newItem = Focused + 1;
      }
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  FocusItemNum(newItem);
  DrawView();
  // newItem is not clamped, so after a double click below the last item it differs from Focused
  // and nothing is selected.
  if (isDouble && Focused == newItem && newItem < Range) {
    SelectItem(Focused);
  }
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel: {
      const int step = NumCols == 1 ? wheelLines : Size.Y;
      FocusItemNum(Focused + event.Mouse.Wheel * step);
      DrawView();
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      if (event.KeyDown.CharCode == ' ' && Focused < Range) {
        SelectItem(Focused);
        ClearEvent(event);
        break;
      }
      int newItem;
      switch (CtrlToArrow(event.KeyDown.KeyCode)) {
        case kbUp:
          newItem = Focused - 1;
          break;
        case kbDown:
          newItem = Focused + 1;
          break;
        case kbRight:
          // Returning without clearing the event leaves Left and Right to other views when there
          // is only one column.
          if (NumCols == 1) {
            return;
          }
          newItem = Focused + Size.Y;
          break;
        case kbLeft:
          if (NumCols == 1) {
            return;
          }
          newItem = Focused - Size.Y;
          break;
        case kbPgDn:
          newItem = Focused + Size.Y * NumCols;
          break;
        case kbPgUp:
          newItem = Focused - Size.Y * NumCols;
          break;
        case kbHome:
          // Home and End stay within the visible part: with TopItem 5 and one column of 10 rows
          // they go to 5 and 14. Ctrl+PgUp and Ctrl+PgDn reach the ends of the list.
          newItem = TopItem;
          break;
        case kbEnd:
          newItem = TopItem + Size.Y * NumCols - 1;
          break;
        case kbCtrlPgDn:
          newItem = Range - 1;
          break;
        case kbCtrlPgUp:
          newItem = 0;
          break;
        default:
          return;
      }
      FocusItemNum(newItem);
      DrawView();
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      if ((Options & ofSelectable) == 0) {
        break;
      }
      if (event.Message.Command == cmScrollBarClicked &&
          (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        Focus();
      } else if (event.Message.Command == cmScrollBarChanged) {
        if (VScrollBar != nullptr && event.Message.InfoPtr == VScrollBar) {
          // FocusItem sets Focused before it moves the bar, so a change that started there finds
          // both equal and does not focus a second time.
          if (VScrollBar->Value != Focused) {
            FocusItemNum(VScrollBar->Value);
          }
          DrawView();
        } else if (HScrollBar != nullptr && event.Message.InfoPtr == HScrollBar) {
          // Draw reads the horizontal offset from the bar itself, so a redraw is enough.
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}
