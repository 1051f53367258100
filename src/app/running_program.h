// running_program.h: the absolute path of the running program, "" when it cannot be learnt.
// Kept apart from program_paths.h: the system layer's helpers of the same purpose carry the
// names ProgramDir and ProgramName, which the program uses for its path globals.
#pragma once

#include <string>

std::string RunningProgramPath();
