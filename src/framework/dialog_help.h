// dialog_help.h: how the framework's dialogs show help. The help viewer lives above this
// layer; the application installs it here at start-up, and a dialog's Help button calls it
// with the dialog's help context. Without one installed the button does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialog.h"

using TShowHelpHook = void (*)(uint16_t context);

extern TShowHelpHook ShowHelpHook;

// Shows the help for `context` through the installed hook, if any.
void ShowDialogHelp(uint16_t context);

// A dialog with a Help button: the button's command (cmHelp) shows the help for the
// dialog's help context.
class TDialogWithHelp : public TDialog {
 public:
  TDialogWithHelp(const TRect& bounds, const std::string& title) : TDialog(bounds, title) {}

  void HandleEvent(TEvent& event) override;
};
