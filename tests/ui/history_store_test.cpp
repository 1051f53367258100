/*
 * Checks the numbered history lists: the order of their entries, their limits and how they treat
 * bad indexes. Each test fills its own store through Add and reads it back through Count and Get,
 * where index 0 is the oldest entry.
 */
#include "ui/history_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const THistoryStore& store, uint8_t id) {
  std::vector<std::string> out;
  for (int i = 0; i < store.Count(id); ++i) {
    out.push_back(store.Get(id, i));
  }
  return out;
}

TEST(THistoryStore, KeepsNewestLastWithoutDuplicatesOrEmptyTexts) {
  THistoryStore store;
  store.Add(4, "TXT");
  store.Add(4, "");
  store.Add(4, "PAS");
  // Adding a text again moves it to the end, so "TXT" now comes after "PAS".
  store.Add(4, "TXT");
  EXPECT_EQ(Entries(store, 4), (std::vector<std::string>{"PAS", "TXT"}));
  EXPECT_EQ(store.Count(5), 0) << "lists are separate";
}

TEST(THistoryStore, FullListDropsItsOldestEntry) {
  THistoryStore store;
  // The bound is inclusive, so one entry too many goes in and "entry0" drops out.
  for (size_t i = 0; i <= THistoryStore::maxEntries; ++i) {
    store.Add(1, "entry" + std::to_string(i));
  }
  ASSERT_EQ(store.Count(1), static_cast<int>(THistoryStore::maxEntries));
  EXPECT_EQ(store.Get(1, 0), "entry1");
  EXPECT_EQ(store.Get(1, store.Count(1) - 1), "entry" + std::to_string(THistoryStore::maxEntries));
}

TEST(THistoryStore, OutOfRangeIndexesAreHarmless) {
  THistoryStore store;
  store.Add(2, "a");
  store.Add(2, "b");
  EXPECT_EQ(store.Get(2, -1), "");
  EXPECT_EQ(store.Get(2, 2), "");
  store.Remove(2, 5);
  store.Remove(2, -1);
  EXPECT_EQ(store.Count(2), 2);
  store.Remove(2, 0);
  EXPECT_EQ(Entries(store, 2), (std::vector<std::string>{"b"}));
  // A long text is kept but cut to maxEntryLength.
  store.Add(3, std::string(400, 'x'));
  EXPECT_EQ(store.Get(3, 0).size(), THistoryStore::maxEntryLength);
  store.ClearAll();
  EXPECT_EQ(store.Count(2) + store.Count(3), 0);
}

TEST(THistoryStore, WritingAndReAddingInIndexOrderKeepsTheOrder) {
  THistoryStore first;
  for (const char* text : {"one", "two", "three"}) {
    first.Add(7, text);
  }
  THistoryStore second;
  // Add puts each text last, so the copy must run from the oldest entry up; going down would
  // reverse the list.
  for (int i = 0; i < first.Count(7); ++i) {
    second.Add(7, first.Get(7, i));
  }
  EXPECT_EQ(Entries(second, 7), Entries(first, 7));
}

}  // namespace
