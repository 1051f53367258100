// message_id.h: the name of every catalogue text. The language tables are laid out by
// these ids and checked against them when they are compiled, so a text is added here once
// and used by name; a bare number is not an id.
#pragma once

#include <cstddef>
#include <cstdint>

// Only the low 8 bits of a number cast to an id count.
enum TMessageId : uint8_t {
  msgCriticalDiskError,        // 0: critical-error message
  msgWriteProtected,           // 1: critical-error message
  msgDriveNotReady,            // 2: critical-error message
  msgDataIntegrityError,       // 3: critical-error message
  msgSeekError,                // 4: critical-error message
  msgUnknownMedia,             // 5: critical-error message
  msgSectorNotFound,           // 6: critical-error message
  msgPrinterOutOfPaper,        // 7: critical-error message
  msgWriteFault,               // 8: critical-error message
  msgReadFault,                // 9: critical-error message
  msgHardwareFailure,          // 10: critical-error message
  msgBadFatImage,              // 11: critical-error message
  msgDeviceAccessError,        // 12: critical-error message
  msgInsertDiskette,           // 13: critical-error message
  msgCriticalErrorKeys,        // 14: critical-error key prompt
  msgOutOfMemory,              // 15: editor: out of memory
  msgReadError,                // 16: editor: read error
  msgWriteError,               // 17: editor: write error
  msgCreateError,              // 18: editor: create error
  msgSaveModified,             // 19: editor: save changed file
  msgSaveUntitled,             // 20: editor: save untitled file
  msgSearchNotFound,           // 21: editor: search text not found
  msgReplacePrompt,            // 22: editor: replace prompt
  msgInvalidDirectory,         // 23: directory validity error
  msgInvalidDriveOrDirectory,  // 24: file dialog: bad drive or directory
  msgInvalidFileName,          // 25: file dialog: bad file name
  msgFileExists,               // 26: file dialog: file exists
  msgTooManyFiles,             // 27: file list: too many files
  msgOverwriteQuestion,        // 28: file dialog: overwrite question
  msgShellNotice,              // 29: DOS shell notice; DOS command check box
  msgValidatorTitle,           // 30: not shown
  msgRangeError,               // 31: range error, first part
  msgRangeJoiner,              // 32: range error, joiner
  msgPictureError,             // 33: picture validator error
  msgInvalidCharacter,         // 34: not shown
  msgNotInList,                // 35: not shown
  msgSaveAsTitle,              // 36: title: save-as dialog
  msgCutToTitle,               // 37: title: cut-to-file dialog
  msgCopyToTitle,              // 38: title: copy-to-file dialog
  msgWarningTitle,             // 39: message box title
  msgErrorTitle,               // 40: message box title
  msgInformationTitle,         // 41: message box title
  msgConfirmTitle,             // 42: message box title
  msgChangeDirTitle,           // 43: title: directory dialog, change mode
  msgSelectDirTitle,           // 44: title: directory dialog, select mode
  msgFindTitle,                // 45: title: find dialog
  msgReplaceTitle,             // 46: title: replace dialog
  msgMouseTitle,               // 47: title: mouse dialog
  msgColorsTitle,              // 48: title: colour dialog
  msgNameLabel,                // 49: label: file name
  msgDirNameLabel,             // 50: label: directory name
  msgDirTreeLabel,             // 51: label: directory tree
  msgFilesLabel,               // 52: label: file list
  msgReadCheck,                // 53: check box: open as read window
  msgExtensionLabel,           // 54: label: default extension
  msgFindLabel,                // 55: label: search text
  msgReplaceLabel,             // 56: label: replacement text
  msgCaseSensitive,            // 57: find option
  msgWholeWords,               // 58: find option
  msgBackward,                 // 59: find option
  msgEntireText,               // 60: find option
  msgPromptReplace,            // 61: replace option
  msgReplaceAll,               // 62: replace option
  msgDoubleClickLabel,         // 63: label: double-click speed
  msgSpeedScale,               // 64: scale under the speed bar
  msgTestArea,                 // 65: click test area
  msgReverseButtons,           // 66: check box: swap mouse buttons
  msgGroupLabel,               // 67: label: group list
  msgItemLabel,                // 68: label: item list
  msgForegroundLabel,          // 69: label: foreground selector
  msgBackgroundLabel,          // 70: label: background selector
  msgAttributeLabel,           // 71: label: monochrome attribute
  msgYes,                      // 72: button
  msgNo,                       // 73: button
  msgOK,                       // 74: button
  msgCancel,                   // 75: button
  msgHelp,                     // 76: button
  msgOpen,                     // 77: file dialog button
  msgReplaceButton,            // 78: file dialog button
  msgClear,                    // 79: file dialog button
  msgChDir,                    // 80: directory dialog button
  msgRevert,                   // 81: directory dialog button
  msgDefault,                  // 82: button
  msgApply,                    // 83: colour dialog button
  msgColorNormal,              // 84: monochrome attribute name; menu colour item
  msgColorHighlight,           // 85: monochrome attribute name
  msgColorUnderline,           // 86: monochrome attribute name
  msgColorInverse,             // 87: monochrome attribute name
  msgColorDisabled,            // 88: menu colour item
  msgColorShortcut,            // 89: menu colour item
  msgColorSelection,           // 90: menu colour item
  msgColorSelectionDisabled,   // 91: menu colour item
  msgColorShortcutSelection,   // 92: menu colour item
  msgColorSelectedText,        // 93: edit window colour item
  msgColorFrameBackground,     // 94: dialog colour item
  msgColorFrameIcon,           // 95: dialog, window and help window colour item
  msgColorScrollBarPage,       // 96: dialog, window and help window colour item
  msgColorScrollBarIcons,      // 97: dialog, window and help window colour item
  msgColorStaticText,          // 98: dialog colour item
  msgColorLabelNormal,         // 99: dialog colour item
  msgColorLabelSelected,       // 100: dialog colour item
  msgColorLabelShortcut,       // 101: dialog colour item
  msgColorButtonNormal,        // 102: dialog colour item
  msgColorButtonDefault,       // 103: dialog colour item
  msgColorButtonSelected,      // 104: dialog colour item
  msgColorButtonDisabled,      // 105: dialog colour item
  msgColorButtonShortcut,      // 106: dialog colour item
  msgColorButtonShadow,        // 107: dialog colour item
  msgColorClusterNormal,       // 108: dialog colour item
  msgColorClusterSelected,     // 109: dialog colour item
  msgColorClusterShortcut,     // 110: dialog colour item
  msgColorInputNormal,         // 111: dialog colour item
  msgColorInputSelected,       // 112: dialog colour item
  msgColorInputArrow,          // 113: dialog colour item
  msgColorHistoryButton,       // 114: dialog colour item
  msgColorHistorySides,        // 115: dialog colour item
  msgColorHistoryBarPage,      // 116: dialog colour item
  msgColorHistoryBarIcons,     // 117: dialog colour item
  msgColorListNormal,          // 118: dialog colour item
  msgColorListFocused,         // 119: dialog colour item
  msgColorListSelected,        // 120: dialog colour item
  msgColorListDivider,         // 121: dialog colour item
  msgColorInformationPane,     // 122: dialog colour item
  msgColorFramePassive,        // 123: window and help window colour item
  msgColorFrameActive,         // 124: window and help window colour item
  msgColorNormalText,          // 125: window and help window colour item
  msgColorKeyword,             // 126: help window colour item
  msgColorSelKeyword,          // 127: help window colour item
  msgColorDesktop,             // 128: desktop colour item
  msgDrives,                   // 129: drive-list entry of the directory tree
  msgAfternoonMark,            // 130: afternoon mark of 12-hour times
  msgMorningMark,              // 131: morning mark of 12-hour times
  msgColorSample,              // 132: colour sample text
  msgDirectoryMark,            // 133: directory mark in the size column of the information pane
  msgUnexpectedFailure,        // 134: an unexpected failure reached the event loop
  msgChangedOutside,           // 135: editor: the file changed on disk since it was read
  msgRecoveredTexts,           // 136: start-up: texts an emergency save kept
};

inline constexpr size_t catalogueTextCount = msgRecoveredTexts + 1;
