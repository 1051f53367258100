// line_number_column.h: the line numbers left of an editor's text. The column is as wide as
// the largest number it shows plus a separator and one cell that the editor covers; when
// that width changes it resizes itself and tells its window (broadcast cmEdVScrolled with
// the new width), which moves the editor and the ruler to match.
#pragma once

#include <cstdint>

#include "ui/view.h"

class TLineNumberColumn : public TView {
 public:
  explicit TLineNumberColumn(const TRect& bounds);

  void Draw() override;
  void ChangeBounds(const TRect& bounds) override;
  // `firstLine` is the 1-based line number of the top row.
  void SetValue(uint32_t firstLine);
  // Decimal digits of the largest number shown, FirstLine + height - 1.
  int DigitsNeeded() const;
  // Resizes to DigitsNeeded() + 2 columns while shown, and tells the window.
  void AdjustWidth();

  // One row: `number` right-aligned in `digits` cells and "│", in `attr`.
  static void FormatRow(TCell* cells, int digits, long number, uint8_t attr);

  uint32_t FirstLine = 1;
};
