// edit_marks.cpp: position marks kept as physical offsets.
#include "editor/edit_marks.h"

#include "editor/editor_core.h"

namespace {

// Keeps an editor's marks as physical offsets in its gap buffer. Single marks are reached by a
// checked index, while the range operations walk the whole array and change what this test finds
// inside. SetMark and GotoMark rely on the editor to convert between physical and logical offsets.
bool Inside(uint32_t mark, uint32_t start, uint32_t count) {
  return mark != emUnset && mark >= start && static_cast<uint32_t>(mark) < start + count;
}

bool ValidIndex(int i) { return i >= emFirst && i <= emLast; }

}  // namespace

TEditMarks::TEditMarks(TEditorCore* editor) : Editor(editor) { Marks.fill(emUnset); }

uint32_t TEditMarks::Mark(int i) const {
  // Index -5 maps to slot 0 and 9 to slot 14.
  return ValidIndex(i) ? Marks[static_cast<size_t>(i - emFirst)] : emUnset;
}

void TEditMarks::SetMarkValue(int i, uint32_t physical) {
  if (ValidIndex(i)) {
    Marks[static_cast<size_t>(i - emFirst)] = physical;
  }
}

void TEditMarks::SetMark(int i) {
  // Just after the gap when the cursor is at it, so that typing there leaves the mark on
  // the character it was on.
  SetMarkValue(i, Editor->PhysicalOffset(Editor->CursorOffset));
}

void TEditMarks::GotoMark(int i) {
  const uint32_t m = Mark(i);
  if (m == emUnset) {
    return;
  }
  const uint32_t gapStart = Editor->GapOffset;
  // The undo record fills the gap's last UndoDeleted bytes, which are not free. A gap at 100 of
  // length 50 with 10 undo bytes is free from 100 to 139.
  const uint32_t freeEnd = gapStart + Editor->GapLength - Editor->UndoDeleted;
  if (m >= gapStart && m < freeEnd) {
    return;
  }
  const uint32_t p = Editor->LogicalOffset(m);
  if (p != Editor->CursorOffset) {
    Editor->MoveCursorTo(p, Editor->Selecting ? smExtend : 0);
  }
}

void TEditMarks::ShiftMarks(uint32_t start, uint32_t count, int delta) {
  for (uint32_t& m : Marks) {
    if (Inside(m, start, count)) {
      // A negative delta works through unsigned wraparound: 150 plus -50 gives 100.
      m = static_cast<uint32_t>(m + delta);
    }
  }
}

void TEditMarks::SetMarksTo(uint32_t start, uint32_t value, uint32_t count) {
  for (uint32_t& m : Marks) {
    if (Inside(m, start, count)) {
      m = value;
    }
  }
}

void TEditMarks::ClearMarks(uint32_t start, uint32_t count) {
  for (uint32_t& m : Marks) {
    if (Inside(m, start, count)) {
      m = emUnset;
    }
  }
}

void TEditMarks::ClearAllMarks() { Marks.fill(emUnset); }
