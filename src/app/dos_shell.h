// dos_shell.h: leaving the editor for the user's shell, and the messages for a shell or
// command that cannot be started.
//
// Around every child the terminal is given back as it was before the program started and
// taken again afterwards, with a full repaint at the size the terminal has then. While the
// child runs, the editor ignores Ctrl+C and Ctrl+\ (they belong to the child), so the texts
// in memory are never lost to them. A child that cannot be started is reported by the DOS
// error code of its errno; the exit status of a child that ran is not looked at.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "os/status.h"

// The message for a DOS error code; empty for codes that show nothing (0 among them).
std::string_view DosErrorText(int code);
// An error box with DosErrorText(code), when there is one.
void DosErrorBox(int code);

// The interactive shell after the notice "Type EXIT om terug te keren..."; with AutoSave
// every text is saved first.
void DosShell();

// The steps every way out shares. With AutoSave on, every document window saves first.
void SaveAllBeforeShell();
// The notice before an interactive shell, in the terminal's encoding.
std::string ShellNoticeUtf8();
// Lends the terminal to `child` (which starts the program and returns how the start went),
// takes it back with a full repaint, then shows DosErrorBox for a failed start.
void RunWithTerminalLent(const std::function<TStatus()>& child);
