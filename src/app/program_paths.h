// program_paths.h: where the program finds its options file and its help file: beside the
// program file itself. Computed once at start-up, before the application is built, and
// never changed afterwards. Paths are kept whole.
#pragma once

#include <string>
#include <string_view>

extern std::string ProgramDir;   // the program's directory, with a trailing "/"
extern std::string ProgramName;  // the program file's name without extension ("zarno")
extern std::string OptionsFileName;
// Where unexpected failures are logged: beside the options file.
extern std::string FailureLogName;
extern std::string HelpFileName;
extern bool HelpFilePresent;

struct TProgramPaths {
  std::string Dir;
  std::string Name;
  std::string OptionsFile;
  std::string FailureLog;
  std::string HelpFile;
};

// The paths for a program stored at `programPath` (absolute). An empty path (the program's
// place could not be learnt) gives the current directory `currentDir`, with an empty name.
TProgramPaths ProgramPathsFor(std::string_view programPath, std::string_view currentDir);

// Fills the globals above from the running program's own path.
void ComputeProgramPaths();
