// dir_tree.h: the entries of the directory dialog's tree for one directory: "Stations"
// (the list of roots, here the single root "/"), the path from the root down to the
// directory, then its subdirectories one level deeper, drawn with code page 437 line
// characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TDirTreeEntry {
  std::string Text;  // code page 437, with its line-drawing prefix
  std::string Dir;   // the directory it stands for (system bytes); "" for "Stations"
};

struct TDirTree {
  std::vector<TDirTreeEntry> Entries;
  size_t Selected = 0;  // the entry of the directory itself
};

// The tree for `dir` (absolute; "" for "Stations") with the given subdirectory names.
TDirTree BuildDirTree(const std::string& dir, const std::vector<std::string>& subdirs);

// The subdirectories of `dir` whose names do not start with ".", alphabetically (letter
// case ignored, byte order among names that differ only in case) with `sorted`, else in the
// order the system lists them. An unreadable directory has none.
std::vector<std::string> ListSubdirectories(const std::string& dir, bool sorted);
