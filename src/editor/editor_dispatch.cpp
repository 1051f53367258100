// editor_dispatch.cpp: the keys and commands of the editor engine: typed keys, and the
// table of editor commands with the operation each one runs.
#include <algorithm>
#include <vector>

#include "editor/editor_command_table.h"
#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"
#include "os/key_codes.h"
#include "program/program_commands.h"
#include "ui/view_constants.h"

// ---------------------------------------------------------------------------------------
// Keys and commands

uint8_t TEditorCore::SelectModeFor(uint16_t shiftState) const {
  return (Selecting || (shiftState & kbShift) != 0) ? smExtend : 0;
}

bool TEditorCore::HandleTypedKey(uint16_t keyCode, bool centerCursor) {
  const bool literal = KeyState == 255;
  if (ReadOnly) {
    KeyState = 0;
    return true;
  }
  const uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
  bool used = true;
  if (ch == chTab && AutoIndent && !literal) {
    SmartTab(centerCursor);
  } else if (ch == chTab || ch >= 32 || literal) {
    InsertChar(ch, centerCursor);
  } else {
    used = false;
  }
  KeyState = 0;
  return used;
}

bool TEditorCore::ExecuteCommand(uint16_t command, uint8_t selectMode, bool centerCursor) {
  const TEditorCommand* entry = FindEditorCommand(command);
  if (entry == nullptr || entry->Handler == nullptr) {
    return false;
  }
  if (entry->PlacesCursorItself) {
    entry->Handler(*this, command, selectMode);
    return true;
  }
  Lock();
  entry->Handler(*this, command, selectMode);
  TrackCursor(centerCursor);
  Unlock();
  return true;
}

bool TEditorCore::CommandOffered(const TEditorCommand& entry) const {
  return (!entry.NeedsText || TextLength > 0) && (!entry.NeedsWritable || !ReadOnly) &&
         (entry.Condition == nullptr || entry.Condition(*this));
}

// ---------------------------------------------------------------------------------------
// The command table

