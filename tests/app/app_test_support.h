// app_test_support.h: an application on a virtual terminal with its options file in a
// scratch directory, for the headless tests of the application object.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "app/program_paths.h"
#include "catalogue/catalogue.h"
#include "support/scratch_dir.h"
#include "support/virtual_terminal.h"
#include "ui/event.h"

// Points the program's paths into `dir`, writes `options` as its options file (none when
// empty) and builds the application.
template <class TApp = TEditorApp>
std::unique_ptr<TApp> StartApp(TVirtualTerminal& terminal, const TScratchDir& dir,
                               const std::string& options, const TCommandLine& line = {}) {
  InstallDutch();
  ProgramDir = dir.Path("");
  ProgramName = "zarno";
  OptionsFileName = dir.Path("zarno.OPT");
  ProgramOptionsName = OptionsFileName;
  FailureLogName = dir.Path("zarno.LOG");
  HelpFileName = dir.Path("ZARNONL.HLP");
  HelpFilePresent = false;
  if (!options.empty()) {
    dir.Write("zarno.OPT", options);
  }
  auto app = std::make_unique<TApp>(terminal, line);
  app->ClockSource = [] { return TClockTime{14, 7, 30}; };
  return app;
}

// Runs one idle pass and shows the result on the terminal.
inline void Settle(TEditorApp& app) {
  app.RunUntilIdle();
  app.Idle();
  app.Repaint();
}

// The options file lines that keep the menu bar showing the program's title.
inline const std::string noClock = "ShowClock=0\r\n";

// Handles the queued input. Each time a modal view waits for input the next step runs
// (after a repaint, so it sees the screen); when they are used up, open modal views end with
// cmCancel. Returns how many steps ran.
inline size_t RunSteps(TEditorApp& app, const std::vector<std::function<void()>>& steps) {
  size_t next = 0;
  app.RunUntilIdle([&] {
    if (next >= steps.size()) {
      return false;
    }
    app.Repaint();
    steps[next++]();
    return true;
  });
  return next;
}

// Sends `command`, handles the input as RunSteps does and shows the result. Returns how
// many steps ran.
inline size_t RunCommandScript(TEditorApp& app, uint16_t command,
                               const std::vector<std::function<void()>>& steps) {
  app.PutEvent(TEvent::Command(command));
  const size_t ran = RunSteps(app, steps);
  app.Repaint();
  return ran;
}
