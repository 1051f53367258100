// indicator.cpp: the position indicator.
#include "editor/indicator.h"

#include <string>
#include <vector>

// Paints the cursor position as formatted rows and redraws when the position, the modified mark or
// the dragging state changes.
TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowLoY | gfGrowHiY; }

void TIndicator::Draw() {
  if (Size.X <= 0 || Size.Y <= 0) {
    return;
  }
  const bool dragging = GetState(sfDragging);
  // Redrawn after nearly every key: a buffer kept between calls spares the allocation.
  static std::vector<TCell> cells;
  // The buffer is shared by all indicators and never shrinks, so it can be longer than this view
  // is wide. Format must therefore set all Size.X cells, or remains of an earlier drawing would
  // show.
  if (cells.size() < static_cast<size_t>(Size.X)) {
    cells.resize(static_cast<size_t>(Size.X));
  }
  Format(cells.data(), Size.X, Location, Modified, dragging, MapColor(dragging ? 2 : 1),
         ColonCell());
  for (int y = 0; y < Size.Y; ++y) {
    WriteBuf(0, y, Size.X, 1, cells.data());
  }
}

const TPalette* TIndicator::GetPalette() const {
  static const TPalette palette{2, 3};
  return &palette;
}

void TIndicator::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & sfDragging) != 0) {
    DrawView();
  }
}

void TIndicator::SetValue(TEditPoint location, bool modified) {
  if (location != Location || modified != Modified) {
    Location = location;
    Modified = modified;
    DrawView();
  }
}
