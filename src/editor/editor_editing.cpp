// editor_editing.cpp: the editing operations of the editor engine: cursor and selection,
// updates and scrolling, and the operations the editor commands lead to.
#include <algorithm>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"

namespace {

// Carriage return and line feed are not blanks, so a scan over blanks stops at a line break by
// itself.
bool IsBlank(uint8_t ch) { return ch == ' ' || ch == chTab; }

}  // namespace

// While this is false, ToggleHideLinks does nothing.
bool LinkHidingAllowed = false;

// ---------------------------------------------------------------------------------------
// Cursor and selection

void TEditorCore::SetSelection(uint32_t start, uint32_t end, bool cursorAtStart) {
  // Offsets past the end are cut to the text length and may come in either order. The cursor is
  // then placed on one end of the range, which MoveCursorTo relies on to find the opposite end.
  start = std::min(start, TextLength);
  end = std::min(end, TextLength);
  if (start > end) {
    std::swap(start, end);
  }
  const uint32_t target = cursorAtStart ? start : end;
  // Compared before the fields are overwritten. The same range, or an empty one replaced by
  // another empty one, changes no highlighting, so a cursor update is enough.
  const bool unchanged = (start == SelectionStart && end == SelectionEnd) ||
                         (SelectionStart == SelectionEnd && start == end);
  if (target != CursorOffset) {
    MoveCursorOffset(target);
  }
  SelectionStart = start;
  SelectionEnd = end;
  RequestUpdate(unchanged ? ufCursor : ufView);
}

void TEditorCore::MoveCursorTo(uint32_t p, uint8_t selectMode) {
  p = std::min(p, TextLength);
  // The mark must be set before SetSelection, while CursorOffset still holds the position being
  // left.
  if (p != CursorOffset) {
    Marks->SetMark(emPrevPos);
  }
  uint32_t anchor = p;
  // When extending, the anchor is the end opposite the cursor. With 10 to 20 selected and the
  // cursor at 20, a move to 5 keeps 10 as the anchor and selects 5 to 10.
  if ((selectMode & smExtend) != 0) {
    anchor = CursorOffset == SelectionStart ? SelectionEnd : SelectionStart;
  }
  // A double click becomes a word or a line selection here, so the code below knows only those
  // two.
  if ((selectMode & smDouble) != 0) {
    selectMode |= (EditOptions & eoDblClickWord) != 0 ? smWord : smLine;
  }
  // Both ends are widened outwards, so which end goes to a beginning and which to an end depends
  // on the direction. The cursor stays on the side that was moved.
  if (p < anchor) {
    if ((selectMode & smWord) != 0) {
      p = WordBeginAt(p);
      anchor = WordEndAt(anchor);
    } else if ((selectMode & smLine) != 0) {
      p = LineStartOf(p);
      // An anchor already at a line start comes back to it after one step back and one forward, so
      // repeated extending does not add another line.
      anchor = NextLineOffset(PrevLineOffset(anchor));
    }
    SetSelection(p, anchor, true);
  } else {
    if ((selectMode & smWord) != 0) {
      p = WordEndAt(p);
      anchor = WordBeginAt(anchor);
    } else if ((selectMode & smLine) != 0) {
      p = NextLineOffset(p);
      anchor = LineStartOf(anchor);
    }
    SetSelection(anchor, p, false);
  }
}

void TEditorCore::HideSelection() {
  Selecting = false;
  SetSelection(CursorOffset, CursorOffset, false);
}

void TEditorCore::StartSelection() {
  // HideSelection clears Selecting, so the flag can only be set after it.
  HideSelection();
  Selecting = true;
}

void TEditorCore::ToggleOverwrite() {
  Overwrite = !Overwrite;
  OverwriteChanged();
  RequestUpdate(ufCursor);
}

// ---------------------------------------------------------------------------------------
// Updates and scrolling

