// dutch_table.h: the Dutch texts, month names and dialog metrics.
#pragma once

#include "catalogue/catalogue.h"
#include "os/cp437.h"

inline constexpr TLanguageTable dutchTable = {
    {
        "Ernstige fout bij schijf in station %c"_cp,              // 0: critical-error message
        "Station %c is beschermd tegen schrijven"_cp,             // 1: critical-error message
        "Schijf niet gereed in station %c"_cp,                    // 2: critical-error message
        "Gegevensstructuur op schijf in station %c ongeldig"_cp,  // 3: critical-error message
        "Fout bij positionering op station %c"_cp,                // 4: critical-error message
        "Onbekend opslagmedium in station %c"_cp,                 // 5: critical-error message
        "Sector op station %c niet gevonden"_cp,                  // 6: critical-error message
        "Geen papier in de printer"_cp,                           // 7: critical-error message
        "Fout bij schrijven naar station %c"_cp,                  // 8: critical-error message
        "Fout bij lezen van station %c"_cp,                       // 9: critical-error message
        "Apparaatfout bij station %c"_cp,                         // 10: critical-error message
        "Onjuist geheugenbeeld van FAT gedetecteerd"_cp,          // 11: critical-error message
        "Fout bij benaderen randapparaat"_cp,                     // 12: critical-error message
        "Stop een diskette in station %c"_cp,                     // 13: critical-error message
        "~Enter~ Opnieuw  ~Esc~ Annuleren"_cp,                    // 14: critical-error key prompt
        "Onvoldoende geheugen voor deze actie"_cp,                // 15: editor: out of memory
        "Fout bij lezen van %s"_cp,                               // 16: editor: read error
        "Fout bij schrijven naar %s"_cp,                          // 17: editor: write error
        "Fout bij aanmaken van %s"_cp,                            // 18: editor: create error
        "%s is gewijzigd. Opslaan?"_cp,                           // 19: editor: save changed file
        "Naamloos bestand opslaan?"_cp,                           // 20: editor: save untitled file
        "Zoektekst niet gevonden:"_cp,              // 21: editor: search text not found
        "Vervang deze tekst?"_cp,                   // 22: editor: replace prompt
        "Directory ongeldig"_cp,                    // 23: directory validity error
        "Station of directory ongeldig"_cp,         // 24: file dialog: bad drive or directory
        "Bestandsnaam ongeldig"_cp,                 // 25: file dialog: bad file name
        "Bestand bestaat reeds"_cp,                 // 26: file dialog: file exists
        "Te veel bestanden"_cp,                     // 27: file list: too many files
        "Overschrijven?"_cp,                        // 28: file dialog: overwrite question
        "Type EXIT om terug te keren..."_cp,        // 29: DOS shell notice; DOS command check box
        "Validatie"_cp,                             // 30: not shown
        "Waarde buiten toegestane bereik "_cp,      // 31: range error, first part
        " tot "_cp,                                 // 32: range error, joiner
        "Invoer voldoet niet aan formaat:"_cp,      // 33: picture validator error
        "Ongeldig karakter in invoer"_cp,           // 34: not shown
        "Niet in lijst van toegestane waarden"_cp,  // 35: not shown
        "Opslaan als"_cp,                           // 36: title: save-as dialog
        "Knippen naar"_cp,                          // 37: title: cut-to-file dialog
        "Kopiëren naar"_cp,                         // 38: title: copy-to-file dialog
        "Waarschuwing"_cp,                          // 39: message box title
        "Fout"_cp,                                  // 40: message box title
        "Informatie"_cp,                            // 41: message box title
        "Bevestig"_cp,                              // 42: message box title
        "Wijzig directory"_cp,                      // 43: title: directory dialog, change mode
        "Kies directory"_cp,                        // 44: title: directory dialog, select mode
        "Zoek tekst"_cp,                            // 45: title: find dialog
        "Vervang"_cp,                               // 46: title: replace dialog
        "Muis opties"_cp,                           // 47: title: mouse dialog
        "Kleuren"_cp,                               // 48: title: colour dialog
        "~N~aam"_cp,                                // 49: label: file name
        "Directory ~n~aam"_cp,                      // 50: label: directory name
        "Directory ~s~tructuur"_cp,                 // 51: label: directory tree
        "~B~estanden"_cp,                           // 52: label: file list
        "~L~ezen"_cp,                               // 53: check box: open as read window
        "~E~xtensie"_cp,                            // 54: label: default extension
        "~Z~oek tekst"_cp,                          // 55: label: search text
        "Vervang ~d~oor"_cp,                        // 56: label: replacement text
        "~H~oofdlettergevoelig"_cp,                 // 57: find option
        "Alleen ~w~oorden"_cp,                      // 58: find option
        "~A~chterwaarts"_cp,                        // 59: find option
        "~G~ehele tekst"_cp,                        // 60: find option
        "~B~evestig wijziging"_cp,                  // 61: replace option
        "~V~ervang alles"_cp,                       // 62: replace option
        "~D~ubbelkliksnelheid"_cp,                  // 63: label: double-click speed
        "Snel      Langzaam"_cp,                    // 64: scale under the speed bar
        "### Testgebied ###"_cp,                    // 65: click test area
        "~V~erwissel knoppen"_cp,                   // 66: check box: swap mouse buttons
        "~G~roep"_cp,                               // 67: label: group list
        "~O~nderdeel"_cp,                           // 68: label: item list
        "~V~oorgrond"_cp,                           // 69: label: foreground selector
        "~A~chtergrond"_cp,                         // 70: label: background selector
        "~A~ttribuut"_cp,                           // 71: label: monochrome attribute
        "~J~a"_cp,                                  // 72: button
        "~N~ee"_cp,                                 // 73: button
        "O~K~"_cp,                                  // 74: button
        "Annuleren"_cp,                             // 75: button
        "Help"_cp,                                  // 76: button
        "~O~pen"_cp,                                // 77: file dialog button
        "~V~ervang"_cp,                             // 78: file dialog button
        "W~i~sse"_cp,                               // 79: file dialog button
        "~W~ijzig"_cp,                              // 80: directory dialog button
        "~H~erstellen"_cp,                          // 81: directory dialog button
        "~S~tandaard"_cp,                           // 82: button
        "~T~oepassen"_cp,                           // 83: colour dialog button
        "Normaal"_cp,              // 84: monochrome attribute name; menu colour item
        "Oplichtend"_cp,           // 85: monochrome attribute name
        "Onderstreept"_cp,         // 86: monochrome attribute name
        "Invers"_cp,               // 87: monochrome attribute name
        "Inactief"_cp,             // 88: menu colour item
        "Sneltoets"_cp,            // 89: menu colour item
        "Selectie"_cp,             // 90: menu colour item
        "Selectie inactief"_cp,    // 91: menu colour item
        "Sneltoets selectie"_cp,   // 92: menu colour item
        "Tekst selectie"_cp,       // 93: edit window colour item
        "Frame/Achtergrond"_cp,    // 94: dialog colour item
        "Frame iconen"_cp,         // 95: dialog, window and help window colour item
        "Schuifbalk"_cp,           // 96: dialog, window and help window colour item
        "Schuif iconen"_cp,        // 97: dialog, window and help window colour item
        "Vaste tekst"_cp,          // 98: dialog colour item
        "Label normaal"_cp,        // 99: dialog colour item
        "Label selectie"_cp,       // 100: dialog colour item
        "Label sneltoets"_cp,      // 101: dialog colour item
        "Drukknop normaal"_cp,     // 102: dialog colour item
        "Drukknop default"_cp,     // 103: dialog colour item
        "Drukknop selectie"_cp,    // 104: dialog colour item
        "Drukknop inactief"_cp,    // 105: dialog colour item
        "Drukknop sneltoets"_cp,   // 106: dialog colour item
        "Drukknop schaduw"_cp,     // 107: dialog colour item
        "Cluster normaal"_cp,      // 108: dialog colour item
        "Cluster selectie"_cp,     // 109: dialog colour item
        "Cluster sneltoets"_cp,    // 110: dialog colour item
        "Invoer normaal"_cp,       // 111: dialog colour item
        "Invoer selectie"_cp,      // 112: dialog colour item
        "Invoer pijl"_cp,          // 113: dialog colour item
        "Historie drukknop"_cp,    // 114: dialog colour item
        "Historie zijde"_cp,       // 115: dialog colour item
        "Historie schuifbalk"_cp,  // 116: dialog colour item
        "Historie iconen"_cp,      // 117: dialog colour item
        "Lijst normaal"_cp,        // 118: dialog colour item
        "Lijst focus"_cp,          // 119: dialog colour item
        "Lijst select"_cp,         // 120: dialog colour item
        "Lijst verdeler"_cp,       // 121: dialog colour item
        "Informatiegebied"_cp,     // 122: dialog colour item
        "Frame passief"_cp,        // 123: window and help window colour item
        "Frame actief"_cp,         // 124: window and help window colour item
        "Normale tekst"_cp,        // 125: window and help window colour item
        "Trefwoord"_cp,            // 126: help window colour item
        "Trefwoord selectie"_cp,   // 127: help window colour item
        "Kleur"_cp,                // 128: desktop colour item
        "Stations"_cp,             // 129: drive-list entry of the directory tree
        "nm"_cp,                   // 130: afternoon mark of 12-hour times
        "vm"_cp,                   // 131: morning mark of 12-hour times
        " Tekst "_cp,              // 132: colour sample text
        "Directory"_cp,            // 133: directory mark in the size column of the information pane
    },
    {
        "???"_cp,
        "jan"_cp,
        "feb"_cp,
        "mrt"_cp,
        "apr"_cp,
        "mei"_cp,
        "jun"_cp,
        "jul"_cp,
        "aug"_cp,
        "sep"_cp,
        "okt"_cp,
        "nov"_cp,
        "dec"_cp,
    },
    {
        .MessageBox = {.BoxWidth = 45, .ButtonWidth = 13, .ButtonGap = 1},
        .FileDialog = {.DialogWidth = 65, .ButtonWidth = 13},
        .FindDialog = {.DialogWidth = 43, .ButtonWidth = 13, .ButtonGap = 0},
        .ReplaceDialog = {.DialogWidth = 43, .ButtonWidth = 13, .ButtonGap = 0},
        .MouseDialog = {.DialogWidth = 39, .ButtonWidth = 13},
        .ColorDialog = {.DialogWidth = 76,
                        .ButtonWidth = 13,
                        .GroupListWidth = 14,
                        .ItemListWidth = 21,
                        .SelectorWidth = 16,
                        .SampleWidth = 14},
        .DirDialog = {.DialogWidth = 52, .ButtonWidth = 14},
    },
};
