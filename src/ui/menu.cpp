#include "ui/menu.h"

#include <algorithm>
#include <numeric>

#include "os/key_codes.h"

TMenuItem::TMenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                     std::string param, std::unique_ptr<TMenu> subMenu)
    : Name(std::move(name)),
      Command(command),
      KeyCode(keyCode),
      HelpCtx(helpCtx),
      Param(std::move(param)),
      SubMenu(std::move(subMenu)) {}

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

TMenuItem* TMenuIndex::ByCommand(TMenu* menu, uint16_t command) {
  Refresh(menu);
  return Find(Commands, CommandItems, command);
}

TMenuItem* TMenuIndex::ByKey(TMenu* menu, uint16_t keyCode) {
  if (keyCode == kbNoKey) {
    return nullptr;
  }
  Refresh(menu);
  return Find(Keys, KeyItems, keyCode);
}

void TMenuIndex::Refresh(TMenu* menu) {
  if (Built && menu == IndexedMenu && TMenuItems::Revision == IndexedRevision) {
    return;
  }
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
  IndexedMenu = menu;
  IndexedRevision = TMenuItems::Revision;
  Built = true;
}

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

TMenuItem* TMenuIndex::Find(const std::vector<uint16_t>& keys, const std::vector<TMenuItem*>& items,
                            uint16_t key) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), key);
  return at != keys.end() && *at == key ? items[static_cast<std::size_t>(at - keys.begin())]
                                        : nullptr;
}
