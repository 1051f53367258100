// edit_marks.h: the fifteen position marks of one editor, indexed -5..9. Each is a physical
// offset into the editor's block (emUnset: unset), so that typing at the cursor, which the gap
// absorbs, needs no mark updates; the editor adjusts marks only where bytes move across the
// gap, are deleted or overwritten. Marks 0..9 are the user's place markers, -1 the previous
// cursor position, -5..-2 belong to search and replace.
#pragma once

#include <array>
#include <cstdint>

class TEditorCore;

constexpr uint32_t emUnset = 0xFFFFFFFF;
constexpr int emFirst = -5;
constexpr int emLast = 9;
constexpr int emPrevPos = -1;

class TEditMarks {
 public:
  // Not owned; the editor owns its marks and outlives them.
  explicit TEditMarks(TEditorCore* editor);
  TEditMarks(const TEditMarks&) = delete;
  TEditMarks& operator=(const TEditMarks&) = delete;
  virtual ~TEditMarks() = default;

  // Mark i sits on the character at the cursor.
  virtual void SetMark(int i);
  // Moves the cursor to mark i unless it is unset, lies in the free part of the gap, or is
  // already at the cursor.
  virtual void GotoMark(int i);
  // Ranges are [start, start + count) of physical offsets, compared unsigned, so an unset
  // mark is never inside one.
  virtual void ShiftMarks(uint32_t start, uint32_t count, int delta);
  virtual void SetMarksTo(uint32_t start, uint32_t value, uint32_t count);
  virtual void ClearMarks(uint32_t start, uint32_t count);
  virtual void ClearAllMarks();

  // Out-of-range indexes read as unset and are never written.
  uint32_t Mark(int i) const;
  void SetMarkValue(int i, uint32_t physical);

  TEditorCore* Editor;
  std::array<uint32_t, 15> Marks;
};
