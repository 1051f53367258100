/*
 * Checks number fields in two stages and moves their value to and from the data record.
 * IsValidInput looks only at the characters, so unfinished entries such as a lone "+" can be
 * typed; IsValid also parses the text and compares the number with Min and Max. ParseRangeNumber
 * does the parsing for IsValid and Transfer alike.
 */
#include "framework/range_validator.h"

#include <charconv>
#include <cstring>

#include "catalogue/catalogue.h"
#include "framework/message_box.h"

std::optional<int32_t> ParseRangeNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars reads a minus itself, so "+-5" arrives as -5 and is refused here. The end
  // check refuses "12a".
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  // Negating in the wider type lets "-2147483648" through, whose digits alone exceed INT32_MAX.
  if (negative) {
    value = -value;
  }
  if (value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

bool HasOnlyNumberChars(std::string_view text, bool allowMinus) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '+' || (allowMinus && c == '-'))) {
      return false;
    }
  }
  return true;
}

TRangeValidator::TRangeValidator(int32_t min, int32_t max) : Min(min), Max(max) {}

bool TRangeValidator::IsValidInput(std::string& text, bool) {
  return HasOnlyNumberChars(text, Min < 0);
}

bool TRangeValidator::IsValid(const std::string& text) {
  // With Min 0 this refuses "-0", although its value would be in range.
  if (!HasOnlyNumberChars(text, Min < 0)) {
    return false;
  }
  const std::optional<int32_t> value = ParseRangeNumber(text);
  return value.has_value() && *value >= Min && *value <= Max;
}

void TRangeValidator::Error() {
  (void)MessageBox("%s%d%s%d",
                   {CatalogueTextView(msgRangeError), Min, CatalogueTextView(msgRangeJoiner), Max},
                   mfError | mfOKButton);
}

size_t TRangeValidator::Transfer(std::string& text, void* record, TVTransfer flag) {
  if ((Options & voTransfer) == 0) {
    return 0;
  }
  switch (flag) {
    case TVTransfer::DataSize:
      break;
    case TVTransfer::GetData: {
      // Text that is no number is stored as 0, and the range is not checked here.
      const int32_t value = ParseRangeNumber(text).value_or(0);
      std::memcpy(record, &value, sizeof value);
      break;
    }
    case TVTransfer::SetData: {
      int32_t value = 0;
      std::memcpy(&value, record, sizeof value);
      text = std::to_string(value);
      break;
    }
  }
  return sizeof(int32_t);
}
