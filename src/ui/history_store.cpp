/*
 * Keeps up to 256 separate lists of texts in one shared store. Additions go through
 * AddHistoryEntry, which keeps duplicates out and bounds each list, and the free functions at the
 * end forward to that store.
 */
#include "ui/history_store.h"

#include <algorithm>

void AddHistoryEntry(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    return;
  }
  // The text is cut before the duplicate search, so two long texts with the same first 255
  // characters count as one entry.
  std::string entry(text.substr(0, THistoryStore::maxEntryLength));
  std::erase(list, entry);
  // The duplicate is already gone here, so adding a known text again to a full list costs no other
  // entry. With 20 different entries, 20 - 20 + 1 = 1 is dropped.
  if (list.size() >= THistoryStore::maxEntries) {
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(
                                                list.size() - THistoryStore::maxEntries + 1));
  }
  list.push_back(std::move(entry));
}

void THistoryStore::Add(uint8_t id, std::string_view text) { AddHistoryEntry(Lists[id], text); }

int THistoryStore::Count(uint8_t id) const { return static_cast<int>(Lists[id].size()); }

const std::string& THistoryStore::Get(uint8_t id, int index) const {
  static const std::string none;
  const std::vector<std::string>& list = Lists[id];
  if (index < 0 || index >= static_cast<int>(list.size())) {
    return none;
  }
  return list[static_cast<size_t>(index)];
}

void THistoryStore::Remove(uint8_t id, int index) {
  std::vector<std::string>& list = Lists[id];
  if (index < 0 || index >= static_cast<int>(list.size())) {
    return;
  }
  list.erase(list.begin() + index);
}

void THistoryStore::Clear(uint8_t id) { Lists[id].clear(); }

void THistoryStore::ClearAll() {
  for (std::vector<std::string>& list : Lists) {
    list.clear();
  }
}

THistoryStore& HistoryStore() {
  static THistoryStore store;
  return store;
}

void HistoryAdd(uint8_t id, std::string_view text) { HistoryStore().Add(id, text); }
int HistoryCount(uint8_t id) { return HistoryStore().Count(id); }
const std::string& HistoryStr(uint8_t id, int index) { return HistoryStore().Get(id, index); }
void ClearHistory() { HistoryStore().ClearAll(); }
