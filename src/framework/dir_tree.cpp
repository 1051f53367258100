/*
 * Turns a path and a set of subdirectory names into indented lines with branch characters, each
 * paired with the directory it stands for. BuildDirTree walks from the root down, adds the
 * subdirectories one level deeper and has CloseLast mend the final line. ListSubdirectories reads
 * such names from disk.
 */
#include "framework/dir_tree.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "os/cp437.h"
#include "os/directory.h"
#include "os/path.h"
#include "ui/collections.h"

namespace {

constexpr char cornerRight[] = "\xC0\xC4\xC2";  // the path: corner, line, tee down
constexpr char cornerFirst[] = "\xC0\xC2\xC4";  // first subdirectory: corner, tee, line
constexpr char teeNext[] = " \xC3\xC4";         // further subdirectories: tee right, line

// Empty parts are dropped: "/usr//lib/" gives "usr" and "lib", and "/" gives nothing.
std::vector<std::string> Components(const std::string& dir) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos < dir.size()) {
    const size_t slash = dir.find('/', pos);
    const size_t end = slash == std::string::npos ? dir.size() : slash;
    if (end > pos) {
      parts.push_back(dir.substr(pos, end - pos));
    }
    pos = end + 1;
  }
  return parts;
}

// The last entry closes the tree: a corner's two following characters become lines, or
// else a tee becomes a corner.
void CloseLast(std::string& text) {
  // A directory without subdirectories ends in corner, line, tee and a lone subdirectory in
  // corner, tee, line; both become corner, line, line, as nothing follows below.
  const size_t corner = text.find('\xC0');
  if (corner != std::string::npos && corner + 2 < text.size()) {
    text[corner + 1] = '\xC4';
    text[corner + 2] = '\xC4';
    return;
  }
  const size_t tee = text.find('\xC3');
  if (tee != std::string::npos) {
    text[tee] = '\xC0';
  }
}

}  // namespace

TDirTree BuildDirTree(const std::string& dir, const std::vector<std::string>& subdirs) {
  TDirTree tree;
  tree.Entries.push_back({CatalogueText(msgDrives), ""});
  if (dir.empty()) {
    tree.Entries.push_back({std::string(cornerFirst) + "/", "/"});
    tree.Selected = 1;
    CloseLast(tree.Entries.back().Text);
    return tree;
  }
  tree.Entries.push_back({std::string(cornerRight) + "/", "/"});
  std::string path = "/";
  std::string indent;
  for (const std::string& part : Components(dir)) {
    indent += "  ";
    path = JoinPath(path, part);
    tree.Entries.push_back({indent + cornerRight + Utf8ToCp437(part), path});
  }
  // Taken before the subdirectories are added, while the last entry is still the directory itself:
  // entry 1 for "/", entry 3 for "/usr/lib".
  tree.Selected = tree.Entries.size() - 1;
  indent += "  ";
  bool first = true;
  for (const std::string& name : subdirs) {
    tree.Entries.push_back(
        {indent + (first ? cornerFirst : teeNext) + Utf8ToCp437(name), JoinPath(path, name)});
    first = false;
  }
  CloseLast(tree.Entries.back().Text);
  return tree;
}

std::vector<std::string> ListSubdirectories(const std::string& dir, bool sorted) {
  std::vector<std::string> names;
  auto listing = ListDirectory(dir);
  if (!listing.IsOk()) {
    return names;
  }
  for (const TDirEntry& e : listing.Get().Entries) {
    if (e.IsDirectory && !e.Name.empty() && e.Name[0] != '.') {
      names.push_back(e.Name);
    }
  }
  if (sorted) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      const int c = CompareNoCase(a, b);
      // std::sort is not stable, so names equal but for case need the byte comparison to come out
      // in a fixed order.
      return c != 0 ? c < 0 : a < b;
    });
  }
  return names;
}
