// hot_key.h: the "~" marks of control captions. "~O~pen" shows "Open" with O as the hot
// key; Alt plus that letter (or, inside clusters and after the focused control passed on
// a key, the letter alone) activates the control.
#pragma once

#include <cstdint>
#include <string>

// True when `keyCode`/`charCode` activates the hot key of `caption`: its Alt code always,
// the plain letter only when `plainAllowed`.
bool MatchesHotKey(const std::string& caption, uint16_t keyCode, uint8_t charCode,
                   bool plainAllowed);
