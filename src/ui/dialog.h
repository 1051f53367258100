// dialog.h: a window that holds controls and usually runs modally. Esc means cmCancel;
// Enter presses the default button (broadcast cmDefault). cmOK, cmCancel, cmYes and cmNo
// end a modal dialog; the framework asks Valid(command) before the dialog really ends,
// so a control (an input line with a validator) can refuse and keep it open. Valid
// skips every check for cmCancel.
#pragma once

#include <string>

#include "ui/window.h"

// Values of TWindow::Palette for a dialog, mapping to the application palette's dialog colours.
constexpr int dpBlueDialog = 0;
constexpr int dpCyanDialog = 1;
constexpr int dpGrayDialog = 2;

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, const std::string& title);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};
