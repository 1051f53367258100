/*
 * Keeps a list of numbers and strings and formats it anew whenever the text is asked for. SetData
 * and SetParams both replace the whole list and redraw, so the later call wins; GetData writes the
 * list back as 32-bit numbers.
 */
#include "ui/param_text.h"

#include <cstring>

// A negative count becomes 0, which makes the data record empty.
TParamText::TParamText(const TRect& bounds, const std::string& format, int paramCount)
    : TStaticText(bounds, format), ParamCount(std::max(0, paramCount)) {
  Params.assign(static_cast<size_t>(ParamCount), 0LL);
}

size_t TParamText::DataSize() { return static_cast<size_t>(ParamCount) * sizeof(int32_t); }

void TParamText::GetData(void* record) {
  auto* out = static_cast<unsigned char*>(record);
  for (int i = 0; i < ParamCount; ++i) {
    const auto& param = Params[static_cast<size_t>(i)];
    // A string is written as 0; a number keeps its low 32 bits, so 4294967297 goes out as 1.
    const int32_t value = std::holds_alternative<long long>(param)
                              ? static_cast<int32_t>(std::get<long long>(param))
                              : 0;
    std::memcpy(out + static_cast<size_t>(i) * sizeof value, &value, sizeof value);
  }
}

void TParamText::SetData(const void* record) {
  const auto* in = static_cast<const unsigned char*>(record);
  Params.clear();
  for (int i = 0; i < ParamCount; ++i) {
    int32_t value = 0;
    // Copied bytewise, so the record needs no particular alignment.
    std::memcpy(&value, in + static_cast<size_t>(i) * sizeof value, sizeof value);
    Params.emplace_back(static_cast<long long>(value));
  }
  DrawView();
}

void TParamText::SetParams(std::initializer_list<TFormatArg> params) {
  Params.clear();
  for (const TFormatArg& arg : params) {
    // An empty string formats the same as the number 0 would (empty for %s, 0 for %d).
    const std::string_view text = arg.AsString();
    if (text.empty()) {
      Params.emplace_back(arg.AsNumber());
    } else {
      // The copy lets the text outlive the caller's argument.
      Params.emplace_back(std::string(text));
    }
  }
  DrawView();
}

std::string TParamText::GetText() const {
  std::vector<TFormatArg> args;
  args.reserve(Params.size());
  for (const auto& param : Params) {
    if (std::holds_alternative<long long>(param)) {
      args.emplace_back(std::get<long long>(param));
    } else {
      // Params must stay unchanged until FormatStr returns, as the argument is made from a view of
      // the stored string.
      args.emplace_back(std::string_view(std::get<std::string>(param)));
    }
  }
  return FormatStr(Text, std::span<const TFormatArg>(args.data(), args.size()));
}