void TEditorCore::Lock() {
  // Locks nest: requested updates collect in UpdateFlags until the outermost Unlock. Each Lock
  // needs its Unlock on every return path.
  if (LockCount < 255) {
    ++LockCount;
  }
}

void TEditorCore::Unlock() {
  if (LockCount > 0) {
    --LockCount;
    // The flags are cleared only after ApplyUpdates, which needs them to know what to draw.
    if (LockCount == 0 && UpdateFlags != 0) {
      ApplyUpdates();
      UpdateFlags = 0;
    }
  }
}

void TEditorCore::RequestUpdate(uint8_t flags) {
  if ((flags & ufLine) != 0) {
    // Two changed lines while locked are more than one row: the view is redrawn.
    if ((UpdateFlags & ufLine) != 0 && LineUpdateY != CursorPos.Y) {
      flags |= ufView;
    }
    // Remembers the row of the latest line update, for comparison with the next one made under the
    // same lock.
    LineUpdateY = CursorPos.Y;
  }
  UpdateFlags |= flags;
  if (LockCount == 0 && UpdateFlags != 0) {
    ApplyUpdates();
    UpdateFlags = 0;
  }
}

void TEditorCore::ScrollTo(int column, int line) {
  // The outer maximum matters when the text is smaller than the view: 10 lines in 25 rows give a
  // limit of -15, which becomes 0.
  column = std::max(0, std::min(column, Extent.X - ViewWidth()));
  line = std::max(0, std::min(line, Extent.Y - ViewHeight()));
  if (column != ScrollOrigin.X || line != ScrollOrigin.Y) {
    ScrollOrigin = {column, line};
    RequestUpdate(ufView);
  }
}

void TEditorCore::TrackCursor(bool center) {
  const int width = ViewWidth();
  const int height = ViewHeight();
  if (center) {
    ScrollTo(CursorPos.X - width + 1, CursorPos.Y - height / 2);
  } else {
    ScrollTo(std::max(CursorPos.X - width + 1, std::min(ScrollOrigin.X, CursorPos.X)),
             std::max(CursorPos.Y - height + 1, std::min(ScrollOrigin.Y, CursorPos.Y)));
  }
}

// Looks at rows only; a cursor outside the visible columns still counts as visible.
bool TEditorCore::CursorVisible() const {
  return ScrollOrigin.Y <= CursorPos.Y && CursorPos.Y < ScrollOrigin.Y + ViewHeight();
}

void TEditorCore::ClampScrollOrigin() {
  // Applies the same limits as ScrollTo but requests no update, so the caller has to see to the
  // drawing.
  ScrollOrigin.X = std::max(0, std::min(ScrollOrigin.X, Extent.X - ViewWidth()));
  ScrollOrigin.Y = std::max(0, std::min(ScrollOrigin.Y, Extent.Y - ViewHeight()));
}

uint32_t TEditorCore::OffsetAtViewPoint(int x, int y) {
  // DrawOffset is the start of line DrawLine, so the walk starts there and not at the top of the
  // text.
  const uint32_t lineStart = MoveLines(DrawOffset, y + ScrollOrigin.Y - DrawLine);
  return OffsetAtDisplayColumn(lineStart, x + ScrollOrigin.X);
}

// ---------------------------------------------------------------------------------------
// Editing operations

void TEditorCore::InsertChar(uint8_t ch, bool centerCursor) { InsertRepeated(ch, 1, centerCursor); }

void TEditorCore::InsertRepeated(uint8_t ch, int n, bool centerCursor) {
  if (ReadOnly || n <= 0) {
    return;
  }
  Lock();
  // Overwriting works by selecting up to n characters, which the first InsertText replaces. The
  // range stops at the line end, so the break survives: with 2 characters left and n of 5, 2 are
  // replaced and 5 inserted.
  if (Overwrite && !HasSelection()) {
    uint32_t end = CursorOffset;
    const uint32_t lineEnd = LineEndOf(CursorOffset);
    for (int i = 0; i < n && end < lineEnd; ++i) {
      end = std::min(NextCharOffset(end), lineEnd);
    }
    SelectionEnd = end;
  }
  for (int i = 0; i < n; ++i) {
    // A refused insertion ends the loop; the characters already inserted stay.
    if (!InsertText(&ch, 1, false)) {
      break;
    }
  }
  TrackCursor(centerCursor);
  Unlock();
}

