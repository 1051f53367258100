// editor_dialog_hook.h: the single channel through which editors report errors and ask the
// user. Editors never show anything themselves; they call EditorDialogHook(kind, info) and
// act on the command it returns (cmOK 10, cmCancel 11, cmYes 12, cmNo 13).
#pragma once

#include <cstdint>

#include "os/command_codes.h"

constexpr uint16_t dhOutOfMemory = 0;      // info: none
constexpr uint16_t dhReadError = 1;        // info: file name
constexpr uint16_t dhWriteError = 2;       // info: file name
constexpr uint16_t dhCreateError = 3;      // info: file name
constexpr uint16_t dhSaveModified = 4;     // info: file name
constexpr uint16_t dhSaveUntitled = 5;     // info: none
constexpr uint16_t dhSaveAs = 6;           // info: file-name record
constexpr uint16_t dhFind = 7;             // info: find record
constexpr uint16_t dhSearchFailed = 8;     // info: the search text
constexpr uint16_t dhReplace = 9;          // info: replace record
constexpr uint16_t dhReplacePrompt = 10;   // info: the cursor's screen position (TEditPoint)
constexpr uint16_t dhCutToFile = 11;       // info: file-name record
constexpr uint16_t dhCopyToFile = 12;      // info: file-name record
constexpr uint16_t dhChangedOutside = 13;  // info: file name; cmYes saves over it
constexpr uint16_t dhFileTooLarge = 14;    // info: none; the out-of-memory box for a file

// Answer of the default hook.
constexpr uint16_t dhDefaultAnswer = cmCancel;

using TEditorDialogFunc = uint16_t (*)(uint16_t kind, void* info);

// Until the application installs its own version at start-up this is DefaultEditorDialog,
// which shows nothing and answers cmCancel to every kind: a question counts as cancelled
// and an error report as acknowledged, so an editor used before start-up (or in a test)
// never blocks and never proceeds with something the user did not confirm.
extern TEditorDialogFunc EditorDialogHook;

uint16_t DefaultEditorDialog(uint16_t kind, void* info);
