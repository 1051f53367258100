// program_path.h: where the running program lives, for the options and help files beside it.
#pragma once

#include <string>

#include "os/status.h"

// The absolute path of the running program, from /proc/self/exe.
TResult<std::string> ProgramPath();
// The program's directory with a trailing "/". If the path cannot be learnt, the current
// directory (with "/"), so that the options file falls back to the working directory.
std::string ExecutableDir();
// The program's file name without its extension (normally "zarno"); "" if unknown.
std::string ExecutableName();
