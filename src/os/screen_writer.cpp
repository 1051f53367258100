// screen_writer.cpp: frame encoding. Sequences are ECMA-48 (CUP, CUF, SGR) plus the
// DEC private modes 25 (cursor), 2026 (synchronized update) and DECSCUSR.
#include "os/screen_writer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "os/cp437.h"

namespace {

constexpr TCell blankCell{' ', 0x07};

// PC colour order (blue before red) to ANSI order (red before blue).
constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Monochrome styles are flag sets kept apart from the 0..255 colour styles.
constexpr int monoStyle = 0x100;
constexpr int monoBold = 0x01;
constexpr int monoUnderline = 0x02;
constexpr int monoReverse = 0x04;

// DECSCUSR shapes: blinking, like the PC's hardware cursor.
constexpr int shapeBlock = 1;
constexpr int shapeUnderline = 3;

// Gaps this short are cheaper to rewrite than to skip with a cursor movement.
constexpr int maxGapFill = 4;

void AppendNumber(std::string& out, int value) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out.append(digits, end);
}

int DigitCount(int value) {
  int n = 1;
  while (value >= 10) {
    value /= 10;
    ++n;
  }
  return n;
}

// The symbols shown for the control bytes are the ones some terminals draw as two-cell
// emoji; after one of them the cursor position is not trusted.
bool MayBeWide(uint8_t ch) { return ch >= 0x01 && ch < 0x20; }

const TCell& CellOf(const TScreenBuffer& back, int x, int y) {
  return back.Contains(x, y) ? back.At(x, y) : blankCell;
}

void AppendColor(std::string& out, int pc, int normalBase, int brightBase) {
  AppendNumber(out, (pc & 8 ? brightBase : normalBase) + ansiOfPc[pc & 7]);
}

}  // namespace

void TScreenWriter::Resize(int width, int height) {
  Front.Resize(width, height);
  Invalidate();
}

void TScreenWriter::Invalidate() {
  FrontValid = false;
  Style = -1;
  CursorX = -1;
  CursorY = -1;
  CursorShown = -1;
  CursorShape = -1;
}

int TScreenWriter::StyleOf(uint8_t attr) const {
  if (Mode != TDisplayMode::Monochrome) {
    // Black-and-white mode differs only in the palette the framework picks.
    return attr;
  }
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  int flags = 0;
  if (fg & 8) {
    flags |= monoBold;
  }
  if ((fg & 7) == 1) {
    flags |= monoUnderline;
  }
  if (bg == 7) {
    flags |= monoReverse;
  }
  return monoStyle | flags;
}

void TScreenWriter::SetStyle(int style, std::string& out) {
  if (style == Style) {
    return;
  }
  out += "\x1b[";
  if (style & monoStyle) {
    out += '0';
    if (style & monoBold) {
      out += ";1";
    }
    if (style & monoUnderline) {
      out += ";4";
    }
    if (style & monoReverse) {
      out += ";7";
    }
  } else {
    const int fg = style & 0x0F;
    const int bg = style >> 4;
    const bool known = Style >= 0 && !(Style & monoStyle);
    const bool fgChanged = !known || (Style & 0x0F) != fg;
    const bool bgChanged = !known || (Style >> 4) != bg;
    if (!known) {
      out += "0;";
    }
    if (fgChanged) {
      AppendColor(out, fg, 30, 90);
    }
    if (bgChanged) {
      if (fgChanged) {
        out += ';';
      }
      AppendColor(out, bg, 40, 100);
    }
  }
  out += 'm';
  Style = style;
}

