// editor_command_table.h: every command an editor knows, in one table. An entry says when
// the command is offered (its menu item and status-line key enabled while an editor has the
// focus) and which engine operation runs it. A new editor command is one entry here.
#pragma once

#include <cstdint>
#include <span>

class TEditorCore;

struct TEditorCommand {
  uint16_t Command = 0;
  // Offered in the menus and the status line; its state follows the focused editor and it is
  // disabled while no text window is open. Commands that only the key map sends have none.
  bool InMenus = false;
  bool NeedsText = false;      // disabled on an empty text
  bool NeedsWritable = false;  // disabled on a read-only text
  // The clipboard window sets the state of this command for itself.
  bool KeptByClipboard = false;
  // A further condition of the editor's state for the command to be offered, or null.
  bool (*Condition)(const TEditorCore& editor) = nullptr;
  // The engine's operation, run under Lock with the cursor tracked afterwards; null where a
  // view above the engine (the file editor, the document window) handles the command.
  void (*Handler)(TEditorCore& editor, uint16_t command, uint8_t selectMode) = nullptr;
  // The handler asks through a dialog and places the cursor itself: it runs unlocked, so
  // that the view is up to date while the dialog is shown.
  bool PlacesCursorItself = false;
};

// The table, in no particular order; each command appears once.
std::span<const TEditorCommand> EditorCommands();
// The entry of `command`, or null if no editor knows it.
const TEditorCommand* FindEditorCommand(uint16_t command);
