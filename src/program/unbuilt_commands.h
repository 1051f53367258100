// unbuilt_commands.h: the commands the menus, the status line and the keys already offer
// whose features are not built yet. The application withholds them from the framework, so
// each stays disabled everywhere it is offered; their handlers are stubs that report being
// reached (which a withheld command never is).
//
// Whoever builds one of these features deletes its line here and writes its handler; the
// application's command test then runs the command and fails while the stub is still there.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "program/program_commands.h"
#include "ui/command_set.h"
#include "ui/view_constants.h"

struct TUnbuiltCommand {
  uint16_t First;
  uint16_t Last = First;  // a range of numbered commands ends here
};

// Every command offered is built now. A feature offered before it is built gets its line
// here, as {cmCommand} or {cmFirst, cmLast}, until it lands.
inline constexpr std::initializer_list<TUnbuiltCommand> unbuiltCommands = {};

constexpr bool IsUnbuiltCommand(uint16_t command) {
  for (const TUnbuiltCommand& entry : unbuiltCommands) {
    if (command >= entry.First && command <= entry.Last) {
      return true;
    }
  }
  return false;
}

TCommandSet UnbuiltCommandSet();

// Called by the stub handler of a listed command; remembers the command for the test.
void ReachedUnbuiltHandler(uint16_t command);
// The command of the last stub reached, 0 for none; cleared by ForgetUnbuiltHandler.
uint16_t LastUnbuiltHandlerReached();
void ForgetUnbuiltHandler();
