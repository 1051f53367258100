// frame.h: TFrame, the border of a window: title, number, close and zoom icons and the
// resize corner. Active windows get a double line, passive ones a single line, a window
// being moved or resized a single line in the icon colour. Mouse clicks on the icons, the
// title and the corner close, zoom, move and resize the window.
#pragma once

#include "ui/view.h"

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
};
