// file_list.h: the entries of the file dialog's list: which names of a directory it shows,
// in which order, and the line the information pane shows for the focused one.
//
// Names are kept as the system stores them (normally UTF-8); FileDisplayName gives the code
// page 437 form the views show. The list holds the files matching a DOS-style wild card,
// every subdirectory whose name does not start with "." and, except in the root, "..".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/clock.h"
#include "ui/collections.h"

struct TFileEntry {
  std::string Name;  // system bytes
  bool IsDirectory = false;
  bool IsReadOnly = false;
  std::uint64_t Size = 0;
  TLocalTime Time;
};

// Sorted by name in byte order; with a sort sign of -1 ".." comes first, then the
// directories, then the files; with +1 the files come first, then the directories, then
// "..".
class TFileCollection : public TSortedCollection<TFileEntry> {
 public:
  explicit TFileCollection(int sortSign) : SortSign(sortSign < 0 ? -1 : 1) {}
  int Compare(const TFileEntry& a, const TFileEntry& b) const override;
  int SortSign;
};

struct TFileListResult {
  TFileCollection Files{1};
  bool TooMany = false;  // memory for more entries was refused; Files holds those read
  bool DirectoryMissing = false;
};

// Reads directory `dir` (absolute, with or without trailing "/") for `wildcard` (code page
// 437, as typed). Hidden files (names starting with ".") are not listed.
TFileListResult ReadFileList(const std::string& dir, std::string_view wildcard, bool dirsFirst);

// The name in code page 437; characters the code page lacks show as "?".
std::string FileDisplayName(std::string_view systemName);

// The information pane's line for an entry: name, size (or "Directory"), date and time with
// the Dutch month names and am/pm marks, or 24-hour times with `hours24`. A name longer than
// `nameWidth` (at least 12) is cut so that size and date stay in view.
std::string FileInfoLine(const TFileEntry& entry, bool hours24, int nameWidth = 12);
