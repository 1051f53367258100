// emergency.cpp: the recorded signal and the action that answers it.
#include "os/emergency.h"

#include <signal.h>

namespace {

// NoteEmergency only stores a signal number in a sig_atomic_t, and ActOnEmergency later hands it
// to the installed action from ordinary code.
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t pending = 0;
bool acting = false;
TEmergencyAction installed = nullptr;

}  // namespace

void SetEmergencyArmed(bool value) { armed = value ? 1 : 0; }
bool EmergencyArmed() { return armed != 0; }

void NoteEmergency(int sig) {
  if (pending == 0) {
    pending = sig;
  }
}

int EmergencySignal() { return pending; }

void ForgetEmergency() { pending = 0; }

void SetEmergencyAction(TEmergencyAction action) { installed = action; }

void ActOnEmergency() {
  if (pending == 0 || acting || installed == nullptr) {
    return;
  }
  // The action may write files, and TFile::WriteAll can call back into this function; the flag
  // stops that recursion.
  acting = true;
  installed(pending);
  acting = false;
}
