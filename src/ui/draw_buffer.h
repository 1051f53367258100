// draw_buffer.h: one row of cells that a view fills before writing it with WriteBuf or
// WriteLine. Writes past the end of the buffer are dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "os/screen_buffer.h"

// Width of the widest row a view can draw.
constexpr int maxViewWidth = 1024;

class TDrawBuffer {
 public:
  TDrawBuffer() = default;

  // `count` cells from `indent` get `ch` and `attr`; a 0 char or 0 attribute leaves that
  // half of the cells as it was.
  void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
  // The bytes of `text` from `indent`, in `attr` (0 keeps the attributes); at most
  // `maxWidth` cells (-1: no limit). Returns the number of cells written.
  int MoveStr(int indent, std::string_view text, uint8_t attr, int maxWidth = -1);
  // Like MoveStr, but "~" toggles between the low byte of `attrs` (normal text) and its high
  // byte (hot-key letters); the "~" marks themselves take no cell.
  int MoveCStr(int indent, std::string_view text, uint16_t attrs, int maxWidth = -1);
  // `count` bytes of `chars`, in `attr` (0 keeps the attributes).
  void MoveBuf(int indent, const uint8_t* chars, uint8_t attr, int count);
  // Cells copied as they are.
  void MoveCells(int indent, const TCell* cells, int count);
  void PutChar(int indent, uint8_t ch);
  void PutAttribute(int indent, uint8_t attr);

  TCell& operator[](size_t i) { return Cells[i]; }
  const TCell& operator[](size_t i) const { return Cells[i]; }
  const TCell* Data() const { return Cells.data(); }

 private:
  std::array<TCell, maxViewWidth> Cells{};
};

// The number of cells `text` takes once its "~" marks are dropped.
int CStrLen(std::string_view text);
