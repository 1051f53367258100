// line_number_column.cpp: the line-number column.
#include "editor/line_number_column.h"

#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "ui/group.h"

// Shows line numbers in a column that fits its width to the largest number visible. Changes of the
// first line or of the bounds lead to AdjustWidth, which resizes the view and then notifies the
// owner.
TLineNumberColumn::TLineNumberColumn(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiY; }

int TLineNumberColumn::DigitsNeeded() const {
  // With FirstLine 95 and 10 rows the last number is 104, which needs 3 digits and a width of 5.
  const long last = static_cast<long>(FirstLine) + std::max(Size.Y, 1) - 1;
  return static_cast<int>(std::to_string(last).size());
}

void TLineNumberColumn::AdjustWidth() {
  // A hidden column keeps its width; it is told every scroll, so it measures nothing then.
  if (!GetState(sfVisible)) {
    return;
  }
  const int width = DigitsNeeded() + 2;
  if (Size.X == width) {
    return;
  }
  TRect r = GetBounds();
  r.B.X = r.A.X + width;
  // The base version is called because this class's own ChangeBounds would enter AdjustWidth
  // again.
  TView::ChangeBounds(r);
  DrawView();
  if (Owner != nullptr) {
    Message(Owner, evBroadcast, cmEdVScrolled, this, width);
  }
}

void TLineNumberColumn::Draw() {
  const int digits = DigitsNeeded();
  const bool active = Owner != nullptr && Owner->GetState(sfActive);
  const uint8_t attr = MapColor(active ? 2 : 1);
  std::vector<TCell> cells(static_cast<size_t>(digits + 1));
  for (int y = 0; y < Size.Y; ++y) {
    FormatRow(cells.data(), digits, static_cast<long>(FirstLine) + y, attr);
    // The view can be narrower than the formatted row, for instance while hidden, when its width
    // is not adjusted.
    WriteBuf(0, y, std::min(Size.X, digits + 1), 1, cells.data());
  }
}

void TLineNumberColumn::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  AdjustWidth();
}

void TLineNumberColumn::SetValue(uint32_t firstLine) {
  if (firstLine != FirstLine) {
    FirstLine = firstLine;
    DrawView();
    AdjustWidth();
  }
}
