// search_records.h: what the find and replace requests of the editor dialog hook carry
// (dhFind, dhReplace). The dialog shows the texts and the options word and writes back what
// the user left; bits the dialog has no check box for pass through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Longest search or replacement text a dialog accepts.
constexpr size_t maxSearchText = 80;

struct TFindRecord {
  std::string Find;
  uint16_t Options = 0;
};

struct TReplaceRecord {
  std::string Find;
  std::string Replace;
  uint16_t Options = 0;
};
