// screen_writer.cpp: frame encoding. Sequences are ECMA-48 (CUP, CUU, CUD, CUF, CUB, CR,
// ICH, DCH, IL, DL, SGR, and with bce EL and ECH) plus the DEC private modes 25 (cursor), 2026
// (synchronized update) and DECSCUSR.
#include "os/screen_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>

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

// DECSC and DECRC (ESC 7, ESC 8; octal, as a hex escape would swallow the digit): the
// cursor's place and style, saved and restored.
constexpr const char* saveCursor = "\0337";
constexpr const char* restoreCursor = "\0338";

// How far before the last changed cell of its row the anchor may be placed on a digit.
constexpr int digitLookBack = 4;

// The fewest blanks worth erasing: EL and ECH cost three bytes at least.
constexpr int minErasedRun = 4;

// Gaps this short are cheaper to rewrite than to skip with a cursor movement.
constexpr int maxGapFill = 4;

// Cells inserted or deleted at one place in a row that are looked for, and the shortest
// run of shifted cells worth moving with ICH/DCH.
constexpr int maxRowShift = 8;
constexpr int minShiftedRun = 4;
// A shifted row costs at least an ICH or DCH (three bytes) and mostly the glyph of a new
// cell, so a row rewritten in fewer bytes is not tried shifted; one that differs in at most
// this many cells is tried that way first.
constexpr size_t minShiftBytes = 3;
constexpr int maxFewCells = 2;
// Frames of at most this many changed rows (a typed key and its indicator) are also encoded
// with the cursor saved and restored; in a bigger one the few bytes that saves do not pay
// for encoding it twice.
constexpr int maxRowsForCursorSave = 3;
// A block shift is looked for only when this many rows changed.
constexpr int minRowsForBlockShift = 3;
// A row moves with a block when at most this share of its cells then needs rewriting:
// the scroll bar's thumb, which stays put while the text scrolls, or the end of the line
// that Enter split.
constexpr int blockRowRepairShare = 3;
// The frame is encoded a second time with a block shift only when the block holds at least
// this share of the changed rows: a block of one row in a page of new rows (a jump to the
// end of the text) spares a few bytes at most, and encoding the whole page twice doubles
// the frame's cost.
constexpr int blockShareOfChangedRows = 4;

// A frame this small is drawn in one write without hiding the cursor or asking for a
// synchronized update: nothing half-drawn can be seen, and the brackets would cost more
// than the change itself.
constexpr int smallFrameRows = 2;
constexpr size_t smallFrameBytes = 64;

// Writes a number at `to`, which has room for it; returns where the next byte goes.
char* PutNumber(char* to, int value) {
  if (value >= 0 && value < 10) {
    *to = static_cast<char>('0' + value);
    return to + 1;
  }
  return std::to_chars(to, to + 11, value).ptr;
}

void AppendNumber(std::string& out, int value) {
  char digits[12];
  out.append(digits, static_cast<size_t>(PutNumber(digits, value) - digits));
}

// Writes a CSI sequence with one parameter that defaults to 1 at `to`; returns where the next
// byte goes.
char* PutCsi(char* to, int count, char final) {
  *to++ = '\x1b';
  *to++ = '[';
  if (count != 1) {
    to = PutNumber(to, count);
  }
  *to++ = final;
  return to;
}

void AppendCsi(std::string& out, int count, char final) {
  // Put together in place and appended once: a frame is mostly such sequences and glyphs.
  char bytes[16];
  out.append(bytes, static_cast<size_t>(PutCsi(bytes, count, final) - bytes));
}

int DigitCount(int value) {
  // Counts and positions on a screen are small: compared, not divided.
  if (value < 10) {
    return 1;
  }
  if (value < 100) {
    return 2;
  }
  int n = 3;
  for (value /= 1000; value > 0; value /= 10) {
    ++n;
  }
  return n;
}

// The symbols shown for the control bytes are the ones some terminals draw as two-cell
// emoji; after one of them the cursor position is not trusted.
bool MayBeWide(uint8_t ch) { return ch >= 0x01 && ch < 0x20; }

// The UTF-8 bytes of each code page glyph (at most three), looked up for every cell a frame
// writes: packed into one word a glyph, the bytes in memory order and the length in the
// word's fourth byte in memory, the table spans a few cache lines.
constexpr bool littleEndian = std::endian::native == std::endian::little;
constexpr int glyphSizeShift = littleEndian ? 24 : 0;
constexpr uint32_t glyphBytesMask = littleEndian ? 0x00FFFFFFu : 0xFFFFFF00u;

const std::array<uint32_t, 256> glyphUtf8 = [] {
  std::array<uint32_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    const std::string_view utf8 = Cp437GlyphUtf8(static_cast<uint8_t>(b));
    ASSERT(!utf8.empty() && utf8.size() <= 3);
    // Rows are searched for blanks a word at a time by this rule (see BlankCellMask).
    ASSERT((utf8 == " ") == ((b & 0xDF) == 0));
    char bytes[4] = {};
    std::copy(utf8.begin(), utf8.end(), bytes);
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    glyphs[static_cast<size_t>(b)] = (word & glyphBytesMask) | static_cast<uint32_t>(utf8.size())
                                                                   << glyphSizeShift;
  }
  return glyphs;
}();

int GlyphSize(uint8_t ch) { return static_cast<int>((glyphUtf8[ch] >> glyphSizeShift) & 0xFF); }

// Writes a glyph at `to`, which has room for four bytes; returns where the next one goes.
char* PutGlyph(char* to, uint8_t ch) {
  const uint32_t glyph = glyphUtf8[ch];
  std::memcpy(to, &glyph, sizeof glyph);  // the fourth byte is overwritten or cut off
  return to + ((glyph >> glyphSizeShift) & 0xFF);
}

// Shown as a space: what an erased cell looks like.
bool IsBlank(uint8_t ch) {
  const uint32_t glyph = glyphUtf8[ch];
  char first;
  std::memcpy(&first, &glyph, 1);
  return ((glyph >> glyphSizeShift) & 0xFF) == 1 && first == ' ';
}

void AppendGlyph(std::string& out, uint8_t ch) {
  char bytes[4];
  out.append(bytes, static_cast<size_t>(PutGlyph(bytes, ch) - bytes));
}

// How many of four cells differ, counted in one machine word: a cell's 16 bits are set in
// the exclusive or exactly when it differs, and the sum keeps each cell's top bit.
int DifferentOfFour(const TCell* a, const TCell* b) {
  uint64_t wa = 0;
  uint64_t wb = 0;
  std::memcpy(&wa, a, sizeof wa);
  std::memcpy(&wb, b, sizeof wb);
  const uint64_t diff = wa ^ wb;
  constexpr uint64_t low15 = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t top = 0x8000800080008000ull;
  const uint64_t marks = (((diff & low15) + low15) | diff) & top;
  // One bit per differing cell, at bits 15, 31, 47 and 63: summed into the top bits.
  return static_cast<int>(((marks >> 15) * 0x0001000100010001ull) >> 48);
}

// Four cells a word: a cell's character is its 16 bits' low byte on a little-endian machine.
constexpr uint64_t EveryCell(uint16_t lane) { return lane * 0x0001000100010001ull; }
constexpr uint16_t CellLane(uint8_t ch, uint8_t attr) {
  return littleEndian ? static_cast<uint16_t>(ch | attr << 8)
                      : static_cast<uint16_t>(ch << 8 | attr);
}
// The blanks are exactly the characters 0x00 and 0x20: masked with this, a blank cell keeps
// only its background.
constexpr uint64_t blankCellMask = EveryCell(CellLane(0xDF, 0xF0));
constexpr uint64_t attrMask = EveryCell(CellLane(0x00, 0xFF));
constexpr uint64_t charMask = EveryCell(CellLane(0xFF, 0x00));
constexpr uint64_t cellTops = 0x8000800080008000ull;

// Four cells as one machine word, and which of them differ in another: the top bit of each
// cell's 16 bits is set in the result exactly when that cell differs.
uint64_t FourCells(const TCell* cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}
uint64_t DifferingMarks(uint64_t a, uint64_t b) {
  const uint64_t diff = a ^ b;
  constexpr uint64_t low15 = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t top = 0x8000800080008000ull;
  return (((diff & low15) + low15) | diff) & top;
}
// The marks of four cells as bits 0..3, in memory order.
unsigned MarkBits(uint64_t marks) {
  const uint64_t bits = marks >> 15;
  const unsigned inOrder =
      static_cast<unsigned>((bits & 1) | (bits >> 15 & 2) | (bits >> 30 & 4) | (bits >> 45 & 8));
  return littleEndian
             ? inOrder
             : ((inOrder & 1) << 3 | (inOrder & 2) << 1 | (inOrder & 4) >> 1 | inOrder >> 3);
}

