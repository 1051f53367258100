// editor_line_format.cpp: formatting one line of the text into screen cells.
#include <algorithm>
#include <bit>
#include <cstring>

#include "editor/editor_core.h"
#include "editor/text_bytes.h"

namespace {

// How many of the `n` bytes from `bytes` come before the first control byte (below 32).
// Eight bytes are tested at a time: a byte below 32 is the lowest one whose subtraction of
// 32 borrows while its top bit is clear, and no byte before it can look like one.
uint32_t PrintableRun(const uint8_t* bytes, uint32_t n) {
  constexpr uint64_t spaces = 0x2020202020202020ULL;
  constexpr uint64_t tops = 0x8080808080808080ULL;
  static_assert(std::endian::native == std::endian::little, "the lowest byte comes first");
  uint32_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + k, sizeof word);
    const uint64_t below = (word - spaces) & ~word & tops;
    if (below != 0) {
      return k + static_cast<uint32_t>(std::countr_zero(below) / 8);
    }
  }
  while (k < n && bytes[k] >= 32) {
    ++k;
  }
  return k;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Drawing

uint32_t TEditorCore::TopLineOffset() {
  if (DrawLine != ScrollOrigin.Y) {
    DrawOffset = MoveLines(DrawOffset, ScrollOrigin.Y - DrawLine);
    DrawLine = ScrollOrigin.Y;
  }
  return DrawOffset;
}

void TEditorCore::FormatLine(TCell* cells, uint32_t lineOffset, int width, uint16_t colours) {
  const uint8_t normal = static_cast<uint8_t>(colours & 0xFF);
  const uint8_t selected = static_cast<uint8_t>(colours >> 8);
  LinkScanState = 0;
  FormattedCr = noFormattedCr;
  int column = 0;
  auto put = [&](uint8_t ch, uint8_t attr) {
    if (column < width) {
      cells[column].Char = ch;
      cells[column].Attr = attr;
      ++column;
    }
  };
  uint32_t p = lineOffset;
  uint8_t attr = normal;
  while (column < width) {
    if (p >= TextLength) {
      attr = normal;
      break;
    }
    attr = (p >= SelectionStart && p < SelectionEnd) ? selected : normal;
    if (!HideLinks) {
      // Most of a line is printable bytes lying side by side in the buffer: a run up to a
      // selection edge, the gap or the row's end is copied straight, without a test per
      // byte of where it lies.
      uint32_t runEnd = std::min<uint32_t>(TextLength, p + static_cast<uint32_t>(width - column));
      if (p < GapOffset) {
        runEnd = std::min(runEnd, GapOffset);
      }
      if (p < SelectionStart) {
        runEnd = std::min(runEnd, SelectionStart);
      } else if (p < SelectionEnd) {
        runEnd = std::min(runEnd, SelectionEnd);
      }
      const uint8_t* bytes = Buffer + PhysicalOffset(p);
      const uint32_t count = PrintableRun(bytes, runEnd - p);
      TCell* out = cells + column;
      for (uint32_t i = 0; i < count; ++i) {
        out[i] = TCell{bytes[i], attr};
      }
      column += static_cast<int>(count);
      p += count;
      if (count != 0) {
        continue;
      }
    }
    const uint8_t b = CharAt(p);
    ++p;
    if (b == chCr) {
      FormattedCr = p - 1;
      break;
    }
    if (b == chTab && ControlCharMode != ccCaret) {
      do {
        put(' ', attr);
      } while (column % 8 != 0 && column < width);
    } else if (b < 32) {
      if (ControlCharMode == ccRaw) {
        put(b, attr);
      } else if (ControlCharMode == ccCaret) {
        put('^', attr);
        put(static_cast<uint8_t>(b + 64), attr);
      }
    } else if (!HideLinks || LinkCharVisible(b, LinkScanState)) {
      put(b, attr);
    }
  }
  if (column < width) {
    std::fill(cells + column, cells + width, TCell{' ', attr});
  }
}
