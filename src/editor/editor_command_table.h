// editor_command_table.h: every command an editor knows, in one list, one entry each. The
// command numbers, the table that says when a command is offered (its menu item and
// status-line key enabled while an editor has the focus), the engine's dispatch and the
// application's list of text commands are all expanded from it, so a new editor command is
// one entry here plus its handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "os/command_codes.h"

class TEditorCore;

// The rules of an entry, or-ed together.
constexpr uint8_t ecKeys = 0x00;       // sent by the key map only: it has no enable state
constexpr uint8_t ecMenu = 0x01;       // offered in the menus and the status line
constexpr uint8_t ecText = 0x02;       // disabled on an empty text
constexpr uint8_t ecWritable = 0x04;   // disabled on a read-only text
constexpr uint8_t ecClipboard = 0x08;  // the clipboard window sets its state for itself
// The handler asks through a dialog and places the cursor itself: it runs unlocked, so that
// the view is up to date while the dialog is shown.
constexpr uint8_t ecDialog = 0x10;

// The list. An entry is one of
//   OWN(name, number, rules, condition, handler)  a command of the program's own: the entry
//                                                 defines `name` as `number`;
//   FRAMEWORK(name, rules, condition, handler)    one of the framework's standard commands,
//                                                 whose number os/command_codes.h holds.
// `condition` is a further state the editor must be in for the command to be offered, and
// `handler` the engine's operation; both are named in editor_dispatch.cpp, or nullptr (a
// null handler: a view above the engine, the file editor or the document window, handles
// the command). The order is of no meaning.
// clang-format off
#define ZARNO_EDITOR_COMMANDS(OWN, FRAMEWORK)                                              \
  FRAMEWORK(cmUndo, ecMenu | ecWritable, undoAvailable, undo)                              \
  /* Without a selection the keys would replace the clipboard's text with nothing. */      \
  FRAMEWORK(cmCut, ecMenu | ecText | ecWritable | ecClipboard, hasSelection, cut)          \
  FRAMEWORK(cmCopy, ecMenu | ecText | ecClipboard, hasSelection, copy)                     \
  FRAMEWORK(cmPaste, ecMenu | ecWritable | ecClipboard, clipboardHasSelection, paste)      \
  FRAMEWORK(cmClear, ecMenu | ecText | ecWritable, hasSelection, clear)                    \
  OWN(cmCutToFile, 27, ecMenu | ecText | ecWritable, hasSelection, cutToFile)              \
  OWN(cmCopyToFile, 28, ecMenu | ecText, hasSelection, copyToFile)                         \
  OWN(cmPasteFromFile, 29, ecMenu | ecWritable, nullptr, pasteFromFile)                    \
  OWN(cmReadOnly, 85, ecMenu | ecClipboard, nullptr, toggleReadOnly)                       \
  OWN(cmPrint, 86, ecMenu | ecText, nullptr, print)                                        \
  OWN(cmGotoLine, 87, ecMenu | ecText, nullptr, gotoLine)                                  \
  OWN(cmBracketLeft, 88, ecMenu | ecText, nullptr, bracketLeft)                            \
  OWN(cmBracketRight, 89, ecMenu | ecText, nullptr, bracketRight)                          \
  /* The key still switches the mode of a read-only text; only the menu item is off. */    \
  OWN(cmIndentMode, 90, ecMenu | ecWritable, nullptr, toggleIndentMode)                    \
  OWN(cmControlChars, 91, ecMenu, nullptr, cycleControlChars)                              \
  OWN(cmFind, 82, ecMenu | ecText | ecDialog, nullptr, find)                               \
  OWN(cmReplace, 83, ecMenu | ecText | ecWritable | ecDialog, nullptr, replace)            \
  OWN(cmSearchAgain, 84, ecMenu | ecText | ecDialog, findTextSet, searchAgain)             \
  /* Handled by the views above the engine. */                                             \
  OWN(cmSave, 32, ecMenu | ecText | ecWritable, nullptr, nullptr)                          \
  OWN(cmSaveAs, 33, ecMenu | ecText, nullptr, nullptr)                                     \
  OWN(cmSelectAll, 110, ecMenu | ecText, nullptr, nullptr)                                 \
  OWN(cmInsertChar, 112, ecMenu | ecWritable, nullptr, nullptr)                            \
  OWN(cmToggleCase, 113, ecMenu | ecText, nullptr, nullptr)                                \
  OWN(cmRuler, 92, ecMenu, nullptr, nullptr)                                               \
  OWN(cmLineNumbers, 93, ecMenu, nullptr, nullptr)                                         \
  /* Sent by the key map; cmEdSelectWord also has a state, for its status-line key. */     \
  OWN(cmEdSelectWord, 549, ecMenu | ecText, nullptr, selectWord)                           \
  OWN(cmEdCharLeft, 500, ecKeys, nullptr, charLeft)                                        \
  OWN(cmEdCharRight, 501, ecKeys, nullptr, charRight)                                      \
  OWN(cmEdWordLeft, 502, ecKeys, nullptr, wordLeft)                                        \
  OWN(cmEdWordRight, 503, ecKeys, nullptr, wordRight)                                      \
  OWN(cmEdLineStart, 504, ecKeys, nullptr, lineStart)                                      \
  OWN(cmEdLineEnd, 505, ecKeys, nullptr, lineEnd)                                          \
  OWN(cmEdLineUp, 506, ecKeys, nullptr, lineUp)                                            \
  OWN(cmEdLineDown, 507, ecKeys, nullptr, lineDown)                                        \
  OWN(cmEdPageUp, 508, ecKeys, nullptr, pageUp)                                            \
  OWN(cmEdPageDown, 509, ecKeys, nullptr, pageDown)                                        \
  OWN(cmEdTextStart, 510, ecKeys, nullptr, textStart)                                      \
  OWN(cmEdTextEnd, 511, ecKeys, nullptr, textEnd)                                          \
  OWN(cmEdNewLine, 512, ecKeys, nullptr, newLine)                                          \
  OWN(cmEdBackSpace, 513, ecKeys, nullptr, backSpace)                                      \
  OWN(cmEdDelChar, 514, ecKeys, nullptr, delChar)                                          \
  OWN(cmEdDelWord, 515, ecKeys, nullptr, delWord)                                          \
  OWN(cmEdDelToLineStart, 516, ecKeys, nullptr, delToLineStart)                            \
  OWN(cmEdDelToLineEnd, 517, ecKeys, nullptr, delToLineEnd)                                \
  OWN(cmEdDelLine, 518, ecKeys, nullptr, delLine)                                          \
  OWN(cmEdInsMode, 519, ecKeys, nullptr, insMode)                                          \
  OWN(cmEdStartSelect, 520, ecKeys, nullptr, startSelect)                                  \
  OWN(cmEdHideSelect, 521, ecKeys, nullptr, hideSelect)                                    \
  OWN(cmEdSplitLine, 522, ecKeys, nullptr, splitLine)                                      \
  OWN(cmEdBoundaryRight, 524, ecKeys, nullptr, boundaryRight)                              \
  OWN(cmEdBoundaryLeft, 525, ecKeys, nullptr, boundaryLeft)                                \
  OWN(cmEdGotoSelStart, 526, ecKeys, nullptr, gotoSelStart)                                \
  OWN(cmEdGotoSelEnd, 527, ecKeys, nullptr, gotoSelEnd)                                    \
  /* The ten markers: each command sets or goes to the marker of its own digit. */         \
  OWN(cmEdSetMarker0, 528, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker1, 529, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker2, 530, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker3, 531, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker4, 532, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker5, 533, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker6, 534, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker7, 535, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker8, 536, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdSetMarker9, 537, ecKeys, nullptr, setMarker)                                     \
  OWN(cmEdGotoMarker0, 538, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker1, 539, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker2, 540, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker3, 541, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker4, 542, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker5, 543, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker6, 544, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker7, 545, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker8, 546, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoMarker9, 547, ecKeys, nullptr, gotoMarker)                                   \
  OWN(cmEdGotoPrevPos, 548, ecKeys, nullptr, gotoPrevPos)                                  \
  OWN(cmEdSelectLine, 550, ecKeys, nullptr, selectLine)                                    \
  OWN(cmEdMoveLineDown, 551, ecKeys, nullptr, moveLineDown)                                \
  OWN(cmEdMoveLineUp, 552, ecKeys, nullptr, moveLineUp)                                    \
  OWN(cmEdDupLine, 553, ecKeys, nullptr, dupLine)                                          \
  OWN(cmEdWindowTop, 554, ecKeys, nullptr, windowTop)                                      \
  OWN(cmEdWindowBottom, 555, ecKeys, nullptr, windowBottom)                                \
  OWN(cmEdScrollUp, 556, ecKeys, nullptr, scrollUp)                                        \
  OWN(cmEdScrollDown, 557, ecKeys, nullptr, scrollDown)                                    \
  OWN(cmEdHideLinks, 560, ecKeys, nullptr, toggleHideLinks)