// The cell of four whose mark is the first in memory.
int FirstMarked(uint64_t marks) {
  return littleEndian ? std::countr_zero(marks) / 16 : std::countl_zero(marks) / 16;
}
int LastMarked(uint64_t marks) {
  return littleEndian ? 3 - std::countl_zero(marks) / 16 : 3 - std::countr_zero(marks) / 16;
}

// The first column from `x` on where `a` and `b` differ (n where none does): four cells at a
// time, the differing one found from the word.
int FirstDifference(const TCell* a, const TCell* b, int x, int n) {
  for (; x + 4 <= n; x += 4) {
    const uint64_t wa = FourCells(a + x);
    const uint64_t wb = FourCells(b + x);
    if (wa != wb) {
      return x + FirstMarked(DifferingMarks(wa, wb));
    }
  }
  while (x < n && a[x] == b[x]) {
    ++x;
  }
  return x;
}

// One past the last column before `end` where `a` and `b` differ (0 where none does).
int LastDifference(const TCell* a, const TCell* b, int end) {
  int x = end;
  for (; x >= 4; x -= 4) {
    const uint64_t wa = FourCells(a + x - 4);
    const uint64_t wb = FourCells(b + x - 4);
    if (wa != wb) {
      return x - 4 + LastMarked(DifferingMarks(wa, wb)) + 1;
    }
  }
  while (x > 0 && a[x - 1] == b[x - 1]) {
    --x;
  }
  return x;
}

// Whether rewriting the cells of `shown` that differ from `now` costs at least `bytes`: their
// glyphs alone do.
bool PlainCostsAtLeast(const TCell* now, const TCell* shown, int w, size_t bytes) {
  size_t cost = 0;
  int x = 0;
  for (; x + 4 <= w && cost < bytes; x += 4) {
    for (uint64_t marks = DifferingMarks(FourCells(now + x), FourCells(shown + x)); marks != 0;
         marks &= marks - 1) {
      cost += static_cast<size_t>(GlyphSize(now[x + FirstMarked(marks & -marks)].Char));
    }
  }
  for (; x < w && cost < bytes; ++x) {
    if (!(now[x] == shown[x])) {
      cost += static_cast<size_t>(GlyphSize(now[x].Char));
    }
  }
  return cost >= bytes;
}

// How many cells at the start of `a` and `b` are equal, at most n.
int MatchLength(const TCell* a, const TCell* b, int n) {
  if (n <= 0 || !(a[0] == b[0])) {
    return 0;  // most tries of a shift in a row of new text end here
  }
  return FirstDifference(a, b, 1, n);
}

// Whether any of n cells holds a glyph that may be wide, four cells to a word: a cell's
// character is in 1..31 when adding 0x7FFF sets its lane's top bit and adding 0x7FE0 does not.
bool AnyMayBeWide(const TCell* cells, int n) {
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const uint64_t word = FourCells(cells + x);
    const uint64_t chars = (littleEndian ? word : word >> 8) & 0x00FF00FF00FF00FFull;
    static_assert(charMask == (littleEndian ? 0x00FF00FF00FF00FFull : 0xFF00FF00FF00FF00ull));
    const uint64_t atLeastOne = chars + 0x7FFF7FFF7FFF7FFFull;
    const uint64_t atLeast32 = chars + 0x7FE07FE07FE07FE0ull;
    if ((atLeastOne & ~atLeast32 & 0x8000800080008000ull) != 0) {
      return true;
    }
  }
  for (; x < n; ++x) {
    if (MayBeWide(cells[x].Char)) {
      return true;
    }
  }
  return false;
}

const TCell& CellOf(const TScreenBuffer& back, int x, int y) {
  return back.Contains(x, y) ? back.At(x, y) : blankCell;
}

// Bytes of a CSI sequence whose single parameter defaults to 1.
int CsiCost(int count) { return count == 1 ? 3 : 3 + DigitCount(count); }

// The PC's light and dark grey: ANSI palettes often draw colour 7 nearly white, so a
// grey dialog's white frame and title vanish into it.
constexpr int pcLightGrey = 7;
constexpr int pcDarkGrey = 8;
constexpr int lightGreyLevel = 0xAA;
constexpr int darkGreyLevel = 0x55;
// The nearest steps of the 256-colour grey ramp: #a8a8a8 and #585858.
constexpr int lightGreyIndex = 248;
constexpr int darkGreyIndex = 240;

// Monochrome styles are flag sets: the bright foreground bold, blue underlined, a grey
// background reversed.
int MonochromeStyleOf(uint8_t attr) {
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

// Where a run of cells written glyph after glyph has got to.
struct TRunState {
  char* To;
  int X;
};

// The changed cells of `row` from column run.X on, up to `end`, as long as each is in
// `style`: the cursor is at each in turn, so each costs its glyph alone (`shown` takes it
// on). A gap of unchanged cells in between is rewritten where that is what moving over it
// would do; when the saved place is on this row (`restorable`), a restore could do better,
// so the run stops there. A glyph that may be wide, another style or a longer gap end the
// run too. Everything is passed by value: the bytes written could alias any member.
template <bool Mono>
[[gnu::noinline]] TRunState PutRun(const TCell* row, TCell* shown, TRunState run, int end,
                                   int style, bool frontValid, bool restorable, bool erases) {
  // Cells are compared as 16-bit words.
  static_assert(sizeof(TCell) == 2 && std::is_trivially_copyable_v<TCell>);
  const auto same = [](const TCell* a, const TCell* b) {
    uint16_t wa;
    uint16_t wb;
    std::memcpy(&wa, a, sizeof wa);
    std::memcpy(&wb, b, sizeof wb);
    return wa == wb;
  };
  const auto fits = [style](const TCell* cell) {
    return (Mono ? MonochromeStyleOf(cell->Attr) : cell->Attr) == style && !MayBeWide(cell->Char);
  };
  // Where blanks may be erased rather than written, the cell-by-cell way weighs that; it
  // erases no fewer than four blanks in the background, so a blank with fewer such cells
  // from it to the run's end is written like any other cell.
  const TCell* const limit = row + end;
  const auto written = [fits, erases, style, limit](const TCell* cell) {
    if (!fits(cell)) {
      return false;
    }
    if (!erases || !IsBlank(cell->Char)) {
      return true;
    }
    if (Mono) {
      return false;
    }
    const TCell* last = std::min(cell + minErasedRun, limit);
    for (const TCell* c = cell; c != last; ++c) {
      if (!IsBlank(c->Char) || c->Attr >> 4 != style >> 4) {
        return true;
      }
    }
    return last - cell < minErasedRun;
  };
  char* to = run.To;
  const TCell* now = row + run.X;
  const TCell* was = shown + run.X;
  const TCell* const stop = row + end;
  // Four cells at a time while each of them is written as the cell-by-cell way would: in the
  // style, changed, a glyph that is not wide, and where erasing is weighed, no blank that
  // starts four blanks in the background (eight cells ahead must be in the run to tell).
  const bool byFour = !Mono && style >= 0 && style <= 0xFF;
  const uint64_t styleCells = EveryCell(CellLane(0, static_cast<uint8_t>(style)));
  const uint64_t backgroundBlanks = EveryCell(CellLane(0, static_cast<uint8_t>(style & 0xF0)));
  const auto fourWritten = [=](const TCell* cells, const TCell* before) {
    const uint64_t word = FourCells(cells);
    const uint64_t chars = (littleEndian ? word : word >> 8) & 0x00FF00FF00FF00FFull;
    const uint64_t wide = (chars + 0x7FFF7FFF7FFF7FFFull) & ~(chars + 0x7FE07FE07FE07FE0ull);
    if ((word & attrMask) != styleCells || (wide & cellTops) != 0 ||
        (before != nullptr && DifferingMarks(word, FourCells(before)) != cellTops)) {
      return false;
    }
    const uint64_t notBlank = (chars & 0x00DF00DF00DF00DFull) + 0x7FFF7FFF7FFF7FFFull;
    if (!erases || (notBlank & cellTops) == cellTops) {
      return true;
    }
    if (stop - cells < 8) {
      return false;
    }
    const auto erasable = [backgroundBlanks](uint64_t four) {
      return MarkBits(~DifferingMarks(four & blankCellMask, backgroundBlanks) & cellTops);
    };
    const unsigned e = erasable(word) | erasable(FourCells(cells + 4)) << 4;
    return (e & e >> 1 & e >> 2 & e >> 3 & 0x0Fu) == 0;
  };
  if (!frontValid) {
    for (;;) {
      while (byFour && stop - now >= 4 && fourWritten(now, nullptr)) {
        for (int i = 0; i < 4; ++i) {
          to = PutGlyph(to, now[i].Char);
        }
        now += 4;
      }
      int single = 4;  // cell by cell for a while, then four at a time again
      while (single > 0 && now != stop && written(now)) {
        to = PutGlyph(to, now->Char);
        ++now;
        --single;
      }
      if (single > 0) {
        break;
      }
    }
  } else {
    for (;;) {
      for (;;) {
        while (byFour && stop - now >= 4 && fourWritten(now, was)) {
          for (int i = 0; i < 4; ++i) {
            to = PutGlyph(to, now[i].Char);
          }
          now += 4;
          was += 4;
        }
        int single = 4;
        while (single > 0 && now != stop && !same(now, was) && written(now)) {
          to = PutGlyph(to, now->Char);
          ++now;
          ++was;
          --single;
        }
        if (single > 0) {
          break;
        }
      }
      if (now == stop || !same(now, was) || restorable) {
        break;
      }
      int gap = 1;
      while (now + gap != stop && gap <= maxGapFill && same(now + gap, was + gap)) {
        ++gap;
      }
      if (now + gap == stop || gap > maxGapFill || !written(now + gap)) {
        break;
      }
      int fillCost = 0;
      bool canFill = true;
      for (int i = 0; i < gap; ++i) {
        canFill &= fits(now + i);
        fillCost += GlyphSize(now[i].Char);
      }
      if (!canFill || fillCost > CsiCost(gap)) {
        break;
      }
      for (int i = 0; i < gap; ++i) {
        to = PutGlyph(to, now[i].Char);
      }
      now += gap;
      was += gap;
    }
  }
  // The cells passed over in gaps are the same in both rows.
  const int x = static_cast<int>(now - row);
  std::copy(row + run.X, row + x, shown + run.X);
  return {to, x};
}

}  // namespace

