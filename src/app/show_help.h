// show_help.h: the one way the program shows help: opens the help file, runs the help
// window for a context, and closes the file again. A missing or unusable file is reported
// in a message box with its path; the user stays where they were.
#pragma once

#include <cstdint>
#include <string>

// The help file named by HelpFileName, if it was present at start-up.
void ShowHelp(uint16_t context);
// The same for a given file.
void ShowHelpFrom(uint16_t context, const std::string& helpFileName, bool present);
