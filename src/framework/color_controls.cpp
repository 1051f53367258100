// color_controls.cpp: selectors, sample and lists of the colour dialog.
#include "framework/color_controls.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "os/key_codes.h"
#include "ui/draw_buffer.h"
#include "ui/event.h"
#include "ui/group.h"
#include "ui/palette.h"
#include "ui/view_constants.h"

namespace {

constexpr uint8_t blockChar = 219;
constexpr uint8_t markChar = 10;
constexpr uint8_t blankAttr = 0x70;  // black on light grey
constexpr int blockWidth = 3;
// Fixes the place of each colour: colour 6 sits in row 1, column 2, its block in cells 6 to 8.
constexpr int colorsPerRow = 4;

}  // namespace

// --- TColorSelector ---

TColorSelector::TColorSelector(const TRect& bounds, TKind kind) : TView(bounds), Kind(kind) {
  Options |= ofSelectable | ofFirstClick;
  EventMask |= evBroadcast;
}

void TColorSelector::Draw() {
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', blankAttr, Size.X);
    for (int col = 0; col < colorsPerRow; ++col) {
      const int color = row * colorsPerRow + col;
      // Past the last colour the row keeps the blanks laid down first.
      if (color > MaxColor()) {
        break;
      }
      for (int i = 0; i < blockWidth; ++i) {
        TCell& cell = b[static_cast<size_t>(col * blockWidth + i)];
        cell.Char = blockChar;
        cell.Attr = static_cast<uint8_t>(color);
      }
      if (color == Color) {
        TCell& middle = b[static_cast<size_t>(col * blockWidth + 1)];
        middle.Char = markChar;
        // The mark is drawn in the colour itself; for colour 0 that would be black on black, so it
        // takes the blank attribute.
        middle.Attr = color == 0 ? blankAttr : static_cast<uint8_t>(color);
      }
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

// Left and right wrap at the ends. Up and down run through the columns one after another, so that
// either key alone reaches every colour. With `maxColor` 15, down from 12 gives 12 - 15 + 4 = 1,
// the top of the next column, and from 15 it gives 0; up undoes this, from 1 to 12 and from 0 to
// 15.
int TColorSelector::Step(uint16_t key, int color, int maxColor) {
  switch (key) {
    case kbLeft:
      return color > 0 ? color - 1 : maxColor;
    case kbRight:
      return color < maxColor ? color + 1 : 0;
    case kbUp:
      if (color >= colorsPerRow) {
        return color - colorsPerRow;
      }
      return color > 0 ? maxColor + color - colorsPerRow : maxColor;
    case kbDown:
      if (color < maxColor - 3) {
        return color + colorsPerRow;
      }
      return color == maxColor ? 0 : color - maxColor + colorsPerRow;
    default:
      return color;
  }
}

// Reports the colour to the owner even when it has not changed. TColorDisplay picks the message up
// and puts the colour into its attribute.
void TColorSelector::Choose(int color) {
  Color = color;
  DrawView();
  Message(Owner, evBroadcast,
          Kind == TKind::Foreground ? cmColorForegroundChanged : cmColorBackgroundChanged, nullptr,
          Color);
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // While the button is down the colour only follows the mouse on screen, and returns to this
      // one whenever the mouse leaves the view. The owner hears of it once, from Choose after the
      // loop.
      const int before = Color;
      do {
        if (MouseInView(event.Mouse.Where)) {
          const TPoint p = MakeLocal(event.Mouse.Where);
          // A click at x = 7, y = 1 gives 7 / 3 + 1 * 4 = 6. The minimum turns a click on the
          // blanks after the last colour into that colour.
          Color = std::min(MaxColor(), p.X / blockWidth + p.Y * colorsPerRow);
        } else {
          Color = before;
        }
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
      Choose(Color);
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
      if (key == kbLeft || key == kbRight || key == kbUp || key == kbDown) {
        Choose(Step(key, Color, MaxColor()));
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      if (event.Message.Command == cmColorSet) {
        const int attr = static_cast<int>(event.Message.InfoInt) & 0xFF;
        // Attribute 0x1E gives foreground 14 or background 1. Color is set directly, not through
        // Choose, so that taking over an attribute sends no change back to the sample. The event
        // is not cleared, as the other selectors need it too.
        Color = Kind == TKind::Foreground ? (attr & 0x0F) : std::min(MaxColor(), attr >> 4);
        DrawView();
      }
      break;
    default:
      break;
  }
}

// --- TMonoSelector ---

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TRadioButtons(bounds, {CatalogueText(msgColorNormal), CatalogueText(msgColorHighlight),
                             CatalogueText(msgColorUnderline), CatalogueText(msgColorInverse)}) {
  EventMask |= evBroadcast;
}

// Sends the attribute as the same two messages the colour selectors send, so the sample needs no
// case for mono: 0x70 goes out as foreground 0 and background 7. The minimum keeps the index
// within the four entries.
void TMonoSelector::Announce() {
  const uint8_t attr = monoAttributes[std::min<uint32_t>(Value, 3)];
  Message(Owner, evBroadcast, cmColorForegroundChanged, nullptr, attr & 0x0F);
  Message(Owner, evBroadcast, cmColorBackgroundChanged, nullptr, attr >> 4);
}

void TMonoSelector::MovedTo(int item) {
  TRadioButtons::MovedTo(item);
  // Announce reads Value, so it must come after the base class has dealt with the move.
  Announce();
}

void TMonoSelector::Press(int item) {
  TRadioButtons::Press(item);
  Announce();
}

void TMonoSelector::HandleEvent(TEvent& event) {
  TRadioButtons::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmColorSet) {
    const auto attr = static_cast<uint8_t>(event.Message.InfoInt);
    // An attribute that matches none of the four leaves the current choice as it was.
    for (uint32_t i = 0; i < 4; ++i) {
      if (monoAttributes[i] == attr) {
        Value = i;
        Sel = static_cast<int>(i);
      }
    }
    DrawView();
  }
}

// --- TColorDisplay ---

TColorDisplay::TColorDisplay(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {
  EventMask |= evBroadcast;
}

void TColorDisplay::Draw() {
  uint8_t attr = Color != nullptr ? *Color : 0;
  if (attr == 0) {
    attr = errorAttr;
  }
  // At least 1, or an empty text would keep the loop below from advancing.
  const int length = std::max(1, static_cast<int>(Text.size()));
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    for (int x = 0; x < Size.X; x += length) {
      b.MoveStr(x, Text, attr);
    }
    b.MoveChar(0, 0, attr, Size.X);
    WriteLine(0, row, Size.X, 1, b);
  }
}

void TColorDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What != evBroadcast || Color == nullptr) {
    return;
  }
  // Each message replaces one half of the byte and keeps the other: with 0x1E, foreground 4 gives
  // 0x14 and background 2 gives 0x2E. The write goes through the pointer, straight into the
  // caller's attribute.
  const auto value = static_cast<uint8_t>(event.Message.InfoInt);
  if (event.Message.Command == cmColorForegroundChanged) {
    *Color = static_cast<uint8_t>((*Color & 0xF0) | (value & 0x0F));
    DrawView();
  } else if (event.Message.Command == cmColorBackgroundChanged) {
    *Color = static_cast<uint8_t>((*Color & 0x0F) | ((value & 0x0F) << 4));
    DrawView();
  }
}