void TScreenWriter::SetColorDepth(TColorDepth depth) {
  if (depth != Depth) {
    Depth = depth;
    Invalidate();
  }
}

char* TScreenWriter::PutColor(char* to, int pc, bool background) const {
  if (Depth != TColorDepth::Ansi16 && (pc == pcLightGrey || pc == pcDarkGrey)) {
    std::memcpy(to, background ? "48;" : "38;", 3);
    to += 3;
    if (Depth == TColorDepth::Indexed256) {
      std::memcpy(to, "5;", 2);
      return PutNumber(to + 2, pc == pcLightGrey ? lightGreyIndex : darkGreyIndex);
    }
    const int level = pc == pcLightGrey ? lightGreyLevel : darkGreyLevel;
    std::memcpy(to, "2;", 2);
    to = PutNumber(to + 2, level);
    *to++ = ';';
    to = PutNumber(to, level);
    *to++ = ';';
    return PutNumber(to, level);
  }
  const int normalBase = background ? 40 : 30;
  const int brightBase = background ? 100 : 90;
  return PutNumber(to, (pc & 8 ? brightBase : normalBase) + ansiOfPc[pc & 7]);
}

void TScreenWriter::Resize(int width, int height) {
  Front.Resize(width, height);
  ErasedMarks.assign(static_cast<size_t>(Front.Width()) * static_cast<size_t>(Front.Height()), 0);
  Invalidate();
}

void TScreenWriter::Invalidate() {
  FrontValid = false;
  Style = -1;
  CursorX = -1;
  CursorY = -1;
  CursorShown = -1;
  CursorShape = -1;
  SavedX = -1;
  SavedY = -1;
  SavedStyle = -1;
}

int TScreenWriter::StyleOf(uint8_t attr) const {
  // Black-and-white mode differs only in the palette the framework picks.
  return Mode == TDisplayMode::Monochrome ? MonochromeStyleOf(attr) : attr;
}

int TScreenWriter::EncodeStyle(int from, int style, char* bytes) const {
  if (style == from) {
    return 0;
  }
  char* to = bytes;
  *to++ = '\x1b';
  *to++ = '[';
  if (style & monoStyle) {
    *to++ = '0';
    if (style & monoBold) {
      *to++ = ';';
      *to++ = '1';
    }
    if (style & monoUnderline) {
      *to++ = ';';
      *to++ = '4';
    }
    if (style & monoReverse) {
      *to++ = ';';
      *to++ = '7';
    }
  } else {
    const int fg = style & 0x0F;
    const int bg = style >> 4;
    const bool known = from >= 0 && !(from & monoStyle);
    const bool fgChanged = !known || (from & 0x0F) != fg;
    const bool bgChanged = !known || (from >> 4) != bg;
    if (!known) {
      *to++ = '0';
      *to++ = ';';
    }
    if (fgChanged) {
      to = PutColor(to, fg, false);
    }
    if (bgChanged) {
      if (fgChanged) {
        *to++ = ';';
      }
      to = PutColor(to, bg, true);
    }
  }
  *to++ = 'm';
  return static_cast<int>(to - bytes);
}

void TScreenWriter::SetStyle(int style, std::string& out) {
  if (style == Style) {
    return;
  }
  char bytes[maxStyleBytes];
  out.append(bytes, static_cast<size_t>(EncodeStyle(Style, style, bytes)));
  Style = style;
}

void TScreenWriter::SetPen(const TPen& pen) {
  Style = pen.Style;
  CursorX = pen.CursorX;
  CursorY = pen.CursorY;
  SavedX = pen.SavedX;
  SavedY = pen.SavedY;
  SavedStyle = pen.SavedStyle;
}

bool TScreenWriter::RestoreIfCheaper(int x, int y, int style, const TScreenBuffer& back,
                                     std::string& out) {
  // While a frame saves the cursor for itself the slot is taken.
  if (SaveWanted || SavedY != y || SavedX < 0 || SavedStyle != style) {
    return false;
  }
  // Both ways are weighed by their bytes; only the cheaper is written.
  char bytes[maxStyleBytes];
  const int direct =
      PlanMove(CursorX, CursorY, Style, x, y, back).Bytes + EncodeStyle(Style, style, bytes);
  const int restored = 2 + PlanMove(SavedX, SavedY, SavedStyle, x, y, back).Bytes;
  if (restored >= direct) {
    return false;
  }
  out += restoreCursor;
  SetPen({SavedStyle, SavedX, SavedY, SavedX, SavedY, SavedStyle});
  MoveTo(x, y, back, out);
  Restored = true;
  return true;
}

void TScreenWriter::ChooseAnchor(const TScreenBuffer& back, int cursorRow) {
  AnchorX = -1;
  AnchorY = -1;
  AnchorCredit = 0;
  // The last changed row that is not the cursor's.
  int y = -1;
  if (ChangedKnown) {
    for (auto row = ChangedList.rbegin(); row != ChangedList.rend() && y < 0; ++row) {
      y = *row == cursorRow ? -1 : *row;
    }
  } else {
    for (int row = Front.Height() - 1; row >= 0 && y < 0; --row) {
      y = row == cursorRow || !RowToWrite(back, row) ? -1 : row;
    }
  }
  if (y >= 0) {
    const int w = Front.Width();
    const TCell* shown = &Front.At(0, y);
    int x = w;
    if (back.Contains(0, y) && back.Width() >= w) {
      x = LastDifference(&back.At(0, y), shown, w);
    } else {
      while (x > 0 && CellOf(back, x - 1, y) == shown[x - 1]) {
        --x;
      }
    }
    if (x > 0) {
      // Numbers (a line and column, a count) are what changes from frame to frame, and in
      // their last digit: the last changed digit near the end of the changes is where the
      // next frame most likely writes again, even where a number grew or shrank.
      AnchorX = x - 1;
      for (int i = x - 1; i >= 0 && i >= x - digitLookBack; --i) {
        const TCell& cell = CellOf(back, i, y);
        if (cell.Char >= '0' && cell.Char <= '9' && !(cell == shown[i])) {
          AnchorX = i;
          break;
        }
      }
      AnchorY = y;
    }
  }
}

