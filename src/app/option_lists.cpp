// option_lists.cpp: the list operations of the saved lists.
#include "app/option_lists.h"

#include <algorithm>

#include "ui/history_store.h"

// Adds to the saved lists, with a rule of its own for an empty, repeated or surplus text.
void AddDosCommand(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    list.emplace_back(" ");
    return;
  }
  list.emplace_back(text);
}

void AddExtHistory(std::vector<std::string>& list, std::string_view text) {
  AddHistoryEntry(list, text);
}

void AppendFileHistory(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    return;
  }
  // Erasing comes before the capacity test, so a name already in a full list moves to the end.
  std::erase(list, text);
  if (list.size() < fileHistoryCapacity) {
    list.emplace_back(text);
  }
}
