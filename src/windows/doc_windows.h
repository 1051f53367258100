// doc_windows.h: the application's operations on document windows: the single way a
// document window is opened, the clipboard window, renumbering by depth, the open dialog,
// the file history and window list entries, and the query for the front document window.
// They work on the program's desktop and report through message boxes; the application's
// bookkeeping and menus are reached through DocHost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TDocWindow;

// True when `name` names an existing file (not a directory).
bool DocFileExists(const std::string& name);

// Opens a window on `name` (a path in the system's encoding; empty for an untitled text).
// A name that does not exist is created as an empty file first; one that can be neither
// found nor created is reported ("Kan bestand niet aanmaken"). Returns the window, or
// nullptr when none was opened (the reason has been shown).
TDocWindow* OpenWindow(std::string_view name, bool readOnly);

// The frontmost document window, the clipboard window included even while hidden, or
// nullptr.
TDocWindow* FrontDocWindow();

// Numbers the document windows by depth (the front one highest, the back one 1) and
// rebuilds the window list in number order.
void RenumberWindows();

// Builds the hidden clipboard window and makes its editor the clipboard. Once, at start-up.
void CreateClipboardWindow();
// Shows and selects the clipboard window and puts it at the top of the window list.
void ShowClipboardWindow();

// The open dialog ("Open bestand") on `wildcard`; `readOnly` (the Read command) opens the
// chosen file in a read window and keeps the dialog's read check box on.
void RunOpenDialog(std::string_view wildcard, bool readOnly);

// Puts `name` at the front of the file history (an empty name adds nothing).
void AddToFileHistory(std::string_view name);
// Opens file-history entry `index`, or reports that the file is gone.
void OpenFileHistoryEntry(std::size_t index);
// Brings the window of window-list entry `index` to the front.
void SelectWindowListEntry(std::size_t index);
// The window list after a change of the ShowPath setting: every entry's text anew.
void RefreshWindowListTitles();
