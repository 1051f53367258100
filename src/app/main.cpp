// main.cpp: program entry. Catalogue, paths, the application object, its event loop and
// the exit that always rewrites the options file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "app/program_paths.h"
#include "app/show_help.h"
#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "help/help_reader.h"
#include "os/tty_terminal.h"

int main(int argc, char** argv) {
  InstallEnglish();
  const TCommandLine commandLine =
      ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (commandLine.Mode == TCommandLineMode::ShowHelp) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.Mode == TCommandLineMode::ShowVersion) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  auto opened = TTtyTerminal::Open();
  if (!opened.IsOk()) {
    std::fprintf(stderr, "zarno: %s: %s\n", opened.Status().Detail().c_str(),
                 std::strerror(opened.Status().Errno()));
    return 1;
  }
  InstallDutch();
  ComputeProgramPaths();
  RegisterHelpTypes();
  // Dialogs show their Help through this hook.
  ShowHelpHook = ShowHelp;
  {
    TEditorApp app(*opened.Get(), commandLine);
    app.Run();
    app.ShutDown();
  }
  return 0;
}
