// command_line.cpp: reading the program's parameters.
#include "app/command_line.h"

#include <cctype>
#include <cstdlib>

#include "app/clock_text.h"
#include "os/file_system.h"
#include "os/path.h"

namespace {

bool SwitchGroupSetsReadOnly(std::string_view group) {
  for (const char ch : group.substr(1)) {
    if (std::toupper(static_cast<unsigned char>(ch)) == 'R') {
      return true;
    }
  }
  return false;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view currentDir,
                              std::string_view homeDir) {
  TCommandLine line;
  bool switches = true;
  for (const std::string& arg : args) {
    if (switches && !arg.empty() && arg[0] == '-') {
      if (arg == "--") {
        switches = false;
      } else if (arg == "--help") {
        line.Mode = TCommandLineMode::ShowHelp;
        return line;
      } else if (arg == "--version") {
        line.Mode = TCommandLineMode::ShowVersion;
        return line;
      } else if (arg == "--big-texts") {
        line.BigTexts = true;
      } else if (SwitchGroupSetsReadOnly(arg)) {
        line.Actions.push_back({TCommandLineAction::TKind::AllReadOnly, {}});
      }
      continue;
    }
    // An empty parameter names nothing; opening it would open the current directory.
    if (arg.empty()) {
      continue;
    }
    const std::string full = ExpandPathFrom(arg, currentDir, homeDir);
    if (HasWildcards(full)) {
      line.Actions.push_back({TCommandLineAction::TKind::OpenWildcard, arg});
    } else {
      line.Actions.push_back({TCommandLineAction::TKind::OpenFile, full});
    }
  }
  return line;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // Not std::filesystem: it drags the whole iostream and locale runtime into the program.
  const TResult<std::string> current = CurrentDirectory();
  const char* home = std::getenv("HOME");
  return ParseCommandLine(args, current.IsOk() ? current.Get() : std::string(),
                          home != nullptr ? home : "");
}

std::string UsageText() {
  return "Gebruik: zarno [-R] [--big-texts] [--] [bestand ...]\n"
         "  bestand      opent het bestand; een naam met * of ? opent de bestandskeuze\n"
         "  -R           alle vensters alleen lezen\n"
         "  --big-texts  teksten tot 256 MB (anders 65.520 bytes), voor deze keer\n"
         "  --           wat volgt zijn namen, ook als ze met - beginnen\n"
         "  --help       deze tekst\n"
         "  --version    programmanaam en versie\n";
}

std::string VersionText() { return std::string(programTitle) + "\n"; }