void TScreenWriter::MoveTo(int x, int y, const TScreenBuffer& back, std::string& out) {
  if (CursorY == y && CursorX == x) {
    return;
  }
  // Rows and columns are 1-based on the wire.
  int cupCost = 4 + DigitCount(y + 1) + (x > 0 ? 1 + DigitCount(x + 1) : 0);
  if (CursorY == y && CursorX >= 0 && CursorX < x) {
    const int gap = x - CursorX;
    const int cufCost = gap == 1 ? 3 : 3 + DigitCount(gap);
    if (gap <= maxGapFill) {
      // The cells in between are unchanged; rewriting them costs no cursor movement.
      int fillCost = 0;
      bool canFill = true;
      for (int gx = CursorX; gx < x && canFill; ++gx) {
        const TCell& cell = CellOf(back, gx, y);
        canFill = StyleOf(cell.Attr) == Style && !MayBeWide(cell.Char);
        fillCost += static_cast<int>(Cp437GlyphUtf8(cell.Char).size());
      }
      if (canFill && fillCost <= std::min(cufCost, cupCost)) {
        for (int gx = CursorX; gx < x; ++gx) {
          out += Cp437GlyphUtf8(CellOf(back, gx, y).Char);
        }
        CursorX = x;
        return;
      }
    }
    if (cufCost < cupCost) {
      out += "\x1b[";
      if (gap > 1) {
        AppendNumber(out, gap);
      }
      out += 'C';
      CursorX = x;
      return;
    }
  }
  out += "\x1b[";
  AppendNumber(out, y + 1);
  if (x > 0) {
    out += ';';
    AppendNumber(out, x + 1);
  }
  out += 'H';
  CursorX = x;
  CursorY = y;
}

bool TScreenWriter::RowChanged(const TScreenBuffer& back, int y) const {
  if (!FrontValid) {
    return true;
  }
  const int w = Front.Width();
  if (back.Contains(0, y) && back.Width() >= w) {
    const TCell* row = &back.At(0, y);
    return !std::equal(row, row + w, &Front.At(0, y));
  }
  for (int x = 0; x < w; ++x) {
    if (!(CellOf(back, x, y) == Front.At(x, y))) {
      return true;
    }
  }
  return false;
}

void TScreenWriter::Render(const TScreenBuffer& back, const TCursorState& cursor, TDisplayMode mode,
                           std::string& out) {
  if (mode != Mode) {
    Mode = mode;
    FrontValid = false;
    Style = -1;
  }
  const int w = Front.Width();
  const int h = Front.Height();

  int firstRow = 0;
  while (firstRow < h && !RowChanged(back, firstRow)) {
    ++firstRow;
  }
  if (firstRow < h) {
    out += "\x1b[?2026h";
    if (CursorShown != 0) {
      out += "\x1b[?25l";
      CursorShown = 0;
    }
    for (int y = firstRow; y < h; ++y) {
      if (y > firstRow && !RowChanged(back, y)) {
        continue;
      }
      for (int x = 0; x < w; ++x) {
        const TCell& cell = CellOf(back, x, y);
        TCell& shown = Front.At(x, y);
        if (FrontValid && shown == cell) {
          continue;
        }
        MoveTo(x, y, back, out);
        SetStyle(StyleOf(cell.Attr), out);
        out += Cp437GlyphUtf8(cell.Char);
        shown = cell;
        // With autowrap off the cursor sticks at the last column.
        CursorX = x + 1 < w && !MayBeWide(cell.Char) ? x + 1 : -1;
      }
    }
    FrontValid = true;
  }

  const bool visible =
      cursor.Visible && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
  if (visible) {
    MoveTo(cursor.X, cursor.Y, back, out);
    const int shape = cursor.Block ? shapeBlock : shapeUnderline;
    if (CursorShape != shape) {
      out += "\x1b[";
      AppendNumber(out, shape);
      out += " q";
      CursorShape = shape;
    }
    if (CursorShown != 1) {
      out += "\x1b[?25h";
      CursorShown = 1;
    }
  } else if (CursorShown != 0) {
    out += "\x1b[?25l";
    CursorShown = 0;
  }
  if (firstRow < h) {
    out += "\x1b[?2026l";
  }
}
