// doc_dialog_hook.h: the program's editor dialog hook. The save-as, cut-to-file and
// copy-to-file requests show the program's file dialog with the "~U~nix" check box and an
// overwrite question; every report and question goes to the standard hook.
#pragma once

#include <cstdint>

struct TFileDialogRequest;
struct TFileNameRecord;

// The hook itself (signature of TEditorDialogFunc).
uint16_t ProgramEditorDialog(uint16_t kind, void* info);

// Runs the file dialog of a file-name request on `record` (the name comes back as a full
// path, the extension mask and the Unix check box as the user left them); the closing
// command, cmCancel when the user cancelled.
uint16_t RunFileNameDialog(const TFileDialogRequest& request, TFileNameRecord& record);

// Makes ProgramEditorDialog the editors' hook and the file dialog the one the standard
// hook uses.
void InstallProgramEditorDialog();
