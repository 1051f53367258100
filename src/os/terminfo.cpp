// terminfo.cpp: the compiled terminfo format is a header of six little-endian 16-bit
// numbers (magic, sizes of the names, booleans, numbers, string offsets and string table),
// then those sections in that order, the numbers starting on an even offset.
#include "os/terminfo.h"

#include <cstdlib>
#include <utility>

#include "os/file_system.h"

namespace {

constexpr int legacyMagic = 0432;
constexpr int wideNumberMagic = 01036;
constexpr size_t headerBytes = 12;
// ncurses writes no bigger entry; a bigger file is not one.
constexpr size_t maxEntryBytes = 32768;
// Longer names are no terminal's.
constexpr size_t maxNameBytes = 512;
// Where ncurses on this system looks when nothing in the environment says otherwise, and
// what an empty member of TERMINFO_DIRS stands for.
constexpr const char* systemDirs[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
constexpr const char* defaultDir = "/usr/share/terminfo";

int HeaderNumber(std::string_view entry, size_t index) {
  const auto lo = static_cast<unsigned char>(entry[index * 2]);
  const auto hi = static_cast<unsigned char>(entry[index * 2 + 1]);
  return static_cast<int16_t>(lo | hi << 8);
}

// The offset of the booleans and their count; 0 booleans when the entry is not valid.
struct TBooleans {
  size_t At = 0;
  size_t Count = 0;
};

TBooleans BooleansOf(std::string_view entry) {
  if (entry.size() < headerBytes) {
    return {};
  }
  const int magic = HeaderNumber(entry, 0);
  if (magic != legacyMagic && magic != wideNumberMagic) {
    return {};
  }
  const int names = HeaderNumber(entry, 1);
  const int booleans = HeaderNumber(entry, 2);
  const int numbers = HeaderNumber(entry, 3);
  const int strings = HeaderNumber(entry, 4);
  const int table = HeaderNumber(entry, 5);
  if (names <= 0 || booleans < 0 || numbers < 0 || strings < 0 || table < 0) {
    return {};
  }
  size_t end = headerBytes + static_cast<size_t>(names) + static_cast<size_t>(booleans);
  end += end % 2;
  end += static_cast<size_t>(numbers) * (magic == wideNumberMagic ? 4 : 2);
  end += static_cast<size_t>(strings) * 2 + static_cast<size_t>(table);
  if (end > entry.size() || entry[headerBytes + static_cast<size_t>(names) - 1] != '\0') {
    return {};
  }
  return {headerBytes + static_cast<size_t>(names), static_cast<size_t>(booleans)};
}

bool UsableName(std::string_view term) {
  return !term.empty() && term.size() <= maxNameBytes && term != "." && term != ".." &&
         term.find('/') == std::string_view::npos && term.find('\0') == std::string_view::npos;
}

std::string ReadEntry(const std::string& path) {
  TResult<std::string> entry = ReadWholeFile(path, maxEntryBytes);
  return entry.IsOk() ? std::move(entry.Get()) : std::string();
}

}  // namespace

bool TerminfoEntryValid(std::string_view entry) { return BooleansOf(entry).At != 0; }

bool TerminfoEntryHas(std::string_view entry, TTerminfoFlag flag) {
  const TBooleans booleans = BooleansOf(entry);
  const auto index = static_cast<size_t>(flag);
  // A boolean is set by 1; 0 is absent and -2 cancelled.
  return index < booleans.Count && entry[booleans.At + index] == 1;
}

std::vector<std::string> TerminfoDirectories(const char* terminfo, const char* home,
                                             const char* terminfoDirs) {
  std::vector<std::string> dirs;
  if (terminfo != nullptr && *terminfo != '\0') {
    dirs.emplace_back(terminfo);
  }
  if (home != nullptr && *home != '\0') {
    dirs.push_back(std::string(home) + "/.terminfo");
  }
  if (terminfoDirs != nullptr && *terminfoDirs != '\0') {
    std::string_view rest = terminfoDirs;
    while (true) {
      const size_t colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      dirs.emplace_back(dir.empty() ? std::string_view(defaultDir) : dir);
      if (colon == std::string_view::npos) {
        break;
      }
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* dir : systemDirs) {
    dirs.emplace_back(dir);
  }
  return dirs;
}

std::string FindTerminfoEntry(std::string_view term, const std::vector<std::string>& dirs) {
  if (!UsableName(term)) {
    return {};
  }
  static constexpr char hex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  const std::string byLetter = std::string(1, static_cast<char>(first)) + "/" + std::string(term);
  const std::string byHex = std::string{hex[first >> 4], hex[first & 15]} + "/" + std::string(term);
  for (const std::string& dir : dirs) {
    for (const std::string* sub : {&byLetter, &byHex}) {
      std::string entry = ReadEntry(dir + "/" + *sub);
      if (TerminfoEntryValid(entry)) {
        return entry;
      }
    }
  }
  return {};
}

bool TerminalErasesWithBackground() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) {
    return false;
  }
  const std::string entry =
      FindTerminfoEntry(term, TerminfoDirectories(std::getenv("TERMINFO"), std::getenv("HOME"),
                                                  std::getenv("TERMINFO_DIRS")));
  return TerminfoEntryHas(entry, TTerminfoFlag::BackColorErase);
}
