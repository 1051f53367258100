// message_id.h: every catalogue text, its name and its wording in each language, in one list.
// The id enum and both language tables are expanded from it, so a new text is one entry here
// plus its use, and a bare number is not an id. An entry is X(id, Dutch, English); the
// comment above it gives the id's number and where the text is shown.
#pragma once

#include <cstddef>
#include <cstdint>

// In the order of the ids.
#define ZARNO_CATALOGUE_TEXTS(X)                                                                   \
  /* 0: critical-error message */                                                                  \
  X(msgCriticalDiskError, "Ernstige fout bij schijf in station %c"_cp,                             \
    "Critical disk error on drive %c"_cp)                                                          \
  /* 1: critical-error message */                                                                  \
  X(msgWriteProtected, "Station %c is beschermd tegen schrijven"_cp,                               \
    "Disk is write-protected in drive %c"_cp)                                                      \
  /* 2: critical-error message */                                                                  \
  X(msgDriveNotReady, "Schijf niet gereed in station %c"_cp, "Disk is not ready in drive %c"_cp)   \
  /* 3: critical-error message */                                                                  \
  X(msgDataIntegrityError, "Gegevensstructuur op schijf in station %c ongeldig"_cp,                \
    "Data integrity error on drive %c"_cp)                                                         \
  /* 4: critical-error message */                                                                  \
  X(msgSeekError, "Fout bij positionering op station %c"_cp, "Seek error on drive %c"_cp)          \
  /* 5: critical-error message */                                                                  \
  X(msgUnknownMedia, "Onbekend opslagmedium in station %c"_cp,                                     \
    "Unknown media type in drive %c"_cp)                                                           \
  /* 6: critical-error message */                                                                  \
  X(msgSectorNotFound, "Sector op station %c niet gevonden"_cp, "Sector not found on drive %c"_cp) \
  /* 7: critical-error message */                                                                  \
  X(msgPrinterOutOfPaper, "Geen papier in de printer"_cp, "Printer out of paper"_cp)               \
  /* 8: critical-error message */                                                                  \
  X(msgWriteFault, "Fout bij schrijven naar station %c"_cp, "Write fault on drive %c"_cp)          \
  /* 9: critical-error message */                                                                  \
  X(msgReadFault, "Fout bij lezen van station %c"_cp, "Read fault on drive %c"_cp)                 \
  /* 10: critical-error message */                                                                 \
  X(msgHardwareFailure, "Apparaatfout bij station %c"_cp, "Hardware failure on drive %c"_cp)       \
  /* 11: critical-error message */                                                                 \
  X(msgBadFatImage, "Onjuist geheugenbeeld van FAT gedetecteerd"_cp,                               \
    "Bad memory image of FAT detected"_cp)                                                         \
  /* 12: critical-error message */                                                                 \
  X(msgDeviceAccessError, "Fout bij benaderen randapparaat"_cp, "Device access error"_cp)          \
  /* 13: critical-error message */                                                                 \
  X(msgInsertDiskette, "Stop een diskette in station %c"_cp, "Insert diskette in drive %c"_cp)     \
  /* 14: critical-error key prompt */                                                              \
  X(msgCriticalErrorKeys, "~Enter~ Opnieuw  ~Esc~ Annuleren"_cp, "~Enter~ Retry  ~Esc~ Cancel"_cp) \
  /* 15: editor: out of memory */                                                                  \
  X(msgOutOfMemory, "Onvoldoende geheugen voor deze actie"_cp,                                     \
    "Not enough memory for this operation"_cp)                                                     \
  /* 16: editor: read error */                                                                     \
  X(msgReadError, "Fout bij lezen van %s"_cp, "Error reading file %s"_cp)                          \
  /* 17: editor: write error */                                                                    \
  X(msgWriteError, "Fout bij schrijven naar %s"_cp, "Error writing file %s"_cp)                    \
  /* 18: editor: create error */                                                                   \
  X(msgCreateError, "Fout bij aanmaken van %s"_cp, "Error creating file %s"_cp)                    \
  /* 19: editor: save changed file */                                                              \
  X(msgSaveModified, "%s is gewijzigd. Opslaan?"_cp, "%s has been modified. Save?"_cp)             \
  /* 20: editor: save untitled file */                                                             \
  X(msgSaveUntitled, "Naamloos bestand opslaan?"_cp, "Save untitled file?"_cp)                     \
  /* 21: editor: search text not found */                                                          \
  X(msgSearchNotFound, "Zoektekst niet gevonden:"_cp, "Search string not found:"_cp)               \
  /* 22: editor: replace prompt */                                                                 \
  X(msgReplacePrompt, "Vervang deze tekst?"_cp, "Replace this occurence?"_cp)                      \
  /* 23: directory validity error */                                                               \
  X(msgInvalidDirectory, "Directory ongeldig"_cp, "Invalid directory"_cp)                          \
  /* 24: file dialog: bad drive or directory */                                                    \
  X(msgInvalidDriveOrDirectory, "Station of directory ongeldig"_cp,                                \
    "Invalid drive or directory"_cp)                                                               \
  /* 25: file dialog: bad file name */                                                             \
  X(msgInvalidFileName, "Bestandsnaam ongeldig"_cp, "Invalid file name"_cp)                        \
  /* 26: file dialog: file exists */                                                               \
  X(msgFileExists, "Bestand bestaat reeds"_cp, "File exists"_cp)                                   \
  /* 27: file list: too many files */                                                              \
  X(msgTooManyFiles, "Te veel bestanden"_cp, "Too many files"_cp)                                  \
  /* 28: file dialog: overwrite question */                                                        \
  X(msgOverwriteQuestion, "Overschrijven?"_cp, "OK to replace?"_cp)                                \
  /* 29: DOS shell notice; DOS command check box */                                                \
  X(msgShellNotice, "Type EXIT om terug te keren..."_cp, "Type EXIT to return..."_cp)              \
  /* 30: not shown */                                                                              \
  X(msgValidatorTitle, "Validatie"_cp, "Validator"_cp)                                             \
  /* 31: range error, first part */                                                                \
  X(msgRangeError, "Waarde buiten toegestane bereik "_cp, "Value is not in the range "_cp)         \
  /* 32: range error, joiner */                                                                    \
  X(msgRangeJoiner, " tot "_cp, " to "_cp)                                                         \
  /* 33: picture validator error */                                                                \
  X(msgPictureError, "Invoer voldoet niet aan formaat:"_cp,                                        \
    "Input does not conform to picture:"_cp)                                                       \
  /* 34: not shown */                                                                              \
  X(msgInvalidCharacter, "Ongeldig karakter in invoer"_cp, "Invalid character in input"_cp)        \
  /* 35: not shown */                                                                              \
  X(msgNotInList, "Niet in lijst van toegestane waarden"_cp, "Input not in valid-list"_cp)         \
  /* 36: title: save-as dialog */                                                                  \
  X(msgSaveAsTitle, "Opslaan als"_cp, "Save file as"_cp)                                           \
  /* 37: title: cut-to-file dialog */                                                              \
  X(msgCutToTitle, "Knippen naar"_cp, "Cut to"_cp)                                                 \
  /* 38: title: copy-to-file dialog */                                                             \
  X(msgCopyToTitle, "Kopiëren naar"_cp, "Copy to"_cp)                                              \
  /* 39: message box title */                                                                      \
  X(msgWarningTitle, "Waarschuwing"_cp, "Warning"_cp)                                              \
  /* 40: message box title */                                                                      \
  X(msgErrorTitle, "Fout"_cp, "Error"_cp)                                                          \
  /* 41: message box title */                                                                      \
  X(msgInformationTitle, "Informatie"_cp, "Information"_cp)                                        \
  /* 42: message box title */                                                                      \
  X(msgConfirmTitle, "Bevestig"_cp, "Confirm"_cp)                                                  \
  /* 43: title: directory dialog, change mode */                                                   \
  X(msgChangeDirTitle, "Wijzig directory"_cp, "Change Directory"_cp)                               \
  /* 44: title: directory dialog, select mode */                                                   \
  X(msgSelectDirTitle, "Kies directory"_cp, "Select Directory"_cp)                                 \
  /* 45: title: find dialog */                                                                     \
  X(msgFindTitle, "Zoek tekst"_cp, "Find"_cp)                                                      \
  /* 46: title: replace dialog */                                                                  \
  X(msgReplaceTitle, "Vervang"_cp, "Replace"_cp)                                                   \
  /* 47: title: mouse dialog */                                                                    \
  X(msgMouseTitle, "Muis opties"_cp, "Mouse Options"_cp)                                           \
  /* 48: title: colour dialog */                                                                   \
  X(msgColorsTitle, "Kleuren"_cp, "Colors"_cp)                                                     \
  /* 49: label: file name */                                                                       \
  X(msgNameLabel, "~N~aam"_cp, "~N~ame"_cp)                                                        \
  /* 50: label: directory name */                                                                  \
  X(msgDirNameLabel, "Directory ~n~aam"_cp, "Directory ~n~ame"_cp)                                 \
  /* 51: label: directory tree */                                                                  \
  X(msgDirTreeLabel, "Directory ~s~tructuur"_cp, "Directory ~t~ree"_cp)                            \
  /* 52: label: file list */                                                                       \
  X(msgFilesLabel, "~B~estanden"_cp, "~F~iles"_cp)                                                 \
  /* 53: check box: open as read window */                                                         \
  X(msgReadCheck, "~L~ezen"_cp, "R~e~ad"_cp)                                                       \
  /* 54: label: default extension */                                                               \
  X(msgExtensionLabel, "~E~xtensie"_cp, "E~x~tent"_cp)                                             \
  /* 55: label: search text */                                                                     \
  X(msgFindLabel, "~Z~oek tekst"_cp, "~T~ext to find"_cp)                                          \
  /* 56: label: replacement text */                                                                \
  X(msgReplaceLabel, "Vervang ~d~oor"_cp, "~N~ew text"_cp)                                         \
  /* 57: find option */                                                                            \
  X(msgCaseSensitive, "~H~oofdlettergevoelig"_cp, "~C~ase sensitive"_cp)                           \
  /* 58: find option */                                                                            \
  X(msgWholeWords, "Alleen ~w~oorden"_cp, "~W~hole words only"_cp)                                 \
  /* 59: find option */                                                                            \
  X(msgBackward, "~A~chterwaarts"_cp, "~B~ackward"_cp)                                             \
  /* 60: find option */                                                                            \
  X(msgEntireText, "~G~ehele tekst"_cp, "~E~ntire text"_cp)                                        \
  /* 61: replace option */                                                                         \
  X(msgPromptReplace, "~B~evestig wijziging"_cp, "~P~rompt on replace"_cp)                         \
  /* 62: replace option */                                                                         \
  X(msgReplaceAll, "~V~ervang alles"_cp, "~R~eplace all"_cp)                                       \
  /* 63: label: double-click speed */                                                              \
  X(msgDoubleClickLabel, "~D~ubbelkliksnelheid"_cp, "~D~ouble click speed"_cp)                     \
  /* 64: scale under the speed bar */                                                              \
  X(msgSpeedScale, "Snel      Langzaam"_cp, "Fast          Slow"_cp)                               \
  /* 65: click test area */                                                                        \
  X(msgTestArea, "### Testgebied ###"_cp, "#### Test Area ###"_cp)                                 \
  /* 66: check box: swap mouse buttons */                                                          \
  X(msgReverseButtons, "~V~erwissel knoppen"_cp, "~R~everse buttons"_cp)                           \
  /* 67: label: group list */                                                                      \
  X(msgGroupLabel, "~G~roep"_cp, "~G~roup"_cp)                                                     \
  /* 68: label: item list */                                                                       \
  X(msgItemLabel, "~O~nderdeel"_cp, "~I~tem"_cp)                                                   \
  /* 69: label: foreground selector */                                                             \
  X(msgForegroundLabel, "~V~oorgrond"_cp, "~F~oreground"_cp)                                       \
  /* 70: label: background selector */                                                             \
  X(msgBackgroundLabel, "~A~chtergrond"_cp, "~B~ackground"_cp)                                     \
  /* 71: label: monochrome attribute */                                                            \
  X(msgAttributeLabel, "~A~ttribuut"_cp, "A~t~tribute"_cp)                                         \
  /* 72: button */                                                                                 \
  X(msgYes, "~J~a"_cp, "~Y~es"_cp)                                                                 \
  /* 73: button */                                                                                 \
  X(msgNo, "~N~ee"_cp, "~N~o"_cp)                                                                  \
  /* 74: button */                                                                                 \
  X(msgOK, "O~K~"_cp, "O~K~"_cp)                                                                   \
  /* 75: button */                                                                                 \
  X(msgCancel, "Annuleren"_cp, "Cancel"_cp)                                                        \
  /* 76: button */                                                                                 \
  X(msgHelp, "Help"_cp, "Help"_cp)                                                                 \
  /* 77: file dialog button */                                                                     \
  X(msgOpen, "~O~pen"_cp, "~O~pen"_cp)                                                             \
  /* 78: file dialog button */                                                                     \
  X(msgReplaceButton, "~V~ervang"_cp, "~R~eplace"_cp)                                              \
  /* 79: file dialog button */                                                                     \
  X(msgClear, "W~i~sse"_cp, "~C~lear"_cp)                                                          \
  /* 80: directory dialog button */                                                                \
  X(msgChDir, "~W~ijzig"_cp, "~C~hdir"_cp)                                                         \
  /* 81: directory dialog button */                                                                \
  X(msgRevert, "~H~erstellen"_cp, "~R~evert"_cp)                                                   \
  /* 82: button */                                                                                 \
  X(msgDefault, "~S~tandaard"_cp, "~D~efault"_cp)                                                  \
  /* 83: colour dialog button */                                                                   \
  X(msgApply, "~T~oepassen"_cp, "~A~pply"_cp)                                                      \
  /* 84: monochrome attribute name; menu colour item */                                            \
  X(msgColorNormal, "Normaal"_cp, "Normal"_cp)                                                     \
  /* 85: monochrome attribute name */                                                              \
  X(msgColorHighlight, "Oplichtend"_cp, "Highlight"_cp)                                            \
  /* 86: monochrome attribute name */                                                              \
  X(msgColorUnderline, "Onderstreept"_cp, "Underline"_cp)                                          \
  /* 87: monochrome attribute name */                                                              \
  X(msgColorInverse, "Invers"_cp, "Inverse"_cp)                                                    \
  /* 88: menu colour item */                                                                       \
  X(msgColorDisabled, "Inactief"_cp, "Disabled"_cp)                                                \
  /* 89: menu colour item */                                                                       \
  X(msgColorShortcut, "Sneltoets"_cp, "Shortcut"_cp)                                               \
  /* 90: menu colour item */                                                                       \
  X(msgColorSelection, "Selectie"_cp, "Selection"_cp)                                              \
  /* 91: menu colour item */                                                                       \
  X(msgColorSelectionDisabled, "Selectie inactief"_cp, "Selection disabled"_cp)                    \
  /* 92: menu colour item */                                                                       \
  X(msgColorShortcutSelection, "Sneltoets selectie"_cp, "Shortcut selection"_cp)                   \
  /* 93: edit window colour item */                                                                \
  X(msgColorSelectedText, "Tekst selectie"_cp, "Selected text"_cp)                                 \
  /* 94: dialog colour item */                                                                     \
  X(msgColorFrameBackground, "Frame/Achtergrond"_cp, "Frame/Background"_cp)                        \
  /* 95: dialog, window and help window colour item */                                             \
  X(msgColorFrameIcon, "Frame iconen"_cp, "Frame icon"_cp)                                         \
  /* 96: dialog, window and help window colour item */                                             \
  X(msgColorScrollBarPage, "Schuifbalk"_cp, "Scroll bar page"_cp)                                  \
  /* 97: dialog, window and help window colour item */                                             \
  X(msgColorScrollBarIcons, "Schuif iconen"_cp, "Scroll bar icons"_cp)                             \
  /* 98: dialog colour item */                                                                     \
  X(msgColorStaticText, "Vaste tekst"_cp, "Static text"_cp)                                        \
  /* 99: dialog colour item */                                                                     \
  X(msgColorLabelNormal, "Label normaal"_cp, "Label normal"_cp)                                    \
  /* 100: dialog colour item */                                                                    \
  X(msgColorLabelSelected, "Label selectie"_cp, "Label selected"_cp)                               \
  /* 101: dialog colour item */                                                                    \
  X(msgColorLabelShortcut, "Label sneltoets"_cp, "Label shortcut"_cp)                              \
  /* 102: dialog colour item */                                                                    \
  X(msgColorButtonNormal, "Drukknop normaal"_cp, "Button normal"_cp)                               \
  /* 103: dialog colour item */                                                                    \
  X(msgColorButtonDefault, "Drukknop default"_cp, "Button default"_cp)                             \
  /* 104: dialog colour item */                                                                    \
  X(msgColorButtonSelected, "Drukknop selectie"_cp, "Button selected"_cp)                          \
  /* 105: dialog colour item */                                                                    \
  X(msgColorButtonDisabled, "Drukknop inactief"_cp, "Button disabled"_cp)                          \
  /* 106: dialog colour item */                                                                    \
  X(msgColorButtonShortcut, "Drukknop sneltoets"_cp, "Button shortcut"_cp)                         \
  /* 107: dialog colour item */                                                                    \
  X(msgColorButtonShadow, "Drukknop schaduw"_cp, "Button shadow"_cp)                               \
  /* 108: dialog colour item */                                                                    \
  X(msgColorClusterNormal, "Cluster normaal"_cp, "Cluster normal"_cp)                              \
  /* 109: dialog colour item */                                                                    \
  X(msgColorClusterSelected, "Cluster selectie"_cp, "Cluster selected"_cp)                         \
  /* 110: dialog colour item */                                                                    \
  X(msgColorClusterShortcut, "Cluster sneltoets"_cp, "Cluster shortcut"_cp)                        \
  /* 111: dialog colour item */                                                                    \
  X(msgColorInputNormal, "Invoer normaal"_cp, "Input normal"_cp)                                   \
  /* 112: dialog colour item */                                                                    \
  X(msgColorInputSelected, "Invoer selectie"_cp, "Input selected"_cp)                              \
  /* 113: dialog colour item */                                                                    \
  X(msgColorInputArrow, "Invoer pijl"_cp, "Input arrow"_cp)                                        \
  /* 114: dialog colour item */                                                                    \
  X(msgColorHistoryButton, "Historie drukknop"_cp, "History button"_cp)                            \
  /* 115: dialog colour item */                                                                    \
  X(msgColorHistorySides, "Historie zijde"_cp, "History sides"_cp)                                 \
  /* 116: dialog colour item */                                                                    \
  X(msgColorHistoryBarPage, "Historie schuifbalk"_cp, "History bar page"_cp)                       \
  /* 117: dialog colour item */                                                                    \
  X(msgColorHistoryBarIcons, "Historie iconen"_cp, "History bar icons"_cp)                         \
  /* 118: dialog colour item */                                                                    \
  X(msgColorListNormal, "Lijst normaal"_cp, "List normal"_cp)                                      \
  /* 119: dialog colour item */                                                                    \
  X(msgColorListFocused, "Lijst focus"_cp, "List focused"_cp)                                      \
  /* 120: dialog colour item */                                                                    \
  X(msgColorListSelected, "Lijst select"_cp, "List selected"_cp)                                   \
  /* 121: dialog colour item */                                                                    \
  X(msgColorListDivider, "Lijst verdeler"_cp, "List divider"_cp)                                   \
  /* 122: dialog colour item */                                                                    \
  X(msgColorInformationPane, "Informatiegebied"_cp, "Information pane"_cp)                         \
  /* 123: window and help window colour item */                                                    \
  X(msgColorFramePassive, "Frame passief"_cp, "Frame passive"_cp)                                  \
  /* 124: window and help window colour item */                                                    \
  X(msgColorFrameActive, "Frame actief"_cp, "Frame active"_cp)                                     \
  /* 125: window and help window colour item */                                                    \
  X(msgColorNormalText, "Normale tekst"_cp, "Normal text"_cp)                                      \
  /* 126: help window colour item */                                                               \
  X(msgColorKeyword, "Trefwoord"_cp, "Keyword"_cp)                                                 \
  /* 127: help window colour item */                                                               \
  X(msgColorSelKeyword, "Trefwoord selectie"_cp, "SelKeyword"_cp)                                  \
  /* 128: desktop colour item */                                                                   \
  X(msgColorDesktop, "Kleur"_cp, "Color"_cp)                                                       \
  /* 129: drive-list entry of the directory tree */                                                \
  X(msgDrives, "Stations"_cp, "Drives"_cp)                                                         \
  /* 130: afternoon mark of 12-hour times */                                                       \
  X(msgAfternoonMark, "nm"_cp, "pm"_cp)                                                            \
  /* 131: morning mark of 12-hour times */                                                         \
  X(msgMorningMark, "vm"_cp, "am"_cp)                                                              \
  /* 132: colour sample text */                                                                    \
  X(msgColorSample, " Tekst "_cp, "Text "_cp)                                                      \
  /* 133: directory mark in the size column of the information pane */                             \
  X(msgDirectoryMark, "Directory"_cp, "Directory"_cp)                                              \
  /* 134: an unexpected failure reached the event loop */                                          \
  X(msgUnexpectedFailure,                                                                          \
    "\x03Onverwachte fout:\r\x03%s\r\x03Het programma werkt verder; bewaar uw teksten."_cp,        \
    "\x03Unexpected failure:\r\x03%s\r\x03The program carries on; save your texts."_cp)            \
  /* 135: editor: the file changed on disk since it was read */                                    \
  X(msgChangedOutside, "%s is buiten ZARNO gewijzigd. Toch opslaan?"_cp,                           \
    "%s has been changed outside ZARNO. Save anyway?"_cp)                                          \
  /* 136: start-up: texts an emergency save kept */                                                \
  X(msgRecoveredTexts, "Niet opgeslagen teksten bewaard als:"_cp, "Unsaved texts kept as:"_cp)     \
  /* 137: help: the help file is missing or damaged; %s its path */                                \
  X(msgHelpFileUnusable,                                                                           \
    "\x03"                                                                                         \
    "Kan helpbestand niet openen\r\x03%s"_cp,                                                      \
    "\x03"                                                                                         \
    "Cannot open help file\r\x03%s"_cp)                                                            \
  /* 138: help: the topic shown for a context without help */                                      \
  X(msgNoHelpForContext, "Geen helptekst beschikbaar in deze context"_cp,                          \
    "No help available in this context"_cp)                                                        \
  /* 139: status line while printing */                                                            \
  X(msgPrinting, "Afdrukken..."_cp, "Printing..."_cp)                                              \
  /* 140: printing: the printer, spooler or print file cannot be opened; %s its name */            \
  X(msgPrintOpenFailed,                                                                            \
    "\x03"                                                                                         \
    "Afdrukbestemming kan niet worden geopend\r\x03%s"_cp,                                         \
    "\x03"                                                                                         \
    "Cannot open the print destination\r\x03%s"_cp)                                                \
  /* 141: printing: a write to the destination failed; %s its name */                              \
  X(msgPrintWriteFailed,                                                                           \
    "\x03"                                                                                         \
    "Fout bij schrijven naar afdrukbestemming\r\x03%s"_cp,                                         \
    "\x03"                                                                                         \
    "Error writing to the print destination\r\x03%s"_cp)                                           \
  /* 142: page layout check */                                                                     \
  X(msgHorizontalMargins, "Som horizontale marges groter dan aantal karakters per regel"_cp,       \
    "Left and right margins exceed the characters per line"_cp)                                    \
  /* 143: page layout check */                                                                     \
  X(msgVerticalMargins, "Som verticale marges groter dan aantal regels per pagina"_cp,             \
    "Top and bottom margins exceed the lines per page"_cp)                                         \
  /* 144: print dialog check */                                                                    \
  X(msgPageOrder, "Laatste pagina komt voor eerste pagina"_cp,                                     \
    "Last page comes before first page"_cp)                                                        \
  /* 145: print dialog check; names the dialog's own "Bestand" button */                           \
  X(msgNoPrinter, "Geef printer op of kies \"Bestand\" als bestemming"_cp,                         \
    "Give a printer or choose \"Bestand\" as destination"_cp)                                      \
  /* 146: print dialog check; names the dialog's own "Printer" button */                           \
  X(msgNoPrintFile, "Geef bestand op of kies \"Printer\" als bestemming"_cp,                       \
    "Give a file or choose \"Printer\" as destination"_cp)

// Only the low 8 bits of a number cast to an id count.
enum TMessageId : uint8_t {
#define ZARNO_MESSAGE_ID(id, dutch, english) id,
  ZARNO_CATALOGUE_TEXTS(ZARNO_MESSAGE_ID)
#undef ZARNO_MESSAGE_ID
};

#define ZARNO_COUNT_TEXT(id, dutch, english) +1
inline constexpr size_t catalogueTextCount = 0 ZARNO_CATALOGUE_TEXTS(ZARNO_COUNT_TEXT);
#undef ZARNO_COUNT_TEXT