uint32_t TEditorCore::LeadingBlanksEnd(uint32_t lineStart) const {
  uint32_t p = lineStart;
  while (p < TextLength && IsBlank(CharAt(p))) {
    ++p;
  }
  return p;
}

// Measured in display columns, not bytes, so a leading tab counts with its full width.
int TEditorCore::IndentWidth(uint32_t lineStart) {
  return DisplayColumn(lineStart, LeadingBlanksEnd(lineStart));
}

void TEditorCore::SmartTab(bool centerCursor) {
  if (ReadOnly) {
    return;
  }
  const uint32_t lineStart = LineStartOf(CursorOffset);
  // The first line has no line above to align with, so nothing is inserted.
  if (lineStart == 0) {
    return;
  }
  // Finds the next word in the line above: n counts the rest of the word there, then the blanks
  // are passed. Below "int  count" with the cursor at the line start, n is 3 and two blanks
  // follow, so the cursor ends up under "count".
  uint32_t p = MoveLines(CursorOffset, -1);
  const uint32_t lineEnd = LineEndOf(p);
  int n = 0;
  while (p < lineEnd && !IsBlank(CharAt(p))) {
    ++p;
    ++n;
  }
  const uint32_t blankStart = p;
  while (p < lineEnd && IsBlank(CharAt(p))) {
    ++p;
  }
  if (p >= lineEnd) {
    InsertChar(chTab, centerCursor);
    return;
  }
  // The blanks are copied byte for byte, so tabs stay tabs, and before the insertions below shift
  // the offsets.
  std::string blanks;
  for (uint32_t q = blankStart; q < p; ++q) {
    blanks += static_cast<char>(CharAt(q));
  }
  Lock();
  InsertRepeated(' ', n, centerCursor);
  InsertText(blanks, false);
  TrackCursor(centerCursor);
  Unlock();
}

void TEditorCore::NewLine() {
  if (ReadOnly) {
    return;
  }
  const uint32_t lineStart = LineStartOf(CursorOffset);
  // With the cursor inside the indent only the part before it is repeated: 3 blanks of 8 if the
  // cursor stands after the third.
  const uint32_t blanksEnd = std::min(LeadingBlanksEnd(lineStart), CursorOffset);
  std::string indent;
  for (uint32_t p = lineStart; p < blanksEnd; ++p) {
    indent += static_cast<char>(CharAt(p));
  }
  // One change, so that a text at its size limit gets neither the break nor the indent.
  InsertText(AutoIndent ? "\r\n" + indent : std::string("\r\n"), false);
}

bool TEditorCore::Unindent() {
  const int column = IndicatorPos.X;
  uint32_t lineStart = LineStartOf(CursorOffset);
  // Applies only when the cursor stands exactly at the end of the line's indent; otherwise
  // BackSpace deletes one character.
  if (column == 0 || IndentWidth(lineStart) != column) {
    return false;
  }
  while (lineStart > 0) {
    lineStart = PrevLineOffset(lineStart);
    const uint32_t blanksEnd = LeadingBlanksEnd(lineStart);
    // The nearest line above with a smaller indent decides. With indents of 4 and 8 above a cursor
    // at column 8, the result is 4. An empty line counts as indent 0.
    if (DisplayColumn(lineStart, blanksEnd) < column) {
      std::string blanks;
      for (uint32_t p = lineStart; p < blanksEnd; ++p) {
        blanks += static_cast<char>(CharAt(p));
      }
      Lock();
      SetSelection(LineStartOf(CursorOffset), CursorOffset, false);
      InsertText(blanks, false);
      Unlock();
      return true;
    }
  }
  return false;
}