std::span<const TEditorCommand> EditorCommands() {
  using TEditor = TEditorCore;
  using THandler = void (*)(TEditor&, uint16_t, uint8_t);
  // A command that only the key map sends: it has no enable state.
  const auto key = [](uint16_t command, THandler handler) {
    TEditorCommand entry;
    entry.Command = command;
    entry.Handler = handler;
    return entry;
  };
  // In the handlers `m` is the select mode.
  const auto hasSelection = [](const TEditor& e) { return e.HasSelection(); };
  static const std::vector<TEditorCommand> table = [&] {
    std::vector<TEditorCommand> t = {
        // Offered in the menus and the status line.
        {.Command = cmUndo,
         .InMenus = true,
         .NeedsWritable = true,
         .Condition =
             [](const TEditor& e) {
               return e.CanUndo && (e.UndoDeleted != 0 || e.UndoInserted != 0);
             },
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.Undo(); }},
        // Without a selection the keys would replace the clipboard's text with nothing.
        {.Command = cmCut,
         .InMenus = true,
         .NeedsText = true,
         .NeedsWritable = true,
         .KeptByClipboard = true,
         .Condition = hasSelection,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.HasSelection()) {
                 e.CutToClipboard();
               }
             }},
        {.Command = cmCopy,
         .InMenus = true,
         .NeedsText = true,
         .KeptByClipboard = true,
         .Condition = hasSelection,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.HasSelection()) {
                 e.CopyToClipboard();
               }
             }},
        {.Command = cmPaste,
         .InMenus = true,
         .NeedsWritable = true,
         .KeptByClipboard = true,
         .Condition =
             [](const TEditor&) {
               return ClipboardEditor != nullptr && ClipboardEditor->HasSelection();
             },
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.PasteFromClipboard(); }},
        {.Command = cmClear,
         .InMenus = true,
         .NeedsText = true,
         .NeedsWritable = true,
         .Condition = hasSelection,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.DeleteSelection(); }},
        {.Command = cmCutToFile,
         .InMenus = true,
         .NeedsText = true,
         .NeedsWritable = true,
         .Condition = hasSelection,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.HasSelection() && !e.ReadOnly) {
                 e.CutToFile();
               }
             }},
        {.Command = cmCopyToFile,
         .InMenus = true,
         .NeedsText = true,
         .Condition = hasSelection,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.HasSelection()) {
                 e.CopyToFile();
               }
             }},
        {.Command = cmPasteFromFile,
         .InMenus = true,
         .NeedsWritable = true,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (!e.ReadOnly) {
                 e.PasteFromFile();
               }
             }},
        {.Command = cmReadOnly,
         .InMenus = true,
         .KeptByClipboard = true,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.SetReadOnly(!e.ReadOnly); }},
        {.Command = cmPrint,
         .InMenus = true,
         .NeedsText = true,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.PrintText(); }},
        {.Command = cmGotoLine,
         .InMenus = true,
         .NeedsText = true,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.GotoLineDialog(); }},
        {.Command = cmBracketLeft,
         .InMenus = true,
         .NeedsText = true,
         .Handler = [](TEditor& e, uint16_t,
                       uint8_t m) { e.MatchBracketLeft((m & smExtend) != 0); }},
        {.Command = cmBracketRight,
         .InMenus = true,
         .NeedsText = true,
         .Handler = [](TEditor& e, uint16_t,
                       uint8_t m) { e.MatchBracketRight((m & smExtend) != 0); }},
        // The key still switches the mode of a read-only text; only the menu item is off.
        {.Command = cmIndentMode,
         .InMenus = true,
         .NeedsWritable = true,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.ToggleAutoIndent(); }},
        {.Command = cmControlChars,
         .InMenus = true,
         .Handler = [](TEditor& e, uint16_t, uint8_t) { e.CycleControlCharMode(); }},
        {.Command = cmFind,
         .InMenus = true,
         .NeedsText = true,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.TextLength > 0) {
                 e.Find();
               }
             },
         .PlacesCursorItself = true},
        {.Command = cmReplace,
         .InMenus = true,
         .NeedsText = true,
         .NeedsWritable = true,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.TextLength > 0 && !e.ReadOnly) {
                 e.Replace();
               }
             },
         .PlacesCursorItself = true},
        {.Command = cmSearchAgain,
         .InMenus = true,
         .NeedsText = true,
         .Condition = [](const TEditor&) { return !FindText.empty(); },
         .Handler =
             [](TEditor& e, uint16_t, uint8_t) {
               if (e.TextLength > 0 && !FindText.empty()) {
                 e.SearchAgain();
               }
             },
         .PlacesCursorItself = true},
        // Handled by the views above the engine.
        {.Command = cmSave, .InMenus = true, .NeedsText = true, .NeedsWritable = true},
        {.Command = cmSaveAs, .InMenus = true, .NeedsText = true},
        {.Command = cmSelectAll, .InMenus = true, .NeedsText = true},
        {.Command = cmToggleCase, .InMenus = true, .NeedsText = true},
        {.Command = cmInsertChar, .InMenus = true, .NeedsWritable = true},
        {.Command = cmRuler, .InMenus = true},
        {.Command = cmLineNumbers, .InMenus = true},
        // Sent by the key map only; cmEdSelectWord also has a state, for its status-line key.
        {.Command = cmEdSelectWord,
         .InMenus = true,
         .NeedsText = true,
         .Handler =
             [](TEditor& e, uint16_t, uint8_t m) {
               e.MoveCursorTo(e.CursorOffset, static_cast<uint8_t>(m | smWord));
             }},
        key(cmEdCharLeft, [](TEditor& e, uint16_t,
                             uint8_t m) { e.MoveCursorTo(e.PrevCharOffset(e.CursorOffset), m); }),
        key(cmEdCharRight, [](TEditor& e, uint16_t,
                              uint8_t m) { e.MoveCursorTo(e.NextCharOffset(e.CursorOffset), m); }),
        key(cmEdWordLeft, [](TEditor& e, uint16_t,
                             uint8_t m) { e.MoveCursorTo(e.PrevWordBegin(e.CursorOffset), m); }),
        key(cmEdWordRight, [](TEditor& e, uint16_t,
                              uint8_t m) { e.MoveCursorTo(e.NextWordBegin(e.CursorOffset), m); }),
        key(cmEdLineStart, [](TEditor& e, uint16_t,
                              uint8_t m) { e.MoveCursorTo(e.LineStartOf(e.CursorOffset), m); }),
        key(cmEdLineEnd, [](TEditor& e, uint16_t,
                            uint8_t m) { e.MoveCursorTo(e.LineEndOf(e.CursorOffset), m); }),
        key(cmEdBoundaryLeft, [](TEditor& e, uint16_t,
                                 uint8_t m) { e.MoveCursorTo(e.PrevBoundary(e.CursorOffset), m); }),
        key(cmEdBoundaryRight,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.NextBoundary(e.CursorOffset), m);
            }),
        key(cmEdLineUp, [](TEditor& e, uint16_t,
                           uint8_t m) { e.MoveCursorTo(e.MoveLines(e.CursorOffset, -1), m); }),
        key(cmEdLineDown, [](TEditor& e, uint16_t,
                             uint8_t m) { e.MoveCursorTo(e.MoveLines(e.CursorOffset, 1), m); }),
        key(cmEdPageUp,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.MoveLines(e.CursorOffset, -std::max(1, e.ViewHeight() - 1)), m);
            }),
        key(cmEdPageDown,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.MoveLines(e.CursorOffset, std::max(1, e.ViewHeight() - 1)), m);
            }),
        key(cmEdTextStart, [](TEditor& e, uint16_t, uint8_t m) { e.MoveCursorTo(0, m); }),
        key(cmEdTextEnd, [](TEditor& e, uint16_t, uint8_t m) { e.MoveCursorTo(e.TextLength, m); }),
        key(cmEdWindowTop,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.MoveLines(e.CursorOffset, e.ScrollOrigin.Y - e.CursorPos.Y), m);
            }),
        key(cmEdWindowBottom,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.MoveLines(e.CursorOffset,
                                         e.ScrollOrigin.Y + e.ViewHeight() - e.CursorPos.Y - 1),
                             m);
            }),
        key(cmEdNewLine, [](TEditor& e, uint16_t, uint8_t) { e.NewLine(); }),
        key(cmEdBackSpace, [](TEditor& e, uint16_t, uint8_t) { e.BackSpace(); }),
        key(cmEdDelChar,
            [](TEditor& e, uint16_t, uint8_t) {
              e.DeleteRange(e.CursorOffset, e.NextCharOffset(e.CursorOffset), true);
            }),
        key(cmEdDelWord,
            [](TEditor& e, uint16_t, uint8_t) {
              e.DeleteRange(e.CursorOffset, e.NextWordBegin(e.CursorOffset), false);
            }),
        key(cmEdDelToLineStart,
            [](TEditor& e, uint16_t, uint8_t) {
              e.DeleteRange(e.LineStartOf(e.CursorOffset), e.CursorOffset, false);
            }),
        key(cmEdDelToLineEnd,
            [](TEditor& e, uint16_t, uint8_t) {
              e.DeleteRange(e.CursorOffset, e.LineEndOf(e.CursorOffset), false);
            }),
        key(cmEdDelLine,
            [](TEditor& e, uint16_t, uint8_t) {
              e.DeleteRange(e.LineStartOf(e.CursorOffset), e.NextLineOffset(e.CursorOffset), false);
            }),
        key(cmEdInsMode, [](TEditor& e, uint16_t, uint8_t) { e.ToggleOverwrite(); }),
        key(cmEdStartSelect, [](TEditor& e, uint16_t, uint8_t) { e.StartSelection(); }),
        key(cmEdHideSelect, [](TEditor& e, uint16_t, uint8_t) { e.HideSelection(); }),
        key(cmEdSplitLine, [](TEditor& e, uint16_t, uint8_t) { e.SplitLine(); }),
        key(cmEdGotoSelStart, [](TEditor& e, uint16_t, uint8_t) { e.GotoSelectionStart(); }),
        key(cmEdGotoSelEnd, [](TEditor& e, uint16_t, uint8_t) { e.GotoSelectionEnd(); }),
        key(cmEdGotoPrevPos, [](TEditor& e, uint16_t, uint8_t) { e.Marks->GotoMark(emPrevPos); }),
        key(cmEdSelectLine,
            [](TEditor& e, uint16_t, uint8_t m) {
              e.MoveCursorTo(e.CursorOffset, static_cast<uint8_t>(m | smLine));
            }),
        key(cmEdMoveLineDown, [](TEditor& e, uint16_t, uint8_t) { e.MoveLineDown(); }),
        key(cmEdMoveLineUp, [](TEditor& e, uint16_t, uint8_t) { e.MoveLineUp(); }),
        key(cmEdDupLine, [](TEditor& e, uint16_t, uint8_t) { e.DuplicateLine(); }),
        key(cmEdScrollUp, [](TEditor& e, uint16_t, uint8_t m) { e.ScrollLineUp(m); }),
        key(cmEdScrollDown, [](TEditor& e, uint16_t, uint8_t m) { e.ScrollLineDown(m); }),
        key(cmEdHideLinks, [](TEditor& e, uint16_t, uint8_t) { e.ToggleHideLinks(); }),
    };
    // The ten markers: each command sets or goes to the marker of its own number.
    for (uint16_t marker = 0; marker <= emLast; ++marker) {
      t.push_back(key(static_cast<uint16_t>(cmEdSetMarker0 + marker),
                      [](TEditor& e, uint16_t command, uint8_t) {
                        e.Marks->SetMark(command - cmEdSetMarker0);
                      }));
      t.push_back(key(static_cast<uint16_t>(cmEdGotoMarker0 + marker),
                      [](TEditor& e, uint16_t command, uint8_t) {
                        e.Marks->GotoMark(command - cmEdGotoMarker0);
                      }));
    }
    return t;
  }();
  return table;
}

const TEditorCommand* FindEditorCommand(uint16_t command) {
  for (const TEditorCommand& entry : EditorCommands()) {
    if (entry.Command == command) {
      return &entry;
    }
  }
  return nullptr;
}
