// screen_buffer.h: the in-memory text screen the framework draws into. A cell is one
// code page 437 byte and one PC attribute byte (low nibble foreground, high nibble
// background, PC colour order: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey,
// +8 bright).
#pragma once

#include <cstdint>
#include <vector>

#include "os/assert.h"

struct TCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
  friend bool operator==(const TCell&, const TCell&) = default;
};

// Cursor as the screen wants it shown after a frame.
struct TCursorState {
  int X = 0;
  int Y = 0;
  bool Visible = false;
  bool Block = false;  // overwrite mode shows a block, insert mode an underline
  friend bool operator==(const TCursorState&, const TCursorState&) = default;
};

class TScreenBuffer {
 public:
  TScreenBuffer() = default;
  TScreenBuffer(int width, int height) { Resize(width, height); }

  void Resize(int width, int height) {
    W = width < 0 ? 0 : width;
    H = height < 0 ? 0 : height;
    Cells.assign(static_cast<size_t>(W) * static_cast<size_t>(H), TCell{});
    MarkAllRowsChanged();
  }
  int Width() const { return W; }
  int Height() const { return H; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  // Callers keep (x, y) inside the grid; see Contains.
  TCell& At(int x, int y) {
    ASSERT(Contains(x, y));
    return Cells[static_cast<size_t>(y) * W + x];
  }
  const TCell& At(int x, int y) const {
    ASSERT(Contains(x, y));
    return Cells[static_cast<size_t>(y) * W + x];
  }
  void Fill(TCell cell) { Cells.assign(Cells.size(), cell); }
  const std::vector<TCell>& Data() const { return Cells; }

  // Which rows may differ from the frame presented last. Whoever draws and knows which rows
  // it drew may say so before a frame goes out (clear, then mark each), so that the rows it
  // did not touch need not be compared; by default every row may differ.
  void ClearChangedRows() {
    AllRowsChanged = false;
    ChangedRows.assign(static_cast<size_t>(H), 0);
  }
  void MarkRowsChanged(int first, int end) {
    for (int y = first < 0 ? 0 : first; y < end && y < static_cast<int>(ChangedRows.size()); ++y) {
      ChangedRows[static_cast<size_t>(y)] = 1;
    }
  }
  void MarkAllRowsChanged() { AllRowsChanged = true; }
  bool RowMayDiffer(int y) const {
    return AllRowsChanged || (y >= 0 && y < static_cast<int>(ChangedRows.size()) &&
                              ChangedRows[static_cast<size_t>(y)] != 0);
  }

 private:
  int W = 0;
  int H = 0;
  bool AllRowsChanged = true;
  std::vector<uint8_t> ChangedRows;
  std::vector<TCell> Cells;
};

// How attributes reach the terminal: 16 colours, black and white (the palette only
// uses black, greys and white), or monochrome (bold, underline and reverse).
enum class TDisplayMode : uint8_t { Color = 0, BlackWhite = 1, Monochrome = 2 };
