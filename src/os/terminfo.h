// terminfo.h: what the terminal's compiled terminfo entry says about it. The entry is found
// where ncurses looks for it and read in either of its formats (the legacy one and the one
// with 32-bit numbers). A missing, unreadable or damaged entry claims nothing, so whoever
// asks falls back to what every terminal does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Boolean capabilities, by their place in the standard order of the compiled format.
enum class TTerminfoFlag : uint8_t {
  // bce: erasing (EL, ECH, IL, DL, ICH, DCH) fills with the current background colour.
  BackColorErase = 28,
};

// Whether the compiled entry `entry` sets `flag`; a damaged or cut-off entry sets nothing.
bool TerminfoEntryHas(std::string_view entry, TTerminfoFlag flag);
// Whether `entry` is a compiled entry whose sections all fit in it.
bool TerminfoEntryValid(std::string_view entry);

// The directories searched, in order: $TERMINFO, ~/.terminfo, each of $TERMINFO_DIRS (an
// empty one standing for the system's default), then the system's own. Null or empty
// arguments are left out.
std::vector<std::string> TerminfoDirectories(const char* terminfo, const char* home,
                                             const char* terminfoDirs);

// The first valid entry for `term` in `dirs` (under its first letter, or that letter's two
// hex digits); empty when there is none. A name that could leave the directory is refused.
std::string FindTerminfoEntry(std::string_view term, const std::vector<std::string>& dirs);

// Whether the terminal named by $TERM says it erases with the background colour.
bool TerminalErasesWithBackground();
