// menu_item_list.h: dynamic lists of menu entries hung at the end of a submenu: a separator
// line and one item per entry, each sending its own command (BaseCommand + its index). The
// menu bar keeps one list per top-level submenu; the File menu's list is the file history,
// the Window menu's the window list. Entry texts within a list are unique (exact
// comparison): adding a text already present replaces the older entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TMenu;
struct TMenuItem;
class TView;

struct TMenuEntry {
  std::string Text;
  TView* Value = nullptr;  // not owned: the window of a window-list entry
};

class TMenuItemList {
 public:
  // `menu` holds `anchor`, its last static item; both outlive the list (the menu bar owns
  // the tree and the lists). Path lists show their texts (file names in the system's
  // encoding) converted for display; other lists show code page 437 texts as they are.
  TMenuItemList(TMenu* menu, TMenuItem* anchor, std::size_t capacity, uint16_t baseCommand,
                bool holdsPaths);
  TMenuItemList(const TMenuItemList&) = delete;
  TMenuItemList& operator=(const TMenuItemList&) = delete;

  std::size_t Count() const { return Entries.size(); }
  std::size_t Capacity() const { return Limit; }
  const TMenuEntry* Entry(std::size_t i) const {
    return i < Entries.size() ? &Entries[i] : nullptr;
  }

  // Add at the end (nothing when full) or at the front (the last entry drops out when
  // full); an empty text is ignored. Both rebuild the menu items.
  void Append(std::string_view text, TView* value);
  void AddFront(std::string_view text, TView* value);
  // Removes every entry and every item after the anchor.
  void Clear();
  // Replaces the text of entry i when `text` is not empty; the menu is not rebuilt.
  void SetEntryText(std::size_t i, std::string_view text);
  // Removes the items after the anchor and hangs a separator and one item per entry.
  void Rebuild();

  TMenu* Menu;            // not owned
  TMenuItem* AnchorItem;  // not owned
  uint16_t BaseCommand;

 private:
  void RemoveText(std::string_view text);
  void RemoveItemsAfterAnchor();

  std::vector<TMenuEntry> Entries;
  std::size_t Limit;
  bool HoldsPaths;
};

// The lists of a menu bar, one per top-level submenu in menu order (index k), with the
// operations by index; an index without a list does nothing and yields 0, "" or nullptr.
class TMenuLists {
 public:
  TMenuLists() = default;
  TMenuLists(const TMenuLists&) = delete;
  TMenuLists& operator=(const TMenuLists&) = delete;

  // One list per top-level item of `root` that opens a submenu, anchored at that
  // submenu's last item, with command base 1100 + 10 * k. Replaces any lists held before.
  void CreateLists(TMenu* root);

  TMenuItemList* GetList(std::size_t k) const;
  std::size_t Count(std::size_t k) const;
  std::string EntryText(std::size_t k, std::size_t i) const;
  TView* EntryValue(std::size_t k, std::size_t i) const;
  void Append(std::size_t k, std::string_view text, TView* value);
  void AddFront(std::size_t k, std::string_view text, TView* value);
  void Clear(std::size_t k);

 private:
  std::vector<std::unique_ptr<TMenuItemList>> Lists;
};

// The two lists that hold entries.
inline constexpr std::size_t mlFileHistory = 0;
inline constexpr std::size_t mlWindowList = 4;
inline constexpr std::size_t fileHistoryCapacity = 7;
inline constexpr std::size_t windowListCapacity = 10;
