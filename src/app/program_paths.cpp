// program_paths.cpp: the program's own directory and the files kept beside it.
#include "app/program_paths.h"

#include "os/file_system.h"
#include "os/program_path.h"

std::string ProgramDir;
std::string ProgramName;
std::string OptionsFileName;
std::string FailureLogName;
std::string HelpFileName;
bool HelpFilePresent = false;

namespace {

constexpr std::string_view helpFileLeaf = "ZARNONL.HLP";

bool IsHelpFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view leaf = slash == std::string::npos
                                    ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
  return leaf.find_first_of("*?") == std::string_view::npos && FileExists(path);
}

}  // namespace

TProgramPaths ProgramPathsFor(std::string_view programPath, std::string_view currentDir) {
  TProgramPaths paths;
  const std::size_t slash = programPath.rfind('/');
  if (programPath.empty() || slash == std::string_view::npos) {
    paths.Dir = currentDir;
  } else {
    paths.Dir = programPath.substr(0, slash + 1);
    std::string_view leaf = programPath.substr(slash + 1);
    // The extension starts at the last dot; a name that starts with its only dot has none.
    const std::size_t dot = leaf.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
      leaf = leaf.substr(0, dot);
    }
    paths.Name = leaf;
  }
  if (paths.Dir.empty() || paths.Dir.back() != '/') {
    paths.Dir += '/';
  }
  paths.OptionsFile = paths.Dir + paths.Name + ".OPT";
  paths.FailureLog = paths.Dir + paths.Name + ".LOG";
  paths.HelpFile = paths.Dir + std::string(helpFileLeaf);
  return paths;
}

void ComputeProgramPaths() {
  TResult<std::string> currentDir = CurrentDirectory();
  TResult<std::string> executable = ProgramPath();
  const TProgramPaths paths =
      ProgramPathsFor(executable.IsOk() ? executable.Get() : std::string(),
                      currentDir.IsOk() ? currentDir.Get() : std::string("."));
  ProgramDir = paths.Dir;
  ProgramName = paths.Name;
  OptionsFileName = paths.OptionsFile;
  FailureLogName = paths.FailureLog;
  HelpFileName = paths.HelpFile;
  HelpFilePresent = IsHelpFile(HelpFileName);
}
