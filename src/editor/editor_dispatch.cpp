// editor_dispatch.cpp: the keys and commands of the editor engine: typed keys, and the
// table of editor commands with the operation each one runs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "editor/editor_command_table.h"
#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"
#include "os/key_codes.h"

// ---------------------------------------------------------------------------------------
// Keys and commands

uint8_t TEditorCore::SelectModeFor(uint16_t shiftState) const {
  // Either one is enough: while Selecting is on, an unshifted move extends the selection too.
  return (Selecting || (shiftState & kbShift) != 0) ? smExtend : 0;
}

// Returns whether the key was consumed. KeyState is cleared on each path, so a pending prefix
// lasts for one key, even one that does nothing. A read-only text reports the key as used without
// inserting anything.
bool TEditorCore::HandleTypedKey(uint16_t keyCode, bool centerCursor) {
  // 255 in KeyState makes this key literal: a code below 32 goes in as it is, and Tab skips the
  // smart indent. It is read first because the paths below reset KeyState.
  const bool literal = KeyState == 255;
  if (ReadOnly) {
    KeyState = 0;
    return true;
  }
  const uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
  bool used = true;
  // This test must precede the general one, which accepts Tab as well and would insert a plain tab
  // in auto-indent mode.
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

// False means that no entry or no handler exists. True does not promise a change: a cut without a
// selection also returns true. CommandOffered is not consulted here, so several handlers test the
// selection, the text or ReadOnly again themselves.
bool TEditorCore::ExecuteCommand(uint16_t command, uint8_t selectMode, bool centerCursor) {
  const TEditorCommand* entry = FindEditorCommand(command);
  if (entry == nullptr || entry->Handler == nullptr) {
    return false;
  }
  // Entries marked ecDialog run without a lock of this function's own and without cursor tracking,
  // so the view stays where the handler leaves it.
  if (entry->PlacesCursorItself) {
    entry->Handler(*this, command, selectMode);
    return true;
  }
  // The lock holds back drawing until the handler has changed the text and TrackCursor has
  // scrolled, so both reach the screen in one update. Handlers may lock again, as the count nests.
  Lock();
  entry->Handler(*this, command, selectMode);
  TrackCursor(centerCursor);
  Unlock();
  return true;
}

// All three tests must pass, and a null Condition counts as passed. In an empty text, for example,
// an entry with NeedsText is refused before its Condition is called.
bool TEditorCore::CommandOffered(const TEditorCommand& entry) const {
  return (!entry.NeedsText || TextLength > 0) && (!entry.NeedsWritable || !ReadOnly) &&
         (entry.Condition == nullptr || entry.Condition(*this));
}

// ---------------------------------------------------------------------------------------
// The command table, expanded from the list

namespace {

constexpr bool HasRule(uint8_t rules, uint8_t rule) { return (rules & rule) != 0; }

}  // namespace

// The span refers to static storage, so it and pointers to its entries stay valid for the whole
// run. The lambdas capture nothing and so convert to plain function pointers, which lets the table
// be a compile-time constant.
std::span<const TEditorCommand> EditorCommands() {
  using TEditor = TEditorCore;
  using TCondition = bool (*)(const TEditor&);
  using THandler = void (*)(TEditor&, uint16_t, uint8_t);
  // The conditions and handlers the list names. In the handlers `m` is the select mode.
  constexpr TCondition undoAvailable = [](const TEditor& e) {
    // CanUndo alone is not enough: at least one of the two counts must be nonzero, or there is no
    // change to take back.
    return e.CanUndo && (e.UndoDeleted != 0 || e.UndoInserted != 0);
  };
  constexpr TCondition hasSelection = [](const TEditor& e) { return e.HasSelection(); };
  // The null test comes first because there may be no clipboard editor at all.
  constexpr TCondition clipboardHasSelection = [](const TEditor&) {
    return ClipboardEditor != nullptr && ClipboardEditor->HasSelection();
  };
  constexpr TCondition findTextSet = [](const TEditor&) { return !FindText.empty(); };

  constexpr THandler undo = [](TEditor& e, uint16_t, uint8_t) { e.Undo(); };
  constexpr THandler cut = [](TEditor& e, uint16_t, uint8_t) {
    if (e.HasSelection()) {
      e.CutToClipboard();
    }
  };
  constexpr THandler copy = [](TEditor& e, uint16_t, uint8_t) {
    if (e.HasSelection()) {
      e.CopyToClipboard();
    }
  };
  constexpr THandler paste = [](TEditor& e, uint16_t, uint8_t) { e.PasteFromClipboard(); };
  constexpr THandler clear = [](TEditor& e, uint16_t, uint8_t) { e.DeleteSelection(); };
  // Needs a writable text as well as a selection, while copyToFile needs only the selection.
  constexpr THandler cutToFile = [](TEditor& e, uint16_t, uint8_t) {
    if (e.HasSelection() && !e.ReadOnly) {
      e.CutToFile();
    }
  };
  constexpr THandler copyToFile = [](TEditor& e, uint16_t, uint8_t) {
    if (e.HasSelection()) {
      e.CopyToFile();
    }
  };
  constexpr THandler pasteFromFile = [](TEditor& e, uint16_t, uint8_t) {
    if (!e.ReadOnly) {
      e.PasteFromFile();
    }
  };
  constexpr THandler toggleReadOnly = [](TEditor& e, uint16_t, uint8_t) {
    e.SetReadOnly(!e.ReadOnly);
  };
  constexpr THandler print = [](TEditor& e, uint16_t, uint8_t) { e.PrintText(); };
  constexpr THandler gotoLine = [](TEditor& e, uint16_t, uint8_t) { e.GotoLineDialog(); };
  constexpr THandler bracketLeft = [](TEditor& e, uint16_t, uint8_t m) {
    e.MatchBracketLeft((m & smExtend) != 0);
  };
  constexpr THandler bracketRight = [](TEditor& e, uint16_t, uint8_t m) {
    e.MatchBracketRight((m & smExtend) != 0);
  };
  constexpr THandler toggleIndentMode = [](TEditor& e, uint16_t, uint8_t) { e.ToggleAutoIndent(); };
  constexpr THandler cycleControlChars = [](TEditor& e, uint16_t, uint8_t) {
    e.CycleControlCharMode();
  };
  constexpr THandler find = [](TEditor& e, uint16_t, uint8_t) {
    if (e.TextLength > 0) {
      e.Find();
    }
  };
  constexpr THandler replace = [](TEditor& e, uint16_t, uint8_t) {
    if (e.TextLength > 0 && !e.ReadOnly) {
      e.Replace();
    }
  };
  constexpr THandler searchAgain = [](TEditor& e, uint16_t, uint8_t) {
    if (e.TextLength > 0 && !FindText.empty()) {
      e.SearchAgain();
    }
  };
  // The target is the cursor's own offset, so without smExtend the anchor equals it and
  // MoveCursorTo widens both ends to the word around the cursor. No previous position is marked,
  // as the offset does not differ.
  constexpr THandler selectWord = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.CursorOffset, static_cast<uint8_t>(m | smWord));
  };
  constexpr THandler charLeft = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.PrevCharOffset(e.CursorOffset), m);
  };
  constexpr THandler charRight = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.NextCharOffset(e.CursorOffset), m);
  };
  constexpr THandler wordLeft = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.PrevWordBegin(e.CursorOffset), m);
  };
  constexpr THandler wordRight = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.NextWordBegin(e.CursorOffset), m);
  };
  constexpr THandler lineStart = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.LineStartOf(e.CursorOffset), m);
  };
  constexpr THandler lineEnd = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.LineEndOf(e.CursorOffset), m);
  };
  constexpr THandler boundaryLeft = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.PrevBoundary(e.CursorOffset), m);
  };
  constexpr THandler boundaryRight = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.NextBoundary(e.CursorOffset), m);
  };
  constexpr THandler lineUp = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.MoveLines(e.CursorOffset, -1), m);
  };
  constexpr THandler lineDown = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.MoveLines(e.CursorOffset, 1), m);
  };
  // A page is one line less than the view, so one line of the old page stays in sight: 25 rows
  // move 24 lines. The lower bound of 1 keeps the command moving in a view of one row.
  constexpr THandler pageUp = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.MoveLines(e.CursorOffset, -std::max(1, e.ViewHeight() - 1)), m);
  };
  constexpr THandler pageDown = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.MoveLines(e.CursorOffset, std::max(1, e.ViewHeight() - 1)), m);
  };
  constexpr THandler textStart = [](TEditor& e, uint16_t, uint8_t m) { e.MoveCursorTo(0, m); };
  constexpr THandler textEnd = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.TextLength, m);
  };
  constexpr THandler windowTop = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.MoveLines(e.CursorOffset, e.ScrollOrigin.Y - e.CursorPos.Y), m);
  };
  constexpr THandler windowBottom = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(
        e.MoveLines(e.CursorOffset, e.ScrollOrigin.Y + e.ViewHeight() - e.CursorPos.Y - 1), m);
  };
  constexpr THandler newLine = [](TEditor& e, uint16_t, uint8_t) { e.NewLine(); };
  constexpr THandler backSpace = [](TEditor& e, uint16_t, uint8_t) { e.BackSpace(); };
  // Removing one character passes true as the last argument, as BackSpace does; the word and line
  // deletions pass false.
  constexpr THandler delChar = [](TEditor& e, uint16_t, uint8_t) {
    e.DeleteRange(e.CursorOffset, e.NextCharOffset(e.CursorOffset), true);
  };
  constexpr THandler delWord = [](TEditor& e, uint16_t, uint8_t) {
    e.DeleteRange(e.CursorOffset, e.NextWordBegin(e.CursorOffset), false);
  };
  constexpr THandler delToLineStart = [](TEditor& e, uint16_t, uint8_t) {
    e.DeleteRange(e.LineStartOf(e.CursorOffset), e.CursorOffset, false);
  };
  constexpr THandler delToLineEnd = [](TEditor& e, uint16_t, uint8_t) {
    e.DeleteRange(e.CursorOffset, e.LineEndOf(e.CursorOffset), false);
  };
  // The range runs to the start of the next line, so the line break goes too; delToLineEnd stops
  // at the line's end instead.
  constexpr THandler delLine = [](TEditor& e, uint16_t, uint8_t) {
    e.DeleteRange(e.LineStartOf(e.CursorOffset), e.NextLineOffset(e.CursorOffset), false);
  };
  constexpr THandler insMode = [](TEditor& e, uint16_t, uint8_t) { e.ToggleOverwrite(); };
  constexpr THandler startSelect = [](TEditor& e, uint16_t, uint8_t) { e.StartSelection(); };
  constexpr THandler hideSelect = [](TEditor& e, uint16_t, uint8_t) { e.HideSelection(); };
  constexpr THandler splitLine = [](TEditor& e, uint16_t, uint8_t) { e.SplitLine(); };
  constexpr THandler gotoSelStart = [](TEditor& e, uint16_t, uint8_t) { e.GotoSelectionStart(); };
  constexpr THandler gotoSelEnd = [](TEditor& e, uint16_t, uint8_t) { e.GotoSelectionEnd(); };
  // One handler serves a run of consecutive command numbers, and the distance from the first is
  // the marker's index: cmEdSetMarker0 + 3 sets marker 3. The numbers must therefore stay
  // consecutive.
  constexpr THandler setMarker = [](TEditor& e, uint16_t command, uint8_t) {
    e.Marks->SetMark(command - cmEdSetMarker0);
  };
  constexpr THandler gotoMarker = [](TEditor& e, uint16_t command, uint8_t) {
    e.Marks->GotoMark(command - cmEdGotoMarker0);
  };
  // MoveCursorTo fills this mark just before it moves the cursor to a different offset.
  constexpr THandler gotoPrevPos = [](TEditor& e, uint16_t, uint8_t) {
    e.Marks->GotoMark(emPrevPos);
  };
  // Works as selectWord does, but smLine widens the two ends to whole lines.
  constexpr THandler selectLine = [](TEditor& e, uint16_t, uint8_t m) {
    e.MoveCursorTo(e.CursorOffset, static_cast<uint8_t>(m | smLine));
  };
  constexpr THandler moveLineDown = [](TEditor& e, uint16_t, uint8_t) { e.MoveLineDown(); };
  constexpr THandler moveLineUp = [](TEditor& e, uint16_t, uint8_t) { e.MoveLineUp(); };
  constexpr THandler dupLine = [](TEditor& e, uint16_t, uint8_t) { e.DuplicateLine(); };
  constexpr THandler scrollUp = [](TEditor& e, uint16_t, uint8_t m) { e.ScrollLineUp(m); };
  constexpr THandler scrollDown = [](TEditor& e, uint16_t, uint8_t m) { e.ScrollLineDown(m); };
  constexpr THandler toggleHideLinks = [](TEditor& e, uint16_t, uint8_t) { e.ToggleHideLinks(); };