TScreenWriter::TMovePlan TScreenWriter::PlanMove(int fromX, int fromY, int style, int x, int y,
                                                 const TScreenBuffer& back) const {
  if (fromY == y && fromX == x) {
    return {TMoveWay::None, 0};
  }
  // Rows and columns are 1-based on the wire. The ways are weighed with a CUP costing a
  // byte more than it does, which keeps the relative moves where they tie.
  const int cupCost =
      x == 0 && y == 0 ? 3 : 4 + DigitCount(y + 1) + (x > 0 ? 1 + DigitCount(x + 1) : 0);
  int best = cupCost;
  TMoveWay way = TMoveWay::Cup;
  // One row up is a reverse index, one column left a backspace: plain moves wherever the
  // column is known (no wrap pending) and the row is not the top one. No scroll region is
  // ever set, so the top row is the only one where a reverse index would scroll.
  const bool upByIndex = fromX >= 0 && fromY >= 1 && y == fromY - 1;
  if (fromY >= 0) {
    const int dy = y - fromY;
    const int verticalCost = dy == 0 ? 0 : upByIndex ? 2 : CsiCost(dy < 0 ? -dy : dy);
    // A carriage return finds column 0 even where the column is not known.
    const int crCost = verticalCost + 1 + (x > 0 ? CsiCost(x) : 0);
    if (crCost < best) {
      best = crCost;
      way = TMoveWay::CarriageReturn;
    }
    if (fromX >= 0) {
      const int dx = x - fromX;
      const int relativeCost = verticalCost + (dx == 0    ? 0
                                               : dx == -1 ? 1
                                                          : CsiCost(dx < 0 ? -dx : dx));
      if (relativeCost < best) {
        best = relativeCost;
        way = TMoveWay::Relative;
      }
      if (dy == 0 && dx > 0 && dx <= maxGapFill) {
        // The cells in between are unchanged; rewriting them costs no cursor movement.
        int fillCost = 0;
        bool canFill = true;
        for (int gx = fromX; gx < x && canFill; ++gx) {
          const TCell& cell = CellOf(back, gx, y);
          canFill = StyleOf(cell.Attr) == style && !MayBeWide(cell.Char);
          fillCost += GlyphSize(cell.Char);
        }
        if (canFill && fillCost <= best) {
          best = fillCost;
          way = TMoveWay::Fill;
        }
      }
    }
  }
  return {way, way == TMoveWay::Cup && cupCost > 3 ? cupCost - 1 : best};
}

void TScreenWriter::MoveTo(int x, int y, const TScreenBuffer& back, std::string& out) {
  if (CursorY == y && CursorX == x) {
    return;
  }
  const TMovePlan plan = PlanMove(CursorX, CursorY, Style, x, y, back);
  // Put together in place and appended once.
  char bytes[maxMoveBytes];
  char* to = bytes;
  switch (plan.Way) {
    case TMoveWay::None:
      break;
    case TMoveWay::Fill:
      for (int gx = CursorX; gx < x; ++gx) {
        to = PutGlyph(to, CellOf(back, gx, y).Char);
      }
      break;
    case TMoveWay::Relative:
    case TMoveWay::CarriageReturn: {
      const int dy = y - CursorY;
      if (CursorX >= 0 && CursorY >= 1 && dy == -1) {
        *to++ = '\x1b';
        *to++ = 'M';
      } else if (dy != 0) {
        to = PutCsi(to, dy < 0 ? -dy : dy, dy < 0 ? 'A' : 'B');
      }
      const int fromX = plan.Way == TMoveWay::Relative ? CursorX : 0;
      if (plan.Way == TMoveWay::CarriageReturn) {
        *to++ = '\r';
      }
      const int dx = x - fromX;
      if (dx == -1) {
        *to++ = '\b';
      } else if (dx != 0) {
        to = PutCsi(to, dx < 0 ? -dx : dx, dx < 0 ? 'D' : 'C');
      }
      break;
    }
    case TMoveWay::Cup:
      *to++ = '\x1b';
      *to++ = '[';
      if (x > 0 || y > 0) {
        to = PutNumber(to, y + 1);
      }
      if (x > 0) {
        *to++ = ';';
        to = PutNumber(to, x + 1);
      }
      *to++ = 'H';
      break;
  }
  ASSERT(to - bytes == plan.Bytes);
  out.append(bytes, static_cast<size_t>(to - bytes));
  CursorX = x;
  CursorY = y;
}

void TScreenWriter::MoveToRow(int y, const TScreenBuffer& back, std::string& out) {
  MoveTo(CursorX >= 0 && CursorY >= 0 ? CursorX : 0, y, back, out);
}

bool TScreenWriter::RowEquals(const TScreenBuffer& back, int backY, int frontY) const {
  if (!FrontValid) {
    return false;
  }
  const int w = Front.Width();
  if (back.Contains(0, backY) && back.Width() >= w) {
    // Cells are two plain bytes; comparing memory is several times faster than cell by cell.
    static_assert(sizeof(TCell) == 2 && std::is_trivially_copyable_v<TCell>);
    return std::memcmp(&back.At(0, backY), &Front.At(0, frontY), sizeof(TCell) * w) == 0;
  }
  for (int x = 0; x < w; ++x) {
    if (!(CellOf(back, x, backY) == Front.At(x, frontY))) {
      return false;
    }
  }
  return true;
}

bool TScreenWriter::RowNearlyEquals(const TScreenBuffer& back, int backY, int frontY) const {
  if (!FrontValid) {
    return false;
  }
  const int w = Front.Width();
  const int maxRepairs = w / blockRowRepairShare;
  int repairs = 0;
  if (back.Contains(0, backY) && back.Width() >= w) {
    // Both rows side by side in memory: this runs for most row pairs of a changed page.
    const TCell* now = &back.At(0, backY);
    const TCell* shown = &Front.At(0, frontY);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      if (FourCells(now + x) != FourCells(shown + x)) {
        repairs += DifferentOfFour(now + x, shown + x);
        if (repairs > maxRepairs) {
          return false;
        }
      }
    }
    for (; x < w; ++x) {
      if (!(now[x] == shown[x]) && ++repairs > maxRepairs) {
        return false;
      }
    }
    return true;
  }
  for (int x = 0; x < w; ++x) {
    if (!(CellOf(back, x, backY) == Front.At(x, frontY)) && ++repairs > maxRepairs) {
      return false;
    }
  }
  return true;
}

int TScreenWriter::MarkChangedRows(const TScreenBuffer& back) {
  const int w = Front.Width();
  const int h = Front.Height();
  ChangedRows.resize(static_cast<size_t>(h));
  ChangedList.clear();
  int changed = 0;
  int y = 0;
  if (back.Width() >= w && back.Height() > 0) {
    // Most rows of most frames are unchanged: compared in place, row after row.
    const int rows = std::min(h, back.Height());
    const size_t bytes = sizeof(TCell) * static_cast<size_t>(w);
    const TCell* now = &back.At(0, 0);
    const TCell* shown = Front.Data().data();
    for (; y < rows; ++y) {
      // A row the drawing did not touch is as the last frame left it.
      ASSERT(back.RowMayDiffer(y) || std::memcmp(now, shown, bytes) == 0);
      const bool rowChanged = back.RowMayDiffer(y) && std::memcmp(now, shown, bytes) != 0;
      ChangedRows[static_cast<size_t>(y)] = rowChanged ? 1 : 0;
      if (rowChanged) {
        ChangedList.push_back(y);
      }
      changed += rowChanged ? 1 : 0;
      now += back.Width();
      shown += w;
    }
  }
  for (; y < h; ++y) {
    const bool rowChanged = RowChanged(back, y);
    ChangedRows[static_cast<size_t>(y)] = rowChanged ? 1 : 0;
    if (rowChanged) {
      ChangedList.push_back(y);
    }
    changed += rowChanged ? 1 : 0;
  }
  return changed;
}

void TScreenWriter::Forget(const TScreenBuffer& back, int x, int y) {
  TCell cell = CellOf(back, x, y);
  cell.Char ^= 1;
  Front.At(x, y) = cell;
}

