/*
 * Lays the top-level items out in one row and tells the inherited menu code where each one lies,
 * for mouse hits and for placing the box below it. Draw and GetItemRect must advance by the same
 * widths, or clicks would land on the wrong item.
 */
#include "ui/menu_bar.h"

// The base class is initialized before the member, so menu.get() is read before the pointer is
// moved away.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), OwnedMenu(std::move(menu)) {
  IsBar = true;
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
}

void TMenuBar::Draw() {
  uint16_t cNormal = GetColor(0x0301);
  uint16_t cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202);
  uint16_t cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(cNormal), Size.X);
  if (Menu != nullptr) {
    int x = 1;
    for (auto& item : Menu->Items) {
      if (item->IsSeparator()) {
        continue;
      }
      int l = CStrLen(item->Name);
      if (x + l < Size.X) {
        bool selected = item.get() == Current;
        uint16_t color = item->Disabled ? (selected ? cSelDisabled : cNormDisabled)
                                        : (selected ? cSelect : cNormal);
        b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
        b.MoveCStr(x + 1, item->Name, color);
        b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
      }
      // Label plus a blank on each side: from x = 1, a label of length 4 fills columns 2 to 5 and
      // the next item starts at 7.
      x += l + 2;
    }
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
  int x = 1;
  if (Menu != nullptr) {
    for (auto& it : Menu->Items) {
      if (it->IsSeparator()) {
        continue;
      }
      int w = CStrLen(it->Name) + 2;
      if (it.get() == item) {
        return TRect(x, 0, x + w, 1);
      }
      x += w;
    }
  }
  return {};
}
