/*
 * Gives a window its dialog behaviour: closing keys and commands, dialog colours, and a guard that
 * keeps the focus in a control that refuses to lose it. HandleEvent runs the guard before
 * TWindow::HandleEvent can move the focus, and looks at Esc and Enter only afterwards, so a
 * control that consumes those keys keeps them. Esc and Enter do not act directly; they are handed
 * to PutEvent as cmCancel and cmDefault. FocusControl applies the same guard for callers that move
 * the focus from code.
 */
#include "ui/dialog.h"

#include <vector>

#include "ui/button.h"

namespace {

// Entry n of a dialog palette is application colour base + n - 1.
TPalette MakeDialogPalette(uint8_t base) {
  std::string entries;
  for (int i = 0; i < 32; ++i) {
    entries.push_back(static_cast<char>(base + i));
  }
  return TPalette(entries);
}

}  // namespace

TDialog::TDialog(const TRect& bounds, const std::string& title)
    : TWindow(bounds, title, wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

const TPalette* TDialog::GetPalette() const {
  // Static, so each palette is built once and the returned pointers stay valid between calls. Any
  // Palette value other than blue or cyan selects gray.
  static const TPalette blue = MakeDialogPalette(apBlueDialog);
  static const TPalette cyan = MakeDialogPalette(apCyanDialog);
  static const TPalette gray = MakeDialogPalette(apGrayDialog);
  switch (Palette) {
    case dpBlueDialog:
      return &blue;
    case dpCyanDialog:
      return &cyan;
    default:
      return &gray;
  }
}

bool FocusControl(TView* view) {
  if (view == nullptr || view->Owner == nullptr) {
    return false;
  }
  TView* current = view->Owner->Current;
  // Focusing the view that is already current skips the question, since nothing loses the focus.
  if (current != nullptr && current != view && (current->Options & ofValidate) != 0 &&
      !current->Valid(cmReleasedFocus)) {
    return false;
  }
  view->Focus();
  return view->Owner->Current == view;
}

bool TDialog::CurrentMayLeave() {
  return Current == nullptr || (Current->Options & ofValidate) == 0 ||
         Current->Valid(cmReleasedFocus);
}

void TDialog::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown &&
      (event.KeyDown.KeyCode == kbTab || event.KeyDown.KeyCode == kbShiftTab) &&
      !CurrentMayLeave()) {
    ClearEvent(event);
    return;
  }
  if (event.What == evMouseDown) {
    TView* target = ViewAt(MakeLocal(event.Mouse.Where));
    auto* button = dynamic_cast<TButton*>(target);
    const bool cancels = button != nullptr && button->Command == cmCancel;
    // Clicks on the current control, or on something that cannot take the focus, pass without a
    // check.
    if (target != nullptr && target != Current && (target->Options & ofSelectable) != 0 &&
        !cancels && !CurrentMayLeave()) {
      ClearEvent(event);
      return;
    }
  }
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyDown.KeyCode == kbEsc) {
        // The key's own record is reused for the new event, so it must be posted before ClearEvent
        // marks the key as handled.
        event.What = evCommand;
        event.Message.Command = cmCancel;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      } else if (event.KeyDown.KeyCode == kbEnter) {
        event.What = evBroadcast;
        event.Message.Command = cmDefault;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // When the dialog is not modal the command stays uncleared, for other handlers to see.
          if (GetState(sfModal)) {
            EndModal(event.Message.Command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  if (command == cmCancel) {
    return true;
  }
  if (command == cmReleasedFocus) {
    return TWindow::Valid(command);
  }
  // In Tab order, so that the field the user would reach first is the one that complains.
  for (TView* view : std::vector<TView*>(BackToFront())) {
    // The loop walks its own copy of the view list, so a Valid that reorders the subviews does not
    // upset it.
    if (!view->Valid(command)) {
      return false;
    }
  }
  return true;
}
