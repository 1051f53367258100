// collections.h: sorted collections. Items are kept in the order of Compare; Search is a
// binary search. Without Duplicates an item equal to one already held is not stored; with
// Duplicates equal items are kept in the order they were inserted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class TSortedCollection {
 public:
  explicit TSortedCollection(bool duplicates = false) : Duplicates(duplicates) {}
  virtual ~TSortedCollection() = default;
  TSortedCollection(const TSortedCollection&) = default;
  TSortedCollection& operator=(const TSortedCollection&) = default;
  TSortedCollection(TSortedCollection&&) noexcept = default;
  TSortedCollection& operator=(TSortedCollection&&) noexcept = default;

  // Negative when a sorts before b, 0 when equal, positive when after.
  virtual int Compare(const T& a, const T& b) const = 0;

  // True when an item equal to `key` is held; `index` is then the first such item, else the
  // place where `key` would be inserted (the first item not less than it).
  bool Search(const T& key, size_t& index) const {
    size_t low = 0;
    size_t high = Items.size();
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (Compare(Items[mid], key) < 0) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    index = low;
    return low < Items.size() && Compare(Items[low], key) == 0;
  }

  // Stores `item` in order and returns its index, or nothing when it is a duplicate that
  // is not wanted (the item is then dropped).
  std::optional<size_t> Insert(T item) {
    size_t index = 0;
    if (Search(item, index)) {
      if (!Duplicates) {
        return std::nullopt;
      }
      while (index < Items.size() && Compare(Items[index], item) == 0) {
        ++index;
      }
    }
    Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return index;
  }

  // The index of the first item equal to `key`, if any.
  std::optional<size_t> IndexOf(const T& key) const {
    size_t index = 0;
    if (Search(key, index)) {
      return index;
    }
    return std::nullopt;
  }

  size_t GetCount() const { return Items.size(); }
  bool IsEmpty() const { return Items.empty(); }
  // Null for an index past the end.
  const T* At(size_t index) const { return index < Items.size() ? &Items[index] : nullptr; }
  // Does nothing for an index past the end.
  void AtRemove(size_t index) {
    if (index < Items.size()) {
      Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  void FreeAll() { Items.clear(); }

  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  bool Duplicates = false;

 private:
  std::vector<T> Items;
};

// Strings in byte order (bytes compared as unsigned, code page 437 order).
class TStringCollection : public TSortedCollection<std::string> {
 public:
  explicit TStringCollection(bool duplicates = false) : TSortedCollection(duplicates) {}
  int Compare(const std::string& a, const std::string& b) const override;
};

// Strings compared without regard to ASCII letter case; a prefix sorts before the longer
// string. Strings equal under that comparison are stored once.
class TNoCaseStringCollection : public TSortedCollection<std::string> {
 public:
  TNoCaseStringCollection() : TSortedCollection(false) {}
  int Compare(const std::string& a, const std::string& b) const override;
};

// The comparison of TNoCaseStringCollection, for callers that match against its items.
int CompareNoCase(std::string_view a, std::string_view b);