bool TScreenWriter::ErasedShows(int style, const TCell& cell) const {
  if (!Bce || style < 0 || !IsBlank(cell.Char)) {
    return false;
  }
  const int wanted = StyleOf(cell.Attr);
  if ((style & monoStyle) != 0 || (wanted & monoStyle) != 0) {
    // Erased cells take neither reverse video nor underline, and what erasing does while
    // they are set differs between terminals.
    constexpr int marks = monoReverse | monoUnderline;
    return (style & monoStyle) != 0 && (wanted & monoStyle) != 0 && (style & marks) == 0 &&
           (wanted & marks) == 0;
  }
  // A blank shows only its background; its foreground is whatever the terminal keeps.
  return (style >> 4) == (wanted >> 4);
}

void TScreenWriter::ErasedRow(const TScreenBuffer& back, int y) {
  const int w = Front.Width();
  uint8_t* marks = &ErasedMark(0, y);
  for (int x = 0; x < w; ++x) {
    const TCell& cell = CellOf(back, x, y);
    if (ErasedShows(Style, cell) && (x != FinalX || y != FinalY)) {
      Front.At(x, y) = cell;
      marks[x] = 1;
    } else {
      Forget(back, x, y);
    }
  }
}

void TScreenWriter::Erased(const TScreenBuffer& back, int x, int y) {
  const TCell& cell = CellOf(back, x, y);
  if (ErasedShows(Style, cell) && (x != FinalX || y != FinalY)) {
    Front.At(x, y) = cell;
    ErasedMark(x, y) = 1;
  } else {
    Forget(back, x, y);
  }
}

int TScreenWriter::EraseRun(const TScreenBuffer& back, int x, int y, std::string& out) {
  const int w = Front.Width();
  // Written, a run costs a space a cell up to its last change, the gaps filled; EL and ECH
  // cost three bytes at least, so a run must have four cells to gain.
  constexpr int shortestGain = minErasedRun;
  // The anchor is saved as it is written, so a run stops before it; so it does before the
  // cell the cursor is to be shown on, which is written.
  int limit = AnchorY == y && AnchorX >= x ? AnchorX : w;
  if (FinalY == y && FinalX >= x) {
    limit = std::min(limit, FinalX);
  }
  if (limit - x < shortestGain) {
    return 0;
  }
  int end = x;
  int lastChanged = -1;
  TCell* shown = &Front.At(0, y);
  // The grid's row in place where it is as wide as the terminal (the usual case).
  const TCell* const now = back.Contains(0, y) && back.Width() >= w ? &back.At(0, y) : nullptr;
  if (now != nullptr && Style >= 0 && (Style & monoStyle) == 0) {
    // The usual case, cell by cell in place: blanks in the background being erased in.
    const int bg = Style >> 4;
    const uint64_t blanks = EveryCell(CellLane(0, static_cast<uint8_t>(bg << 4)));
    while (end + 4 <= limit && (FourCells(now + end) & blankCellMask) == blanks) {
      end += 4;
    }
    while (end < limit && IsBlank(now[end].Char) && now[end].Attr >> 4 == bg) {
      ++end;
    }
    if (!FrontValid) {
      lastChanged = end - 1;
    } else {
      lastChanged = x + LastDifference(now + x, shown + x, end - x) - 1;
    }
  } else {
    while (end < limit && ErasedShows(Style, CellOf(back, end, y))) {
      lastChanged = !FrontValid || !(shown[end] == CellOf(back, end, y)) ? end : lastChanged;
      ++end;
    }
  }
  const int written = lastChanged + 1 - x;
  if (written < shortestGain) {
    return 0;
  }
  if (end == w) {
    out += "\x1b[K";
  } else {
    int cost = CsiCost(written);
    // The next change on the row is then reached from the run's start.
    int next = x + written;
    if (now != nullptr && FrontValid) {
      next += MatchLength(now + next, shown + next, w - next);
    } else {
      while (next < w && FrontValid && shown[next] == CellOf(back, next, y)) {
        ++next;
      }
    }
    if (next < w) {
      cost += CsiCost(next - x) - (next == x + written ? 0 : CsiCost(next - x - written));
    }
    if (cost >= written) {
      return 0;
    }
    AppendCsi(out, written, 'X');
    end = x + written;
  }
  if (now != nullptr) {
    std::copy(now + x, now + end, shown + x);
  } else {
    for (int i = x; i < end; ++i) {
      shown[i] = CellOf(back, i, y);
    }
  }
  std::fill(&ErasedMark(x, y), &ErasedMark(x, y) + (end - x), 1);
  NoteSavePoint(out);
  return end - x;
}

void TScreenWriter::MoveErasedMarks(int y, int from, int to, int count) {
  // Eight marks at a time (a typed key shifts most of a row), in the direction that reads
  // each mark before it is changed. The last eight may overlap ones done: a mark added
  // twice is still one, and one carried a step too far only costs a cell rewritten.
  uint8_t* row = &ErasedMark(0, y);
  const auto orEight = [row, from, to](int i) {
    uint64_t source;
    uint64_t target;
    std::memcpy(&source, row + from + i, sizeof source);
    std::memcpy(&target, row + to + i, sizeof target);
    target |= source;
    std::memcpy(row + to + i, &target, sizeof target);
  };
  if (count < 8) {
    for (int i = to > from ? count - 1 : 0; i >= 0 && i<count; i += to> from ? -1 : 1) {
      row[to + i] |= row[from + i];
    }
  } else if (to > from) {
    for (int i = count - 8; i > 0; i -= 8) {
      orEight(i);
    }
    orEight(0);
  } else {
    for (int i = 0; i + 8 < count; i += 8) {
      orEight(i);
    }
    orEight(count - 8);
  }
}

void TScreenWriter::MoveErasedRow(int from, int to) {
  const uint8_t* source = &ErasedMark(0, from);
  uint8_t* target = &ErasedMark(0, to);
  for (int x = 0; x < Front.Width(); ++x) {
    target[x] |= source[x];
  }
}

void TScreenWriter::WriteCursorCell(const TScreenBuffer& back, int x, int y, std::string& out) {
  ErasedMark(x, y) = 0;
  const TCell cell = Front.At(x, y);
  MoveTo(x, y, back, out);
  SetStyle(StyleOf(cell.Attr), out);
  AppendGlyph(out, cell.Char);
  CursorX = x + 1 < Front.Width() ? x + 1 : -1;
}

void TScreenWriter::StyleForInsertedRow(const TScreenBuffer& back, int y, std::string& out) {
  if (!Bce) {
    return;
  }
  const int w = Front.Width();
  int candidate = -1;
  for (int x = 0; x < w && candidate < 0; ++x) {
    const TCell& cell = CellOf(back, x, y);
    const int style = StyleOf(cell.Attr);
    candidate = ErasedShows(style, cell) ? style : -1;
  }
  if (candidate < 0 || candidate == Style) {
    return;
  }
  int now = 0;
  int then = 0;
  for (int x = 0; x < w; ++x) {
    const TCell& cell = CellOf(back, x, y);
    now += ErasedShows(Style, cell) ? 1 : 0;
    then += ErasedShows(candidate, cell) ? 1 : 0;
  }
  // A style change costs some eight bytes; each blank it gets right is a byte not written.
  constexpr int styleChangeBytes = 8;
  if (then - now > styleChangeBytes) {
    SetStyle(candidate, out);
  }
}

void TScreenWriter::WriteCells(const TScreenBuffer& back, int y, std::string& out) {
  const int w = Front.Width();
  const TCell* row = back.Contains(0, y) && back.Width() >= w ? &back.At(0, y) : nullptr;
  TCell* shownRow = &Front.At(0, y);
  for (int x = 0; x < w; ++x) {
    if (FrontValid && row != nullptr) {
      // Unchanged cells are passed over four at a time.
      x = FirstDifference(row, shownRow, x, w);
      if (x == w) {
        break;
      }
    }
    const TCell& cell = row != nullptr ? row[x] : CellOf(back, x, y);
    TCell& shown = shownRow[x];
    if (FrontValid && shown == cell) {
      continue;
    }
    // A run of changed cells goes on where the last one ended, mostly in the same style.
    const int style = StyleOf(cell.Attr);
    const size_t reachedFrom = out.size();
    if ((CursorX != x || CursorY != y) && !RestoreIfCheaper(x, y, style, back, out)) {
      MoveTo(x, y, back, out);
    }
    if (style != Style) {
      SetStyle(style, out);
    }
    if (Bce && IsBlank(cell.Char) && CursorX == x && CursorY == y) {
      const int erased = EraseRun(back, x, y, out);
      if (erased > 0) {
        x += erased - 1;
        continue;
      }
    }
    if (x == AnchorX && y == AnchorY && !SaveWanted &&
        (SavedX != x || SavedY != y || SavedStyle != style)) {
      // Saved here, the next frame that changes this cell again gets to it with a restore.
      AnchorCredit = std::max(0, static_cast<int>(out.size() - reachedFrom) - 2);
      ++AnchorWrites;
      out += saveCursor;
      SavedX = x;
      SavedY = y;
      SavedStyle = style;
    }
    AppendGlyph(out, cell.Char);
    shown = cell;
    if (MayBeWide(cell.Char)) {
      // Some terminals draw it two cells wide: where the cursor went is not known.
      CursorX = -1;
      CursorY = -1;
    } else {
      // With autowrap off the cursor sticks at the last column.
      CursorX = x + 1 < w ? x + 1 : -1;
    }
    NoteSavePoint(out);
    if (row != nullptr && !SaveWanted && CursorX == x + 1 && !(shownRow[x + 1] == row[x + 1]) &&
        row[x + 1].Attr == cell.Attr) {
      x = WriteRun(row, y, x + 1, out) - 1;
    }
  }
}

