/*
 * Builds a message box from a computed layout and runs it modally. MessageBox only centres the box
 * in its owner and passes the text on unformatted; MessageBoxRect formats it, creates the views
 * and returns the closing command. Both pick the owner from mfInsertInApp in the same way, so the
 * box is centred in the view that runs it.
 */
#include "framework/message_box.h"

#include <memory>

#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/program.h"
#include "ui/static_text.h"

uint16_t MessageBox(std::string_view text, std::span<const TFormatArg> params, uint16_t options) {
  TGroup* owner = (options & mfInsertInApp) != 0 ? static_cast<TGroup*>(TProgram::Application)
                                                 : static_cast<TGroup*>(TProgram::Desktop);
  if (owner == nullptr) {
    return cmCancel;  // no screen to show it on
  }
  const TMessageBoxLayout layout = LayoutMessageBox(options, owner->Size);
  return MessageBoxRect(layout.Box, text, params, options);
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text,
                        std::span<const TFormatArg> params, uint16_t options) {
  TGroup* owner = (options & mfInsertInApp) != 0 ? static_cast<TGroup*>(TProgram::Application)
                                                 : static_cast<TGroup*>(TProgram::Desktop);
  if (owner == nullptr) {
    return cmCancel;
  }
  const TMessageBoxLayout layout = LayoutMessageBoxIn(bounds, options);
  auto dialog = std::make_unique<TDialog>(layout.Box, CatalogueText(layout.Title));
  dialog->Insert(std::make_unique<TStaticText>(layout.TextArea, FormatStr(text, params)));
  // The first button in layout order becomes the default: Yes in a Yes/No/Cancel box.
  bool first = true;
  for (const TMessageBoxButton& b : layout.Buttons) {
    dialog->Insert(std::make_unique<TButton>(b.Bounds, CatalogueText(b.Caption), b.Command,
                                             first ? bfDefault : bfNormal));
    first = false;
  }
  // The unique_ptr keeps the dialog until ExecView has returned, then deletes it.
  return owner->ExecView(dialog.get());
}

uint16_t WarningBox(std::string_view text) { return MessageBox(text, {}, mfWarning | mfOKButton); }

uint16_t ErrorBox(std::string_view text) { return MessageBox(text, {}, mfError | mfOKButton); }
