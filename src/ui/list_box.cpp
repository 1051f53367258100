/*
 * Supplies a list viewer with texts from the vector behind Items, which is either the caller's or
 * OwnItems.
 */
#include "ui/list_box.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar), Items(&OwnItems) {
  SetRange(0);
}

size_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* record) {
  TListBoxRec rec;
  rec.Items = Items;
  rec.Selection = Focused;
  std::memcpy(record, &rec, sizeof rec);
}

void TListBox::SetData(const void* record) {
  TListBoxRec rec;
  std::memcpy(&rec, record, sizeof rec);
  NewList(rec.Items);
  // NewList has already focused item 0. An index past the end lands on the last item, because
  // FocusItemNum clamps it.
  if (rec.Selection > 0) {
    FocusItemNum(rec.Selection);
  }
  DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(Items->size())) {
    return {};
  }
  const std::string& text = (*Items)[static_cast<size_t>(item)];
  return text.substr(0, static_cast<size_t>(std::max(0, maxLen)));
}

void TListBox::NewList(std::vector<std::string>* items) {
  Items = items != nullptr ? items : &OwnItems;
  // The pointer may be the box's own list, as GetData hands it out, and clearing it then would
  // lose the items about to be shown.
  if (Items != &OwnItems) {
    OwnItems.clear();
  }
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Items->size()));
  if (Range > 0) {
    FocusItem(0);
  }
  DrawView();
}

void TListBox::SetItems(std::vector<std::string> items) {
  OwnItems = std::move(items);
  Items = &OwnItems;
  // Reset before SetRange, which would otherwise carry the old focus over into the new list.
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Items->size()));
  if (Range > 0) {
    FocusItem(0);
  }
  DrawView();
}
