// menu.h: the menu tree. A TMenu owns its items; an item is a command (with an optional
// key that selects it from anywhere and a key text shown at its right), a submenu, or a
// separator line (empty Name). Marked items show a check mark before their label.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/view_constants.h"

struct TMenu;

struct TMenuItem {
  std::string Name;  // code page 437, "~" around the hot-key letter; empty: separator
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = 0;  // kbNoKey for none
  uint16_t HelpCtx = hcNoContext;
  std::string Param;               // key text shown at the right (command items)
  std::unique_ptr<TMenu> SubMenu;  // submenu items have Command 0
  bool Marked = false;

  bool IsSeparator() const { return Name.empty(); }
  bool IsSubMenu() const { return SubMenu != nullptr; }
};

struct TMenu {
  std::vector<std::unique_ptr<TMenuItem>> Items;
  TMenuItem* Default = nullptr;  // item highlighted when the menu opens; nullptr: first
};

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx = hcNoContext);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> menu);
std::unique_ptr<TMenuItem> NewLine();

// A menu of the given items, in order: NewMenu(NewItem(...), NewLine(), NewItem(...)).
template <class... Items>
std::unique_ptr<TMenu> NewMenu(Items&&... items) {
  auto menu = std::make_unique<TMenu>();
  (menu->Items.push_back(std::forward<Items>(items)), ...);
  return menu;
}
std::unique_ptr<TMenu> NewMenu(std::vector<std::unique_ptr<TMenuItem>> items);

// Depth-first search of the tree for the first item with `command`, or nullptr.
TMenuItem* FindItemByCommand(TMenu* menu, uint16_t command);
