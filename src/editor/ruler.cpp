// ruler.cpp: the column ruler.
#include "editor/ruler.h"

#include <vector>

#include "ui/group.h"

// Draws one formatted row of column marks, repeated over the view's height, in a colour that
// follows the owner's active state, and redraws when the first column changes.
TRuler::TRuler(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiX; }

void TRuler::Draw() {
  if (Size.X <= 0) {
    return;
  }
  const bool active = Owner != nullptr && Owner->GetState(sfActive);
  std::vector<TCell> cells(static_cast<size_t>(Size.X));
  Format(cells.data(), Size.X, FirstColumn, MapColor(active ? 2 : 1));
  for (int y = 0; y < Size.Y; ++y) {
    WriteBuf(0, y, Size.X, 1, cells.data());
  }
}

void TRuler::SetValue(uint16_t firstColumn) {
  if (firstColumn != FirstColumn) {
    FirstColumn = firstColumn;
    DrawView();
  }
}
