// editor_dispatch.cpp: the keys and commands of the editor engine: typed keys, and the
// dispatch of an editor command to its operation.
#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"
#include "os/key_codes.h"
#include "program/program_commands.h"

namespace {

// Framework command numbers the editor handles.
constexpr uint16_t fwCut = 20;
constexpr uint16_t fwCopy = 21;
constexpr uint16_t fwPaste = 22;
constexpr uint16_t fwUndo = 23;
constexpr uint16_t fwClear = 24;

}  // namespace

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
  switch (command) {
    case cmFind:
    case cmReplace:
    case cmSearchAgain:
      if (TextLength > 0) {
        if (command == cmFind) {
          Find();
        } else if (command == cmReplace) {
          if (!ReadOnly) {
            Replace();
          }
        } else if (!FindText.empty()) {
          SearchAgain();
        }
      }
      return true;
    default:
      break;
  }
  const bool known =
      (command >= fwCut && command <= fwClear) ||
      (command >= cmCutToFile && command <= cmPasteFromFile) ||
      (command >= cmReadOnly && command <= cmControlChars) ||
      (command >= cmEdCharLeft && command <= cmEdScrollDown && command != cmUpdateTitle) ||
      command == cmEdHideLinks;
  if (!known) {
    return false;
  }
  Lock();
  PerformCommand(command, selectMode);
  TrackCursor(centerCursor);
  Unlock();
  return true;
}

void TEditorCore::PerformCommand(uint16_t command, uint8_t selectMode) {
  const uint16_t c = CursorOffset;
  const int height = ViewHeight();
  if (command >= cmEdSetMarker0 && command <= cmEdSetMarker0 + 9) {
    Marks->SetMark(command - cmEdSetMarker0);
    return;
  }
  if (command >= cmEdGotoMarker0 && command <= cmEdGotoMarker0 + 9) {
    Marks->GotoMark(command - cmEdGotoMarker0);
    return;
  }
  switch (command) {
    // Without a selection the keys would replace the clipboard's text with nothing.
    case fwCut:
      if (HasSelection()) {
        CutToClipboard();
      }
      break;
    case fwCopy:
      if (HasSelection()) {
        CopyToClipboard();
      }
      break;
    case fwPaste:
      PasteFromClipboard();
      break;
    case fwUndo:
      Undo();
      break;
    case fwClear:
      DeleteSelection();
      break;
    case cmCutToFile:
      if (HasSelection() && !ReadOnly) {
        CutToFile();
      }
      break;
    case cmCopyToFile:
      if (HasSelection()) {
        CopyToFile();
      }
      break;
    case cmPasteFromFile:
      if (!ReadOnly) {
        PasteFromFile();
      }
      break;
    case cmReadOnly:
      SetReadOnly(!ReadOnly);
      break;
    case cmPrint:
      PrintText();
      break;
    case cmGotoLine:
      GotoLineDialog();
      break;
    case cmBracketLeft:
      MatchBracketLeft((selectMode & smExtend) != 0);
      break;
    case cmBracketRight:
      MatchBracketRight((selectMode & smExtend) != 0);
      break;
    case cmIndentMode:
      ToggleAutoIndent();
      break;
    case cmControlChars:
      CycleControlCharMode();
      break;
    case cmEdCharLeft:
      MoveCursorTo(PrevCharOffset(c), selectMode);
      break;
    case cmEdCharRight:
      MoveCursorTo(NextCharOffset(c), selectMode);
      break;
    case cmEdWordLeft:
      MoveCursorTo(PrevWordBegin(c), selectMode);
      break;
    case cmEdWordRight:
      MoveCursorTo(NextWordBegin(c), selectMode);
      break;
    case cmEdLineStart:
      MoveCursorTo(LineStartOf(c), selectMode);
      break;
    case cmEdLineEnd:
      MoveCursorTo(LineEndOf(c), selectMode);
      break;
    case cmEdBoundaryLeft:
      MoveCursorTo(PrevBoundary(c), selectMode);
      break;
    case cmEdBoundaryRight:
      MoveCursorTo(NextBoundary(c), selectMode);
      break;
    case cmEdLineUp:
      MoveCursorTo(MoveLines(c, -1), selectMode);
      break;
    case cmEdLineDown:
      MoveCursorTo(MoveLines(c, 1), selectMode);
      break;
    case cmEdPageUp:
      MoveCursorTo(MoveLines(c, -std::max(1, height - 1)), selectMode);
      break;
    case cmEdPageDown:
      MoveCursorTo(MoveLines(c, std::max(1, height - 1)), selectMode);
      break;
    case cmEdTextStart:
      MoveCursorTo(0, selectMode);
      break;
    case cmEdTextEnd:
      MoveCursorTo(TextLength, selectMode);
      break;
    case cmEdWindowTop:
      MoveCursorTo(MoveLines(c, ScrollOrigin.Y - CursorPos.Y), selectMode);
      break;
    case cmEdWindowBottom:
      MoveCursorTo(MoveLines(c, ScrollOrigin.Y + height - CursorPos.Y - 1), selectMode);
      break;
    case cmEdNewLine:
      NewLine();
      break;
    case cmEdBackSpace:
      BackSpace();
      break;
    case cmEdDelChar:
      DeleteRange(c, NextCharOffset(c), true);
      break;
    case cmEdDelWord:
      DeleteRange(c, NextWordBegin(c), false);
      break;
    case cmEdDelToLineStart:
      DeleteRange(LineStartOf(c), c, false);
      break;
    case cmEdDelToLineEnd:
      DeleteRange(c, LineEndOf(c), false);
      break;
    case cmEdDelLine:
      DeleteRange(LineStartOf(c), NextLineOffset(c), false);
      break;
    case cmEdInsMode:
      ToggleOverwrite();
      break;
    case cmEdStartSelect:
      StartSelection();
      break;
    case cmEdHideSelect:
      HideSelection();
      break;
    case cmEdSplitLine:
      SplitLine();
      break;
    case cmEdGotoSelStart:
      GotoSelectionStart();
      break;
    case cmEdGotoSelEnd:
      GotoSelectionEnd();
      break;
    case cmEdGotoPrevPos:
      Marks->GotoMark(emPrevPos);
      break;
    case cmEdSelectWord:
      MoveCursorTo(c, static_cast<uint8_t>(selectMode | smWord));
      break;
    case cmEdSelectLine:
      MoveCursorTo(c, static_cast<uint8_t>(selectMode | smLine));
      break;
    case cmEdMoveLineDown:
      MoveLineDown();
      break;
    case cmEdMoveLineUp:
      MoveLineUp();
      break;
    case cmEdDupLine:
      DuplicateLine();
      break;
    case cmEdScrollUp:
      ScrollLineUp(selectMode);
      break;
    case cmEdScrollDown:
      ScrollLineDown(selectMode);
      break;
    case cmEdHideLinks:
      ToggleHideLinks();
      break;
    default:
      break;
  }
}
