// osc52.cpp: base64 and the clipboard sequence.
#include "os/osc52.h"

#include <cstdint>

// Encodes bytes as padded base64 and wraps them in the clipboard sequence. Osc52Sequence works out
// the encoded length before it calls Base64, so an oversized text is never encoded. It doesn't
// consult TerminalTakesOsc52, which callers have to ask separately.
std::string Base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned char casts, a byte from 0x80 up could sign-extend and overwrite its
    // neighbours' bits.
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += digits[n >> 18 & 63];
    out += digits[n >> 12 & 63];
    out += digits[n >> 6 & 63];
    out += digits[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits: "M" (0x4D) gives the digits 19 and 16, so "TQ==".
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) {
      n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    }
    out += digits[n >> 18 & 63];
    out += digits[n >> 12 & 63];
    out += rest == 2 ? digits[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Osc52Sequence(std::string_view utf8) {
  if ((utf8.size() + 2) / 3 * 4 > osc52MaxBase64) {
    return {};
  }
  return "\x1b]52;c;" + Base64(utf8) + "\x1b\\";
}

bool TerminalTakesOsc52(const char* term) {
  return term == nullptr || !std::string_view(term).starts_with("linux");
}