void TEditorCore::BackSpace() {
  if (ReadOnly) {
    return;
  }
  if (AutoIndent && !HasSelection() && Unindent()) {
    return;
  }
  DeleteRange(PrevCharOffset(CursorOffset), CursorOffset, true);
}

void TEditorCore::SplitLine() {
  if (ReadOnly) {
    return;
  }
  if (InsertText("\r\n", false)) {
    // The insertion leaves the cursor behind the new break, so it is moved back to stay on the
    // first half.
    ExecuteCommand(cmEdCharLeft, 0, false);
  }
}

// True only if a break was really added, so the caller knows whether to remove it. An empty text
// or one ending in a break needs none. The cursor returns to its place, but a selection is lost.
bool TEditorCore::AddFinalLineBreak() {
  if (LineStartOf(TextLength) == TextLength) {
    return false;
  }
  const uint32_t saved = CursorOffset;
  SetSelection(TextLength, TextLength, false);
  const bool added = InsertText("\r\n", false);
  SetSelection(saved, saved, false);
  return added;
}

void TEditorCore::RemoveFinalLineBreak() {
  // The length test comes first because the offsets are unsigned and would wrap below zero.
  if (TextLength < 2 || CharAt(TextLength - 2) != chCr || CharAt(TextLength - 1) != chLf) {
    return;
  }
  const uint32_t saved = CursorOffset;
  SetSelection(static_cast<uint32_t>(TextLength - 2), TextLength, true);
  DeleteSelection();
  // The saved offset may lie behind the removed break, so it is cut to the new length.
  const uint32_t back = std::min(saved, TextLength);
  SetSelection(back, back, false);
}

void TEditorCore::MoveLine(int direction, bool keepOriginal) {
  if (ReadOnly || TextLength == 0) {
    return;
  }
  Lock();
  Selecting = false;
  // A last line without a line break would be joined to its new neighbour; it gets one
  // for the duration of the move, and without room for it nothing moves.
  const bool lastLineOpen = LineStartOf(TextLength) != TextLength;
  const bool addedBreak = lastLineOpen && AddFinalLineBreak();
  if (lastLineOpen && !addedBreak) {
    Unlock();
    return;
  }
  // Selects the whole line and leaves the cursor at the start of the next one. The line then
  // travels through the clipboard, replacing what was there.
  MoveCursorTo(CursorOffset, smLine);
  if (keepOriginal ? CopyToClipboard() : CutToClipboard()) {
    // After a cut the cursor is on the line that followed. For lines A, B, C, moving B down leaves
    // A, C with the cursor on C; one line further the paste gives A, C, B. A copy is pasted above
    // its original.
    MoveCursorTo(MoveLines(LineStartOf(CursorOffset), keepOriginal ? -1 : direction), 0);
    if (PasteFromClipboard() && !keepOriginal) {
      MoveCursorTo(MoveLines(CursorOffset, -1), 0);
    }
  }
  if (addedBreak) {
    RemoveFinalLineBreak();
  }
  Unlock();
}

void TEditorCore::MoveLineUp() { MoveLine(-1, false); }

void TEditorCore::MoveLineDown() { MoveLine(1, false); }

void TEditorCore::DuplicateLine() { MoveLine(-1, true); }

void TEditorCore::GotoSelectionStart() {
  // The selection stays as it is; only the cursor changes ends.
  if (HasSelection() && CursorOffset != SelectionStart) {
    SetSelection(SelectionStart, SelectionEnd, true);
  }
}

void TEditorCore::GotoSelectionEnd() {
  if (HasSelection() && CursorOffset != SelectionEnd) {
    SetSelection(SelectionStart, SelectionEnd, false);
  }
}

