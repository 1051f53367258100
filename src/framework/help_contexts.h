// help_contexts.h: the help contexts that the program shows help for, by name: the help
// window's own topics and the context of every dialog with a Help button. Dialogs take
// their context from here and nowhere else, and the tests check that the help file has a
// topic of its own for every entry of helpContextsShown.
#pragma once

#include <array>
#include <cstdint>

constexpr uint16_t hcHelpIndex = 1010;
constexpr uint16_t hcHelpOnHelp = 1077;

constexpr uint16_t hcInsertCharDialog = 1035;
constexpr uint16_t hcWordCharsDialog = 1056;
constexpr uint16_t hcOpenDialog = 1102;
constexpr uint16_t hcPasteDialog = 1109;
constexpr uint16_t hcSaveAsDialog = 1115;
constexpr uint16_t hcCutToFileDialog = 1122;
constexpr uint16_t hcCopyToFileDialog = 1129;
constexpr uint16_t hcDosCommandDialog = 1136;
constexpr uint16_t hcFindDialog = 1147;
constexpr uint16_t hcReplaceDialog = 1157;
constexpr uint16_t hcGotoLineDialog = 1171;
constexpr uint16_t hcGeneralPrefsDialog = 1176;
constexpr uint16_t hcDisplayModeDialog = 1198;
constexpr uint16_t hcColorDialog = 1205;
constexpr uint16_t hcMouseDialog = 1217;
constexpr uint16_t hcPrintDialog = 1221;
constexpr uint16_t hcPageLayoutDialog = 1236;
constexpr uint16_t hcChangeDirDialog = 1257;
constexpr uint16_t hcDirectoriesDialog = 1262;
constexpr uint16_t hcBrowseDirDialog = 1269;

// Every context passed to ShowHelp.
inline constexpr std::array<uint16_t, 22> helpContextsShown = {
    hcHelpIndex,         hcHelpOnHelp,         hcInsertCharDialog,  hcWordCharsDialog,
    hcOpenDialog,        hcPasteDialog,        hcSaveAsDialog,      hcCutToFileDialog,
    hcCopyToFileDialog,  hcDosCommandDialog,   hcFindDialog,        hcReplaceDialog,
    hcGotoLineDialog,    hcGeneralPrefsDialog, hcDisplayModeDialog, hcColorDialog,
    hcMouseDialog,       hcPrintDialog,        hcPageLayoutDialog,  hcChangeDirDialog,
    hcDirectoriesDialog, hcBrowseDirDialog,
};
