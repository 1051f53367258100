// display_mode_dialog.h: "Kleurweergave", the choice of colour, grey scale or monochrome.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TDisplayModeDialog : public TDialogWithHelp {
 public:
  // Data record: the chosen kind as 16 bits (0 colour, 1 grey scale, 2 monochrome).
  TDisplayModeDialog();
};

// Runs the dialog preset to `current` (a value outside 0 to 2 shows as the nearest kind);
// the kind chosen with OK, nothing when cancelled.
std::optional<int16_t> AskDisplayMode(int16_t current);
