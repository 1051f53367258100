// editor_line_format.cpp: formatting one line of the text into screen cells.
#include <algorithm>

#include "editor/editor_core.h"
#include "editor/text_bytes.h"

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
      // selection edge (the gap lies at one) or the row's end is copied straight, without a
      // test per byte of where it lies.
      uint32_t runEnd = std::min<uint32_t>(TextLength, p + static_cast<uint32_t>(width - column));
      if (p < SelectionStart) {
        runEnd = std::min(runEnd, SelectionStart);
      } else if (p < SelectionEnd) {
        runEnd = std::min(runEnd, SelectionEnd);
      }
      const uint8_t* bytes = Buffer + PhysicalOffset(p);
      const uint32_t runStart = p;
      while (p < runEnd && *bytes >= 32) {
        cells[column].Char = *bytes++;
        cells[column].Attr = attr;
        ++column;
        ++p;
      }
      if (p != runStart) {
        continue;
      }
    }
    const uint8_t b = CharAt(p);
    ++p;
    if (b == chCr) {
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
  while (column < width) {
    put(' ', attr);
  }
}