// Designated initialisers must follow the order in which TEditorCommand declares its members.
#define ZARNO_FRAMEWORK_ENTRY(name, rules, condition, handler) \
  {.Command = name,                                            \
   .InMenus = HasRule(rules, ecMenu),                          \
   .NeedsText = HasRule(rules, ecText),                        \
   .NeedsWritable = HasRule(rules, ecWritable),                \
   .KeptByClipboard = HasRule(rules, ecClipboard),             \
   .Condition = condition,                                     \
   .Handler = handler,                                         \
   .PlacesCursorItself = HasRule(rules, ecDialog)},
// The number is dropped here, since the name already supplies the command's value.
#define ZARNO_OWN_ENTRY(name, number, rules, condition, handler) \
  ZARNO_FRAMEWORK_ENTRY(name, rules, condition, handler)
  static constexpr TEditorCommand table[] = {
      ZARNO_EDITOR_COMMANDS(ZARNO_OWN_ENTRY, ZARNO_FRAMEWORK_ENTRY)};
#undef ZARNO_OWN_ENTRY
#undef ZARNO_FRAMEWORK_ENTRY
  // FindEditorCommand uses positions taken from editorCommandNumbers to index this table, so both
  // must have the same length and the same order. This checks the length only.
  static_assert(std::size(table) == editorCommandCount);
  return table;
}

