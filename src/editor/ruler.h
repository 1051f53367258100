// ruler.h: the column ruler above an editor's text: dots, "v" every fifth column and the
// tens count ending over every tenth column.
#pragma once

#include <cstdint>

#include "ui/view.h"

class TRuler : public TView {
 public:
  explicit TRuler(const TRect& bounds);

  void Draw() override;
  // `firstColumn` is the 1-based text column under the leftmost cell.
  void SetValue(uint16_t firstColumn);

  static void Format(TCell* cells, int width, uint16_t firstColumn, uint8_t attr);

  uint16_t FirstColumn = 1;
};
