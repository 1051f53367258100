// num_input_line.h: an input line for a whole number within a range. Only digits (and a
// leading "-" when negative numbers are allowed) can be typed. Tab, Shift+Tab and closing
// the dialog are refused while the value is out of range; the error box then names the
// field by the caption of its label.
//
// Data record: the value as a 32-bit signed number (4 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/input_line.h"

// An empty field counts as 0, and a new field starts with the text "0".
constexpr uint16_t nlEmptyIsZero = 0x0002;

class TNumInputLine : public TInputLine {
 public:
  TNumInputLine(const TRect& bounds, int maxLen, int32_t min, int32_t max, uint16_t options);

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  // True when the text is a number within the range (an empty text becomes "0" first with
  // nlEmptyIsZero).
  bool IsValueValid();
  // The value the text stands for, if it is a number.
  std::optional<int32_t> Value() const;
  // The error box: the label's caption in quotes, then the allowed range.
  void ShowRangeError();
  // The caption of the label linked to this line, without hot-key marks ("" without one).
  std::string LabelCaption() const;

  int32_t Min;
  int32_t Max;
  uint16_t NumOptions;
};