void TEditorCore::ScrollLineUp(uint8_t selectMode) {
  if (ScrollOrigin.Y > 0) {
    if (CursorPos.Y == ScrollOrigin.Y + ViewHeight() - 1) {
      MoveCursorTo(MoveLines(CursorOffset, -1), selectMode);
    }
    --ScrollOrigin.Y;
    RequestUpdate(ufView);
  }
}

void TEditorCore::ScrollLineDown(uint8_t selectMode) {
  if (CursorPos.Y == ScrollOrigin.Y) {
    MoveCursorTo(MoveLines(CursorOffset, 1), selectMode);
  }
  if (ScrollOrigin.Y + ViewHeight() < Extent.Y) {
    ++ScrollOrigin.Y;
  }
  RequestUpdate(ufView);
}

void TEditorCore::SelectAll() {
  // Brings the view to the top first; the selection then keeps the cursor at offset 0, so the view
  // need not follow it to the end.
  ExecuteCommand(cmEdTextStart, 0, false);
  SetSelection(0, TextLength, true);
}

void TEditorCore::ToggleCase() {
  if (TextLength == 0 || ReadOnly) {
    return;
  }
  if (!HasSelection() && CursorOffset != LineEndOf(CursorOffset)) {
    SetSelection(CursorOffset, NextCharOffset(CursorOffset), true);
  }
  if (!HasSelection()) {
    return;
  }
  std::string copy;
  for (uint32_t p = SelectionStart; p < SelectionEnd; ++p) {
    uint8_t ch = CharAt(p);
    // Only the ASCII letters change, whose two cases lie 32 apart: 65 becomes 97. The length stays
    // the same.
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<uint8_t>(ch + 32);
    } else if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<uint8_t>(ch - 32);
    }
    copy += static_cast<char>(ch);
  }
  Lock();
  InsertText(copy, true);
  TrackCursor(false);
  RequestUpdate(ufView);
  Unlock();
}

void TEditorCore::SetReadOnly(bool readOnly) {
  ReadOnly = readOnly;
  RequestUpdate(ufCursor);
}

void TEditorCore::ToggleAutoIndent() {
  AutoIndent = !AutoIndent;
  RequestUpdate(ufCursor);
}

void TEditorCore::SetControlCharMode(uint8_t mode) {
  ControlCharMode = mode > ccHidden ? ccRaw : mode;
  // A control character takes one cell raw, two with a caret and none when hidden, so the cursor's
  // column depends on the mode.
  RecomputeCursorColumns();
  RequestUpdate(ufView);
}

void TEditorCore::CycleControlCharMode() {
  SetControlCharMode(ControlCharMode >= ccHidden ? ccRaw : ControlCharMode + 1);
}

void TEditorCore::GotoLine(unsigned n) {
  Lock();
  uint32_t target = 0;
  const int count = LineCount();
  if (n <= 1) {
    target = 0;
  } else if (n >= static_cast<unsigned>(count)) {
    target = LineStartOf(TextLength);
  } else {
    // Steps from the cursor's line, so a nearby line is reached without a walk from the top.
    const int wanted = static_cast<int>(n);
    target = LineStartOf(CursorOffset);
    for (int line = CursorPos.Y + 1; line > wanted; --line) {
      target = PrevLineOffset(target);
    }
    for (int line = CursorPos.Y + 1; line < wanted; ++line) {
      target = NextLineOffset(target);
    }
  }
  if (target != CursorOffset) {
    MoveCursorTo(target, Selecting ? smExtend : 0);
    TrackCursor(false);
  }
  Unlock();
}

void TEditorCore::ToggleHideLinks() {
  if (!LinkHidingAllowed) {
    return;
  }
  HideLinks = !HideLinks;
  // Hidden link characters take no cells, so the link state and the columns at the cursor are
  // recomputed before the redraw.
  LinkStateAt(CursorOffset, LinkCursorState);
  RecomputeCursorColumns();
  RequestUpdate(ufView);
}
