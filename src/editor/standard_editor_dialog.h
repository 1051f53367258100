// standard_editor_dialog.h: the standard answer to an editor's reports and questions: a
// message box with a catalogue text for each error and question, the replace question
// placed clear of the match, the find and replace dialogs, and the file dialog for the
// save-as, cut-to-file and copy-to-file requests. The application installs it as EditorDialogHook
// at start-up (its own hook may handle some kinds itself and pass the rest on). The editors never
// call it directly: they only know EditorDialogHook, so tests and other front ends can answer
// differently.
//
// The info pointer of each kind:
// - dhReadError, dhWriteError, dhCreateError, dhSaveModified: std::string*, the file name
//   in the system's encoding (shown in code page 437);
// - dhSearchFailed: std::string*, the search text (code page 437);
// - dhReplacePrompt: TEditPoint*, the cursor's position on the screen;
// - dhSaveAs, dhCutToFile, dhCopyToFile: TFileNameRecord*, filled in when the user confirms;
// - dhFind, dhReplace: TFindRecord*, TReplaceRecord*, shown in the find and replace dialogs
//   (editor/search_dialog.h) and filled in unless cancelled;
// - dhOutOfMemory, dhSaveUntitled: none.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "editor/file_name_record.h"
#include "ui/geometry.h"

// One message box of the standard hook: FormatStr format, its single string parameter
// (empty when it has none) and the message-box options.
struct TEditorMessage {
  std::string Format;
  std::string Param;
  uint16_t Options = 0;
};

// The box for the message and question kinds (0 to 5, 8 and 10). False for the kinds that
// show a dialog and for unknown kinds.
bool DescribeEditorMessage(uint16_t kind, const void* info, TEditorMessage& message);

// Where the replace question goes, in desktop coordinates: `boxWidth` wide and 7 high,
// centred, on the desktop's second line, or near its bottom when the cursor line would lie
// under or just below the box. `desktopTop` is the screen line of the desktop's first line.
TRect ReplacePromptBounds(TPoint desktopSize, int desktopTop, TPoint cursor, int boxWidth);

// The file dialog of the save-as (dhSaveAs), cut-to-file and copy-to-file kinds.
struct TFileDialogRequest {
  TMessageId Title = msgSaveAsTitle;
  std::string StartDir;  // empty: the current directory
  uint16_t HelpCtx = 0;
};
bool FileDialogRequestFor(uint16_t kind, TFileDialogRequest& request);

// The file dialogs' list options from the settings: fdDirsFirst with DirsFirst, fdHours24
// with Hours24. Every file dialog of the program is given them.
uint16_t FileListOptions();

// Runs the program's file dialog for `request` on `record` (wild card "*.*", OK and Help
// buttons, overwrite confirmation, the "~U~nix" check box); returns the closing command.
// cmCancel when there is no desktop to show it on.
uint16_t RunFileNameDialog(const TFileDialogRequest& request, TFileNameRecord& record);

// The standard hook itself (signature of TEditorDialogFunc).
uint16_t StandardEditorDialog(uint16_t kind, void* info);