// Keeps the pointer, so the byte must outlive its use here; null detaches the sample. The
// broadcast brings the selectors into line with the new attribute. A byte of 0 is shown as
// `errorAttr` but stays 0.
void TColorDisplay::SetColor(uint8_t* color) {
  Color = color;
  if (Owner != nullptr && Color != nullptr) {
    Message(Owner, evBroadcast, cmColorSet, nullptr, *Color);
  }
  DrawView();
}

// --- TColorGroupList ---

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar,
                                 std::vector<TColorGroup>* groups)
    : TListViewer(bounds, 1, nullptr, vScrollBar), Groups(groups) {
  SetRange(static_cast<int>(Groups->size()));
}

void TColorGroupList::FocusItem(int item) {
  // The base class goes first so that Focused is already the new group: the item list answers the
  // message below with cmSaveColorIndex, which HandleEvent stores under Focused.
  TListViewer::FocusItem(item);
  if (item >= 0 && item < static_cast<int>(Groups->size())) {
    // The message carries a pointer into the vector, which the item list keeps, so the groups must
    // not be moved while the lists are in use.
    Message(Owner, evBroadcast, cmNewColorGroup, &(*Groups)[static_cast<size_t>(item)]);
  }
}

std::string TColorGroupList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(Groups->size())) {
    return {};
  }
  return (*Groups)[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

void TColorGroupList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  // The item list tells which of the group's items has the focus now.
  if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex && Focused >= 0 &&
      Focused < static_cast<int>(Groups->size())) {
    (*Groups)[static_cast<size_t>(Focused)].Focused = static_cast<int>(event.Message.InfoInt);
  }
}

// --- TColorItemList ---

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
  EventMask |= evBroadcast;
}

void TColorItemList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (Group == nullptr || item < 0 || item >= static_cast<int>(Group->Items.size())) {
    return;
  }
  // Two different numbers go out: the position in the list, which the group remembers for its next
  // visit, and then the item's own Index.
  Message(Owner, evBroadcast, cmSaveColorIndex, nullptr, item);
  Message(Owner, evBroadcast, cmNewColorIndex, nullptr,
          Group->Items[static_cast<size_t>(item)].Index);
}

std::string TColorItemList::GetText(int item, int maxLen) {
  if (Group == nullptr || item < 0 || item >= static_cast<int>(Group->Items.size())) {
    return {};
  }
  return Group->Items[static_cast<size_t>(item)].Name.substr(0, static_cast<size_t>(maxLen));
}

void TColorItemList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmNewColorGroup) {
    Group = static_cast<TColorGroup*>(event.Message.InfoPtr);
    const int count = Group != nullptr ? static_cast<int>(Group->Items.size()) : 0;
    SetRange(count);
    // An empty group has no item to focus, and the clamp would get an upper bound of -1, below its
    // lower one. With 5 items, a remembered position of 9 becomes 4. FocusItem also announces the
    // item, so a change of group reports a new colour index at once.
    if (count > 0) {
      FocusItem(std::clamp(Group->Focused, 0, count - 1));
    }
    DrawView();
  }
}
