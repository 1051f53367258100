// Tests of the recorded hang-up: the action runs once for the first signal, not again
// from inside itself, and not at all without a signal.
#include "os/emergency.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

namespace {

std::vector<int> Seen;
void Record(int sig) {
  Seen.push_back(sig);
  ActOnEmergency();  // a loop inside the action (a save that waits) must not start it again
}

TEST(Emergency, TheActionRunsOnceForTheFirstSignal) {
  Seen.clear();
  SetEmergencyAction(Record);
  ActOnEmergency();
  EXPECT_TRUE(Seen.empty()) << "no signal, no action";
  NoteEmergency(SIGHUP);
  NoteEmergency(SIGTERM);  // a second signal changes nothing
  EXPECT_EQ(EmergencySignal(), SIGHUP);
  ActOnEmergency();
  EXPECT_EQ(Seen, std::vector<int>{SIGHUP});
  ForgetEmergency();
  SetEmergencyAction(nullptr);
  EXPECT_EQ(EmergencySignal(), 0);
}

}  // namespace