int TScreenWriter::WriteRun(const TCell* row, int y, int x, std::string& out) {
  // The changed cells from the cursor's column on go out as they stand while each is in the
  // style the terminal has: each costs its glyph alone. A gap of unchanged cells is
  // rewritten where that is what moving over it would do (a restore to this row could do
  // better, so then the run stops). A glyph that may be wide, the anchor, another style
  // and a longer gap end the run; the cell-by-cell way goes on from there.
  const int w = Front.Width();
  // Room for the longest glyphs is made first and the string cut to what was written.
  const size_t outFrom = out.size();
  out.resize(outFrom + 3 * static_cast<size_t>(w - x) + 1);
  char* const start = out.data() + outFrom;
  TRunState run{start, x};
  // The anchor ahead is not passed: the cell-by-cell way saves the cursor there. (After a
  // shift of the row the cursor can be past it.)
  const int end = y == AnchorY && AnchorX >= x && AnchorX < w ? AnchorX : w;
  const bool restorable = SavedY == y && SavedX >= 0 && SavedStyle == Style;
  if (Mode == TDisplayMode::Monochrome) {
    run = PutRun<true>(row, &Front.At(0, y), run, end, Style, FrontValid, restorable, Bce);
  } else {
    run = PutRun<false>(row, &Front.At(0, y), run, end, Style, FrontValid, restorable, Bce);
  }
  out.resize(outFrom + static_cast<size_t>(run.To - start));
  if (run.To != start) {
    CursorX = run.X < w ? run.X : -1;
  }
  return run.X;
}

bool TScreenWriter::FindRowShift(const TScreenBuffer& back, int y, TRowShift& shift) const {
  const int w = Front.Width();
  if (!back.Contains(0, y) || back.Width() < w) {
    return false;  // a grid of another size is a whole repaint in any case
  }
  const TCell* now = &back.At(0, y);
  const TCell* shown = &Front.At(0, y);
  const int at = MatchLength(now, shown, w);
  static_assert(maxRowShift == 8);
  if (at + 1 + maxRowShift <= w) {
    // Every shift tried starts with the cell at `at` found 1..8 cells on in the other row:
    // where it is in neither (a row of new text), none is tried.
    const uint64_t shownFirst = EveryCell(CellLane(shown[at].Char, shown[at].Attr));
    const uint64_t nowFirst = EveryCell(CellLane(now[at].Char, now[at].Attr));
    const uint64_t missing = DifferingMarks(FourCells(now + at + 1), shownFirst) &
                             DifferingMarks(FourCells(now + at + 5), shownFirst) &
                             DifferingMarks(FourCells(shown + at + 1), nowFirst) &
                             DifferingMarks(FourCells(shown + at + 5), nowFirst);
    if (missing == cellTops) {
      return false;
    }
  }
  int bestRun = minShiftedRun - 1;
  // A shift by k moves at most the w - at - k cells after it: once the best run is that
  // long, no greater shift can beat it.
  for (int k = 1; k <= maxRowShift && at + k < w && w - at - k > bestRun; ++k) {
    // New cells at + k + i are the old cells at + i.
    const int inserted = MatchLength(now + at + k, shown + at, w - at - k);
    if (inserted > bestRun) {
      bestRun = inserted;
      shift = {at, at + k + inserted, k};
    }
    // New cells at + i are the old cells at + k + i.
    const int deleted = MatchLength(now + at, shown + at + k, w - at - k);
    if (deleted > bestRun) {
      bestRun = deleted;
      shift = {at, at + k + deleted, -k};
    }
  }
  if (bestRun < minShiftedRun) {
    return false;
  }
  // A glyph that the terminal may draw two cells wide is not moved: where its second half
  // lands is the terminal's business. Cells from End on end up where they were.
  // The moved cells are the same glyphs in both rows, so one row's cells over the whole
  // range and the other's few that are not moved say it all.
  const int k = shift.Count > 0 ? shift.Count : -shift.Count;
  const TCell* whole = shift.Count > 0 ? now : shown;
  const TCell* rest = shift.Count > 0 ? shown : now;
  return !AnyMayBeWide(whole + shift.At, shift.End - shift.At) &&
         !AnyMayBeWide(rest + shift.End - k, k);
}

void TScreenWriter::ApplyRowShift(const TScreenBuffer& back, int y, const TRowShift& shift,
                                  std::string& out) {
  const int w = Front.Width();
  const int k = shift.Count > 0 ? shift.Count : -shift.Count;
  // Deleting before the cells that must stay put and inserting after them (or the other way
  // round) leaves those cells where they were; what is inserted is blank.
  TCell* row = &Front.At(0, y);
  if (shift.Count > 0) {
    if (shift.End < w) {
      MoveTo(shift.End - k, y, back, out);
      AppendCsi(out, k, 'P');
    }
    MoveTo(shift.At, y, back, out);
    AppendCsi(out, k, '@');
    std::copy_backward(row + shift.At, row + shift.End - k, row + shift.End);
    MoveErasedMarks(y, shift.At, shift.At + k, shift.End - shift.At - k);
    for (int x = shift.At; x < shift.At + k; ++x) {
      // What is typed is seldom a blank: the test is made here, on the typing path.
      if (IsBlank(CellOf(back, x, y).Char)) {
        Erased(back, x, y);
      } else {
        Forget(back, x, y);
      }
    }
  } else {
    MoveTo(shift.At, y, back, out);
    AppendCsi(out, k, 'P');
    if (shift.End < w) {
      MoveTo(shift.End - k, y, back, out);
      AppendCsi(out, k, '@');
    }
    std::copy(row + shift.At + k, row + shift.End, row + shift.At);
    MoveErasedMarks(y, shift.At + k, shift.At, shift.End - shift.At - k);
    for (int x = shift.End - k; x < shift.End; ++x) {
      if (IsBlank(CellOf(back, x, y).Char)) {
        Erased(back, x, y);
      } else {
        Forget(back, x, y);
      }
    }
  }
}

void TScreenWriter::NoteSavePoint(const std::string& out) {
  if (SaveWanted && Save.In == nullptr && CursorX == SaveX && CursorY == SaveY) {
    Save = {&out, out.size(), Style};
  }
}

void TScreenWriter::TakeTrial(std::string& trial, std::string& out) {
  if (Save.In == &trial) {
    Save.In = &out;
    Save.At += out.size();
  }
  out += trial;
}

