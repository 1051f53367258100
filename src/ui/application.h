// application.h: TApplication, the program with the framework's window commands: tile and
// cascade over the desktop, and the shell suspension around child programs.
#pragma once

#include "ui/program.h"

class TApplication : public TProgram {
 public:
  explicit TApplication(TTerminal& terminal);

  void Tile();
  void Cascade();
  void HandleEvent(TEvent& event) override;
};
