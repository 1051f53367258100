// running_program.cpp: asks the system layer where the program file is.
#include "app/running_program.h"

#include "os/program_path.h"

std::string RunningProgramPath() {
  TResult<std::string> path = ProgramPath();
  return path.IsOk() ? path.Get() : std::string();
}
