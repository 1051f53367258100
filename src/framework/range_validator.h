// range_validator.h: an input-line check for whole numbers between a minimum and a maximum
// (32-bit signed). Only digits, "+" and, when the minimum is negative, "-" can be typed;
// leaving the field needs a number in the range. With voTransfer the data record holds the
// number (4 bytes) instead of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/validator.h"

class TRangeValidator : public TValidator {
 public:
  TRangeValidator(int32_t min, int32_t max);

  void Error() override;
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const std::string& text) override;
  size_t Transfer(std::string& text, void* record, TVTransfer flag) override;

  int32_t Min;
  int32_t Max;
};

// The number a field's text stands for: optional sign and decimal digits, within 32 bits;
// nothing for any other text.
std::optional<int32_t> ParseRangeNumber(std::string_view text);
// True when every character is a digit, "+" or (with `allowMinus`) "-".
bool HasOnlyNumberChars(std::string_view text, bool allowMinus);
