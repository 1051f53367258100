// menu.h: the menu tree. A TMenu owns its items; an item is a command (with an optional
// key that selects it from anywhere and a key text shown at its right), a submenu, or a
// separator line (empty Name). Marked items show a check mark before their label.
// An item's command, key and submenu are fixed when it is made, and items come and go only
// through TMenuItems, so an index of a tree (TMenuIndex) can tell whether it is current.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "os/key_codes.h"
#include "ui/view_constants.h"

struct TMenu;

struct TMenuItem {
  TMenuItem() = default;  // a separator
  TMenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
            std::string param = {}, std::unique_ptr<TMenu> subMenu = nullptr);
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  ~TMenuItem();

  std::string Name;  // code page 437, "~" around the hot-key letter; empty: separator
  const uint16_t Command = 0;
  bool Disabled = false;
  const uint16_t KeyCode = 0;  // kbNoKey for none
  uint16_t HelpCtx = hcNoContext;
  std::string Param;                     // key text shown at the right (command items)
  const std::unique_ptr<TMenu> SubMenu;  // submenu items have Command 0
  bool Marked = false;

  bool IsSeparator() const { return Name.empty(); }
  bool IsSubMenu() const { return SubMenu != nullptr; }
};

// The items of one menu, in order. Read like a vector; every change (and the end of the
// list) counts in Revision, which is shared by all menus: menus change seldom (a window
// opened or closed, a file added to the history), and one count lets an index of a whole
// tree see a change in any of its submenus.
class TMenuItems {
 public:
  using TList = std::vector<std::unique_ptr<TMenuItem>>;
  using const_iterator = TList::const_iterator;

  TMenuItems() = default;
  TMenuItems(const TMenuItems&) = delete;
  TMenuItems& operator=(const TMenuItems&) = delete;
  ~TMenuItems() { ++Revision; }
  TMenuItems& operator=(TList items) {
    List = std::move(items);
    ++Revision;
    return *this;
  }

  const_iterator begin() const { return List.begin(); }
  const_iterator end() const { return List.end(); }
  std::size_t size() const { return List.size(); }
  bool empty() const { return List.empty(); }
  const std::unique_ptr<TMenuItem>& operator[](std::size_t i) const { return List[i]; }
  const std::unique_ptr<TMenuItem>& back() const { return List.back(); }

  void push_back(std::unique_ptr<TMenuItem> item) {
    List.push_back(std::move(item));
    ++Revision;
  }
  void erase(const_iterator first, const_iterator last) {
    List.erase(first, last);
    ++Revision;
  }

  inline static uint64_t Revision = 0;

 private:
  TList List;
};

struct TMenu {
  TMenuItems Items;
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

// That search, and the one for the first item whose key is `keyCode` (never kbNoKey), over
// one tree from compact sorted tables instead of a walk of every item: every typed key asks
// for its item, and the check marks are set after every key. The tables are rebuilt on the
// first search after any menu changed.
class TMenuIndex {
 public:
  // Inline: asked on every key, and the tables are current on nearly every call.
  TMenuItem* ByCommand(TMenu* menu, uint16_t command) {
    if (!IsCurrent(menu)) {
      Refresh(menu);
    }
    return Find(Commands, CommandItems, command);
  }
  TMenuItem* ByKey(TMenu* menu, uint16_t keyCode) {
    if (keyCode == kbNoKey) {
      return nullptr;
    }
    if (!IsCurrent(menu)) {
      Refresh(menu);
    }
    return Find(Keys, KeyItems, keyCode);
  }

 private:
  bool IsCurrent(const TMenu* menu) const {
    return Built && menu == IndexedMenu && TMenuItems::Revision == IndexedRevision;
  }
  void Refresh(TMenu* menu);
  void Collect(const TMenu& menu);
  static TMenuItem* Find(const std::vector<uint16_t>& keys, const std::vector<TMenuItem*>& items,
                         uint16_t key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    return at != keys.end() && *at == key ? items[static_cast<std::size_t>(at - keys.begin())]
                                          : nullptr;
  }

  TMenu* IndexedMenu = nullptr;
  uint64_t IndexedRevision = 0;
  bool Built = false;
  // Sorted by command (by key), each with the first item of the tree in depth-first order.
  std::vector<uint16_t> Commands;
  std::vector<TMenuItem*> CommandItems;
  std::vector<uint16_t> Keys;
  std::vector<TMenuItem*> KeyItems;
};
