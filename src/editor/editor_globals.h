// editor_globals.h: state shared by every editor for the whole run: the editor option bits,
// the word-character set, and the find and replace texts.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint16_t eoCaseSensitive = 0x0001;
constexpr uint16_t eoWholeWords = 0x0002;
constexpr uint16_t eoBackward = 0x0004;
constexpr uint16_t eoEntireText = 0x0008;
constexpr uint16_t eoPromptReplace = 0x0010;
constexpr uint16_t eoReplaceAll = 0x0020;
constexpr uint16_t eoDoReplace = 0x0040;
constexpr uint16_t eoNewSearch = 0x0080;
constexpr uint16_t eoBackup = 0x0100;
constexpr uint16_t eoHelpButtons = 0x0200;
constexpr uint16_t eoDblClickWord = 0x0800;
constexpr uint16_t eoFindCurWord = 0x1000;

// Editor flags; start-up sets 0x0700 before the settings are applied.
extern uint16_t EditOptions;

using TCharSet = std::bitset<256>;
// The characters that make up a word for word moves, double clicks and whole-word search.
extern TCharSet WordChars;

// Texts may grow past the classic limit (MaxTextSize). The application sets it from the
// BigTexts option and --big-texts.
extern bool BigTextsAllowed;

// Texts of the last find and replace, at most 80 characters each.
// Told of the text (code page 437) each cut or copy puts on the clipboard, so that the
// program can hand it on to the system's clipboard; nothing happens while it is null.
using TClipboardCopyFunc = void (*)(std::string_view text);
extern TClipboardCopyFunc ClipboardCopyHook;

extern std::string FindText;
extern std::string ReplaceText;
