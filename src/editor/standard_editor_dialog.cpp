// standard_editor_dialog.cpp: the standard editor dialog hook: shows the boxes and dialogs.
#include "editor/standard_editor_dialog.h"

#include "editor/editor_dialog_hook.h"
#include "editor/search_dialog.h"
#include "framework/message_box.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "ui/view_constants.h"

TFileNameDialogFunc EditorFileNameDialog = nullptr;

uint16_t StandardEditorDialog(uint16_t kind, void* info) {
  TFileDialogRequest request;
  if (FileDialogRequestFor(kind, request)) {
    if (EditorFileNameDialog == nullptr || info == nullptr) {
      return cmCancel;
    }
    return EditorFileNameDialog(request, *static_cast<TFileNameRecord*>(info));
  }
  if (kind == dhFind || kind == dhReplace) {
    return RunSearchDialog(kind, info);
  }
  TEditorMessage message;
  if (!DescribeEditorMessage(kind, info, message)) {
    return cmCancel;
  }
  const TFormatArg param(message.Param);
  const std::span<const TFormatArg> params(&param, message.Param.empty() ? 0 : 1);
  if (kind == dhReplacePrompt && TProgram::Desktop != nullptr && info != nullptr) {
    const TView& desktop = *TProgram::Desktop;
    const TRect bounds =
        ReplacePromptBounds(desktop.Size, desktop.MakeGlobal({0, 0}).Y,
                            *static_cast<const TPoint*>(info), DialogMetrics().MessageBox.BoxWidth);
    return MessageBoxRect(bounds, message.Format, params, message.Options);
  }
  return MessageBox(message.Format, params, message.Options);
}
