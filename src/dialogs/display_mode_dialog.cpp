// display_mode_dialog.cpp: the display-mode dialog.
#include "dialogs/display_mode_dialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "ui/button.h"
#include "ui/program.h"
#include "ui/radio_buttons.h"
#include "ui/view_constants.h"

namespace {

// Builds a centred dialog with three radio buttons above a row of three push buttons, and runs it
// for the caller. One 16-bit value carries both the preset and the answer.
constexpr int buttonWidth = 13;

}  // namespace

TDisplayModeDialog::TDisplayModeDialog() : TDialogWithHelp(TRect(0, 0, 43, 9), "Kleurweergave") {
  Options |= ofCentered;
  HelpCtx = hcDisplayModeDialog;
  Insert(std::make_unique<TRadioButtons>(
      TRect(13, 2, 30, 5), std::vector<std::string>{"~K~leur", "~G~rijstinten", "~M~onochroom"}));
  const auto slot = [](int i) {
    // The slots touch: columns 2 to 15, 15 to 28 and 28 to 41, leaving two of the 43 columns free
    // on each side.
    const int left = 2 + i * buttonWidth;
    return TRect(left, 6, left + buttonWidth, 8);
  };
  Insert(std::make_unique<TButton>(slot(0), CatalogueText(msgOK), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(slot(1), CatalogueText(msgCancel), cmCancel, bfNormal));
  Insert(std::make_unique<TButton>(slot(2), CatalogueText(msgHelp), cmHelp, bfNormal));
}

std::optional<int16_t> AskDisplayMode(int16_t current) {
  if (TProgram::Application == nullptr) {
    return std::nullopt;
  }
  // Clamping comes before the cast, so -1 becomes 0 instead of 65535, and 7 becomes 2.
  uint16_t kind = static_cast<uint16_t>(std::clamp<int16_t>(current, 0, 2));
  if (TProgram::Application->ExecuteDialog(std::make_unique<TDisplayModeDialog>(), &kind) != cmOK) {
    return std::nullopt;
  }
  return static_cast<int16_t>(kind);
}
