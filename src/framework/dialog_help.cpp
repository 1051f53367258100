/*
 * Passes a dialog's help context to the installed callback; the base class sees each event first,
 * so a cmHelp it has already cleared shows nothing.
 */
#include "framework/dialog_help.h"

#include "ui/event.h"
#include "ui/view_constants.h"

TShowHelpHook ShowHelpHook = nullptr;

void ShowDialogHelp(uint16_t context) {
  if (ShowHelpHook != nullptr) {
    ShowHelpHook(context);
  }
}

void TDialogWithHelp::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmHelp) {
    ShowDialogHelp(HelpCtx);
    ClearEvent(event);
  }
}
