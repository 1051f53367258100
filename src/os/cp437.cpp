// cp437.cpp: run-time conversions between code page 437 and UTF-8.
#include "os/cp437.h"

namespace {

// Converts between single CP437 bytes and UTF-8 sequences. AppendUtf8 is the shared encoder: the
// glyph table, filled once for all 256 byte values, and Cp437ToUtf8 both feed it code points.
// Utf8ToCp437 goes the other way, decoding one code point at a time and looking up its byte.
struct TGlyphTable {
  std::array<std::string, 256> Glyphs;
  TGlyphTable() {
    for (int b = 0; b < 256; ++b) {
      AppendUtf8(Glyphs[b], cp437ToUnicode[b] == 0 ? U' ' : cp437ToUnicode[b]);
    }
  }
};

}  // namespace

// The ranges choose one to four bytes, six payload bits in each continuation byte: U+2592 takes
// the third branch and becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view Cp437GlyphUtf8(uint8_t byte) {
  // Built on the first call and kept until the program ends, so the returned views stay valid.
  static const TGlyphTable table;
  return table.Glyphs[byte];
}

std::string Utf8ToCp437(std::string_view utf8, char missing) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    // The decoder must move i forward, as nothing else in the loop does.
    const long cp = cp437_detail::DecodeUtf8(utf8, i);
    const int b = cp < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(cp));
    if (b >= 0) {
      out += static_cast<char>(b);
    } else if (missing != 0) {
      // A `missing` of 0 drops whatever has no CP437 byte.
      out += missing;
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes below 0x80 bypass the table, so a newline stays a newline here, whereas Cp437GlyphUtf8
    // looks it up.
    AppendUtf8(out, b < 0x80 ? static_cast<char32_t>(b) : cp437ToUnicode[b]);
  }
  return out;
}
