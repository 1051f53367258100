// file_name_record.h: what an editor hands to the save-as, cut-to-file and copy-to-file
// dialogs through its dialog hook, and reads back when the user confirms.
#pragma once

#include <cstdint>
#include <string>

// Bit of TFileNameRecord::Options: write with Unix (LF only) line ends.
constexpr uint16_t fnUnixLineEnds = 0x0001;

struct TFileNameRecord {
  // A path in the system's encoding, never cut; the dialog returns it as a full path (a
  // relative one is taken against the current directory).
  std::string Name;
  std::string ExtMask;   // extension mask of the dialog, at most 3 characters
  uint16_t Options = 0;  // check-box word
};
