// history_store.h: the shared history lists of the input lines, one list per id (0..255).
// Index 0 is the oldest entry and Count()-1 the newest, so that a list written out in
// index order and added back entry by entry keeps its order. Adding a text that is
// already in the list moves it to the newest place; an empty text is never stored; a
// full list drops its oldest entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class THistoryStore {
 public:
  static constexpr size_t maxEntries = 20;       // per list
  static constexpr size_t maxEntryLength = 255;  // longer texts are kept cut

  THistoryStore() = default;
  THistoryStore(const THistoryStore&) = delete;  // one store is shared by every dialog
  THistoryStore& operator=(const THistoryStore&) = delete;

  void Add(uint8_t id, std::string_view text);
  int Count(uint8_t id) const;
  // Empty for an index outside 0..Count()-1.
  const std::string& Get(uint8_t id, int index) const;
  // Removes one entry; an index outside the list changes nothing.
  void Remove(uint8_t id, int index);
  void Clear(uint8_t id);
  void ClearAll();

 private:
  std::array<std::vector<std::string>, 256> Lists;
};

// The rule of one list, for code that keeps a history list of its own before it reaches
// the store (the options file while it is read).
void AddHistoryEntry(std::vector<std::string>& list, std::string_view text);

// The store every history button and the options file share.
THistoryStore& HistoryStore();

// Short forms on the shared store.
void HistoryAdd(uint8_t id, std::string_view text);
int HistoryCount(uint8_t id);
const std::string& HistoryStr(uint8_t id, int index);
void ClearHistory();
