// unbuilt_commands.cpp: the set of unbuilt commands and the record of a stub reached.
#include "program/unbuilt_commands.h"

namespace {

uint16_t lastReached = 0;

}  // namespace

TCommandSet UnbuiltCommandSet() {
  TCommandSet set = TCommandSet::Empty();
  for (const TUnbuiltCommand& entry : unbuiltCommands) {
    for (unsigned command = entry.First; command <= entry.Last; ++command) {
      set.EnableCmd(static_cast<uint16_t>(command));
    }
  }
  return set;
}

void ReachedUnbuiltHandler(uint16_t command) { lastReached = command; }

uint16_t LastUnbuiltHandlerReached() { return lastReached; }

void ForgetUnbuiltHandler() { lastReached = 0; }
