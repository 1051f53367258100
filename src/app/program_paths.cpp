// program_paths.cpp: the program's own directory and the files kept beside it.
#include "app/program_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "os/file_system.h"
#include "os/path.h"
#include "os/program_path.h"

std::string ProgramDir;
std::string ProgramName;
std::string OptionsFileName;
std::string ProgramOptionsName;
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

// May the program write `path`? The owner-write bit counts too, so that a file or
// directory made read-only reads so for root as well.
bool MayWrite(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

TOptionsPlace OptionsPlaceFor(const std::string& besideProgram, const char* configHome,
                              const char* home, bool installed) {
  const TResult<TFileStatus> status = GetFileStatus(besideProgram);
  const bool exists = status.IsOk() && status.Get().Exists;
  const bool writable = exists ? MayWrite(besideProgram) : MayWrite(DirectoryOf(besideProgram));
  if (writable && !installed) {
    return {besideProgram, besideProgram};
  }
  // A relative $XDG_CONFIG_HOME is to be ignored; without a home there is no other place.
  std::string base;
  if (configHome != nullptr && configHome[0] == '/') {
    base = configHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + (std::string_view(home).ends_with('/') ? "" : "/") + ".config";
  } else {
    return {besideProgram, besideProgram};
  }
  if (!base.ends_with('/')) {
    base += '/';
  }
  const std::string config = base + "zarno/zarno.OPT";
  return {config, FileExists(config) ? config : besideProgram};
}

std::string HelpFileFor(const std::string& programDir) {
  const std::string beside = programDir + std::string(helpFileLeaf);
  if (IsHelpFile(beside)) {
    return beside;
  }
  const std::string installed = programDir + "../share/zarno/" + std::string(helpFileLeaf);
  return IsHelpFile(installed) ? installed : beside;
}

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
  HelpFileName = HelpFileFor(paths.Dir);
  HelpFilePresent = IsHelpFile(HelpFileName);
  const bool installed = HelpFilePresent && HelpFileName != paths.HelpFile;
  const TOptionsPlace place = OptionsPlaceFor(paths.OptionsFile, std::getenv("XDG_CONFIG_HOME"),
                                              std::getenv("HOME"), installed);
  OptionsFileName = place.Write;
  ProgramOptionsName = paths.OptionsFile;
  // The log goes where the options go: a place the program may write.
  FailureLogName = place.Write == paths.OptionsFile
                       ? paths.FailureLog
                       : DirectoryOf(place.Write) + paths.Name + ".LOG";
}
