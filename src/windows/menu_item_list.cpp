/*
 * Keeps each list's entries in a vector and derives the menu items from it: Append and AddFront
 * change the vector, then Rebuild drops what follows the anchor and hangs the items anew.
 * TMenuLists finds a list by submenu index and passes the call on. CreateLists takes each
 * submenu's last item as the anchor, so the static items must be in place before it runs.
 * SetEntryText touches the vector alone, so the menu shows the old text until the next Rebuild.
 */
#include "windows/menu_item_list.h"

#include <algorithm>
#include <utility>

#include "os/key_codes.h"
#include "ui/menu.h"
#include "windows/doc_titles.h"
#include "windows/short_path.h"

namespace {
// Capacities by list index: only the File and Window menus carry lists that hold entries.
std::size_t CapacityOf(std::size_t k) {
  if (k == mlFileHistory) {
    return fileHistoryCapacity;
  }
  if (k == mlWindowList) {
    return windowListCapacity;
  }
  // Other submenus still get a list object, but with room for nothing: whatever is added to it is
  // dropped.
  return 0;
}
}  // namespace

TMenuItemList::TMenuItemList(TMenu* menu, TMenuItem* anchor, std::size_t capacity,
                             uint16_t baseCommand, bool holdsPaths)
    : Menu(menu),
      AnchorItem(anchor),
      BaseCommand(baseCommand),
      Limit(capacity),
      HoldsPaths(holdsPaths) {}

// Compares the stored texts, not the shown ones, so two long paths that shorten to the same item
// remain separate entries.
void TMenuItemList::RemoveText(std::string_view text) {
  std::erase_if(Entries, [&](const TMenuEntry& e) { return e.Text == text; });
}

void TMenuItemList::Append(std::string_view text, TView* value) {
  if (text.empty()) {
    return;
  }
  // Comes before the capacity test: re-adding a text to a full list of ten leaves nine, so it
  // finds room and moves to the end.
  RemoveText(text);
  if (Entries.size() < Limit) {
    Entries.push_back(TMenuEntry{std::string(text), value});
  }
  Rebuild();
}

void TMenuItemList::AddFront(std::string_view text, TView* value) {
  if (text.empty()) {
    return;
  }
  RemoveText(text);
  // With a limit of 0 the resize below would ask for Limit - 1, which wraps to the largest size_t.
  if (Limit == 0) {
    Rebuild();
    return;
  }
  // With a limit of 7 and seven entries, the list is cut to six, losing the last, and the new one
  // makes seven again.
  if (Entries.size() >= Limit) {
    Entries.resize(Limit - 1);
  }
  TMenuEntry entry;
  entry.Text.assign(text.data(), text.size());
  entry.Value = value;
  // Appended and rotated to the front: the same result as inserting at the front, in a
  // form gcc's optimiser does not misread as a null dereference.
  Entries.push_back(std::move(entry));
  std::rotate(Entries.begin(), Entries.end() - 1, Entries.end());
  Rebuild();
}

void TMenuItemList::Clear() {
  Entries.clear();
  RemoveItemsAfterAnchor();
}

// The entry keeps its position, and with it its command, as well as its Value.
void TMenuItemList::SetEntryText(std::size_t i, std::string_view text) {
  if (!text.empty() && i < Entries.size()) {
    Entries[i].Text = std::string(text);
  }
}

void TMenuItemList::RemoveItemsAfterAnchor() {
  if (Menu == nullptr) {
    return;
  }
  auto& items = Menu->Items;
  // Searched by address on each call, so static items inserted before the anchor do not upset the
  // result.
  const auto anchor = std::find_if(items.begin(), items.end(),
                                   [&](const auto& item) { return item.get() == AnchorItem; });
  if (anchor == items.end()) {
    return;
  }
  // A menu's default item may be one of those about to go.
  for (auto it = anchor + 1; it != items.end(); ++it) {
    if (Menu->Default == it->get()) {
      Menu->Default = nullptr;
    }
  }
  // Destroys the items, which the menu owns, so Default has to be cleared before this.
  items.erase(anchor + 1, items.end());
}

void TMenuItemList::Rebuild() {
  RemoveItemsAfterAnchor();
  if (Entries.empty() || Menu == nullptr) {
    return;
  }
  Menu->Items.push_back(std::make_unique<TMenuItem>());  // separator: empty name
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const std::string& text = Entries[i].Text;
    // Paths are converted before they are shortened because ShortenPath counts bytes, and a UTF-8
    // character may take several. The third history entry sends 1100 + 2 = 1102.
    Menu->Items.push_back(
        NewItem(ShortenPath(HoldsPaths ? PathForDisplay(text) : text, menuEntryWidth), "", kbNoKey,
                static_cast<uint16_t>(BaseCommand + i), hcNoContext));
  }
}

void TMenuLists::CreateLists(TMenu* root) {
  Lists.clear();
  if (root == nullptr) {
    return;
  }
  // Counts only submenus that have items; a plain or empty top-level entry takes no index. The
  // window list thus belongs to the fifth such submenu, with commands 1140 to 1149, and the step
  // of 10 just fits its capacity.
  std::size_t k = 0;
  for (const auto& top : root->Items) {
    if (!top->IsSubMenu() || top->SubMenu->Items.empty()) {
      continue;
    }
    TMenu* sub = top->SubMenu.get();
    Lists.push_back(std::make_unique<TMenuItemList>(sub, sub->Items.back().get(), CapacityOf(k),
                                                    static_cast<uint16_t>(1100 + 10 * k),
                                                    k == mlFileHistory));
    ++k;
  }
}

TMenuItemList* TMenuLists::GetList(std::size_t k) const {
  return k < Lists.size() ? Lists[k].get() : nullptr;
}

std::size_t TMenuLists::Count(std::size_t k) const {
  const TMenuItemList* list = GetList(k);
  return list != nullptr ? list->Count() : 0;
}

std::string TMenuLists::EntryText(std::size_t k, std::size_t i) const {
  const TMenuItemList* list = GetList(k);
  const TMenuEntry* entry = list != nullptr ? list->Entry(i) : nullptr;
  return entry != nullptr ? entry->Text : std::string();
}

// A nullptr can mean no such list, no such entry, or an entry added without a view.
TView* TMenuLists::EntryValue(std::size_t k, std::size_t i) const {
  const TMenuItemList* list = GetList(k);
  const TMenuEntry* entry = list != nullptr ? list->Entry(i) : nullptr;
  return entry != nullptr ? entry->Value : nullptr;
}

void TMenuLists::Append(std::size_t k, std::string_view text, TView* value) {
  if (TMenuItemList* list = GetList(k)) {
    list->Append(text, value);
  }
}

void TMenuLists::AddFront(std::size_t k, std::string_view text, TView* value) {
  if (TMenuItemList* list = GetList(k)) {
    list->AddFront(text, value);
  }
}

void TMenuLists::Clear(std::size_t k) {
  if (TMenuItemList* list = GetList(k)) {
    list->Clear();
  }
}
