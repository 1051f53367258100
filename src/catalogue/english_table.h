// english_table.h: the English texts, month names and dialog metrics.
#pragma once

#include "catalogue/catalogue.h"
#include "os/cp437.h"

// The catalogue's own default. Its wording (including "occurence") is kept as it has
// always been shown.
inline constexpr TLanguageTable englishTable = {
    {
        "Critical disk error on drive %c"_cp,       // 0: critical-error message
        "Disk is write-protected in drive %c"_cp,   // 1: critical-error message
        "Disk is not ready in drive %c"_cp,         // 2: critical-error message
        "Data integrity error on drive %c"_cp,      // 3: critical-error message
        "Seek error on drive %c"_cp,                // 4: critical-error message
        "Unknown media type in drive %c"_cp,        // 5: critical-error message
        "Sector not found on drive %c"_cp,          // 6: critical-error message
        "Printer out of paper"_cp,                  // 7: critical-error message
        "Write fault on drive %c"_cp,               // 8: critical-error message
        "Read fault on drive %c"_cp,                // 9: critical-error message
        "Hardware failure on drive %c"_cp,          // 10: critical-error message
        "Bad memory image of FAT detected"_cp,      // 11: critical-error message
        "Device access error"_cp,                   // 12: critical-error message
        "Insert diskette in drive %c"_cp,           // 13: critical-error message
        "~Enter~ Retry  ~Esc~ Cancel"_cp,           // 14: critical-error key prompt
        "Not enough memory for this operation"_cp,  // 15: editor: out of memory
        "Error reading file %s"_cp,                 // 16: editor: read error
        "Error writing file %s"_cp,                 // 17: editor: write error
        "Error creating file %s"_cp,                // 18: editor: create error
        "%s has been modified. Save?"_cp,           // 19: editor: save changed file
        "Save untitled file?"_cp,                   // 20: editor: save untitled file
        "Search string not found:"_cp,              // 21: editor: search text not found
        "Replace this occurence?"_cp,               // 22: editor: replace prompt
        "Invalid directory"_cp,                     // 23: directory validity error
        "Invalid drive or directory"_cp,            // 24: file dialog: bad drive or directory
        "Invalid file name"_cp,                     // 25: file dialog: bad file name
        "File exists"_cp,                           // 26: file dialog: file exists
        "Too many files"_cp,                        // 27: file list: too many files
        "OK to replace?"_cp,                        // 28: file dialog: overwrite question
        "Type EXIT to return..."_cp,                // 29: DOS shell notice; DOS command check box
        "Validator"_cp,                             // 30: not shown
        "Value is not in the range "_cp,            // 31: range error, first part
        " to "_cp,                                  // 32: range error, joiner
        "Input does not conform to picture:"_cp,    // 33: picture validator error
        "Invalid character in input"_cp,            // 34: not shown
        "Input not in valid-list"_cp,               // 35: not shown
        "Save file as"_cp,                          // 36: title: save-as dialog
        "Cut to"_cp,                                // 37: title: cut-to-file dialog
        "Copy to"_cp,                               // 38: title: copy-to-file dialog
        "Warning"_cp,                               // 39: message box title
        "Error"_cp,                                 // 40: message box title
        "Information"_cp,                           // 41: message box title
        "Confirm"_cp,                               // 42: message box title
        "Change Directory"_cp,                      // 43: title: directory dialog, change mode
        "Select Directory"_cp,                      // 44: title: directory dialog, select mode
        "Find"_cp,                                  // 45: title: find dialog
        "Replace"_cp,                               // 46: title: replace dialog
        "Mouse Options"_cp,                         // 47: title: mouse dialog
        "Colors"_cp,                                // 48: title: colour dialog
        "~N~ame"_cp,                                // 49: label: file name
        "Directory ~n~ame"_cp,                      // 50: label: directory name
        "Directory ~t~ree"_cp,                      // 51: label: directory tree
        "~F~iles"_cp,                               // 52: label: file list
        "R~e~ad"_cp,                                // 53: check box: open as read window
        "E~x~tent"_cp,                              // 54: label: default extension
        "~T~ext to find"_cp,                        // 55: label: search text
        "~N~ew text"_cp,                            // 56: label: replacement text
        "~C~ase sensitive"_cp,                      // 57: find option
        "~W~hole words only"_cp,                    // 58: find option
        "~B~ackward"_cp,                            // 59: find option
        "~E~ntire text"_cp,                         // 60: find option
        "~P~rompt on replace"_cp,                   // 61: replace option
        "~R~eplace all"_cp,                         // 62: replace option
        "~D~ouble click speed"_cp,                  // 63: label: double-click speed
        "Fast          Slow"_cp,                    // 64: scale under the speed bar
        "#### Test Area ###"_cp,                    // 65: click test area
        "~R~everse buttons"_cp,                     // 66: check box: swap mouse buttons
        "~G~roup"_cp,                               // 67: label: group list
        "~I~tem"_cp,                                // 68: label: item list
        "~F~oreground"_cp,                          // 69: label: foreground selector
        "~B~ackground"_cp,                          // 70: label: background selector
        "A~t~tribute"_cp,                           // 71: label: monochrome attribute
        "~Y~es"_cp,                                 // 72: button
        "~N~o"_cp,                                  // 73: button
        "O~K~"_cp,                                  // 74: button
        "Cancel"_cp,                                // 75: button
        "Help"_cp,                                  // 76: button
        "~O~pen"_cp,                                // 77: file dialog button
        "~R~eplace"_cp,                             // 78: file dialog button
        "~C~lear"_cp,                               // 79: file dialog button
        "~C~hdir"_cp,                               // 80: directory dialog button
        "~R~evert"_cp,                              // 81: directory dialog button
        "~D~efault"_cp,                             // 82: button
        "~A~pply"_cp,                               // 83: colour dialog button
        "Normal"_cp,              // 84: monochrome attribute name; menu colour item
        "Highlight"_cp,           // 85: monochrome attribute name
        "Underline"_cp,           // 86: monochrome attribute name
        "Inverse"_cp,             // 87: monochrome attribute name
        "Disabled"_cp,            // 88: menu colour item
        "Shortcut"_cp,            // 89: menu colour item
        "Selection"_cp,           // 90: menu colour item
        "Selection disabled"_cp,  // 91: menu colour item
        "Shortcut selection"_cp,  // 92: menu colour item
        "Selected text"_cp,       // 93: edit window colour item
        "Frame/Background"_cp,    // 94: dialog colour item
        "Frame icon"_cp,          // 95: dialog, window and help window colour item
        "Scroll bar page"_cp,     // 96: dialog, window and help window colour item
        "Scroll bar icons"_cp,    // 97: dialog, window and help window colour item
        "Static text"_cp,         // 98: dialog colour item
        "Label normal"_cp,        // 99: dialog colour item
        "Label selected"_cp,      // 100: dialog colour item
        "Label shortcut"_cp,      // 101: dialog colour item
        "Button normal"_cp,       // 102: dialog colour item
        "Button default"_cp,      // 103: dialog colour item
        "Button selected"_cp,     // 104: dialog colour item
        "Button disabled"_cp,     // 105: dialog colour item
        "Button shortcut"_cp,     // 106: dialog colour item
        "Button shadow"_cp,       // 107: dialog colour item
        "Cluster normal"_cp,      // 108: dialog colour item
        "Cluster selected"_cp,    // 109: dialog colour item
        "Cluster shortcut"_cp,    // 110: dialog colour item
        "Input normal"_cp,        // 111: dialog colour item
        "Input selected"_cp,      // 112: dialog colour item
        "Input arrow"_cp,         // 113: dialog colour item
        "History button"_cp,      // 114: dialog colour item
        "History sides"_cp,       // 115: dialog colour item
        "History bar page"_cp,    // 116: dialog colour item
        "History bar icons"_cp,   // 117: dialog colour item
        "List normal"_cp,         // 118: dialog colour item
        "List focused"_cp,        // 119: dialog colour item
        "List selected"_cp,       // 120: dialog colour item
        "List divider"_cp,        // 121: dialog colour item
        "Information pane"_cp,    // 122: dialog colour item
        "Frame passive"_cp,       // 123: window and help window colour item
        "Frame active"_cp,        // 124: window and help window colour item
        "Normal text"_cp,         // 125: window and help window colour item
        "Keyword"_cp,             // 126: help window colour item
        "SelKeyword"_cp,          // 127: help window colour item
        "Color"_cp,               // 128: desktop colour item
        "Drives"_cp,              // 129: drive-list entry of the directory tree
        "pm"_cp,                  // 130: afternoon mark of 12-hour times
        "am"_cp,                  // 131: morning mark of 12-hour times
        "Text "_cp,               // 132: colour sample text
        "Directory"_cp,           // 133: directory mark in the size column of the information pane
    },
    {
        "???"_cp,
        "Jan"_cp,
        "Feb"_cp,
        "Mar"_cp,
        "Apr"_cp,
        "May"_cp,
        "Jun"_cp,
        "Jul"_cp,
        "Aug"_cp,
        "Sep"_cp,
        "Oct"_cp,
        "Nov"_cp,
        "Dec"_cp,
    },
    {
        .MessageBox = {.BoxWidth = 40, .ButtonWidth = 10, .ButtonGap = 2},
        .FileDialog = {.DialogWidth = 63, .ButtonWidth = 11},
        .FindDialog = {.DialogWidth = 49, .ButtonWidth = 11, .ButtonGap = 2},
        .ReplaceDialog = {.DialogWidth = 49, .ButtonWidth = 11, .ButtonGap = 2},
        .MouseDialog = {.DialogWidth = 36, .ButtonWidth = 10},
        .ColorDialog = {.DialogWidth = 69,
                        .ButtonWidth = 10,
                        .GroupListWidth = 13,
                        .ItemListWidth = 20,
                        .SelectorWidth = 15,
                        .SampleWidth = 14},
        .DirDialog = {.DialogWidth = 48, .ButtonWidth = 10},
    },
};
