// program_paths.h: where the program finds its options file and its help file: beside the
// program file itself. Computed once at start-up, before the application is built, and
// never changed afterwards. Paths are kept whole.
#pragma once

#include <string>
#include <string_view>

extern std::string ProgramDir;   // the program's directory, with a trailing "/"
extern std::string ProgramName;  // the program file's name without extension ("zarno")
// Where the options are written: beside the program when that file may be written (or is
// absent in a directory that may be), else $XDG_CONFIG_HOME/zarno/zarno.OPT (by default
// ~/.config/zarno), whose directories the first save makes.
extern std::string OptionsFileName;
// The program directory's options file, read when OptionsFileName does not exist.
extern std::string ProgramOptionsName;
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

// The options file to write and the one to read for `besideProgram`, the program
// directory's file; `configHome` is $XDG_CONFIG_HOME and `home` $HOME (null when unset).
// An `installed` program (its help file in the installed data directory) never writes
// beside itself: that is a system directory, which even root should not fill with one
// user's settings and which removing the package must leave clean. Read is Write when
// that exists, else `besideProgram`.
struct TOptionsPlace {
  std::string Write;
  std::string Read;
};
TOptionsPlace OptionsPlaceFor(const std::string& besideProgram, const char* configHome,
                              const char* home, bool installed = false);
// The help file beside the program, else in the installed data directory
// (ProgramDir + "../share/zarno/"); the first when neither exists.
std::string HelpFileFor(const std::string& programDir);

// Fills the globals above from the running program's own path.
void ComputeProgramPaths();