// clang-format on

#define ZARNO_EDITOR_COMMAND_NUMBER(name, number, ...) constexpr uint16_t name = number;
#define ZARNO_EDITOR_FRAMEWORK_NUMBER(name, ...)
ZARNO_EDITOR_COMMANDS(ZARNO_EDITOR_COMMAND_NUMBER, ZARNO_EDITOR_FRAMEWORK_NUMBER)
#undef ZARNO_EDITOR_COMMAND_NUMBER
#undef ZARNO_EDITOR_FRAMEWORK_NUMBER

// Every command of the list, in its order.
#define ZARNO_EDITOR_COMMAND_NAME(name, ...) name,
inline constexpr uint16_t editorCommandNumbers[] = {
    ZARNO_EDITOR_COMMANDS(ZARNO_EDITOR_COMMAND_NAME, ZARNO_EDITOR_COMMAND_NAME)};
#undef ZARNO_EDITOR_COMMAND_NAME
inline constexpr std::size_t editorCommandCount = std::size(editorCommandNumbers);

constexpr bool IsEditorCommand(uint16_t command) {
  for (const uint16_t listed : editorCommandNumbers) {
    if (listed == command) {
      return true;
    }
  }
  return false;
}

constexpr bool EditorCommandNumbersUnique() {
  for (std::size_t i = 0; i < editorCommandCount; ++i) {
    for (std::size_t j = i + 1; j < editorCommandCount; ++j) {
      if (editorCommandNumbers[i] == editorCommandNumbers[j]) {
        return false;
      }
    }
  }
  return true;
}
static_assert(EditorCommandNumbersUnique(), "two editor commands have the same number");
// The marker handlers and the key map count the markers from marker 0.
static_assert(cmEdSetMarker9 == cmEdSetMarker0 + 9 && cmEdGotoMarker9 == cmEdGotoMarker0 + 9,
              "the markers' commands follow each other");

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
  // The handler asks through a dialog and places the cursor itself (ecDialog).
  bool PlacesCursorItself = false;
};

// The table, in the list's order; each command appears once.
std::span<const TEditorCommand> EditorCommands();
// The entry of `command`, or null if no editor knows it.
const TEditorCommand* FindEditorCommand(uint16_t command);
