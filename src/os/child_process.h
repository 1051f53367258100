// child_process.h: running the user's shell, for the shell escape and stored commands.
//
// The shell is the program named by $SHELL (searched on PATH when it has no "/"), else
// /bin/sh. It is started with execve, so a file that is no program fails with ENOEXEC. The call
// returns when the child has ended; the child's own exit status is not reported. While it runs the
// editor ignores SIGINT and SIGQUIT (Ctrl+C belongs to the child); the child starts with default
// signal handling and an empty signal mask. Leaving and retaking the terminal is the caller's part
// (the terminal's Suspend and Resume).
#pragma once

#include <string>
#include <string_view>

#include "os/status.h"

// The shell program that the calls below start.
std::string ShellProgram();

// Runs `SHELL -c line`. With `remain` the user's interactive shell follows once the command
// has ended, so its output can be read and work goes on at the prompt until "exit". The
// interactive shell is a second process (not "line; exec SHELL" in one), so that a line
// with a syntax error, or a shell of another syntax such as fish or tcsh, still reaches it;
// a "cd" inside the line does not carry over to it. `remainBannerUtf8` is written before
// that shell as RunInteractiveShell writes it. A failed start gives its errno, and nothing
// more starts.
TStatus RunShellCommand(std::string_view line, bool remain, std::string_view remainBannerUtf8 = {});

// Writes `bannerUtf8` and a line end to standard output (when not empty), then runs the
// interactive shell.
TStatus RunInteractiveShell(std::string_view bannerUtf8 = {});

// The DOS error code of a failed start: ENOENT 2, ENOTDIR 3, EACCES and EPERM 5, ENOMEM 8,
// E2BIG 10, ENOEXEC 11, anything else 5; 0 for an Ok status.
int DosErrorCodeOf(const TStatus& status);

// `text` as one single-quoted shell word: safe to paste into a command line whatever it
// holds ("it's" -> 'it'\''s').
std::string QuoteForShell(std::string_view text);
