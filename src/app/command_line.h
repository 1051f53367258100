// command_line.h: what the program's parameters ask for, in their order. Parameters that
// begin with "-" are switch groups: every letter is upper-cased and "R" turns on the
// all-read-only mode, other letters are ignored; "--" ends the switches, so every later
// parameter is a name. "--help" and "--version" (while switches count) ask for the usage
// text or the version instead of a run; "--big-texts" allows big texts for the run. A
// name whose last component holds "*" or "?" is a wild card for the open dialog (kept as
// typed); any other name opens as a full path.
// "+N" (digits) before a name opens it at line N ("+" alone: at the last line), and
// "name:N" opens "name" at line N when "name:N" does not exist and "name" does; after "--"
// both are plain names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TCommandLineMode { Run, ShowHelp, ShowVersion };

struct TCommandLineAction {
  enum class TKind { AllReadOnly, OpenFile, OpenWildcard };
  TKind Kind = TKind::OpenFile;
  std::string Text;  // OpenFile: the full path; OpenWildcard: the parameter as typed
  // OpenFile: the line to put the cursor on (from 1, GotoLine's rule); 0 leaves it at the
  // start, lastLine asks for the last line.
  unsigned Line = 0;
  static constexpr unsigned lastLine = ~0U;

  friend bool operator==(const TCommandLineAction&, const TCommandLineAction&) = default;
};

struct TCommandLine {
  TCommandLineMode Mode = TCommandLineMode::Run;
  std::vector<TCommandLineAction> Actions;  // in parameter order
  bool BigTexts = false;                    // --big-texts: big texts for this run
};

// `args` without the program name. Relative names are taken against `currentDir` and "~"
// against `homeDir`, as ExpandPathFrom does.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view currentDir,
                              std::string_view homeDir);
// The same against the process's current directory and $HOME.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help and --version print (plain ASCII, ending in a newline).
std::string UsageText();
std::string VersionText();
