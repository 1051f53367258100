// options_file.h: the options file, a text of key=value lines beside the program that
// carries every option setting, the word-character set and the saved lists from one run to
// the next. Read once at start-up, rewritten at every exit.
//
// The core works on a TOptionsTarget, a plain copy of everything the file holds, so that it
// can be tested and fuzzed without touching the program's globals:
//   ParseOptions(bytes, target)  reads a file's contents into a target. Whatever cannot be
//                                read keeps the value the target had; nothing is refused.
//   FormatOptions(target, name)  gives the bytes of the file for a target.
// LoadOptions and SaveOptions move the globals through a target and the file system.
//
// Values are code page 437 bytes as the file holds them. Values naming files (the print
// file, the dialog directories, the file history) are kept whole, never cut; every other
// string is cut to the length its setting allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/option_lists.h"
#include "editor/editor_globals.h"
#include "program/option_table.h"

// One field per options-file key, named after it. A default-constructed one holds zeros;
// CaptureOptions gives the settings as they stand (after ResetOptionSettings, the defaults).
struct TOptionValues {
#define ZARNO_OPTION_FIELD(name, kind, byDefault, maxLength, storage) \
  ZARNO_OPTION_TYPE_##kind name{};
  ZARNO_OPTION_TABLE(ZARNO_OPTION_FIELD)
#undef ZARNO_OPTION_FIELD

  bool operator==(const TOptionValues&) const = default;
};

// How a setting's value is read and written.
enum class TOptionKind { Bool, Int, String, Path, Quoted };

// One setting of the file: its key, how its value is read and written, and where it lives
// in a TOptionValues and among the globals (one field pointer and one global of its type).
struct TOptionKey {
  std::string_view Name;
  TOptionKind Kind;
  std::size_t MaxLength = 0;  // strings only
  bool TOptionValues::*BoolField = nullptr;
  int16_t TOptionValues::*IntField = nullptr;
  std::string TOptionValues::*StringField = nullptr;
  bool* BoolGlobal = nullptr;
  int16_t* IntGlobal = nullptr;
  std::string* StringGlobal = nullptr;
  // Written only while the value differs from the default (the Extra settings).
  bool OnlyWhenChanged = false;
};

// Every setting at its default, as the table gives it.
TOptionValues DefaultOptionValues();

// Every setting of the file, in the order the writer puts them.
std::span<const TOptionKey> OptionKeys();

struct TOptionsTarget {
  TOptionValues Settings;
  TCharSet WordChars;
  TOptionLists Lists;

  bool operator==(const TOptionsTarget& other) const;
};

// Lines are read up to this many characters, the rest of the line is skipped (except where
// the value is a path, a DOS command or the word-character set, which are read whole so
// that what the program writes it can read back).
constexpr std::size_t optionLineLimit = 255;

// The comment line the file starts with: "* " + programName + " options".
std::string OptionsCommentLine(std::string_view programName);

void ParseOptions(std::string_view fileBytes, TOptionsTarget& target);
std::string FormatOptions(const TOptionsTarget& target, std::string_view programName);

// The integer reading of a value: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, nothing else; anything malformed or out of the signed 16-bit
// range reads as 0 (hexadecimal takes the 16-bit pattern, so "$FFFF" is -1).
int16_t ParseOptionInteger(std::string_view value);
// The "WordChars" value: comma-separated codes and ranges "first-last", codes below 256.
// Returns false (leaving `set` alone) for a non-empty value in which no code can be read.
bool ParseWordChars(std::string_view value, TCharSet& set);
std::string FormatWordChars(const TCharSet& set);

// Copies between the program's globals (option settings and WordChars) and a target;
// `lists` are the saved lists the caller owns.
TOptionsTarget CaptureOptions(const TOptionLists& lists);
void StoreOptions(const TOptionsTarget& target, TOptionLists& lists);

// Reads OptionsFileName into the globals and `lists`. A missing or unreadable file leaves
// everything as it was and returns false.
bool LoadOptions(TOptionLists& lists);
// Rewrites OptionsFileName from the globals and `lists`, safely: the old file stays intact
// unless the new one was written in full. Returns false on any failure; the caller then
// shows optionsSaveFailedText and the file name.
[[nodiscard]] bool SaveOptions(const TOptionLists& lists);
// The same for an explicit path and program name.
[[nodiscard]] bool LoadOptionsFrom(const std::string& path, TOptionLists& lists);
[[nodiscard]] bool SaveOptionsTo(const std::string& path, std::string_view programName,
                                 const TOptionLists& lists);

// First line of the warning shown when saving fails; the second is the file name. This
// text is English in every language and does not come from the message catalogue.
inline constexpr std::string_view optionsSaveFailedText = "Unable to save options to";
