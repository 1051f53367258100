// standard_editor_dialog.cpp: the standard editor dialog hook: shows the boxes and dialogs.
#include "editor/standard_editor_dialog.h"

#include <memory>

#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "editor/search_dialog.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "program/option_settings.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "ui/view_constants.h"

namespace {

// History lists of the file dialogs' name and extension fields.
constexpr uint8_t hlSaveFileName = 3;
constexpr uint8_t hlExtension = 4;

}  // namespace

uint16_t FileListOptions() {
  return static_cast<uint16_t>((DirsFirst ? fdDirsFirst : 0) | (Hours24 ? fdHours24 : 0));
}

uint16_t RunFileNameDialog(const TFileDialogRequest& request, TFileNameRecord& record) {
  // Answering cmCancel makes a missing desktop look like a user who declined, and the record stays
  // untouched.
  if (TProgram::Application == nullptr || TProgram::Desktop == nullptr) {
    return cmCancel;
  }
  auto dialog = std::make_unique<TFileDialog>(
      "*.*", CatalogueText(request.Title), CatalogueText(msgNameLabel),
      fdOKButton | fdHelpButton | fdAskOverwrite | fdUnixCheck | FileListOptions(), hlSaveFileName,
      hlExtension, request.HelpCtx, request.StartDir);
  // The dialog gets its own record type, filled from the caller's; the three fields are copied
  // back only when the result is not cmCancel.
  TFileDialogRec data{record.Name, record.ExtMask, record.Options};
  const uint16_t result = TProgram::Application->ExecuteDialog(std::move(dialog), &data);
  if (result != cmCancel) {
    record.Name = data.FileName;
    record.ExtMask = data.Ext;
    record.Options = data.CheckBox;
  }
  return result;
}

uint16_t StandardEditorDialog(uint16_t kind, void* info) {
  TFileDialogRequest request;
  // The kinds are tried in turn: file dialogs, search dialogs, then message boxes. A kind that
  // none of them knows ends as cmCancel.
  if (FileDialogRequestFor(kind, request)) {
    if (info == nullptr) {
      return cmCancel;
    }
    return RunFileNameDialog(request, *static_cast<TFileNameRecord*>(info));
  }
  if (kind == dhFind || kind == dhReplace) {
    return RunSearchDialog(kind, info);
  }
  TEditorMessage message;
  if (!DescribeEditorMessage(kind, info, message)) {
    return cmCancel;
  }
  const TFormatArg param(message.Param);
  // An empty Param gives a span of length 0, so the format gets no argument; otherwise the span
  // covers the single local param, which outlives the box.
  const std::span<const TFormatArg> params(&param, message.Param.empty() ? 0 : 1);
  // Without a desktop or a cursor position the box cannot be placed clear of the match, so the
  // question falls through to the ordinary message box below.
  if (kind == dhReplacePrompt && TProgram::Desktop != nullptr && info != nullptr) {
    const TView& desktop = *TProgram::Desktop;
    const TEditPoint& cursor = *static_cast<const TEditPoint*>(info);
    // The cursor is in screen coordinates but the bounds are relative to the desktop, hence the
    // desktop's top screen line is passed along.
    const TRect bounds =
        ReplacePromptBounds(desktop.Size, desktop.MakeGlobal({0, 0}).Y, {cursor.X, cursor.Y},
                            DialogMetrics().MessageBox.BoxWidth);
    return MessageBoxRect(bounds, message.Format, params, message.Options);
  }
  return MessageBox(message.Format, params, message.Options);
}
