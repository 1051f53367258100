// option_lists.h: the lists and tables kept with the option settings and saved in the
// options file beside them: the stored DOS commands, the extension history of the file
// dialogs, the file history of the File menu and the three editable screen palettes.
//
// The application object owns one TOptionLists for the whole run and hands its parts to
// the views that use them (the DOS command dialog, the history list of the extension
// input, the File menu, the palette of the application). Until those views exist the
// lists live here with the operations that give them their menu and history semantics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/palette.h"

constexpr int paletteKinds = 3;  // 0 colour, 1 black and white, 2 monochrome
constexpr std::size_t fileHistoryCapacity = 7;
// The length a command is typed up to; a longer one (written into the options file by
// hand) is kept and run whole, since a cut command can be another command.
constexpr std::size_t dosCommandMaxLength = 255;

struct TOptionLists {
  std::vector<std::string> DosCommands;  // in list order; never an empty entry
  std::vector<std::string> ExtHistory;   // the extension history, index 0 first (oldest)
  std::vector<std::string> FileHistory;  // most recent first, at most 7 names
  // The files an emergency save wrote, shown and dropped at the next start.
  std::vector<std::string> Recovered;
  // The framework's standard palettes until the file says otherwise.
  std::array<TPalette, paletteKinds> Palettes = {
      DefaultAppPalette(apColor), DefaultAppPalette(apBlackWhite), DefaultAppPalette(apMonochrome)};
};

// Appends a command whole; an empty text is stored as one blank.
void AddDosCommand(std::vector<std::string>& list, std::string_view text);
// The extension history as the framework's history lists keep it (AddHistoryEntry).
void AddExtHistory(std::vector<std::string>& list, std::string_view text);
// The file-history append of the menu lists: empty texts are ignored, an equal entry is
// removed, and the text is added at the end unless the list is full.
void AppendFileHistory(std::vector<std::string>& list, std::string_view text);
