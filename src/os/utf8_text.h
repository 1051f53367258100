// utf8_text.h: texts stored as UTF-8 and edited in code page 437. A file converts only when
// the whole of it is strict UTF-8 (no overlong forms, surrogates, values above U+10FFFF or
// cut-off sequences) and every non-ASCII character is one of code page 437's bytes 128 to
// 255; anything else is left to load byte for byte. The way back is lossless, as every code
// page 437 byte has a UTF-8 form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TUtf8Text {
  std::string Cp437;      // the text in code page 437
  bool HadBom = false;    // the file began with a byte order mark (dropped from Cp437)
  bool NonAscii = false;  // the text holds a character from 128 up
};

// The code page 437 form of `bytes`, or nothing when they do not convert as a whole.
std::optional<TUtf8Text> DecodeUtf8Text(std::string_view bytes);
// Appends the UTF-8 form of code page 437 `text`: ASCII as it is, each byte from 128 up as
// the character it shows.
void AppendUtf8Text(std::string& out, std::string_view text);
// The byte order mark a flagged text that had one is saved with.
inline constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
// The longest file that can still fit `memoryLimit` bytes once converted (three bytes a
// character, and a mark).
constexpr std::size_t Utf8FileLimit(std::size_t memoryLimit) { return memoryLimit * 3 + 3; }

// Whether the locale's character set (LC_ALL, LC_CTYPE, LANG, the first one set) is UTF-8.
bool LocaleIsUtf8();
