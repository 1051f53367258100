// frame.h: TFrame, the border of a window: title, number, close and zoom icons and the
// resize corners. Active windows get a double line, passive ones a single line, a window
// being moved or resized a single line in the icon colour. Mouse clicks on the icons, the
// title and the bottom corners close, zoom, move and resize the window (the bottom-left
// corner resizes towards the left; only the bottom-right one is marked).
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
