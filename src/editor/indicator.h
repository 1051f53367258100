// indicator.h: the position indicator in the bottom frame of an edit window: the cursor's
// line and column (logical, from 1) and a mark while the text is modified.
#pragma once

#include "editor/editor_core.h"
#include "ui/view.h"

class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  // Every row is a whole formatted indicator line.
  bool PaintsEveryCell() const override { return true; }
  const TPalette* GetPalette() const override;
  void SetState(uint16_t state, bool enable) override;
  // Redraws only when something changed.
  void SetValue(TEditPoint location, bool modified);

  // The cells of an indicator `width` wide: "═" (or "─" while dragged) in `attr`, the ☼ of
  // a modified text in cell 0, and " line:column " with its colon in cell `colonCell`.
  static void Format(TCell* cells, int width, TEditPoint location, bool modified, bool dragging,
                     uint8_t attr, int colonCell = 7);
  // The width and colon cell of an indicator: room for five-digit lines and columns, or
  // for nine digits while big texts are allowed.
  static int Width();
  static int ColonCell();

  TEditPoint Location;
  bool Modified = false;
};
