// color_items.cpp: the item lists of the colour dialog.
#include "framework/color_items.h"

#include "catalogue/catalogue.h"

namespace {

TColorItem Item(TMessageId name, int index) {
  return {CatalogueText(name), static_cast<uint8_t>(index)};
}

// An unknown kind counts as blue, which keeps the index inside the three-entry base tables: both 5
// and -1 give 0.
int KindIndex(int kind) { return kind >= ckBlue && kind <= ckGray ? kind : ckBlue; }

}  // namespace

std::vector<TColorItem> DesktopColorItems() { return {Item(msgColorDesktop, 1)}; }

std::vector<TColorItem> MenuColorItems() {
  return {Item(msgColorNormal, 2),
          Item(msgColorDisabled, 3),
          Item(msgColorShortcut, 4),
          Item(msgColorSelection, 5),
          Item(msgColorSelectionDisabled, 6),
          Item(msgColorShortcutSelection, 7)};
}

std::vector<TColorItem> DialogColorItems(int kind) {
  static constexpr int bases[] = {64, 96, 32};
  const int base = bases[KindIndex(kind)];
  std::vector<TColorItem> items;
  // Walks the message numbers from the first name to the last, so these messages must stay
  // consecutive and in palette order. Entries start one past the base: the first cyan item is 97.
  for (int i = 0; i <= msgColorInformationPane - msgColorFrameBackground; ++i) {
    items.push_back(Item(static_cast<TMessageId>(msgColorFrameBackground + i), base + 1 + i));
  }
  return items;
}

// Here the base itself is the first entry, unlike the dialog lists: blue runs from 8 to 13.
std::vector<TColorItem> WindowColorItems(int kind) {
  static constexpr int bases[] = {8, 16, 24};
  const int base = bases[KindIndex(kind)];
  return {Item(msgColorFramePassive, base),       Item(msgColorFrameActive, base + 1),
          Item(msgColorFrameIcon, base + 2),      Item(msgColorScrollBarPage, base + 3),
          Item(msgColorScrollBarIcons, base + 4), Item(msgColorNormalText, base + 5)};
}

std::vector<TColorItem> EditWindowColorItems(int kind) {
  static constexpr int bases[] = {8, 16, 24};
  std::vector<TColorItem> items = WindowColorItems(kind);
  // The entry right after the window's six, so this table must match the one in WindowColorItems.
  // For cyan, 16 to 21 are followed by 22.
  items.push_back(Item(msgColorSelectedText, bases[KindIndex(kind)] + 6));
  return items;
}

std::vector<TColorItem> HelpWindowColorItems() {
  return {Item(msgColorFramePassive, 128),   Item(msgColorFrameActive, 129),
          Item(msgColorFrameIcon, 130),      Item(msgColorScrollBarPage, 131),
          Item(msgColorScrollBarIcons, 132), Item(msgColorNormalText, 133),
          Item(msgColorKeyword, 134),        Item(msgColorSelKeyword, 135)};
}
