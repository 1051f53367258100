// emergency.h: the hang-up and termination that must not lose modified texts. While armed,
// SIGHUP and SIGTERM (and a terminal that reads as gone) only record the signal; whoever
// waits in a loop (the event loop, a print job, the wait for a child) calls
// ActOnEmergency(), which runs the installed action once: it saves what there is to save
// and ends the program.
#pragma once

// Arms or disarms the recording; disarmed, the signals end the program as before.
void SetEmergencyArmed(bool armed);
bool EmergencyArmed();
// Async-signal-safe: records `sig` (the first one counts).
void NoteEmergency(int sig);
// The recorded signal, 0 while there is none.
int EmergencySignal();

using TEmergencyAction = void (*)(int sig);
void SetEmergencyAction(TEmergencyAction action);
// Forgets a recorded signal (for a program that carries on after its action, a test).
void ForgetEmergency();
// Runs the action when a signal is recorded, never twice (a second signal while it runs
// changes nothing).
void ActOnEmergency();
