/*
 * Answers the editors' dialog requests: a kind that FileDialogRequestFor recognises gets the
 * program's file dialog, filled from the caller's record and read back into it, and the other
 * kinds pass on to StandardEditorDialog.
 */
#include "windows/doc_dialog_hook.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "editor/editor_dialog_hook.h"
#include "editor/file_name_record.h"
#include "editor/standard_editor_dialog.h"
#include "framework/file_dialog.h"
#include "ui/program.h"

namespace {
constexpr TMessageId msgNameLabel = 49;
constexpr uint8_t hlSaveName = 3;
constexpr uint8_t hlExtension = 4;
}  // namespace

uint16_t RunFileNameDialog(const TFileDialogRequest& request, TFileNameRecord& record) {
  if (TProgram::Application == nullptr) {
    return cmCancel;
  }
  const uint16_t options = fdOKButton | fdHelpButton | fdAskOverwrite | fdUnixCheck;
  auto dialog = std::make_unique<TFileDialog>("*.*", CatalogueText(request.Title),
                                              CatalogueText(msgNameLabel), options, hlSaveName,
                                              hlExtension, request.HelpCtx, request.StartDir);
  TFileDialogRec data;
  data.FileName = record.Name;
  data.Ext = record.ExtMask;
  data.CheckBox = (record.Options & fnUnixLineEnds) != 0 ? 1 : 0;
  const uint16_t result = TProgram::Application->ExecuteDialog(std::move(dialog), &data);
  // After a cancel the record is left as it came in, so the caller keeps its old name, mask and
  // options.
  if (result != cmCancel) {
    record.Name = data.FileName;
    record.ExtMask = data.Ext;
    // Options is replaced as a whole: it ends as fnUnixLineEnds or 0, whatever other bits it held
    // before.
    record.Options = (data.CheckBox & 1) != 0 ? fnUnixLineEnds : 0;
  }
  return result;
}

uint16_t ProgramEditorDialog(uint16_t kind, void* info) {
  TFileDialogRequest request;
  if (FileDialogRequestFor(kind, request)) {
    // Without a record there is nowhere to put the name, so the request counts as cancelled.
    if (info == nullptr) {
      return cmCancel;
    }
    return RunFileNameDialog(request, *static_cast<TFileNameRecord*>(info));
  }
  return StandardEditorDialog(kind, info);
}

void InstallProgramEditorDialog() {
  EditorDialogHook = ProgramEditorDialog;
  EditorFileNameDialog = RunFileNameDialog;
}
