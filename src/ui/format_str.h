// format_str.h: the framework's formatted-string routine. Formats are printf-like:
// %[-][0][width][.precision]X with X one of d/u (signed number), x/X (hexadecimal),
// s (string), c (character), and %% for a percent sign. Width pads with blanks on the left
// (or on the right with "-", or with zeros for numbers with "0"); it never cuts. Precision
// cuts a string to at most that many characters and gives a number at least that many digits.
// Strings are code page 437 bytes and pass through unchanged.
//
// Arguments are taken in order. A missing argument formats as 0 or as an empty string; an
// argument of another kind is converted where that has an obvious meaning (a character
// for %d gives its code, a number for %c gives the character with that code) and formats
// as 0 or empty otherwise. An unknown conversion is copied to the result as written.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One argument of FormatStr. A string argument is a view: the text it refers to must
// outlive the call.
class TFormatArg {
 public:
  TFormatArg() = default;
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) TFormatArg(T number)
      : Value(static_cast<long long>(number)) {}                  // NOLINT: implicit by design
  TFormatArg(char ch) : Value(ch) {}                              // NOLINT
  TFormatArg(bool flag) : Value(static_cast<long long>(flag)) {}  // NOLINT
  TFormatArg(std::string_view text) : Value(text) {}              // NOLINT
  TFormatArg(const std::string& text) : Value(std::string_view(text)) {}  // NOLINT
  TFormatArg(const char* text)                                            // NOLINT
      : Value(text == nullptr ? std::string_view() : std::string_view(text)) {}

  // The argument as a number: a character gives its code (0..255), a string gives 0.
  long long AsNumber() const;
  // The argument as a string: a character gives a one-character string, a number nothing.
  std::string_view AsString() const;
  // The argument as a character: a number gives its low byte, a string its first byte.
  char AsChar() const;

 private:
  std::variant<std::monostate, long long, std::string_view, char> Value;
};

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args);

inline std::string FormatStr(std::string_view format) { return FormatStr(format, {}); }

inline std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args) {
  return FormatStr(format, std::span<const TFormatArg>(args.begin(), args.size()));
}

// FormatStr("%02d:%02d", hour, minute)
template <class... TArgs>
requires(sizeof...(TArgs) > 0 &&
         (std::is_constructible_v<TFormatArg, const TArgs&> && ...)) std::string
    FormatStr(std::string_view format, const TArgs&... args) {
  const TFormatArg list[] = {TFormatArg(args)...};
  return FormatStr(format, std::span<const TFormatArg>(list));
}