namespace {

// The table's position of every command number up to the highest, so that finding a command
// reads one byte instead of walking the table (which a command no editor knows, as the
// window's scroll notices that pass through the editor, walked to its end).
constexpr uint16_t highestEditorCommand = std::ranges::max(editorCommandNumbers);
// Marks a command number that has no entry; real positions stay below it.
constexpr uint8_t noEditorEntry = UINT8_MAX;
static_assert(editorCommandCount < noEditorEntry, "a table position fits in a byte");
// The size is the highest number plus one, so that the highest command itself has a slot.
constexpr std::array<uint8_t, highestEditorCommand + 1> editorEntryIndex = [] {
  std::array<uint8_t, highestEditorCommand + 1> index{};
  // Zero is the position of the first entry, so unused slots cannot be left at zero.
  index.fill(noEditorEntry);
  // If a number were listed twice, the later position would overwrite the earlier one.
  for (std::size_t i = 0; i < editorCommandCount; ++i) {
    index[editorCommandNumbers[i]] = static_cast<uint8_t>(i);
  }
  return index;
}();

}  // namespace

// Returns null for an unknown command. The range test must come first, as a larger number would
// read past the end of the index.
const TEditorCommand* FindEditorCommand(uint16_t command) {
  if (command > highestEditorCommand || editorEntryIndex[command] == noEditorEntry) {
    return nullptr;
  }
  return &EditorCommands()[editorEntryIndex[command]];
}
