/*
 * Computes where a message box and its parts go, without creating any view. LayoutMessageBox
 * centres a box and hands it to LayoutMessageBoxIn, which places text and buttons in box
 * coordinates.
 */
#include "framework/message_box.h"
#include "ui/view_constants.h"

namespace {

constexpr int boxHeight = 9;
// Indexed by the low two option bits, so the order must follow the mf kind values.
constexpr TMessageId titleIds[4] = {msgWarningTitle, msgErrorTitle, msgInformationTitle,
                                    msgConfirmTitle};

struct TButtonKind {
  uint16_t Flag;
  uint16_t Command;
  TMessageId Caption;
};

// The order here is the order on screen, and so also decides which button comes first.
constexpr TButtonKind buttonKinds[] = {
    {mfYesButton, cmYes, msgYes},
    {mfNoButton, cmNo, msgNo},
    {mfOKButton, cmOK, msgOK},
    {mfCancelButton, cmCancel, msgCancel},
};

}  // namespace

TMessageBoxLayout LayoutMessageBox(uint16_t options, TPoint ownerSize) {
  const int width = DialogMetrics().MessageBox.BoxWidth;
  const int left = (ownerSize.X - width) / 2;
  const int top = (ownerSize.Y - boxHeight) / 2;
  return LayoutMessageBoxIn(TRect(left, top, left + width, top + boxHeight), options);
}

TMessageBoxLayout LayoutMessageBoxIn(const TRect& bounds, uint16_t options) {
  const TMessageBoxMetrics& m = DialogMetrics().MessageBox;
  TMessageBoxLayout layout;
  layout.Box = bounds;
  const int width = bounds.Width();
  const int buttonRow = bounds.Height() - 3;
  layout.TextArea = TRect(3, 2, width - 2, buttonRow);
  layout.Title = titleIds[options & 3];
  int count = 0;
  for (const TButtonKind& kind : buttonKinds) {
    count += (options & kind.Flag) != 0 ? 1 : 0;
  }
  const int step = m.ButtonWidth + m.ButtonGap;
  // Each step includes a gap, also after the last button; the 2 makes up for that one. With width
  // 40, buttons of 10, a gap of 2 and two buttons, x is (40 - 24 + 2) / 2 = 9, leaving 9 columns
  // on both sides.
  int x = (width - count * step + 2) / 2;
  for (const TButtonKind& kind : buttonKinds) {
    if ((options & kind.Flag) == 0) {
      continue;
    }
    layout.Buttons.push_back(
        {TRect(x, buttonRow, x + m.ButtonWidth, buttonRow + 2), kind.Command, kind.Caption});
    x += step;
  }
  return layout;
}
