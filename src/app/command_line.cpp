// command_line.cpp: reading the program's parameters.
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "app/clock_text.h"
#include "os/file_system.h"
#include "os/path.h"

namespace {

// Skips the first character, the dash, and looks for r or R anywhere after it: "-xr" counts as
// much as "-R", and a lone "-" gives false. The group must not be empty, because substr(1) would
// throw.
bool SwitchGroupSetsReadOnly(std::string_view group) {
  for (const char ch : group.substr(1)) {
    // The cast matters: toupper is undefined for negative char values, which bytes above 127 can
    // be.
    if (std::toupper(static_cast<unsigned char>(ch)) == 'R') {
      return true;
    }
  }
  return false;
}

// The line of a "+N" parameter or of the "N" after a colon: digits only, a number too large
// for the count is the last line. Nothing for anything that is not digits.
std::optional<unsigned> LineNumberOf(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  unsigned long long number = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
    // Clamping after every digit keeps number at or below lastLine, so the next multiplication by
    // ten cannot overflow, however many digits follow.
    number = std::min<unsigned long long>(number * 10 + static_cast<unsigned>(ch - '0'),
                                          TCommandLineAction::lastLine);
  }
  return static_cast<unsigned>(number);
}

// The line that "+", "+N" asks for; nothing when `arg` is not such a parameter.
std::optional<unsigned> LinePrefixOf(std::string_view arg) {
  if (arg.empty() || arg[0] != '+') {
    return std::nullopt;
  }
  if (arg.size() == 1) {
    return TCommandLineAction::lastLine;
  }
  return LineNumberOf(arg.substr(1));
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view currentDir,
                              std::string_view homeDir) {
  TCommandLine line;
  bool switches = true;
  std::optional<unsigned> pendingLine;
  for (const std::string& arg : args) {
    if (switches) {
      if (const std::optional<unsigned> prefix = LinePrefixOf(arg)) {
        pendingLine = prefix;
        continue;
      }
    }
    if (switches && !arg.empty() && arg[0] == '-') {
      if (arg == "--") {
        switches = false;
      } else if (arg == "--help") {
        line.Mode = TCommandLineMode::ShowHelp;
        // Leaves at once: later parameters are not looked at, and actions gathered so far stay in
        // the result.
        return line;
      } else if (arg == "--version") {
        line.Mode = TCommandLineMode::ShowVersion;
        return line;
      } else if (arg == "--big-texts") {
        line.BigTexts = true;
      } else if (SwitchGroupSetsReadOnly(arg)) {
        // Added in its place among the names, so a "-R" between two files stays between them in
        // Actions.
        line.Actions.push_back({TCommandLineAction::TKind::AllReadOnly, {}});
      }
      continue;
    }
    // An empty parameter names nothing; opening it would open the current directory.
    if (arg.empty()) {
      continue;
    }
    std::string full = ExpandPathFrom(arg, currentDir, homeDir);
    // The test looks at the expanded path, while the action keeps the parameter as typed. A
    // pending line is dropped here so that it does not slip through to the next name.
    if (HasWildcards(full)) {
      line.Actions.push_back({TCommandLineAction::TKind::OpenWildcard, arg});
      pendingLine.reset();
      continue;
    }
    unsigned lineNumber = pendingLine.value_or(0);
    pendingLine.reset();
    // Splits at the last colon, so "a:b:12" gives "a:b" and 12. A colon in first position is
    // refused, as no name would be left before it.
    const std::size_t colon = arg.rfind(':');
    if (switches && colon != std::string::npos && colon > 0) {
      const std::optional<unsigned> suffixLine =
          LineNumberOf(std::string_view(arg).substr(colon + 1));
      // An existing file whose real name is "name:12" wins. Otherwise the split counts only if
      // "name" exists; failing that, the whole parameter is opened as it stands.
      if (suffixLine && !FileExists(full)) {
        std::string bare = ExpandPathFrom(arg.substr(0, colon), currentDir, homeDir);
        if (FileExists(bare)) {
          full = std::move(bare);
          lineNumber = *suffixLine;
        }
      }
    }
    line.Actions.push_back({TCommandLineAction::TKind::OpenFile, full, lineNumber});
  }
  return line;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // Not std::filesystem: it drags the whole iostream and locale runtime into the program.
  const TResult<std::string> current = CurrentDirectory();
  // getenv returns null when HOME is unset, and a string_view must not be built from a null
  // pointer.
  const char* home = std::getenv("HOME");
  return ParseCommandLine(args, current.IsOk() ? current.Get() : std::string(),
                          home != nullptr ? home : "");
}

std::string UsageText() {
  return "Gebruik: zarno [-R] [--big-texts] [--] [[+N] bestand[:N] ...]\n"
         "  bestand    opent het bestand; een naam met * of ? opent de bestandskeuze\n"
         "  +N         zet de cursor op regel N van het volgende bestand (+: laatste regel)\n"
         "  bestand:N  opent bestand op regel N als bestand:N zelf niet bestaat\n"
         "  -R         alle vensters alleen lezen\n"
         "  --big-texts  teksten tot 256 MB (anders 65.520 bytes), voor deze keer\n"
         "  --         wat volgt zijn namen, ook als ze met - beginnen\n"
         "  --help     deze tekst\n"
         "  --version  programmanaam en versie\n";
}

// Shares programTitle with the menu bar, so both show the same text.
std::string VersionText() { return std::string(programTitle) + "\n"; }
