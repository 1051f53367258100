// color_items.h: the named entries of the colour dialog. An item names one entry of the
// application palette; a group is a list of items under one name and remembers which of
// its items was focused last. The builders give the item lists of the standard views.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TColorItem {
  std::string Name;
  uint8_t Index;  // 1 to 255, into the application palette
};

struct TColorGroup {
  std::string Name;
  std::vector<TColorItem> Items;
  int Focused = 0;  // the item last focused in this group
};

// Kinds of the dialog and window lists: the blue, cyan and grey palettes.
constexpr int ckBlue = 0;
constexpr int ckCyan = 1;
constexpr int ckGray = 2;

std::vector<TColorItem> DesktopColorItems();
std::vector<TColorItem> MenuColorItems();
std::vector<TColorItem> DialogColorItems(int kind);
std::vector<TColorItem> WindowColorItems(int kind);
// The window items followed by the editor's selection colour.
std::vector<TColorItem> EditWindowColorItems(int kind);
std::vector<TColorItem> HelpWindowColorItems();
