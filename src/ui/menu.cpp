/*
 * Builds menu trees and finds items in them. Ownership passes upwards, from item to menu to
 * submenu item, so freeing the root frees the tree. FindItemByCommand walks the tree on each call,
 * while TMenuIndex flattens it once in the same depth-first order and answers from sorted tables
 * until TMenuItems::Revision moves on.
 */
#include "ui/menu.h"

#include <algorithm>
#include <numeric>

TMenuItem::TMenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                     std::string param, std::unique_ptr<TMenu> subMenu)
    : Name(std::move(name)),
      Command(command),
      KeyCode(keyCode),
      HelpCtx(helpCtx),
      Param(std::move(param)),
      SubMenu(std::move(subMenu)) {}

// Defined here because TMenu is still incomplete where the header declares this struct, and
// deleting SubMenu needs the full type.
TMenuItem::~TMenuItem() = default;

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx) {
  return std::make_unique<TMenuItem>(std::move(name), command, keyCode, helpCtx, std::move(param));
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> menu) {
  return std::make_unique<TMenuItem>(std::move(name), 0, kbNoKey, helpCtx, std::string(),
                                     std::move(menu));
}

std::unique_ptr<TMenuItem> NewLine() { return std::make_unique<TMenuItem>(); }

std::unique_ptr<TMenu> NewMenu(std::vector<std::unique_ptr<TMenuItem>> items) {
  auto menu = std::make_unique<TMenu>();
  menu->Items = std::move(items);
  return menu;
}

TMenuItem* FindItemByCommand(TMenu* menu, uint16_t command) {
  if (menu == nullptr) {
    return nullptr;
  }
  for (const auto& item : menu->Items) {
    if (item->IsSubMenu()) {
      if (TMenuItem* found = FindItemByCommand(item->SubMenu.get(), command)) {
        return found;
      }
    } else if (!item->IsSeparator() && item->Command == command) {
      return item.get();
    }
  }
  return nullptr;
}

// --- TMenuIndex ---

void TMenuIndex::Refresh(TMenu* menu) {
  Commands.clear();
  CommandItems.clear();
  Keys.clear();
  KeyItems.clear();
  if (menu != nullptr) {
    Collect(*menu);
  }
  // Sorted by value, the earliest item first among equals; later equals are dropped, as
  // the walk would never reach them.
  const auto sortTable = [](std::vector<uint16_t>& keys, std::vector<TMenuItem*>& items) {
    // Sorts positions rather than keys, so both vectors can be rearranged alike: keys {5, 3, 5}
    // give the order {1, 0, 2}, and the result is {3, 5} with items 1 and 0.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<uint16_t> sortedKeys;
    std::vector<TMenuItem*> sortedItems;
    for (const std::size_t i : order) {
      if (sortedKeys.empty() || sortedKeys.back() != keys[i]) {
        sortedKeys.push_back(keys[i]);
        sortedItems.push_back(items[i]);
      }
    }
    keys = std::move(sortedKeys);
    items = std::move(sortedItems);
  };
  sortTable(Commands, CommandItems);
  sortTable(Keys, KeyItems);
  // Destroying an item list also moves Revision, so a new menu at the address of a freed one is
  // not taken for it.
  IndexedMenu = menu;
  IndexedRevision = TMenuItems::Revision;
  Built = true;
}

// Appends to each pair of vectors in step, so equal positions belong together. Items without a key
// are left out of Keys.
void TMenuIndex::Collect(const TMenu& menu) {
  for (const auto& item : menu.Items) {
    if (item->IsSubMenu()) {
      Collect(*item->SubMenu);
    } else if (!item->IsSeparator()) {
      Commands.push_back(item->Command);
      CommandItems.push_back(item.get());
      if (item->KeyCode != kbNoKey) {
        Keys.push_back(item->KeyCode);
        KeyItems.push_back(item.get());
      }
    }
  }
}
