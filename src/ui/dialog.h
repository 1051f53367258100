// dialog.h: a window that holds controls and usually runs modally. Esc means cmCancel;
// Enter presses the default button (broadcast cmDefault). cmOK, cmCancel, cmYes and cmNo
// end a modal dialog; the framework asks Valid(command) before the dialog really ends,
// so a control (an input line with a validator) can refuse and keep it open. Valid
// skips every check for cmCancel and asks the controls in Tab order, stopping at the
// first that refuses. A control marked ofValidate is also asked before Tab,
// Shift+Tab, a click elsewhere or a hot key takes the focus away from it (a click on a
// cmCancel button always goes through, so the user can leave a field that cannot be made
// valid).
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

 private:
  // False when the focused control is marked ofValidate and refuses to lose the focus.
  bool CurrentMayLeave();
};

// Gives `view` the focus in its owner, unless the control focused there now is marked
// ofValidate and its Valid(cmReleasedFocus) refuses to let the focus go. Returns whether
// `view` is now the owner's current view.
bool FocusControl(TView* view);
