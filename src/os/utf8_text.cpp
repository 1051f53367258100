// utf8_text.cpp: strict UTF-8 reading into code page 437 and the way back.
#include "os/utf8_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "os/cp437.h"

namespace {

// The code page 437 byte from 128 up for each code point that has one; the control-code
// glyphs below 32 do not count (☺ would save as byte 1). A sorted table, so that a large
// text full of accents and box lines costs a few steps a character, not a walk of all 128.
int HighCp437ByteOf(char32_t cp) {
  using TEntry = std::pair<char32_t, uint8_t>;
  static const std::array<TEntry, 128> sorted = [] {
    std::array<TEntry, 128> table{};
    for (std::size_t b = 0; b < 128; ++b) {
      table[b] = {cp437ToUnicode[b + 128], static_cast<uint8_t>(b + 128)};
    }
    std::ranges::sort(table);
    return table;
  }();
  const auto* at = std::ranges::lower_bound(sorted, TEntry{cp, 0});
  return at != sorted.end() && at->first == cp ? at->second : -1;
}

// One strict UTF-8 sequence at `s[i]`; advances `i`. -1 for anything malformed.
long StrictDecode(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  int extra = 0;
  long cp = 0;
  long minimum = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    return -1;  // a continuation byte, C0, C1 or F5 up: never a lead
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    return -1;  // cut off at the end
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      return -1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return -1;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::array<char32_t, 128> HighGlyphs() {
  std::array<char32_t, 128> glyphs{};
  for (std::size_t b = 0; b < 128; ++b) {
    glyphs[b] = cp437ToUnicode[b + 128];
  }
  return glyphs;
}

}  // namespace

std::optional<TUtf8Text> DecodeUtf8Text(std::string_view bytes) {
  TUtf8Text text;
  if (bytes.starts_with(utf8Bom)) {
    text.HadBom = true;
    bytes.remove_prefix(utf8Bom.size());
  }
  text.Cp437.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const long cp = StrictDecode(bytes, i);
    if (cp < 0) {
      return std::nullopt;
    }
    if (cp < 0x80) {
      text.Cp437 += static_cast<char>(cp);
      continue;
    }
    const int b = HighCp437ByteOf(static_cast<char32_t>(cp));
    if (b < 0) {
      return std::nullopt;
    }
    text.Cp437 += static_cast<char>(b);
    text.NonAscii = true;
  }
  return text;
}

void AppendUtf8Text(std::string& out, std::string_view text) {
  static const std::array<char32_t, 128> glyphs = HighGlyphs();
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      AppendUtf8(out, glyphs[b - 0x80]);
    }
  }
}

bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') {
      continue;
    }
    std::string folded;
    for (const char* p = value; *p != '\0'; ++p) {
      if (*p != '-') {
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
      }
    }
    return folded.find("utf8") != std::string::npos;
  }
  return false;
}
