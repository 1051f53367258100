#include "framework/dialog_help.h"

TShowHelpHook ShowHelpHook = nullptr;

void ShowDialogHelp(uint16_t context) {
  if (ShowHelpHook != nullptr) {
    ShowHelpHook(context);
  }
}
