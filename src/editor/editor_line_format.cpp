// editor_line_format.cpp: formatting one line of the text into screen cells.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/editor_core.h"
#include "editor/text_bytes.h"

namespace {

// Copies the `n` bytes from `bytes` to `out` as cells in `attr` up to the first control
// byte (below 32) and returns how many it copied. Cells after those may be written too, up
// to `n`: the caller writes every cell of the row in order, so it overwrites them.
uint32_t CopyPrintableRun(const uint8_t* bytes, uint32_t n, uint8_t attr, TCell* out) {
  static_assert(sizeof(TCell) == 2 && offsetof(TCell, Char) == 0 && offsetof(TCell, Attr) == 1,
                "a cell is its character byte, then its attribute byte");
  uint32_t k = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: each becomes a cell with the attribute beside it, and a byte
  // that the minimum with 31 leaves as it was is a control byte.
  const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
  const __m128i highestControl = _mm_set1_epi8(31);
  for (; k + 16 <= n; k += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(b, attrs));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(b, attrs));
    const auto controls = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(b, highestControl), b)));
    if (controls != 0) {
      return k + static_cast<uint32_t>(std::countr_zero(controls));
    }
  }
#endif
  for (; k < n && bytes[k] >= 32; ++k) {
    out[k] = TCell{bytes[k], attr};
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
      const uint32_t count =
          CopyPrintableRun(Buffer + PhysicalOffset(p), runEnd - p, attr, cells + column);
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
