// emergency_save.h: what a hang-up or termination does with the modified texts. Each is
// written, with the bytes a save would write, beside its file with ".SAV" appended (then
// ".SAV2" and up, never over an existing file), or, untitled or unwritable there, as
// $HOME/ZARNO-n.SAV; the original file stays untouched.
#pragma once

#include <string>
#include <vector>

class TFileEditor;

// Writes `editor`'s text to the first free emergency name; returns the name, or "" when
// nothing could be written anywhere.
std::string SaveEmergencyCopy(const TFileEditor& editor, const std::string& homeDir);

// Saves every modified document text of the desktop (the clipboard not); returns the names.
std::vector<std::string> SaveModifiedTexts(const std::string& homeDir);

// The information box text for the names the last emergency save wrote (shown as a
// parameter, so a "%" in a name stays as it is).
std::string RecoveredTextsMessage(const std::vector<std::string>& names);