bool TScreenWriter::WriteFewCells(const TScreenBuffer& back, int y, std::string& out) {
  PlainKept = false;
  const int w = Front.Width();
  if (!FrontValid || !back.Contains(0, y) || back.Width() < w) {
    return false;
  }
  TCell* row = &Front.At(0, y);
  const TCell* now = &back.At(0, y);
  int differing = 0;
  for (int x = 0; x + 4 <= w && differing <= maxFewCells; x += 4) {
    if (FourCells(now + x) != FourCells(row + x)) {
      differing += DifferentOfFour(now + x, row + x);
    }
  }
  for (int x = w - w % 4; x < w; ++x) {
    differing += now[x] == row[x] ? 0 : 1;
  }
  if (differing > maxFewCells) {
    return false;
  }
  // A shifted encoding tried and dropped could have restored the saved place, which counts
  // for the frame; so where this one does not, and the slot or the anchor is on this row,
  // the row is left to the full comparison.
  const bool mayRestore = !Restored && (SavedY == y || AnchorY == y);
  const TPen before = Pen();
  const TSavePoint saveBefore = Save;
  const int creditBefore = AnchorCredit;
  RowBefore.assign(row, row + w);
  RowTrialPlain.clear();
  const int anchorWrites = AnchorWrites;
  WriteCells(back, y, RowTrialPlain);
  // Where the terminal erases in the background, an inserted blank may be all a shift
  // needs: then only the insertion itself is certain.
  const size_t floor = Bce ? minShiftBytes : minShiftBytes + 1;
  if (RowTrialPlain.size() < floor && (Restored || !mayRestore)) {
    if (ShiftMemo == TShiftMemo::Record) {
      KnownShifts[static_cast<size_t>(y)].Frame = -1;
    }
    TakeTrial(RowTrialPlain, out);
    return true;
  }
  // The plain way is kept aside: the full comparison would encode it again from the same
  // state, to the same bytes.
  PlainKept = true;
  KeptPen = Pen();
  KeptSave = Save;
  KeptCreditSet = AnchorWrites != anchorWrites;
  KeptCredit = AnchorCredit;
  RowPlain.assign(row, row + w);
  std::copy(RowBefore.begin(), RowBefore.end(), row);
  SetPen(before);
  Save = saveBefore;
  AnchorCredit = creditBefore;
  return false;
}

void TScreenWriter::WritePlainTrial(const TScreenBuffer& back, int y) {
  if (!PlainKept) {
    RowTrialPlain.clear();
    WriteCells(back, y, RowTrialPlain);
    return;
  }
  std::copy(RowPlain.begin(), RowPlain.end(), &Front.At(0, y));
  SetPen(KeptPen);
  Save = KeptSave;
  if (KeptCreditSet) {
    AnchorCredit = KeptCredit;
  }
}

void TScreenWriter::WriteRow(const TScreenBuffer& back, int y, std::string& out) {
  // A cell or two rewritten with a restore or a short move (an indicator's digit) is the
  // floor: any shift costs an insertion or deletion and the glyph of a new cell.
  if (WriteFewCells(back, y, out)) {
    return;
  }
  TRowShift shift;
  bool found = false;
  if (FrontValid && ShiftMemo == TShiftMemo::None) {
    found = FindRowShift(back, y, shift);
  } else if (FrontValid) {
    // The second encoding of a frame starts from the same front grid as the first: the
    // shifts that one found hold for it too.
    TKnownShift& known = KnownShifts[static_cast<size_t>(y)];
    if (ShiftMemo == TShiftMemo::Reuse && known.Frame == FrameCount) {
      found = known.Found;
      shift = known.Shift;
    } else {
      found = FindRowShift(back, y, shift);
      if (ShiftMemo == TShiftMemo::Record) {
        known = {FrameCount, found, shift};
      }
    }
  }
  if (!found) {
    if (PlainKept) {
      WritePlainTrial(back, y);
      TakeTrial(RowTrialPlain, out);
    } else {
      WriteCells(back, y, out);
    }
    return;
  }

  // The shifted way is encoded first. Rewriting the cells costs at least their glyphs; when
  // that alone is no cheaper, the shift is taken without encoding the other way.
  const int w = Front.Width();
  TCell* row = &Front.At(0, y);
  const TCell* now = &back.At(0, y);  // FindRowShift saw a grid at least this wide
  RowBefore.assign(row, row + w);
  const TPen before = Pen();
  const TSavePoint saveBefore = Save;
  RowTrialShifted.clear();
  ApplyRowShift(back, y, shift, RowTrialShifted);
  WriteCells(back, y, RowTrialShifted);
  if (TailRewrite && shift.End < w) {
    // Only the one insertion or deletion, and what it pushes off the row's end or pulls in
    // rewritten: often as short, and it ends in the style the next row may need.
    const TPen afterBoth = Pen();
    const TSavePoint saveBoth = Save;
    RowShifted.assign(row, row + w);
    std::copy(RowBefore.begin(), RowBefore.end(), row);
    SetPen(before);
    Save = saveBefore;
    RowTrialTail.clear();
    ApplyRowShift(back, y, {shift.At, w, shift.Count}, RowTrialTail);
    WriteCells(back, y, RowTrialTail);
    if (RowTrialTail.size() <= RowTrialShifted.size()) {
      if (Save.In == &RowTrialTail) {
        Save.In = &RowTrialShifted;
      }
      std::swap(RowTrialTail, RowTrialShifted);
    } else {
      std::copy(RowShifted.begin(), RowShifted.end(), row);
      SetPen(afterBoth);
      Save = saveBoth;
    }
  }
  if (PlainCostsAtLeast(now, RowBefore.data(), w, RowTrialShifted.size())) {
    TakeTrial(RowTrialShifted, out);
    return;
  }
  const TPen afterShifted = Pen();
  const TSavePoint saveShifted = Save;
  RowShifted.assign(row, row + w);

  std::copy(RowBefore.begin(), RowBefore.end(), row);
  SetPen(before);
  Save = saveBefore;
  WritePlainTrial(back, y);
  if (RowTrialPlain.size() <= RowTrialShifted.size()) {
    TakeTrial(RowTrialPlain, out);
    return;
  }
  std::copy(RowShifted.begin(), RowShifted.end(), row);
  SetPen(afterShifted);
  Save = saveShifted;
  TakeTrial(RowTrialShifted, out);
}

int TScreenWriter::WriteRows(const TScreenBuffer& back, int cursorRow, std::string& out) {
  const int h = Front.Height();
  int rows = 0;
  if (ChangedKnown) {
    bool cursorRowChanged = false;
    for (const int y : ChangedList) {
      if (y == cursorRow) {
        cursorRowChanged = true;
      } else {
        WriteRow(back, y, out);
        ++rows;
      }
    }
    if (cursorRowChanged) {
      WriteRow(back, cursorRow, out);
      ++rows;
    }
    return rows;
  }
  for (int y = 0; y < h; ++y) {
    if (y != cursorRow && RowToWrite(back, y)) {
      WriteRow(back, y, out);
      ++rows;
    }
  }
  // Ending on the cursor's row usually leaves the cursor where it is to be shown.
  if (cursorRow >= 0 && cursorRow < h && RowToWrite(back, cursorRow)) {
    WriteRow(back, cursorRow, out);
    ++rows;
  }
  return rows;
}

bool TScreenWriter::FindBlockShift(const TScreenBuffer& back, TBlockShift& shift) const {
  const int h = Front.Height();
  int bestGain = 0;
  for (const bool down : {true, false}) {
    // Old row y shows up as new row y + step; a run of such rows is one block.
    const int step = down ? 1 : -1;
    const int last = down ? h - 1 : h;
    // Rows at the ends of a run that the shift does not spare a rewrite stay out of it: a
    // nearly equal one would only cost repairs.
    int first = -1;
    int end = -1;
    int gain = 0;
    for (int y = down ? 0 : 1; y <= last; ++y) {
      if (y < last && RowNearlyEquals(back, y + step, y)) {
        if (RowChanged(back, y + step)) {
          ++gain;
          first = first < 0 ? y : first;
          end = y + 1;
        }
        continue;
      }
      // The run (if any) ends here.
      if (gain > bestGain) {
        bestGain = gain;
        shift = {first, end, down};
      }
      first = -1;
      end = -1;
      gain = 0;
    }
  }
  return bestGain > 0;
}

bool TScreenWriter::MayHoldLongBlock(const TScreenBuffer& back, int changed) const {
  // A block that is used spans at least this many rows, each of them nearly equal to its
  // neighbour before the shift: such a run of rows holds a multiple of the length in each
  // direction, so where none of those rows is nearly equal no block would be used.
  const int length = (changed + blockShareOfChangedRows - 1) / blockShareOfChangedRows;
  const int h = Front.Height();
  for (int y = length; y < h; y += length) {
    if (RowNearlyEquals(back, y - 1, y)) {
      return true;
    }
  }
  for (int y = 0; y < h - 1; y += length) {
    if (RowNearlyEquals(back, y + 1, y)) {
      return true;
    }
  }
  return false;
}

