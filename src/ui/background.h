// background.h: TBackground, the desktop's pattern filling everything no window covers.
#pragma once

#include <cstdint>

#include "ui/view.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);

  void Draw() override;
  const TPalette* GetPalette() const override;

  uint8_t Pattern;
};
