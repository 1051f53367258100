// mouse_dialog.cpp: the mouse dialog, laid out from the catalogue's metrics.
#include "framework/mouse_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/draw_buffer.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/view_constants.h"

TClickTester::TClickTester(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {}

const TPalette* TClickTester::GetPalette() const {
  // Normal as static text, highlighted as selected input.
  static const TPalette palette{0x06, 0x14};
  return &palette;
}

void TClickTester::Draw() {
  TDrawBuffer b;
  // Index 2 is the second palette entry, the highlighted one.
  const uint8_t color = MapColor(Highlighted ? 2 : 1);
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(0, Text, color, Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TClickTester::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    if ((event.Mouse.EventFlags & meDoubleClick) != 0) {
      Highlighted = !Highlighted;
      DrawView();
    }
    // Single clicks are used up here too, though they change nothing.
    ClearEvent(event);
  }
}

// Inserts the controls in an order that matters: the label needs the finished speed bar as its
// link. The click tester lies directly under the bar, so a new speed can be tried without leaving
// the dialog.
TMouseDialog::TMouseDialog()
    : TDialogWithHelp(TRect(0, 0, DialogMetrics().MouseDialog.DialogWidth, 11),
                      CatalogueText(msgMouseTitle)) {
  Options |= ofCentered;
  HelpCtx = hcMouseDialog;
  const int w = DialogMetrics().MouseDialog.DialogWidth;
  const int b = DialogMetrics().MouseDialog.ButtonWidth;

  SpeedBar = Insert(std::make_unique<TScrollBar>(TRect(3, 4, 21, 5)));
  // The bar starts at the minimum; RunMouseDialog sets the real value afterwards.
  SpeedBar->SetParams(minDblClickDelay, minDblClickDelay, maxDblClickDelay, 4, 1);
  // Lets the bar take the focus, which the label and the Select call below rely on.
  SpeedBar->Options |= ofSelectable;
  Insert(
      std::make_unique<TLabel>(TRect(2, 2, 21, 3), CatalogueText(msgDoubleClickLabel), SpeedBar));
  Insert(std::make_unique<TStaticText>(TRect(3, 3, 21, 4), CatalogueText(msgSpeedScale)));
  Tester = Insert(std::make_unique<TClickTester>(TRect(3, 5, 21, 6), CatalogueText(msgTestArea)));
  Swap = Insert(std::make_unique<TCheckBoxes>(
      TRect(3, 8, w - 3, 9), std::vector<std::string>{CatalogueText(msgReverseButtons)}));

  const TMessageId titles[] = {msgOK, msgCancel, msgHelp};
  const uint16_t commands[] = {cmOK, cmCancel, cmHelp};
  for (int i = 0; i < 3; ++i) {
    // Each button is two rows high and starts where the one above ends: rows 2, 4 and 6.
    Insert(std::make_unique<TButton>(TRect(w - b - 3, 2 + 2 * i, w - 3, 4 + 2 * i),
                                     CatalogueText(titles[i]), commands[i],
                                     i == 0 ? bfDefault : bfNormal));
  }
  SpeedBar->Select();
}

void TMouseDialog::HandleEvent(TEvent& event) {
  TDialogWithHelp::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      event.Message.InfoPtr == SpeedBar) {
    // At once, so the test area answers to the new speed.
    DblClickDelay = static_cast<int16_t>(SpeedBar->Value);
  }
}

std::optional<TMouseSettings> RunMouseDialog() {
  if (TProgram::Application == nullptr) {
    return std::nullopt;
  }
  // Read before the dialog is built, because bar changes reaching HandleEvent overwrite
  // DblClickDelay.
  const int16_t oldDelay = DblClickDelay;
  auto dialog = std::make_unique<TMouseDialog>();
  // A stored delay outside the range shows at its nearest end.
  dialog->SpeedBar->SetValue(oldDelay);
  // Undoes what SetValue may have stored through HandleEvent. With a delay of 40 the bar shows 16,
  // but the setting stays 40 unless the user moves the bar.
  DblClickDelay = oldDelay;
  uint16_t swap = MouseReverse ? 1 : 0;
  // The dialog is moved away here, so the results come from swap and DblClickDelay and not from
  // its controls. The swap word carries the check box both in and out.
  if (TProgram::Application->ExecuteDialog(std::move(dialog), &swap) != cmOK) {
    DblClickDelay = oldDelay;
    return std::nullopt;
  }
  // DblClickDelay already holds the chosen speed, while MouseReverse is left unchanged here and
  // the new choice is only returned.
  return TMouseSettings{(swap & 1) != 0, DblClickDelay};
}
