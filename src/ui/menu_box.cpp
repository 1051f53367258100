/*
 * Sizes and draws a framed vertical menu, one row per item, and maps items to their rows for the
 * event loop inherited from TMenuView. ItemWidth, Draw and GetItemRect share one column layout, so
 * they have to change together.
 */
#include "ui/menu_box.h"

#include <algorithm>

namespace {

constexpr uint8_t markGlyph = 0x07;     // •
constexpr uint8_t subMenuGlyph = 0x10;  // ►

// Six columns surround the label: blank, frame and mark on the left, then blank, frame and blank
// on the right. A label of 4 with a key text of 2 needs 4 + 6 + 2 + 2 = 14; the label takes
// columns 3 to 6 and the key text 9 and 10.
int ItemWidth(const TMenuItem& item) {
  int w = CStrLen(item.Name) + 6;
  if (item.IsSubMenu()) {
    w += 3;
  } else if (!item.Param.empty()) {
    w += CStrLen(item.Param) + 2;
  }
  return w;
}

}  // namespace

TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu* menu) {
  // Room for the bare frame. Separators add a row below but never widen the box.
  int w = 6;
  int h = 2;
  if (menu != nullptr) {
    for (const auto& item : menu->Items) {
      if (!item->IsSeparator()) {
        w = std::max(w, ItemWidth(*item));
      }
      ++h;
    }
  }
  TRect r = bounds;
  // Too little room: keep the right (bottom) edge and grow to the left (upwards).
  if (r.A.X + w < r.B.X) {
    r.B.X = r.A.X + w;
  } else {
    // With A.X = 70, B.X = 80 and w = 14, the box covers columns 66 to 79.
    r.A.X = r.B.X - w;
  }
  if (r.A.Y + h < r.B.Y) {
    r.B.Y = r.A.Y + h;
  } else {
    r.A.Y = r.B.Y - h;
  }
  return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxRect(bounds, menu), menu, parentMenu) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

void TMenuBox::Draw() {
  uint16_t cNormal = GetColor(0x0301);
  uint16_t cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202);
  uint16_t cSelDisabled = GetColor(0x0505);
  auto normal = static_cast<uint8_t>(cNormal);
  TDrawBuffer b;
  auto frameLine = [&](uint8_t left, uint8_t fill, uint8_t right) {
    b.MoveChar(0, ' ', normal, Size.X);
    b.MoveChar(1, left, normal, 1);
    b.MoveChar(2, fill, normal, Size.X - 4);
    b.MoveChar(Size.X - 2, right, normal, 1);
  };
  int y = 0;
  frameLine(0xDA, 0xC4, 0xBF);
  WriteLine(0, y++, Size.X, 1, b);
  if (Menu != nullptr) {
    for (auto& item : Menu->Items) {
      if (item->IsSeparator()) {
        frameLine(0xC3, 0xC4, 0xB4);
      } else {
        bool selected = item.get() == Current;
        uint16_t color = item->Disabled ? (selected ? cSelDisabled : cNormDisabled)
                                        : (selected ? cSelect : cNormal);
        frameLine(0xB3, ' ', 0xB3);
        // Painted before the mark, label and arrow, so the highlight spans the whole row between
        // the frame lines; the glyphs put on top are given no colour of their own.
        b.MoveChar(2, ' ', static_cast<uint8_t>(color), Size.X - 4);
        if (item->Marked) {
          b.PutChar(2, markGlyph);
        }
        b.MoveCStr(3, item->Name, color, Size.X - 6);
        if (item->IsSubMenu()) {
          b.PutChar(Size.X - 4, subMenuGlyph);
        } else if (!item->Param.empty()) {
          int l = CStrLen(item->Param);
          b.MoveStr(Size.X - 3 - l, item->Param, static_cast<uint8_t>(color));
        }
      }
      WriteLine(0, y++, Size.X, 1, b);
    }
  }
  frameLine(0xC0, 0xC4, 0xD9);
  WriteLine(0, y, Size.X, 1, b);
}

// Separators count as rows here because Draw gives them a line too. The rectangle leaves out the
// frame, so pointing at the border hits no item.
TRect TMenuBox::GetItemRect(TMenuItem* item) {
  int y = 1;
  if (Menu != nullptr) {
    for (auto& it : Menu->Items) {
      if (it.get() == item) {
        return TRect(2, y, Size.X - 2, y + 1);
      }
      ++y;
    }
  }
  return {};
}
