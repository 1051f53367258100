/*
 * Draws a cluster as round buttons and keeps the chosen item's index in Value, whether it is moved
 * to, pressed or loaded.
 */
#include "ui/radio_buttons.h"

namespace {
constexpr uint8_t bullet = 7;
}  // namespace

void TRadioButtons::Draw() { DrawBox(" ( ) ", bullet); }

bool TRadioButtons::Mark(int item) { return static_cast<uint32_t>(item) == Value; }

void TRadioButtons::MovedTo(int item) { Value = static_cast<uint32_t>(item); }

void TRadioButtons::Press(int item) { Value = static_cast<uint32_t>(item); }

void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  // Sel follows the loaded value, so both name the same item.
  Sel = static_cast<int>(Value);
  DrawView();
}
