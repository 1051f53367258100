// program_commands.h: the program's own command numbers (menus, status line, broadcasts),
// shared by the editor, the windows and the application.
// Framework commands (cmQuit, cmClose, cmZoom, ...) keep the framework's numbers
// (os/command_codes.h), the commands an editor handles are defined by its command table
// (editor/editor_command_table.h), and cmChangeDir is the directory dialog's own
// (framework/dir_dialog.h).
#pragma once

#include <cstdint>

constexpr uint16_t cmHelpClose = 15;
constexpr uint16_t cmHelpBack = 16;
constexpr uint16_t cmNew = 30;
constexpr uint16_t cmOpen = 31;
constexpr uint16_t cmSaveAll = 34;
constexpr uint16_t cmCloseAll = 37;
constexpr uint16_t cmReadFile = 100;
constexpr uint16_t cmDosPrompt = 101;
constexpr uint16_t cmPageLayout = 102;
constexpr uint16_t cmDosCommand = 103;
constexpr uint16_t cmShowClipboard = 111;
constexpr uint16_t cmEgaLines = 130;
constexpr uint16_t cmClearFileHistory = 131;
constexpr uint16_t cmPrefWordChars = 132;
constexpr uint16_t cmPrefColors = 133;
constexpr uint16_t cmPrefMouse = 134;
constexpr uint16_t cmPrefGeneral = 135;
constexpr uint16_t cmPrefDisplayMode = 136;
constexpr uint16_t cmAllReadOnly = 137;
constexpr uint16_t cmPrefDirectories = 138;
constexpr uint16_t cmTileVertical = 140;
constexpr uint16_t cmTileHorizontal = 141;
constexpr uint16_t cmMemoryUsage = 150;
constexpr uint16_t cmTextSize = 151;
constexpr uint16_t cmAbout = 153;
constexpr uint16_t cmHelpIndex = 154;
constexpr uint16_t cmHelpOnHelp = 155;
constexpr uint16_t cmQueryDocWindow = 200;
constexpr uint16_t cmRenumberWindow = 201;
constexpr uint16_t cmRedrawTitles = 202;
constexpr uint16_t cmUpdatePalette = 203;
constexpr uint16_t cmHelpTopicTitle = 204;  // broadcast; InfoPtr: the new title (std::string)
constexpr uint16_t cmRunDos = 210;
constexpr uint16_t cmCloseDosDialog = 211;
constexpr uint16_t cmAddCommand = 212;
constexpr uint16_t cmDeleteCommand = 213;
constexpr uint16_t cmCommandUp = 214;
constexpr uint16_t cmCommandDown = 215;
constexpr uint16_t cmRunCommand1 = 220;
constexpr uint16_t cmRunCommand10 = 229;
constexpr uint16_t cmToggleLinkMode = 230;
// Broadcast to the print dialog's range buttons: InfoInt is their new enable mask.
constexpr uint16_t cmSetRangeMask = 1012;
constexpr uint16_t cmBrowseDirOpen = 1013;
constexpr uint16_t cmBrowseDirPaste = 1014;
constexpr uint16_t cmBrowseDirSave = 1015;
constexpr uint16_t cmBrowseDirCopy = 1016;
constexpr uint16_t cmFileHistoryFirst = 1100;
constexpr uint16_t cmFileHistoryLast = 1106;
constexpr uint16_t cmWindowListFirst = 1140;
constexpr uint16_t cmWindowListLast = 1149;

// Help contexts of the status-line definitions.
constexpr uint16_t hcHelpWindow = 1000;
constexpr uint16_t hcNoStatusKeys = 1001;
constexpr uint16_t hcAboutDialog = 1002;
constexpr uint16_t hcDialogFirst = 1003;
