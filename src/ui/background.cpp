/*
 * Fills the view by repeating one prepared row of the pattern character, and stretches with its
 * owner's right and bottom edges.
 */
#include "ui/background.h"

namespace {
const TPalette backgroundPalette{1};
}  // namespace

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

const TPalette* TBackground::GetPalette() const { return &backgroundPalette; }
