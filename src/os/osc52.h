// osc52.h: the control sequence that hands a text to the terminal's clipboard
// (ESC ] 52 ; c ; base64 ST). The clipboard is only ever written, never read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest base64 text sent; a larger selection is not sent at all (terminals cut or refuse
// such sequences, and a cut one would leave the wrong text on the clipboard).
inline constexpr std::size_t osc52MaxBase64 = 100000;

std::string Base64(std::string_view bytes);
// The sequence for `utf8`, or "" when its base64 is longer than osc52MaxBase64.
std::string Osc52Sequence(std::string_view utf8);
// Whether a terminal of type `term` (null: unknown) takes the sequence: the Linux console
// does not and shows it as garbage.
bool TerminalTakesOsc52(const char* term);
