/*
 * Turns a directory listing into the sorted entries of the file list and formats one entry as an
 * information line. ReadFileList filters what ListDirectory returns and inserts it into a
 * TFileCollection, whose Compare sets the order from SortSign. Names stay in system bytes
 * throughout; only the display functions convert them to code page 437.
 */
#include "framework/file_list.h"

#include "catalogue/catalogue.h"
#include "os/cp437.h"
#include "os/directory.h"
#include "os/path.h"
#include "os/wildcard.h"
#include "ui/format_str.h"

namespace {

bool IsParent(const TFileEntry& e) { return e.Name == ".."; }

int CompareBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);  // char_traits<char> compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TFileEntry EntryOf(const TDirEntry& d) {
  TFileEntry e;
  e.Name = d.Name;
  e.IsDirectory = d.IsDirectory;
  e.IsReadOnly = d.IsReadOnly;
  e.Size = d.Size;
  e.Time = d.ModTime;
  return e;
}

}  // namespace

// Equal names compare as 0 first, so ".." against itself is settled before the parent tests.
// SortSign then places the groups: with -1, ".." against a file gives -1 and comes first; with +1
// it gives 1 and comes last. Within a group the names run in ascending order whatever the sign.
int TFileCollection::Compare(const TFileEntry& a, const TFileEntry& b) const {
  if (a.Name == b.Name) {
    return 0;
  }
  if (IsParent(a)) {
    return SortSign;
  }
  if (IsParent(b)) {
    return -SortSign;
  }
  if (a.IsDirectory && !b.IsDirectory) {
    return SortSign;
  }
  if (b.IsDirectory && !a.IsDirectory) {
    return -SortSign;
  }
  return CompareBytes(a.Name, b.Name);
}

TFileListResult ReadFileList(const std::string& dir, std::string_view wildcard, bool dirsFirst) {
  TFileListResult result;
  result.Files = TFileCollection(dirsFirst ? -1 : 1);
  // Converted once, because the names it is matched against are system bytes.
  const std::string pattern = Cp437ToUtf8(wildcard);
  auto listing = ListDirectory(dir);
  if (!listing.IsOk()) {
    result.DirectoryMissing = true;
    return result;
  }
  result.TooMany = listing.Get().Truncated;
  bool hasParent = false;
  for (const TDirEntry& d : listing.Get().Entries) {
    if (d.Name == "..") {
      if (d.IsDirectory && WithoutTrailingSlash(dir) != "/") {
        hasParent = true;
        (void)result.Files.Insert(EntryOf(d));
      }
      continue;
    }
    if (d.IsHidden || d.Name.empty() || d.Name[0] == '.') {
      continue;
    }
    // Directories skip the wild card, so "*.txt" still leaves every visible subdirectory to enter.
    if (d.IsDirectory || MatchesWildcard(pattern, d.Name)) {
      (void)result.Files.Insert(EntryOf(d));
    }
  }
  // A listing without ".." still gets a way up, with a fixed date that gives MonthName a valid
  // month.
  if (!hasParent && WithoutTrailingSlash(dir) != "/") {
    TFileEntry parent;
    parent.Name = "..";
    parent.IsDirectory = true;
    parent.Time.Year = 1980;
    parent.Time.Month = 1;
    parent.Time.Day = 1;
    (void)result.Files.Insert(std::move(parent));
  }
  return result;
}

std::string FileDisplayName(std::string_view systemName) { return Utf8ToCp437(systemName); }

std::string FileInfoLine(const TFileEntry& entry, bool hours24, int nameWidth) {
  std::string name = FileDisplayName(entry.Name);
  // The format pads names to 12 columns, so a smaller limit would gain nothing.
  if (nameWidth < 12) {
    nameWidth = 12;
  }
  if (name.size() > static_cast<size_t>(nameWidth)) {
    name.resize(static_cast<size_t>(nameWidth));
  }
  const TLocalTime& t = entry.Time;
  int hour = t.Hour;
  std::string_view mark = "  ";
  if (!hours24) {
    // The mark is chosen before the hour is reduced: 0 becomes 12 with the morning mark, 13
    // becomes 1 with the afternoon mark.
    mark = CatalogueTextView(hour < 12 ? msgMorningMark : msgAfternoonMark);
    hour %= 12;
    if (hour == 0) {
      hour = 12;
    }
  }
  const std::string_view month = MonthName(t.Month);
  if (entry.IsDirectory) {
    return FormatStr(" %-12s %-9s %3s %2d, %4d  %2d:%02d%2s", name,
                     CatalogueTextView(msgDirectoryMark), month, t.Day, t.Year, hour, t.Minute,
                     mark);
  }
  return FormatStr(" %-12s %-9d %3s %2d, %4d  %2d:%02d%2s", name,
                   static_cast<long long>(entry.Size), month, t.Day, t.Year, hour, t.Minute, mark);
}