void TScreenWriter::ApplyBlockShift(const TScreenBuffer& back, const TBlockShift& shift,
                                    std::string& out) {
  const int h = Front.Height();
  const int w = Front.Width();
  // As with cells in a row: a line deleted past the block and one inserted before it (or
  // the reverse) moves the block and leaves every other row where it was, and one blank row.
  StyleForInsertedRow(back, shift.Down ? shift.First : shift.End - 1, out);
  if (shift.Down) {
    if (shift.End + 1 < h) {
      MoveToRow(shift.End, back, out);
      out += "\x1b[M";
    }
    MoveToRow(shift.First, back, out);
    out += "\x1b[L";
    for (int y = shift.End; y > shift.First; --y) {
      std::copy(&Front.At(0, y - 1), &Front.At(0, y - 1) + w, &Front.At(0, y));
      MoveErasedRow(y - 1, y);
    }
    ErasedRow(back, shift.First);
  } else {
    MoveToRow(shift.First - 1, back, out);
    out += "\x1b[M";
    if (shift.End < h) {
      MoveToRow(shift.End - 1, back, out);
      out += "\x1b[L";
    }
    for (int y = shift.First - 1; y + 1 < shift.End; ++y) {
      std::copy(&Front.At(0, y + 1), &Front.At(0, y + 1) + w, &Front.At(0, y));
      MoveErasedRow(y + 1, y);
    }
    ErasedRow(back, shift.End - 1);
  }
  // Terminals differ in where a line insertion or deletion leaves the cursor's column.
  CursorX = -1;
}

void TScreenWriter::KeepChangedRows(std::vector<TCell>& rows) const {
  const size_t w = static_cast<size_t>(Front.Width());
  rows.resize(ChangedList.size() * w);
  TCell* to = rows.data();
  for (const int y : ChangedList) {
    std::memcpy(to, &Front.At(0, y), w * sizeof(TCell));
    to += w;
  }
}

void TScreenWriter::PutBackChangedRows(const std::vector<TCell>& rows) {
  const size_t w = static_cast<size_t>(Front.Width());
  const TCell* from = rows.data();
  for (const int y : ChangedList) {
    std::memcpy(&Front.At(0, y), from, w * sizeof(TCell));
    from += w;
  }
}

int TScreenWriter::WriteAroundCursor(const TScreenBuffer& back, const TCursorState& cursor,
                                     std::string& out) {
  const int h = Front.Height();
  // The usual way: the other rows, then the cursor's row, then the cursor put in place.
  // Encoding changes only the rows written, so only those are kept for the other way.
  KeepChangedRows(RowsBefore);
  const TPen before = Pen();
  TrialPlain.clear();
  ++FrameCount;
  KnownShifts.resize(static_cast<size_t>(h));
  ShiftMemo = TShiftMemo::Record;
  ChooseAnchor(back, cursor.Y);
  Restored = false;
  const int rows = WriteRows(back, cursor.Y, TrialPlain);
  AnchorX = -1;
  if (Restored) {
    // The saved place served this frame (the next key will want it again); the other way
    // would give it up for a save of its own, so it is not encoded at all.
    ShiftMemo = TShiftMemo::None;
    out += TrialPlain;
    return rows;
  }
  // A newly saved anchor pays for itself in the frames that follow (the next key's
  // indicator); counted as earned already, it keeps a one-off save from winning forever.
  const size_t anchorCredit = static_cast<size_t>(AnchorCredit);
  ShiftMemo = TShiftMemo::Reuse;
  const TPen afterPlain = Pen();
  MoveScratch.clear();
  MoveTo(cursor.X, cursor.Y, back, MoveScratch);
  const size_t plainCost = TrialPlain.size() + MoveScratch.size();
  KeepChangedRows(RowsPlain);

  // The other way (typing mostly): the cursor's row first, keeping each insertion or
  // deletion to itself, with the cursor saved (DECSC) where it is to end and in the style
  // of the text just written; the other rows; then one restore (DECRC) puts back both.
  PutBackChangedRows(RowsBefore);
  SetPen(before);
  TailRewrite = true;
  SaveWanted = true;
  SaveX = cursor.X;
  SaveY = cursor.Y;
  Save = {};
  TrialShifted.clear();
  NoteSavePoint(TrialShifted);
  WriteRow(back, cursor.Y, TrialShifted);
  for (const int y : ChangedList) {
    if (y != cursor.Y) {
      WriteRow(back, y, TrialShifted);
    }
  }
  TailRewrite = false;
  SaveWanted = false;
  ShiftMemo = TShiftMemo::None;
  size_t savedCost = TrialShifted.size();
  bool restore = false;
  if (Save.In == &TrialShifted && (CursorX != cursor.X || CursorY != cursor.Y)) {
    restore = true;
    savedCost += 4;  // ESC 7 and ESC 8
  } else {
    MoveScratch.clear();
    const TPen afterShifted = Pen();
    MoveTo(cursor.X, cursor.Y, back, MoveScratch);
    SetPen(afterShifted);
    savedCost += MoveScratch.size();
  }
  if (savedCost + anchorCredit >= plainCost) {
    PutBackChangedRows(RowsPlain);
    SetPen(afterPlain);
    out += TrialPlain;
    return rows;
  }
  if (restore) {
    TrialShifted.insert(Save.At, saveCursor);
    TrialShifted += restoreCursor;
    CursorX = cursor.X;
    CursorY = cursor.Y;
    Style = Save.Style;
    SavedX = cursor.X;
    SavedY = cursor.Y;
    SavedStyle = Save.Style;
  }
  out += TrialShifted;
  return rows;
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
  const bool visible =
      cursor.Visible && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
  const int cursorRow = visible ? cursor.Y : -1;
  FinalX = visible ? cursor.X : -1;
  FinalY = cursorRow;

  Body.clear();
  int rows = 0;
  bool small = false;
  if (!FrontValid) {
    std::fill(ErasedMarks.begin(), ErasedMarks.end(), 0);
    for (int y = 0; y < h; ++y) {
      WriteCells(back, y, Body);
    }
    rows = h;
    FrontValid = true;
  } else {
    const int changed = MarkChangedRows(back);
    TBlockShift block;
    if (changed >= minRowsForBlockShift && MayHoldLongBlock(back, changed) &&
        FindBlockShift(back, block) &&
        (block.End - block.First) * blockShareOfChangedRows >= changed) {
      // Both ways are tried and the shorter is kept.
      ChooseAnchor(back, cursorRow);
      FrontBefore = Front;
      const TPen before = Pen();
      TrialPlain.clear();
      WriteRows(back, cursorRow, TrialPlain);
      const TPen afterPlain = Pen();
      std::swap(FrontPlain, Front);
      Front = FrontBefore;
      SetPen(before);
      TrialShifted.clear();
      // The rows above the block first: its moves leave them alone, and the cursor is still
      // where the last frame left it (often on the row that Enter split).
      const int above = block.Down ? block.First : block.First - 1;
      for (int y = 0; y < above; ++y) {
        if (y != cursorRow && RowChanged(back, y)) {
          WriteRow(back, y, TrialShifted);
        }
      }
      ApplyBlockShift(back, block, TrialShifted);
      WriteRows(back, cursorRow, TrialShifted);
      if (TrialShifted.size() < TrialPlain.size()) {
        Body = TrialShifted;
      } else {
        std::swap(FrontPlain, Front);
        SetPen(afterPlain);
        Body = TrialPlain;
      }
      rows = changed;
      AnchorX = -1;
    } else if (changed > 0) {
      // Writing a row changes only that row of the front grid: the rows found changed
      // above are the ones to write, however often the frame is encoded.
      ChangedKnown = true;
      if (visible && changed <= maxRowsForCursorSave &&
          ChangedRows[static_cast<size_t>(cursorRow)] != 0) {
        rows = WriteAroundCursor(back, cursor, Body);
      } else {
        ChooseAnchor(back, cursorRow);
        rows = WriteRows(back, cursorRow, Body);
        AnchorX = -1;
      }
      ChangedKnown = false;
    }
    small = rows <= smallFrameRows && Body.size() <= smallFrameBytes;
  }
  // A mark on a cell written with a glyph since it was erased is stale, and left.
  if (visible && ErasedMark(cursor.X, cursor.Y) != 0 &&
      IsBlank(Front.At(cursor.X, cursor.Y).Char)) {
    WriteCursorCell(back, cursor.X, cursor.Y, Body);
  }

  const bool bracketed = rows > 0 && !small;
  if (bracketed) {
    out += "\x1b[?2026h";
    if (CursorShown != 0) {
      out += "\x1b[?25l";
      CursorShown = 0;
    }
  }
  out += Body;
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
  if (bracketed) {
    out += "\x1b[?2026l";
  }
}
