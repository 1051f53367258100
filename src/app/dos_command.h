// dos_command.h: running a stored or typed command line through the user's shell, and the
// list of stored commands that Alt+F1 to Alt+F10 run at once. The terminal is handed over as
// for the interactive shell (dos_shell.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Runs `commandTemplate` with the front window's file name expanded into it (quoted for the
// shell), through `SHELL -c`; with Remain the interactive shell follows after the notice.
void ExecuteCommandLine(std::string_view commandTemplate);

// Entry `n` of `commands` (counting from 1) runs at once; for n = 0, an entry beyond the
// list or an empty one the DOS command dialog opens on the list itself. Remain takes the
// dialog's check box unless it was cancelled; only Uitvoeren runs its command.
void RunDosCommand(std::vector<std::string>& commands, int n);
