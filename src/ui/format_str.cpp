/*
 * Expands a printf-like format in one pass from left to right. Plain bytes are copied; each "%" is
 * parsed into a TField, and the conversion letter then decides how the next argument is read and
 * appended. The letter asks the argument for a number, string or character, so a mismatch yields a
 * converted or empty value instead of misread memory. Numbers and text both finish in
 * AppendPadded, which applies the width.
 */
#include "ui/format_str.h"

#include <algorithm>
#include <cstddef>

namespace {

// Keeps "%999999999d" from asking for a gigabyte of blanks.
constexpr size_t maxFieldWidth = 1024;

// HasPrecision separates "%.0s", which cuts the string to nothing, from "%s", which does not cut.
struct TField {
  bool LeftAlign = false;
  bool ZeroPad = false;
  size_t Width = 0;
  bool HasPrecision = false;
  size_t Precision = 0;
};

// Reads digits at i and moves i past them; without digits the result is 0. Capping at every step
// also keeps n * 10 from overflowing: "5000" goes 5, 50, 500, 1024.
size_t ReadCount(std::string_view format, size_t& i) {
  size_t n = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = std::min(maxFieldWidth, n * 10 + static_cast<size_t>(format[i] - '0'));
    ++i;
  }
  return n;
}

void AppendPadded(std::string& out, std::string_view body, const TField& field, char fill) {
  const size_t pad = body.size() < field.Width ? field.Width - body.size() : 0;
  if (field.LeftAlign) {
    out.append(body);
    // Padding on the right is blank whatever `fill` is, since zeros after a number would change
    // its value.
    out.append(pad, ' ');
  } else {
    out.append(pad, fill);
    out.append(body);
  }
}

void AppendNumber(std::string& out, long long value, unsigned base, bool upper,
                  const TField& field) {
  const bool negative = value < 0;
  // Negate as unsigned so the most negative number has a magnitude too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits;
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Digits come out lowest first and are reversed below. The do loop runs at least once, so 0
  // gives "0".
  do {
    digits.push_back(alphabet[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  if (field.HasPrecision && digits.size() < field.Precision) {
    // Appended at the end because the string is still reversed: "%.4d" of 42 goes "24", "2400",
    // "0042".
    digits.append(field.Precision - digits.size(), '0');
  }
  std::reverse(digits.begin(), digits.end());
  // Left alignment or a precision overrides the zero flag: "%05.3d" of 7 is "  007".
  if (field.ZeroPad && !field.LeftAlign && !field.HasPrecision) {
    // Zeros go between the sign and the digits: %04d of -5 is "-005".
    const size_t used = (negative ? 1 : 0) + digits.size();
    if (used < field.Width) {
      digits.insert(0, field.Width - used, '0');
    }
  }
  if (negative) {
    digits.insert(digits.begin(), '-');
  }
  AppendPadded(out, digits, field, ' ');
}

}  // namespace

long long TFormatArg::AsNumber() const {
  if (const auto* n = std::get_if<long long>(&Value)) {
    return *n;
  }
  if (const auto* c = std::get_if<char>(&Value)) {
    // Through unsigned char, since a plain char may be signed: byte 0xE1 must give 225, not -31.
    return static_cast<unsigned char>(*c);
  }
  return 0;
}

std::string_view TFormatArg::AsString() const {
  if (const auto* s = std::get_if<std::string_view>(&Value)) {
    return *s;
  }
  if (const auto* c = std::get_if<char>(&Value)) {
    // This view points into the argument itself, so it is valid only as long as the TFormatArg is.
    return {c, 1};
  }
  return {};
}

char TFormatArg::AsChar() const {
  if (const auto* c = std::get_if<char>(&Value)) {
    return *c;
  }
  if (const auto* n = std::get_if<long long>(&Value)) {
    return static_cast<char>(static_cast<unsigned char>(*n & 0xFF));
  }
  if (const auto* s = std::get_if<std::string_view>(&Value); s != nullptr && !s->empty()) {
    return s->front();
  }
  return '\0';
}

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args) {
  std::string out;
  out.reserve(format.size());
  size_t next = 0;
  const TFormatArg missing;
  // Once the arguments run out, each further request gets the empty `missing`, which reads as 0 or
  // an empty string.
  auto take = [&]() -> const TFormatArg& { return next < args.size() ? args[next++] : missing; };

  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    if (ch != '%') {
      out.push_back(ch);
      ++i;
      continue;
    }
    const size_t start = i++;
    TField field;
    // Flags are read before the width, so a leading 0 is a flag and a later one a digit: "%010d"
    // means zero padding, width 10.
    for (; i < format.size(); ++i) {
      if (format[i] == '-') {
        field.LeftAlign = true;
      } else if (format[i] == '0') {
        field.ZeroPad = true;
      } else {
        break;
      }
    }
    field.Width = ReadCount(format, i);
    if (i < format.size() && format[i] == '.') {
      ++i;
      field.HasPrecision = true;
      field.Precision = ReadCount(format, i);
    }
    // Size letters are skipped, as every integer argument is already stored as long long.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) {
      ++i;
    }
    if (i >= format.size()) {
      // The format ended inside a specification, so its text is kept: "50%" stays "50%".
      out.append(format.substr(start));
      break;
    }
    const char conversion = format[i++];
    switch (conversion) {
      case '%':
        out.push_back('%');
        break;
      case 'd':
      case 'i':
      case 'u':
        AppendNumber(out, take().AsNumber(), 10, false, field);
        break;
      case 'x':
      case 'X': {
        // Hexadecimal shows the bit pattern, as the framework's 32-bit numbers had it.
        const long long n = take().AsNumber();
        // Only negative numbers are cut to 32 bits: -1 shows as ffffffff, with no minus sign.
        // Larger positive numbers keep all their digits.
        const long long shown = n < 0 ? static_cast<long long>(static_cast<uint32_t>(n)) : n;
        AppendNumber(out, shown, 16, conversion == 'X', field);
        break;
      }
      case 's': {
        std::string_view text = take().AsString();
        // Cutting comes before padding: "%5.2s" of "abc" gives three blanks and "ab".
        if (field.HasPrecision && text.size() > field.Precision) {
          text = text.substr(0, field.Precision);
        }
        AppendPadded(out, text, field, ' ');
        break;
      }
      case 'c': {
        const char c = take().AsChar();
        AppendPadded(out, std::string_view(&c, 1), field, ' ');
        break;
      }
      default:
        // No argument is taken here, so the next valid conversion still gets the one due.
        out.append(format.substr(start, i - start));
        break;
    }
  }
  return out;
}
