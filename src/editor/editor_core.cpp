// editor_core.cpp: the gap-buffer text engine of an editor.
#include "editor/editor_core.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "framework/program_commands.h"
#include "os/key_codes.h"
#include "ui/buffer_alloc.h"

// Editors compare this pointer with themselves to learn whether they are the clipboard. The
// destructor of the editor it points to sets it back to null, so other editors test for null
// before they use it.
TEditorCore* ClipboardEditor = nullptr;
// While this is false ToggleHideLinks does nothing at all, so HideLinks cannot be switched through
// that command.
bool LinkHidingAllowed = false;

namespace {

constexpr uint8_t chTab = 9;
constexpr uint8_t chLf = 10;
constexpr uint8_t chCr = 13;

// Framework command numbers the editor handles.
constexpr uint16_t fwCut = 20;
// The values 20 to 24 must stay consecutive, because ExecuteCommand accepts this group with one
// range test from fwCut to fwClear.
constexpr uint16_t fwCopy = 21;
constexpr uint16_t fwPaste = 22;
constexpr uint16_t fwUndo = 23;
constexpr uint16_t fwClear = 24;

// Sizes up to 61440 are rounded up to a whole number of steps and an empty text still gets one
// step, so small edits rarely need a new block. Above that limit the result is the maximum at
// once.
uint32_t RoundBufferSize(uint32_t size) {
  if (size == 0) {
    return bufferStep;
  }
  if (size <= 61440) {
    return (size + bufferStep - 1) / bufferStep * bufferStep;
  }
  return maxTextSize;
}

int CountCr(const uint8_t* bytes, size_t n) {
  return static_cast<int>(std::count(bytes, bytes + n, chCr));
}

bool IsBlank(uint8_t ch) { return ch == ' ' || ch == chTab; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and buffer memory

TEditorCore::TEditorCore(uint16_t bufSize)
    : BufferSize(bufSize), Marks(std::make_unique<TEditMarks>(this)) {
  // A failed allocation leaves an object that can still be destroyed and asked for its text:
  // IsValid is not set here, BufferSize becomes 0, and the following SetTextLength then has a
  // capacity of zero to work with.
  AllocateBuffer();
  if (Buffer != nullptr) {
    IsValid = true;
  } else {
    EditorDialogHook(dhOutOfMemory, nullptr);
    BufferSize = 0;
  }
  SetTextLength(0);
}

TEditorCore::~TEditorCore() {
  // Other editors reach the clipboard through this global, so it must be cleared before the object
  // goes away.
  if (ClipboardEditor == this) {
    ClipboardEditor = nullptr;
  }
  Marks.reset();
  // Virtual dispatch has ended here; release the block directly.
  DisposeBuffer(Buffer);
}

void TEditorCore::FreeBuffer() {
  DisposeBuffer(Buffer);
  BufferSize = 0;
  TextLength = 0;
  GapLength = 0;
}

// BufferSize is the requested size on entry and the rounded size on success. When the allocation
// fails it keeps the request, which is why the constructor sets it to 0 itself.
void TEditorCore::AllocateBuffer() {
  const uint32_t size = RoundBufferSize(BufferSize);
  if (NewBuffer(Buffer, size)) {
    BufferSize = static_cast<uint16_t>(size);
  }
}

// Gives the block a new size while the text before the cursor stays at the front and everything
// behind the gap stays at the very end. False means that growing failed and nothing has changed.
// The block may move, so pointers into Buffer do not survive the call.
bool TEditorCore::ResizeBuffer(uint32_t size) {
  const uint32_t used = static_cast<uint32_t>(TextLength) + UndoDeleted;
  // Never cut into the text or the undo record.
  const uint32_t rounded = RoundBufferSize(std::max(size, used));
  const uint32_t oldSize = BufferSize;
  if (rounded == oldSize && Buffer != nullptr) {
    return true;
  }
  // The tail is the text after the cursor together with the undo record lying directly before it
  // at the end of the gap. With 100 bytes of text, the cursor at 40 and 10 undo bytes, it is 110 -
  // 40 = 70 bytes.
  const uint32_t tail = used - CursorOffset;
  if (rounded > oldSize || Buffer == nullptr) {
    if (!SetBufferSize(Buffer, rounded)) {
      return false;
    }
    // When growing, the block is enlarged first, since the tail's new place lies beyond the old
    // end.
    std::memmove(Buffer + rounded - tail, Buffer + oldSize - tail, tail);
  } else {
    // When shrinking, the tail must move down before the block is cut, or its last bytes would be
    // lost.
    std::memmove(Buffer + rounded - tail, Buffer + oldSize - tail, tail);
    // A refused shrink keeps the larger block, which still holds everything.
    (void)SetBufferSize(Buffer, rounded);
  }
  // The moved tail carries its marks, and so does the end-of-text position just after it.
  Marks->ShiftMarks(static_cast<uint16_t>(oldSize - tail), tail + 1,
                    static_cast<int>(rounded) - static_cast<int>(oldSize));
  BufferSize = static_cast<uint16_t>(rounded);
  GapLength = static_cast<uint16_t>(BufferSize - TextLength);
  return true;
}

// Takes the n bytes already lying at the end of the block as the new text. The cursor goes to 0,
// so the whole gap lies in front of the text, and selection, undo record, measured columns and
// scroll position start afresh. A length above the buffer size is cut to it.
void TEditorCore::SetTextLength(uint16_t n) {
  n = std::min(n, BufferSize);
  TextLength = n;
  GapLength = static_cast<uint16_t>(BufferSize - n);
  SelectionStart = SelectionEnd = CursorOffset = 0;
  CursorPos = {};
  IndicatorPos = {};
  ScrollOrigin = {};
  DrawLine = 0;
  DrawOffset = 0;
  UndoDeleted = UndoInserted = 0;
  LinkCursorState = 0;
  ForgetAllColumns();
  // Lines are counted by CR alone, and a text without any CR is still one line. The text starts at
  // GapLength here because the cursor is at 0.
  Extent = {editorColumns, (Buffer != nullptr ? CountCr(Buffer + GapLength, n) : 0) + 1};
  Modified = false;
  RequestUpdate(ufView);
}

// ---------------------------------------------------------------------------------------
// Elementary positions

uint8_t TEditorCore::CharAt(uint16_t p) const {
  // Offsets at or past the end read as 0, so callers may look one character ahead without a test
  // of their own.
  if (p >= TextLength) {
    return 0;
  }
  return Buffer[PhysicalOffset(p)];
}

// The cursor's own offset maps behind the gap, to the character that follows the cursor. With the
// cursor at 10 and a gap of 100, offset 9 stays 9 and offset 10 becomes 110.
uint16_t TEditorCore::PhysicalOffset(uint16_t p) const {
  return p < CursorOffset ? p : static_cast<uint16_t>(p + GapLength);
}

uint16_t TEditorCore::LogicalOffset(uint16_t physical) const {
  if (physical <= CursorOffset) {
    return physical;
  }
  // A position inside the gap holds no text, so it collapses to the cursor, as an unset one does.
  if (physical == emUnset || physical < static_cast<uint32_t>(CursorOffset) + GapLength) {
    return CursorOffset;
  }
  return static_cast<uint16_t>(std::min<uint32_t>(physical - GapLength, TextLength));
}

// Returns the offset of the line's CR, or the text length on a last line without one. The part
// before the gap is searched first, and only when it has no CR does the search go on behind the
// gap.
uint16_t TEditorCore::LineEndOf(uint16_t p) const {
  if (p >= TextLength) {
    return TextLength;
  }
  if (p < CursorOffset) {
    const void* hit = std::memchr(Buffer + p, chCr, CursorOffset - p);
    if (hit != nullptr) {
      return static_cast<uint16_t>(static_cast<const uint8_t*>(hit) - Buffer);
    }
    p = CursorOffset;
  }
  const uint32_t phys = static_cast<uint32_t>(p) + GapLength;
  const void* hit = std::memchr(Buffer + phys, chCr, BufferSize - phys);
  if (hit != nullptr) {
    return static_cast<uint16_t>(static_cast<const uint8_t*>(hit) - Buffer - GapLength);
  }
  return TextLength;
}

// Returns the offset just after the nearest CR before p, and after its LF too. In "ab\r\ncd"
// offset 5 finds the CR at 2, and the LF at 3 moves the result to 4. Without a CR the line starts
// at 0.
uint16_t TEditorCore::LineStartOf(uint16_t p) const {
  p = std::min(p, TextLength);
  // Search backwards from p - 1 for a CR: first after the gap, then before it.
  int found = -1;
  if (p > CursorOffset) {
    const uint32_t from = static_cast<uint32_t>(CursorOffset) + GapLength;
    const void* hit = memrchr(Buffer + from, chCr, p - CursorOffset);
    if (hit != nullptr) {
      found = static_cast<int>(static_cast<const uint8_t*>(hit) - Buffer) - GapLength;
    }
  }
  if (found < 0) {
    const uint16_t limit = std::min(p, CursorOffset);
    const void* hit = limit > 0 ? memrchr(Buffer, chCr, limit) : nullptr;
    if (hit != nullptr) {
      found = static_cast<int>(static_cast<const uint8_t*>(hit) - Buffer);
    }
  }
  if (found < 0) {
    return 0;
  }
  uint16_t start = static_cast<uint16_t>(found + 1);
  // The LF is not skipped when the cursor or the end of the text lies between CR and LF, so the
  // start never passes either of them there.
  if (start != CursorOffset && start != TextLength && CharAt(start) == chLf) {
    ++start;
  }
  return start;
}

// Steps to the next place where the cursor may rest, passing CR LF as one character and skipping
// whatever is hidden. LinkCursorState must hold the cross-reference state at p on entry and is
// advanced along with the result, so a run of calls has to start from the cursor or from a
// matching state.
uint16_t TEditorCore::NextCharOffset(uint16_t p) {
  if (p >= TextLength) {
    return TextLength;
  }
  for (;;) {
    ++p;
    if (p == TextLength) {
      return p;
    }
    // Here a is the character just passed and b the one now ahead: a decides about control
    // characters, b about the hidden parts of a cross-reference.
    const uint8_t a = CharAt(p - 1);
    const uint8_t b = CharAt(p);
    if (a < 32) {
      if (a == chCr && b == chLf) {
        return static_cast<uint16_t>(p + 1);
      }
      if (a == chTab || ControlCharMode != ccHidden) {
        return p;
      }
      continue;
    }
    if (!HideLinks) {
      return p;
    }
    // In "a{b:7}c" with links hidden, a step from 0 passes the brace and stops at 2 in state 1.
    // The next step passes the colon, the 7 and the closing brace and stops at 6, back in state 0.
    switch (LinkCursorState) {
      case 0:
        if (b != '{') {
          return p;
        }
        LinkCursorState = 1;
        break;
      case 1:
        if (b != ':') {
          return p;
        }
        LinkCursorState = 2;
        break;
      default:
        if (b == '}') {
          LinkCursorState = 0;
        }
        break;
    }
  }
}

// The mirror of NextCharOffset, running the same states backwards: in "a{b:7}c" a step from 6
// enters state 2 at the closing brace, state 1 at the colon, and stops at 2. From the LF of a CR
// LF it goes on to the CR.
uint16_t TEditorCore::PrevCharOffset(uint16_t p) {
  p = std::min(p, TextLength);
  if (p == 0) {
    return 0;
  }
  for (;;) {
    --p;
    if (p == 0) {
      return 0;
    }
    const uint8_t b = CharAt(p);
    const uint8_t a = CharAt(p - 1);
    if (b < 32) {
      if (a == chCr && b == chLf) {
        return static_cast<uint16_t>(p - 1);
      }
      if (b == chTab || ControlCharMode != ccHidden) {
        return p;
      }
      continue;
    }
    if (!HideLinks) {
      return p;
    }
    switch (LinkCursorState) {
      case 0:
        if (b != '}') {
          return p;
        }
        LinkCursorState = 2;
        break;
      case 2:
        if (b == ':') {
          LinkCursorState = 1;
        }
        break;
      default:
        if (b != '{') {
          return p;
        }
        LinkCursorState = 0;
        break;
    }
  }
}

// The step over the line end is made by NextCharOffset, so CR LF counts as one; on the last line
// the result is the text length.
uint16_t TEditorCore::NextLineOffset(uint16_t p) { return NextCharOffset(LineEndOf(p)); }

// This gives the previous line only when p is a line start. From further inside a line it gives
// the start of that same line, which MoveCursorTo makes use of.
uint16_t TEditorCore::PrevLineOffset(uint16_t p) { return LineStartOf(PrevCharOffset(p)); }

// Moves by whole lines and then looks for the same logical column in the line reached. Going past
// the first line ends at offset 0 and going past the last at the end of the text, in both cases
// without regard to the column. A count of 0 returns to the column started from.
uint16_t TEditorCore::MoveLines(uint16_t p, int count) {
  uint16_t i = p;
  p = LineStartOf(p);
  const int column = LogicalColumn(p, i);
  const int steps = count < 0 ? -count : count;
  for (int k = 0; k < steps; ++k) {
    i = p;
    p = count < 0 ? PrevLineOffset(p) : NextLineOffset(p);
    if (p == i) {
      break;  // first or last line reached; further steps change nothing
    }
  }
  if (p != i) {
    p = OffsetAtLogicalColumn(p, column);
  }
  return p;
}

int TEditorCore::CountLineBreaks(uint16_t from, uint16_t to) const {
  to = std::min(to, TextLength);
  if (from >= to) {
    return 0;
  }
  int n = 0;
  // The range may straddle the gap, so the part before the cursor and the part behind the gap are
  // counted apart.
  if (from < CursorOffset) {
    const uint16_t end = std::min(to, CursorOffset);
    n += CountCr(Buffer + from, end - from);
    from = end;
  }
  if (from < to) {
    n += CountCr(Buffer + from + GapLength, to - from);
  }
  return n;
}

// ---------------------------------------------------------------------------------------
// Columns

bool TEditorCore::LinkCharVisible(uint8_t ch, uint8_t& state) {
  // Walks one character through a reference of the form "{shown:hidden}": state 0 is ordinary
  // text, 1 the shown part, 2 the hidden part. The brace, the colon and everything up to and
  // including the closing brace take no column. Each character must be fed once and in order,
  // since the call itself advances the state.
  switch (state) {
    case 0:
      if (ch == '{') {
        state = 1;
        return false;
      }
      return true;
    case 1:
      if (ch == ':') {
        state = 2;
        return false;
      }
      return true;
    default:
      if (ch == '}') {
        state = 0;
      }
      return false;
  }
}

void TEditorCore::LinkStateAt(uint16_t offset, uint8_t& state) {
  state = 0;
  // The scan begins at the line start with state 0, so a reference never reaches over a line
  // break. Control characters are passed over as they do not take part in the states.
  offset = std::min(offset, TextLength);
  for (uint16_t p = LineStartOf(offset); p < offset; ++p) {
    const uint8_t ch = CharAt(p);
    if (ch >= 32) {
      LinkCharVisible(ch, state);
    }
  }
}

// Adds the screen cells of one character. A tab goes to the next multiple of 8, so columns 0 to 7
// lead to 8 and column 8 leads to 16, unless carets are shown, when it takes two cells. With links
// hidden the call advances LinkScanState, so no character may be measured twice.
void TEditorCore::DisplayWidth(uint8_t ch, int& column) {
  if (ch == chTab) {
    column = ControlCharMode == ccCaret ? column + 2 : (column / 8 + 1) * 8;
  } else if (ch < 32) {
    column += ControlCharMode == ccRaw ? 1 : ControlCharMode == ccCaret ? 2 : 0;
  } else if (!HideLinks || LinkCharVisible(ch, LinkScanState)) {
    ++column;
  }
}

// Differs from DisplayWidth in caret mode only, where a control character counts as one position
// although it fills two cells.
void TEditorCore::LogicalWidth(uint8_t ch, int& column) {
  if (ch == chTab) {
    column = ControlCharMode == ccCaret ? column + 1 : (column / 8 + 1) * 8;
  } else if (ch < 32) {
    column += ControlCharMode == ccHidden ? 0 : 1;
  } else if (!HideLinks || LinkCharVisible(ch, LinkScanState)) {
    ++column;
  }
}

// The offset passed as from should be a line start, because the count begins at column 0 and link
// state 0, and tab stops depend on both. Afterwards LinkScanState holds the state reached at the
// end of the range.
int TEditorCore::DisplayColumn(uint16_t from, uint16_t to) {
  LinkScanState = 0;
  int column = 0;
  to = std::min(to, TextLength);
  for (uint16_t p = from; p < to; ++p) {
    DisplayWidth(CharAt(p), column);
  }
  return column;
}

int TEditorCore::LogicalColumn(uint16_t from, uint16_t to) {
  LinkScanState = 0;
  int column = 0;
  to = std::min(to, TextLength);
  for (uint16_t p = from; p < to; ++p) {
    LogicalWidth(CharAt(p), column);
  }
  return column;
}

// Walks from a line start until the wanted column is reached, or stops at the CR when the line is
// shorter.
uint16_t TEditorCore::OffsetAtDisplayColumn(uint16_t p, int target) {
  LinkScanState = 0;
  int column = 0;
  while (column < target && p < TextLength && CharAt(p) != chCr) {
    DisplayWidth(CharAt(p), column);
    ++p;
  }
  // A character wider than one cell can jump past the target: for column 3 on a tab at the line
  // start the scan reaches 8 and steps back onto the tab. Only control characters are that wide
  // and they leave LinkScanState alone, so the state still fits the smaller offset.
  if (column > target) {
    --p;
  }
  return SkipHiddenLinkBytes(p);
}

uint16_t TEditorCore::SkipHiddenLinkBytes(uint16_t p) {
  // A hidden part of a cross-reference takes no column, so the scan can stop just before
  // it; the cursor never rests there (it would step into the hidden text), but after it.
  if (!HideLinks) {
    return p;
  }
  while (p < TextLength) {
    const uint8_t ch = CharAt(p);
    // The character is tried on a copy of the state, and the copy is taken over only when the
    // character is hidden. The first visible character therefore stays unread for whoever scans on
    // from here.
    uint8_t state = LinkScanState;
    if (ch < 32 || LinkCharVisible(ch, state)) {
      break;
    }
    LinkScanState = state;
    ++p;
  }
  return p;
}

uint16_t TEditorCore::OffsetAtLogicalColumn(uint16_t lineStart, int target) {
  LinkScanState = 0;
  int column = 0;
  uint16_t p = lineStart;
  while (column < target && p < TextLength && CharAt(p) != chCr) {
    LogicalWidth(CharAt(p), column);
    ++p;
  }
  if (column > target) {
    --p;
  }
  return SkipHiddenLinkBytes(p);
}

// ---------------------------------------------------------------------------------------
// Words

bool TEditorCore::IsWordChar(uint8_t ch) const { return WordChars.test(ch); }

// Leaves the word at p, if there is one, and then passes everything up to the next word: in "foo
// bar" offset 1 leads to 5.
uint16_t TEditorCore::NextWordBegin(uint16_t p) {
  while (p < TextLength && IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  while (p < TextLength && !IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  return p;
}

// Tests the character before p, not the one at p, so a call from a word's first character goes to
// the word before it. In "foo  bar" offset 5 leads to 0.
uint16_t TEditorCore::PrevWordBegin(uint16_t p) {
  while (p > 0 && !IsWordChar(CharAt(PrevCharOffset(p)))) {
    p = PrevCharOffset(p);
  }
  while (p > 0 && IsWordChar(CharAt(PrevCharOffset(p)))) {
    p = PrevCharOffset(p);
  }
  return p;
}

// Stops wherever word characters change to others or back, so "foo  bar" gives 3 and then 5, while
// NextWordBegin would go to 5 directly.
uint16_t TEditorCore::NextBoundary(uint16_t p) {
  if (p < TextLength) {
    const bool word = IsWordChar(CharAt(p));
    while (p < TextLength && IsWordChar(CharAt(p)) == word) {
      p = NextCharOffset(p);
    }
  }
  return p;
}

uint16_t TEditorCore::PrevBoundary(uint16_t p) {
  if (p > 0) {
    const bool word = IsWordChar(CharAt(PrevCharOffset(p)));
    while (p > 0 && IsWordChar(CharAt(PrevCharOffset(p))) == word) {
      p = PrevCharOffset(p);
    }
  }
  return p;
}

// Goes back to a word character, then back through that word, which ends one character in front of
// it unless the word begins the text. The last loop undoes that extra step: in "a foo" offset 3
// goes back to the blank at 1 and forward to 2.
uint16_t TEditorCore::WordBeginAt(uint16_t p) {
  while (p > 0 && !IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  while (p > 0 && IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  while (p < TextLength && !IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  return p;
}

uint16_t TEditorCore::WordEndAt(uint16_t p) {
  while (p > 0 && !IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  while (p < TextLength && IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  // Offset 0 is left only when no word lies at or before p. The first boundary then passes the
  // leading non-word characters and the second the word behind them: "  foo" gives 2 and then 5.
  if (p == 0) {
    p = NextBoundary(NextBoundary(0));
  }
  return p;
}

// ---------------------------------------------------------------------------------------
// Cursor and selection

void TEditorCore::RecomputeCursorColumns() {
  // Measures again from the line start and trusts no cached point, as needed after a change of the
  // display mode. CursorPos.Y must already be right, because it is taken over as DrawLine.
  ForgetAllColumns();
  DrawLine = CursorPos.Y;
  DrawOffset = LineStartOf(CursorOffset);
  CursorPos.X = DisplayColumn(DrawOffset, CursorOffset);
  IndicatorPos.X = LogicalColumn(DrawOffset, CursorOffset);
}

bool TEditorCore::ColumnPointUsable(const TColumnPoint& point) const {
  // The same line number at or before the cursor means no CR lies between. A point at its
  // line's very start was measured with the cursor there, where an LF after the CR still
  // counts to the line; further on it does not, so such a point serves only itself.
  return point.Valid && point.ControlMode == ControlCharMode && point.LinksHidden == HideLinks &&
         point.Line == CursorPos.Y && point.Offset <= CursorOffset &&
         (point.Offset == CursorOffset || point.LineStart < point.Offset || point.Offset == 0);
}

// A point describes only the text before its own offset, so one lying exactly at p survives a
// change that begins there. The grid is in ascending order, so removing from its end is enough.
void TEditorCore::ForgetColumnsAfter(uint16_t p) {
  for (TColumnPoint* point : {&CursorColumns, &EarlierColumns}) {
    if (point->Offset > p) {
      point->Valid = false;
    }
  }
  while (!ColumnGrid.empty() && ColumnGrid.back().Offset > p) {
    ColumnGrid.pop_back();
  }
}

void TEditorCore::ForgetAllColumns() {
  CursorColumns.Valid = false;
  EarlierColumns.Valid = false;
  ColumnGrid.clear();
}

// Works out both columns and the link state at the cursor by scanning only from the nearest usable
// point before it. CursorOffset and CursorPos.Y must be set first, as they decide which points may
// be used. Long lines leave grid points at multiples of columnGridStep, so later moves within them
// need no scan from the line start.
void TEditorCore::MeasureCursorColumns() {
  const uint16_t target = CursorOffset;
  const auto byOffset = [](uint16_t offset, const TColumnPoint& point) {
    return offset < point.Offset;
  };
  // The grid belongs to one line in one display mode.
  if (!ColumnGrid.empty()) {
    const TColumnPoint& first = ColumnGrid.front();
    if (first.Line != CursorPos.Y || first.ControlMode != ControlCharMode ||
        first.LinksHidden != HideLinks) {
      ColumnGrid.clear();
    }
  }
  const TColumnPoint* from = nullptr;
  const auto consider = [&](const TColumnPoint& point) {
    if (ColumnPointUsable(point) && (from == nullptr || point.Offset > from->Offset)) {
      from = &point;
    }
  };
  consider(CursorColumns);
  consider(EarlierColumns);
  // This finds the first grid point beyond the cursor, so the one before it is the closest at or
  // before it.
  auto gridAfter = std::upper_bound(ColumnGrid.begin(), ColumnGrid.end(), target, byOffset);
  if (gridAfter != ColumnGrid.begin()) {
    consider(*(gridAfter - 1));
  }

  TColumnPoint measured;
  if (from != nullptr) {
    measured = *from;
  } else {
    measured.LineStart = LineStartOf(target);
    measured.Offset = measured.LineStart;
  }
  measured.Line = CursorPos.Y;
  measured.ControlMode = ControlCharMode;
  measured.LinksHidden = HideLinks;
  measured.Valid = true;
  // The three scans of a measurement from the line start (display, logical, cross-reference
  // state) run side by side, each with the state a scan from the line start had here.
  uint8_t displayState = HideLinks ? measured.LinkState : 0;
  // Display and logical width both advance LinkScanState. Each keeps its own copy, put in place
  // before its call and taken out afterwards, or every character would pass through the states
  // twice.
  uint8_t logicalState = displayState;
  std::vector<TColumnPoint> passed;
  for (uint16_t p = measured.Offset; p < target;) {
    const uint8_t ch = CharAt(p);
    LinkScanState = displayState;
    DisplayWidth(ch, measured.DisplayX);
    displayState = LinkScanState;
    LinkScanState = logicalState;
    LogicalWidth(ch, measured.LogicalX);
    logicalState = LinkScanState;
    // The link state is followed even while links are shown, so LinkCursorState is right whatever
    // the display mode.
    if (ch >= 32) {
      LinkCharVisible(ch, measured.LinkState);
    }
    ++p;
    // A point exactly at the cursor is not added to the grid, since CursorColumns holds it.
    if (p % columnGridStep == 0 && p < target) {
      measured.Offset = p;
      passed.push_back(measured);
    }
  }
  LinkScanState = HideLinks ? logicalState : 0;
  measured.Offset = target;
  if (!passed.empty()) {
    // Searching for one less than the first new offset finds the first old point at or beyond it.
    // Old points within the range just scanned are replaced by the new ones, which keeps the grid
    // sorted and free of duplicates.
    const auto first = std::upper_bound(ColumnGrid.begin(), ColumnGrid.end(),
                                        static_cast<uint16_t>(passed.front().Offset - 1), byOffset);
    const auto last = std::upper_bound(first, ColumnGrid.end(), passed.back().Offset, byOffset);
    ColumnGrid.insert(ColumnGrid.erase(first, last), passed.begin(), passed.end());
  }

  // Keep the nearest earlier point of this line for a change that starts before the cursor.
  const TColumnPoint* earlier = nullptr;
  // This choice must come before CursorColumns is overwritten below, as the former cursor point is
  // often the nearest earlier one.
  for (const TColumnPoint* point : {&CursorColumns, &EarlierColumns}) {
    if (ColumnPointUsable(*point) && point->Offset < target &&
        (earlier == nullptr || point->Offset > earlier->Offset)) {
      earlier = point;
    }
  }
  if (earlier == nullptr) {
    EarlierColumns.Valid = false;
  } else if (earlier != &EarlierColumns) {
    EarlierColumns = *earlier;
  }
  CursorColumns = measured;

  // The cursor's line and its start form a known pair from which TopLineOffset and
  // OffsetAtViewPoint step to other lines.
  DrawLine = CursorPos.Y;
  DrawOffset = measured.LineStart;
  CursorPos.X = measured.DisplayX;
  IndicatorPos.X = measured.LogicalX;
  LinkCursorState = measured.LinkState;
}

// Moves the gap, and the cursor with it, to offset b by copying just the text between the two
// places. With the cursor at 10, a gap of 100 and b at 15, the bytes at 110 to 114 go to 10 to 14.
// Line numbers change by the CRs in that stretch.
void TEditorCore::MoveGapTo(uint16_t b) {
  const uint16_t a = CursorOffset;
  const uint16_t g = GapLength;
  if (b > a) {
    const uint16_t len = static_cast<uint16_t>(b - a);
    std::memmove(Buffer + a, Buffer + a + g, len);
    // The first min(len, g) bytes of the destination were gap, so marks there point at no text and
    // are cleared before the marks of the moved text are shifted into their place.
    Marks->ClearMarks(a, std::min(len, g));
    Marks->ShiftMarks(static_cast<uint16_t>(a + g), len, -g);
    const int lines = CountCr(Buffer + a, len);
    CursorPos.Y += lines;
    IndicatorPos.Y += lines;
  } else {
    const uint16_t len = static_cast<uint16_t>(a - b);
    const int lines = CountCr(Buffer + b, len);
    CursorPos.Y -= lines;
    IndicatorPos.Y -= lines;
    std::memmove(Buffer + b + g, Buffer + b, len);
    // Moving left, the part of the destination that was gap is its upper end, which explains the
    // start at b + max(len, g).
    Marks->ClearMarks(static_cast<uint16_t>(b + std::max(len, g)), std::min(len, g));
    Marks->ShiftMarks(b, len, g);
  }
  CursorOffset = b;
  // The undo record belongs to the old cursor place: its inserted bytes end at the cursor and its
  // deleted bytes lie at the gap's end. Any move of the gap therefore ends the record.
  UndoDeleted = 0;
  UndoInserted = 0;
  MeasureCursorColumns();
  (void)ResizeBuffer(TextLength);
}

// Sets the selection in either order of its ends and puts the cursor on one of them. Other methods
// rely on the cursor being at an end, since the selected bytes then lie in one piece on one side
// of the gap. When the cursor is already there the gap stays, and so does the undo record.
void TEditorCore::SetSelection(uint16_t start, uint16_t end, bool cursorAtStart) {
  start = std::min(start, TextLength);
  end = std::min(end, TextLength);
  if (start > end) {
    std::swap(start, end);
  }
  const uint16_t target = cursorAtStart ? start : end;
  // Two empty selections look alike on the screen, so going from one to the other needs only a
  // cursor update.
  const bool unchanged = (start == SelectionStart && end == SelectionEnd) ||
                         (SelectionStart == SelectionEnd && start == end);
  if (target != CursorOffset) {
    MoveGapTo(target);
  }
  SelectionStart = start;
  SelectionEnd = end;
  RequestUpdate(unchanged ? ufCursor : ufView);
}

// Moves the cursor and builds the selection between p and an anchor. When extending, the anchor is
// the selection end opposite the cursor; otherwise it is p itself, which leaves the selection
// empty unless word or line mode widens it.
void TEditorCore::MoveCursorTo(uint16_t p, uint8_t selectMode) {
  p = std::min(p, TextLength);
  if (p != CursorOffset) {
    Marks->SetMark(emPrevPos);
  }
  uint16_t anchor = p;
  if ((selectMode & smExtend) != 0) {
    anchor = CursorOffset == SelectionStart ? SelectionEnd : SelectionStart;
  }
  if ((selectMode & smDouble) != 0) {
    selectMode |= (EditOptions & eoDblClickWord) != 0 ? smWord : smLine;
  }
  if (p < anchor) {
    if ((selectMode & smWord) != 0) {
      p = WordBeginAt(p);
      anchor = WordEndAt(anchor);
    } else if ((selectMode & smLine) != 0) {
      p = LineStartOf(p);
      // This keeps an anchor that is already at a line start and rounds any other up to the next
      // one. In "ab\r\ncd\r\nef" anchor 4 goes to 0 and back to 4, while 5 goes to 4 and then to
      // 8.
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
// Changes

void TEditorCore::AdjustMarksForReplace(uint16_t start, uint16_t end, uint16_t length,
                                        uint16_t (&logical)[15]) {
  // Marks are followed as text positions across the change: a mark before the selection
  // stays, one after it stays on its character, one on a replaced character goes to the
  // inserted text when the insertion reaches that far and to the character after it
  // otherwise, and one on the character at an insertion point moves onto the first
  // inserted character.
  const uint16_t selLen = static_cast<uint16_t>(end - start);
  // Works on the state before the change, because LogicalOffset needs the old gap; the caller
  // turns the results back into buffer offsets afterwards. If 10 to 20 is replaced by 4 bytes, a
  // mark at 12 goes to 10, one at 17 to 14 and one at 25 to 19.
  for (int i = 0; i < 15; ++i) {
    const uint16_t m = Marks->Marks[static_cast<size_t>(i)];
    const uint32_t freeEnd = static_cast<uint32_t>(CursorOffset) + GapLength;
    // Marks inside the gap stand on no text. The buffer size itself is accepted, being the
    // end-of-text position.
    if (m == emUnset || (m >= CursorOffset && m < freeEnd) || m > BufferSize) {
      logical[i] = emUnset;
      continue;
    }
    const uint16_t t = LogicalOffset(m);
    uint32_t moved = t;
    if (t < start) {
      moved = t;
    } else if (t < end) {
      moved = static_cast<uint32_t>(t - start) < length ? start : start + length;
    } else if (selLen == 0 && t == start) {
      moved = start;
    } else {
      moved = static_cast<uint32_t>(t) + length - selLen;
    }
    logical[i] = static_cast<uint16_t>(moved);
  }
}

// Every insertion and deletion comes through here. The selected bytes join the gap, the new ones
// are copied in at the cursor, and the lines, columns, marks, scroll position and undo record are
// brought up to date. It returns false without changing the text when the editor is read-only, a
// source is lacking or there is no room, and true when there is nothing to do.
bool TEditorCore::ReplaceSelection(const uint8_t* source, uint16_t sourceOffset, uint16_t length,
                                   bool allowUndo, bool selectText) {
  if (ReadOnly) {
    return false;
  }
  Selecting = false;
  const uint16_t selStart = SelectionStart;
  const uint16_t selEnd = SelectionEnd;
  const uint16_t selLen = static_cast<uint16_t>(selEnd - selStart);
  if (selLen == 0 && length == 0) {
    return true;
  }
  if (length > 0 && source == nullptr) {
    return false;
  }
  if (!allowUndo && UndoDeleted > 0) {
    // A change that keeps no record ends the run; the old record would no longer fit it.
    UndoDeleted = 0;
    UndoInserted = 0;
  }
  // The source may be this editor's own block, which a resize can move.
  std::vector<uint8_t> ownCopy;
  const uint8_t* src = length > 0 ? source + sourceOffset : nullptr;
  // Undo relies on this copy too: its source is the record in the gap, which it no longer counts
  // as used, so a resize would not preserve it.
  if (source != nullptr && source == Buffer) {
    ownCopy.assign(src, src + length);
    src = ownCopy.data();
  }

  // The part of the selection that must enter the undo record. Bytes typed since the record began
  // were never in the original text and lie nearest the cursor, so they are left out: after typing
  // 3 characters, deleting 5 backwards records only the first 2.
  uint16_t keepLen = 0;
  if (allowUndo) {
    if (CursorOffset == selStart) {
      keepLen = selLen;
    } else if (selLen > UndoInserted) {
      keepLen = static_cast<uint16_t>(selLen - UndoInserted);
    }
  }
  const uint32_t used = static_cast<uint32_t>(TextLength) + UndoDeleted;
  const uint32_t newSize = used - selLen + keepLen + length;
  // The sizes are added in 32 bits, so a sum above 65535 is seen as too large and does not wrap to
  // a small one.
  if (newSize > used && (newSize > maxTextSize || !ResizeBuffer(newSize))) {
    EditorDialogHook(dhOutOfMemory, nullptr);
    SelectionStart = SelectionEnd = CursorOffset;
    RequestUpdate(ufView);
    return false;
  }

  uint16_t logicalMarks[15];
  AdjustMarksForReplace(selStart, selEnd, length, logicalMarks);

  // The line breaks have to be counted while the selected bytes are still text; below they become
  // part of the gap.
  const int selLines = CountLineBreaks(selStart, selEnd);
  ForgetColumnsAfter(selStart);
  if (CursorOffset == selEnd) {
    if (allowUndo) {
      if (keepLen > 0) {
        // Text deleted before the cursor comes earlier in the text than what is recorded already,
        // so it is put in front of the record. The place is reckoned with the old gap length,
        // before the gap takes in the selection.
        const uint32_t d = static_cast<uint32_t>(CursorOffset) + GapLength - UndoDeleted - keepLen;
        std::memmove(Buffer + d, Buffer + selStart, keepLen);
      }
      const uint16_t taken = static_cast<uint16_t>(selLen - keepLen);
      // The typed bytes just deleted no longer count as inserted, so Undo will not select them.
      UndoInserted = UndoInserted > taken ? static_cast<uint16_t>(UndoInserted - taken) : 0;
    }
    // The selected bytes before the gap become part of it.
    GapLength = static_cast<uint16_t>(GapLength + selLen);
    CursorOffset = selStart;
    CursorPos.Y -= selLines;
    IndicatorPos.Y -= selLines;
  } else {
    // The selected bytes after the gap become its end, where the undo record lives.
    GapLength = static_cast<uint16_t>(GapLength + selLen);
  }
  TextLength = static_cast<uint16_t>(TextLength - selLen);
  if (ScrollOrigin.Y > CursorPos.Y) {
    ScrollOrigin.Y = std::max(CursorPos.Y, ScrollOrigin.Y - selLines);
  }

  int lines = 0;
  if (length > 0) {
    std::memcpy(Buffer + CursorOffset, src, length);
    lines = CountCr(src, length);
    CursorOffset = static_cast<uint16_t>(CursorOffset + length);
    GapLength = static_cast<uint16_t>(GapLength - length);
    TextLength = static_cast<uint16_t>(TextLength + length);
  }
  CursorPos.Y += lines;
  IndicatorPos.Y += lines;
  // Typing, and a replacement just after the cursor's previous point, measure only the new
  // text (and what lies between).
  MeasureCursorColumns();
  if (!selectText) {
    SelectionStart = CursorOffset;
  } else {
    SelectionStart = static_cast<uint16_t>(CursorOffset - length);
  }
  SelectionEnd = CursorOffset;
  if (allowUndo) {
    UndoDeleted = static_cast<uint16_t>(UndoDeleted + keepLen);
    UndoInserted = static_cast<uint16_t>(UndoInserted + length);
  }
  // The marks are turned into buffer offsets with the new gap, and before the final resize, which
  // shifts stored marks itself.
  for (int i = 0; i < 15; ++i) {
    Marks->Marks[static_cast<size_t>(i)] =
        logicalMarks[i] == emUnset ? emUnset : PhysicalOffset(logicalMarks[i]);
  }

  Extent.Y += lines - selLines;
  ScrollOrigin.Y = std::max(0, std::min(ScrollOrigin.Y, Extent.Y - ViewHeight()));
  if (!IsClipboard()) {
    Modified = true;
  }
  (void)ResizeBuffer(static_cast<uint32_t>(TextLength) + UndoDeleted);
  // A change without line breaks on either side affects one row only; otherwise all rows below
  // move as well.
  RequestUpdate(selLines == 0 && lines == 0 ? ufLine : ufView);
  return true;
}

bool TEditorCore::InsertText(const uint8_t* bytes, uint16_t length, bool selectText) {
  if (ReadOnly) {
    return false;
  }
  return ReplaceSelection(bytes, 0, length, CanUndo, selectText);
}

bool TEditorCore::InsertText(std::string_view bytes, bool selectText) {
  // This test has to come before the length is narrowed to 16 bits, where 65537 would turn into 1.
  if (bytes.size() > maxTextSize) {
    EditorDialogHook(dhOutOfMemory, nullptr);
    return false;
  }
  return InsertText(reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<uint16_t>(bytes.size()), selectText);
}

bool TEditorCore::InsertFromEditor(TEditorCore& other) {
  if (ReadOnly) {
    return false;
  }
  const uint16_t len = static_cast<uint16_t>(other.SelectionEnd - other.SelectionStart);
  // The selection can be read in one piece because the other editor's cursor is at one of its
  // ends. In the clipboard the inserted text stays selected, so the next copy replaces it and a
  // paste finds it.
  return ReplaceSelection(other.Buffer, other.PhysicalOffset(other.SelectionStart), len, CanUndo,
                          IsClipboard());
}

bool TEditorCore::DeleteSelection() {
  if (ReadOnly) {
    return false;
  }
  return InsertText(nullptr, 0, false);
}

// Deletes from start to end around the cursor, which must lie within that range. With
// deleteSelection set, an existing selection is deleted instead. Neither SetSelection moves the
// cursor, so both parts stay in one undo record.
void TEditorCore::DeleteRange(uint16_t start, uint16_t end, bool deleteSelection) {
  if (ReadOnly) {
    return;
  }
  if (!(HasSelection() && deleteSelection)) {
    // The part after the cursor goes first, so both parts enter the record in text order.
    SetSelection(CursorOffset, end, true);
    DeleteSelection();
    SetSelection(start, CursorOffset, false);
  }
  DeleteSelection();
}

void TEditorCore::Undo() {
  if (ReadOnly || (UndoDeleted == 0 && UndoInserted == 0)) {
    return;
  }
  // Selects what was inserted since the record began and replaces it with the recorded bytes,
  // which are left selected. The counters are cleared first and no new record is kept, so a second
  // call does nothing.
  SelectionStart = static_cast<uint16_t>(CursorOffset - UndoInserted);
  SelectionEnd = CursorOffset;
  const uint16_t len = UndoDeleted;
  UndoDeleted = 0;
  UndoInserted = 0;
  ReplaceSelection(Buffer, static_cast<uint16_t>(CursorOffset + GapLength - len), len, false, true);
}

bool TEditorCore::InsertPastedText(std::string_view text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 8);
  // Terminals send the line ends of pasted text as CR alone, as LF alone or as CR LF; each
  // becomes one CR LF.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      converted += "\r\n";
      // An LF right after a CR belongs to the same line end and is skipped, so that "a\r\nb" does
      // not gain an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      converted += c;
    }
  }
  return InsertText(converted, false);
}

// ---------------------------------------------------------------------------------------
// Clipboard

bool TEditorCore::IsClipboard() const { return ClipboardEditor == this; }

bool TEditorCore::CopyToClipboard() {
  bool done = false;
  // Copying nothing would wipe what the clipboard holds (a copy replaces its selection).
  if (ClipboardEditor != nullptr && ClipboardEditor != this && HasSelection()) {
    done = ClipboardEditor->InsertFromEditor(*this);
  }
  Selecting = false;
  RequestUpdate(ufCursor);
  return done;
}

bool TEditorCore::CutToClipboard() {
  if (ReadOnly) {
    return false;
  }
  // The text is deleted only after the copy succeeded, so a clipboard that is absent or out of
  // room costs nothing.
  if (CopyToClipboard()) {
    return DeleteSelection();
  }
  return false;
}

bool TEditorCore::PasteFromClipboard() {
  // An empty clipboard would only delete the selection.
  if (ReadOnly || ClipboardEditor == nullptr || ClipboardEditor == this ||
      !ClipboardEditor->HasSelection()) {
    return false;
  }
  return InsertFromEditor(*ClipboardEditor);
}

// ---------------------------------------------------------------------------------------
// Updates and scrolling

void TEditorCore::Lock() {
  // Locks nest. While the count is above zero RequestUpdate just collects flags, and the Unlock
  // that brings it back to zero applies them in one go, so each Lock needs its Unlock on every way
  // out.
  if (LockCount < 255) {
    ++LockCount;
  }
}

void TEditorCore::Unlock() {
  if (LockCount > 0) {
    --LockCount;
    if (LockCount == 0 && UpdateFlags != 0) {
      ApplyUpdates();
      UpdateFlags = 0;
    }
  }
}

// Adds to the waiting flags and applies them at once when unlocked. UpdateFlags stays set while
// ApplyUpdates runs and is cleared only afterwards.
void TEditorCore::RequestUpdate(uint8_t flags) {
  if ((flags & ufLine) != 0) {
    // Two changed lines while locked are more than one row: the view is redrawn.
    if ((UpdateFlags & ufLine) != 0 && LineUpdateY != CursorPos.Y) {
      flags |= ufView;
    }
    LineUpdateY = CursorPos.Y;
  }
  UpdateFlags |= flags;
  if (LockCount == 0 && UpdateFlags != 0) {
    ApplyUpdates();
    UpdateFlags = 0;
  }
}

void TEditorCore::ScrollTo(int column, int line) {
  // The lower limit is applied last, so a text smaller than the view gives 0: with 10 lines in a
  // view of 25 the difference is -15.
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

bool TEditorCore::CursorVisible() const {
  return ScrollOrigin.Y <= CursorPos.Y && CursorPos.Y < ScrollOrigin.Y + ViewHeight();
}

// Unlike ScrollTo this requests no update, so the caller has to see to the redraw.
void TEditorCore::ClampScrollOrigin() {
  ScrollOrigin.X = std::max(0, std::min(ScrollOrigin.X, Extent.X - ViewWidth()));
  ScrollOrigin.Y = std::max(0, std::min(ScrollOrigin.Y, Extent.Y - ViewHeight()));
}

uint16_t TEditorCore::OffsetAtViewPoint(int x, int y) {
  // Steps from the remembered pair DrawLine and DrawOffset instead of from the top of the text.
  // The point is relative to the view, so the scroll origin is added to it.
  const uint16_t lineStart = MoveLines(DrawOffset, y + ScrollOrigin.Y - DrawLine);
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
  // In overwrite mode the characters to be replaced are selected first, but never past the line
  // end, so typing there inserts and keeps the break. The cursor is already the selection's start,
  // so setting its end is enough. The first InsertText replaces them all and the others only add.
  if (Overwrite && !HasSelection()) {
    uint16_t end = CursorOffset;
    const uint16_t lineEnd = LineEndOf(CursorOffset);
    for (int i = 0; i < n && end < lineEnd; ++i) {
      end = std::min(NextCharOffset(end), lineEnd);
    }
    SelectionEnd = end;
  }
  for (int i = 0; i < n; ++i) {
    if (!InsertText(&ch, 1, false)) {
      break;
    }
  }
  TrackCursor(centerCursor);
  Unlock();
}

uint16_t TEditorCore::LeadingBlanksEnd(uint16_t lineStart) const {
  uint16_t p = lineStart;
  // A CR is no blank, so the loop cannot run into the next line.
  while (p < TextLength && IsBlank(CharAt(p))) {
    ++p;
  }
  return p;
}

int TEditorCore::IndentWidth(uint16_t lineStart) {
  return DisplayColumn(lineStart, LeadingBlanksEnd(lineStart));
}

// Lines the cursor up with the next word of the line above. Under "foo  bar" from column 0, three
// spaces stand for "foo" and its two blanks are copied, which leads to column 5. If no further
// word follows there, a plain tab is inserted; on the first line nothing happens.
void TEditorCore::SmartTab(bool centerCursor) {
  if (ReadOnly) {
    return;
  }
  const uint16_t lineStart = LineStartOf(CursorOffset);
  if (lineStart == 0) {
    return;
  }
  uint16_t p = MoveLines(CursorOffset, -1);
  const uint16_t lineEnd = LineEndOf(p);
  int n = 0;
  while (p < lineEnd && !IsBlank(CharAt(p))) {
    ++p;
    ++n;
  }
  const uint16_t blankStart = p;
  while (p < lineEnd && IsBlank(CharAt(p))) {
    ++p;
  }
  if (p >= lineEnd) {
    InsertChar(chTab, centerCursor);
    return;
  }
  std::string blanks;
  for (uint16_t q = blankStart; q < p; ++q) {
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
  const uint16_t lineStart = LineStartOf(CursorOffset);
  // Limited to the cursor, so a break inside the indentation repeats only the blanks left of it.
  const uint16_t blanksEnd = std::min(LeadingBlanksEnd(lineStart), CursorOffset);
  std::string indent;
  for (uint16_t p = lineStart; p < blanksEnd; ++p) {
    indent += static_cast<char>(CharAt(p));
  }
  // One change, so that a text at its size limit gets neither the break nor the indent.
  InsertText(AutoIndent ? "\r\n" + indent : std::string("\r\n"), false);
}

// Takes the indentation back to that of the nearest line above with a smaller one: from 8, with
// lines of 8 and 4 above, it becomes 4. An empty line counts as 0. It applies only with the cursor
// right at the end of its line's indentation, and on false BackSpace deletes one character as
// usual.
bool TEditorCore::Unindent() {
  const int column = IndicatorPos.X;
  uint16_t lineStart = LineStartOf(CursorOffset);
  if (column == 0 || IndentWidth(lineStart) != column) {
    return false;
  }
  while (lineStart > 0) {
    lineStart = PrevLineOffset(lineStart);
    const uint16_t blanksEnd = LeadingBlanksEnd(lineStart);
    if (DisplayColumn(lineStart, blanksEnd) < column) {
      std::string blanks;
      for (uint16_t p = lineStart; p < blanksEnd; ++p) {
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
  // At the start of the text the range is empty and nothing is deleted.
  DeleteRange(PrevCharOffset(CursorOffset), CursorOffset, true);
}

void TEditorCore::SplitLine() {
  if (ReadOnly) {
    return;
  }
  if (InsertText("\r\n", false)) {
    // The step left passes the whole CR LF, so the cursor stays at the end of the first half.
    ExecuteCommand(cmEdCharLeft, 0, false);
  }
}

// Returns true only when a break was really added. An empty text and one that already ends in a
// line break are left alone. The saved cursor remains valid because the insertion lies at or
// behind it.
bool TEditorCore::AddFinalLineBreak() {
  if (LineStartOf(TextLength) == TextLength) {
    return false;
  }
  const uint16_t saved = CursorOffset;
  SetSelection(TextLength, TextLength, false);
  const bool added = InsertText("\r\n", false);
  SetSelection(saved, saved, false);
  return added;
}

void TEditorCore::RemoveFinalLineBreak() {
  if (TextLength < 2 || CharAt(TextLength - 2) != chCr || CharAt(TextLength - 1) != chLf) {
    return;
  }
  const uint16_t saved = CursorOffset;
  SetSelection(static_cast<uint16_t>(TextLength - 2), TextLength, true);
  DeleteSelection();
  // The cursor may have stood behind the removed break, so its old offset is limited to the new
  // length.
  const uint16_t back = std::min(saved, TextLength);
  SetSelection(back, back, false);
}

// Moves or duplicates the cursor's line by way of the clipboard, whose content is replaced;
// without a clipboard editor the line stays where it is. A copy is pasted above its original.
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
  // This selects the line with its break and leaves the cursor at the start of the next one, from
  // where the steps below are counted.
  MoveCursorTo(CursorOffset, smLine);
  if (keepOriginal ? CopyToClipboard() : CutToClipboard()) {
    MoveCursorTo(MoveLines(LineStartOf(CursorOffset), keepOriginal ? -1 : direction), 0);
    if (PasteFromClipboard() && !keepOriginal) {
      // After the paste the cursor is behind the moved line; one step up puts it on that line,
      // ready for a further move.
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
    // A cursor on the bottom row moves up first, as that row is about to leave the view.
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
  // At the end of the text the view stays where it is, but a cursor on the top row has still moved
  // down.
  if (ScrollOrigin.Y + ViewHeight() < Extent.Y) {
    ++ScrollOrigin.Y;
  }
  RequestUpdate(ufView);
}

void TEditorCore::SelectAll() {
  // Going to the start first scrolls the view there; the selection then keeps its cursor at 0.
  ExecuteCommand(cmEdTextStart, 0, false);
  SetSelection(0, TextLength, true);
}

void TEditorCore::ToggleCase() {
  if (TextLength == 0 || ReadOnly) {
    return;
  }
  // Without a selection the character at the cursor is taken, but never a line break. Only the
  // letters A to Z and a to z change, and the result stays selected.
  if (!HasSelection() && CursorOffset != LineEndOf(CursorOffset)) {
    SetSelection(CursorOffset, NextCharOffset(CursorOffset), true);
  }
  if (!HasSelection()) {
    return;
  }
  std::string copy;
  for (uint16_t p = SelectionStart; p < SelectionEnd; ++p) {
    uint8_t ch = CharAt(p);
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
  // A mode out of range becomes raw. The widths of tabs and control characters depend on the mode,
  // so the columns are measured anew.
  ControlCharMode = mode > ccHidden ? ccRaw : mode;
  RecomputeCursorColumns();
  RequestUpdate(ufView);
}

void TEditorCore::CycleControlCharMode() {
  SetControlCharMode(ControlCharMode >= ccHidden ? ccRaw : ControlCharMode + 1);
}

// Line numbers start at 1 while CursorPos.Y starts at 0, so with Y at 9 and a wanted line of 12
// there are two steps down. Numbers beyond either end go to the first or last line.
void TEditorCore::GotoLine(unsigned n) {
  Lock();
  uint16_t target = 0;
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
  // The state at the cursor is found from the text itself before the columns are measured in the
  // new mode.
  LinkStateAt(CursorOffset, LinkCursorState);
  RecomputeCursorColumns();
  RequestUpdate(ufView);
}

// ---------------------------------------------------------------------------------------
// Keys and commands

uint8_t TEditorCore::SelectModeFor(uint16_t shiftState) const {
  return (Selecting || (shiftState & kbShift) != 0) ? smExtend : 0;
}

bool TEditorCore::HandleTypedKey(uint16_t keyCode, bool centerCursor) {
  // The value 255 makes the next key literal: control characters are then inserted as they are,
  // and a tab is not aligned to the line above. Either way out of this method ends that state.
  const bool literal = KeyState == 255;
  if (ReadOnly) {
    KeyState = 0;
    // Keys typed into a read-only text count as used, although nothing happens.
    return true;
  }
  const uint8_t ch = static_cast<uint8_t>(keyCode & 0xFF);
  bool used = true;
  if (ch == chTab && AutoIndent && !literal) {
    SmartTab(centerCursor);
  } else if (ch == chTab || ch >= 32 || literal) {
    InsertChar(ch, centerCursor);
  } else {
    used = false;
  }
  KeyState = 0;
  return used;
}

// Returns whether the engine knows the command, not whether it had any effect. The search commands
// run without the lock; the others run under it and are followed by TrackCursor, so the view is
// updated once, with the cursor in its final place.
bool TEditorCore::ExecuteCommand(uint16_t command, uint8_t selectMode, bool centerCursor) {
  switch (command) {
    case cmFind:
    case cmReplace:
    case cmSearchAgain:
      if (TextLength > 0) {
        if (command == cmFind) {
          Find();
        } else if (command == cmReplace) {
          if (!ReadOnly) {
            Replace();
          }
        } else if (!FindText.empty()) {
          SearchAgain();
        }
      }
      return true;
    default:
      break;
  }
  // The ranges follow the command numbers: cmUpdateTitle, 523, lies inside the editor's range of
  // 500 to 557 but is a notification, so it is taken out. A new command outside these ranges must
  // be added here to reach PerformCommand.
  const bool known =
      (command >= fwCut && command <= fwClear) ||
      (command >= cmCutToFile && command <= cmPasteFromFile) ||
      (command >= cmReadOnly && command <= cmControlChars) ||
      (command >= cmEdCharLeft && command <= cmEdScrollDown && command != cmUpdateTitle) ||
      command == cmEdHideLinks;
  if (!known) {
    return false;
  }
  Lock();
  PerformCommand(command, selectMode);
  TrackCursor(centerCursor);
  Unlock();
  return true;
}

void TEditorCore::PerformCommand(uint16_t command, uint8_t selectMode) {
  // The offset is taken before any operation runs, so the cases below start from the cursor as it
  // was when the command came.
  const uint16_t c = CursorOffset;
  const int height = ViewHeight();
  if (command >= cmEdSetMarker0 && command <= cmEdSetMarker0 + 9) {
    // The marker's index is the distance from marker 0, so command 533 sets marker 533 - 528 = 5.
    Marks->SetMark(command - cmEdSetMarker0);
    return;
  }
  if (command >= cmEdGotoMarker0 && command <= cmEdGotoMarker0 + 9) {
    Marks->GotoMark(command - cmEdGotoMarker0);
    return;
  }
  switch (command) {
    // Without a selection the keys would replace the clipboard's text with nothing.
    case fwCut:
      if (HasSelection()) {
        CutToClipboard();
      }
      break;
    case fwCopy:
      if (HasSelection()) {
        CopyToClipboard();
      }
      break;
    case fwPaste:
      PasteFromClipboard();
      break;
    case fwUndo:
      Undo();
      break;
    case fwClear:
      DeleteSelection();
      break;
    case cmCutToFile:
      if (HasSelection() && !ReadOnly) {
        CutToFile();
      }
      break;
    case cmCopyToFile:
      if (HasSelection()) {
        CopyToFile();
      }
      break;
    case cmPasteFromFile:
      if (!ReadOnly) {
        PasteFromFile();
      }
      break;
    case cmReadOnly:
      SetReadOnly(!ReadOnly);
      break;
    case cmPrint:
      PrintText();
      break;
    case cmGotoLine:
      GotoLineDialog();
      break;
    case cmBracketLeft:
      MatchBracketLeft((selectMode & smExtend) != 0);
      break;
    case cmBracketRight:
      MatchBracketRight((selectMode & smExtend) != 0);
      break;
    case cmIndentMode:
      ToggleAutoIndent();
      break;
    case cmControlChars:
      CycleControlCharMode();
      break;
    case cmEdCharLeft:
      MoveCursorTo(PrevCharOffset(c), selectMode);
      break;
    case cmEdCharRight:
      MoveCursorTo(NextCharOffset(c), selectMode);
      break;
    case cmEdWordLeft:
      MoveCursorTo(PrevWordBegin(c), selectMode);
      break;
    case cmEdWordRight:
      MoveCursorTo(NextWordBegin(c), selectMode);
      break;
    case cmEdLineStart:
      MoveCursorTo(LineStartOf(c), selectMode);
      break;
    case cmEdLineEnd:
      MoveCursorTo(LineEndOf(c), selectMode);
      break;
    case cmEdBoundaryLeft:
      MoveCursorTo(PrevBoundary(c), selectMode);
      break;
    case cmEdBoundaryRight:
      MoveCursorTo(NextBoundary(c), selectMode);
      break;
    case cmEdLineUp:
      MoveCursorTo(MoveLines(c, -1), selectMode);
      break;
    case cmEdLineDown:
      MoveCursorTo(MoveLines(c, 1), selectMode);
      break;
    case cmEdPageUp:
      // A page is one line less than the view, so one line stays visible across it; a view of a
      // single row still moves by one.
      MoveCursorTo(MoveLines(c, -std::max(1, height - 1)), selectMode);
      break;
    case cmEdPageDown:
      MoveCursorTo(MoveLines(c, std::max(1, height - 1)), selectMode);
      break;
    case cmEdTextStart:
      MoveCursorTo(0, selectMode);
      break;
    case cmEdTextEnd:
      MoveCursorTo(TextLength, selectMode);
      break;
    case cmEdWindowTop:
      MoveCursorTo(MoveLines(c, ScrollOrigin.Y - CursorPos.Y), selectMode);
      break;
    case cmEdWindowBottom:
      MoveCursorTo(MoveLines(c, ScrollOrigin.Y + height - CursorPos.Y - 1), selectMode);
      break;
    case cmEdNewLine:
      NewLine();
      break;
    case cmEdBackSpace:
      BackSpace();
      break;
    case cmEdDelChar:
      DeleteRange(c, NextCharOffset(c), true);
      break;
    case cmEdDelWord:
      DeleteRange(c, NextWordBegin(c), false);
      break;
    case cmEdDelToLineStart:
      DeleteRange(LineStartOf(c), c, false);
      break;
    case cmEdDelToLineEnd:
      DeleteRange(c, LineEndOf(c), false);
      break;
    case cmEdDelLine:
      // The range ends at the next line's start, so the line break goes too, whereas
      // cmEdDelToLineEnd keeps it.
      DeleteRange(LineStartOf(c), NextLineOffset(c), false);
      break;
    case cmEdInsMode:
      ToggleOverwrite();
      break;
    case cmEdStartSelect:
      StartSelection();
      break;
    case cmEdHideSelect:
      HideSelection();
      break;
    case cmEdSplitLine:
      SplitLine();
      break;
    case cmEdGotoSelStart:
      GotoSelectionStart();
      break;
    case cmEdGotoSelEnd:
      GotoSelectionEnd();
      break;
    case cmEdGotoPrevPos:
      Marks->GotoMark(emPrevPos);
      break;
    case cmEdSelectWord:
      // The cursor's own offset is the target, so the word around it is selected without a move
      // having been asked for.
      MoveCursorTo(c, static_cast<uint8_t>(selectMode | smWord));
      break;
    case cmEdSelectLine:
      MoveCursorTo(c, static_cast<uint8_t>(selectMode | smLine));
      break;
    case cmEdMoveLineDown:
      MoveLineDown();
      break;
    case cmEdMoveLineUp:
      MoveLineUp();
      break;
    case cmEdDupLine:
      DuplicateLine();
      break;
    case cmEdScrollUp:
      ScrollLineUp(selectMode);
      break;
    case cmEdScrollDown:
      ScrollLineDown(selectMode);
      break;
    case cmEdHideLinks:
      ToggleHideLinks();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

uint16_t TEditorCore::TopLineOffset() {
  // Steps only from the line last remembered to the top of the view, which is short for small
  // scrolls. Both values change together, as each is meaningless without the other.
  if (DrawLine != ScrollOrigin.Y) {
    DrawOffset = MoveLines(DrawOffset, ScrollOrigin.Y - DrawLine);
    DrawLine = ScrollOrigin.Y;
  }
  return DrawOffset;
}

// Fills exactly width cells from the line starting at lineOffset, with the low byte of colours for
// plain text and the high byte for selected text. It must give each character the same number of
// cells as DisplayWidth, or the cursor would stand beside its character.
void TEditorCore::FormatLine(TCell* cells, uint16_t lineOffset, int width, uint16_t colours) {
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
  uint16_t p = lineOffset;
  uint8_t attr = normal;
  while (column < width) {
    if (p >= TextLength) {
      // Past the end of the text the rest of the row has the normal colour, even if the last
      // character is selected.
      attr = normal;
      break;
    }
    attr = (p >= SelectionStart && p < SelectionEnd) ? selected : normal;
    const uint8_t b = CharAt(p);
    ++p;
    if (b == chCr) {
      break;
    }
    if (b == chTab && ControlCharMode != ccCaret) {
      // At least one blank is written, so a tab at column 8 fills up to 16, as in DisplayWidth.
      do {
        put(' ', attr);
      } while (column % 8 != 0 && column < width);
    } else if (b < 32) {
      if (ControlCharMode == ccRaw) {
        put(b, attr);
      } else if (ControlCharMode == ccCaret) {
        put('^', attr);
        // Adding 64 gives the letter of a control code: 1 is shown as ^A, 9 as ^I.
        put(static_cast<uint8_t>(b + 64), attr);
      }
    } else if (!HideLinks || LinkCharVisible(b, LinkScanState)) {
      put(b, attr);
    }
  }
  // The fill keeps the colour of the CR, so a line whose break is selected is highlighted up to
  // the edge.
  while (column < width) {
    put(' ', attr);
  }
}

std::string TEditorCore::Text() const {
  std::string text;
  text.reserve(TextLength);
  if (Buffer != nullptr) {
    // The text lies in two pieces around the gap. The gap, and the undo record at its end, are
    // left out.
    text.append(reinterpret_cast<const char*>(Buffer), CursorOffset);
    text.append(reinterpret_cast<const char*>(Buffer) + CursorOffset + GapLength,
                TextLength - CursorOffset);
  }
  return text;
}
