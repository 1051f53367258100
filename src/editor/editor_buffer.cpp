// editor_buffer.cpp: the gap buffer of the editor engine: its memory, moving the gap,
// the single replace primitive with its undo record, and the clipboard primitives.
#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"
#include "os/assert.h"
#include "os/buffer_alloc.h"

namespace {

uint32_t RoundBufferSize(uint32_t size) {
  if (size == 0) {
    return bufferStep;
  }
  // The last step is cut short to the limit (65520 is no multiple of the step).
  const uint32_t limit = MaxTextSize();
  if (size > limit - limit % bufferStep) {
    return limit;
  }
  return (size + bufferStep - 1) / bufferStep * bufferStep;
}

}  // namespace

TEditorCore* ClipboardEditor = nullptr;

uint32_t MaxTextSize() { return BigTextsAllowed ? bigTextLimit : smallTextLimit; }

// ---------------------------------------------------------------------------------------
// Construction and buffer memory

TEditorCore::TEditorCore(uint32_t bufSize)
    : BufferSize(bufSize), Marks(std::make_unique<TEditMarks>(this)) {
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
  ForgetLineEnds();
}

void TEditorCore::AllocateBuffer() {
  const uint32_t size = RoundBufferSize(BufferSize);
  if (NewBuffer(Buffer, size)) {
    BufferSize = static_cast<uint32_t>(size);
  }
}

bool TEditorCore::ResizeBuffer(uint32_t size) {
  const uint32_t used = static_cast<uint32_t>(TextLength) + UndoDeleted;
  // Never cut into the text or the undo record.
  const uint32_t rounded = RoundBufferSize(std::max(size, used));
  const uint32_t oldSize = BufferSize;
  if (rounded < used) {
    // Only a text loaded while big texts were on can be larger than the limit.
    return false;
  }
  if (rounded == oldSize && Buffer != nullptr) {
    return true;
  }
  const uint32_t tail = used - GapOffset;
  if (rounded > oldSize || Buffer == nullptr) {
    if (!SetBufferSize(Buffer, rounded)) {
      return false;
    }
    std::memmove(Buffer + rounded - tail, Buffer + oldSize - tail, tail);
  } else {
    std::memmove(Buffer + rounded - tail, Buffer + oldSize - tail, tail);
    // A refused shrink keeps the larger block, which still holds everything.
    (void)SetBufferSize(Buffer, rounded);
  }
  // The moved tail carries its marks, and so does the end-of-text position just after it.
  Marks->ShiftMarks(static_cast<uint32_t>(oldSize - tail), tail + 1,
                    static_cast<int>(rounded) - static_cast<int>(oldSize));
  BufferSize = static_cast<uint32_t>(rounded);
  GapLength = static_cast<uint32_t>(BufferSize - TextLength);
  return true;
}

void TEditorCore::SetTextLength(uint32_t n) {
  n = std::min(n, BufferSize);
  TextLength = n;
  GapLength = static_cast<uint32_t>(BufferSize - n);
  SelectionStart = SelectionEnd = CursorOffset = GapOffset = 0;
  CursorPos = {};
  IndicatorPos = {};
  ScrollOrigin = {};
  DrawLine = 0;
  DrawOffset = 0;
  UndoDeleted = UndoInserted = 0;
  LinkCursorState = 0;
  ForgetAllColumns();
  ForgetLineEnds();
  Extent = {editorColumns, (Buffer != nullptr ? CountCr(Buffer + GapLength, n) : 0) + 1};
  Modified = false;
  RequestUpdate(ufView);
}

// ---------------------------------------------------------------------------------------
// The gap

void TEditorCore::MoveCursorOffset(uint32_t b) {
  const uint32_t a = CursorOffset;
  // A jump to either end of the text passes every line break on the way: how many is
  // known from the line counts, without a scan.
  if (b > a) {
    const int lines = b == TextLength ? Extent.Y - 1 - CursorPos.Y : CountLineBreaks(a, b);
    CursorPos.Y += lines;
    IndicatorPos.Y += lines;
  } else {
    const int lines = b == 0 ? CursorPos.Y : CountLineBreaks(b, a);
    CursorPos.Y -= lines;
    IndicatorPos.Y -= lines;
  }
  CursorOffset = b;
  // A move ends the edit run, and with it the undo record.
  UndoDeleted = 0;
  UndoInserted = 0;
  MeasureCursorColumns();
  (void)ResizeBuffer(TextLength);
}

void TEditorCore::SettleGap() {
  const uint32_t a = GapOffset;
  const uint32_t b = CursorOffset;
  const uint32_t g = GapLength;
  if (b > a) {
    const uint32_t len = static_cast<uint32_t>(b - a);
    std::memmove(Buffer + a, Buffer + a + g, len);
    Marks->ClearMarks(a, std::min(len, g));
    Marks->ShiftMarks(static_cast<uint32_t>(a + g), len, -g);
  } else if (b < a) {
    const uint32_t len = static_cast<uint32_t>(a - b);
    std::memmove(Buffer + b + g, Buffer + b, len);
    Marks->ClearMarks(static_cast<uint32_t>(b + std::max(len, g)), std::min(len, g));
    Marks->ShiftMarks(b, len, g);
  }
  GapOffset = b;
}

void TEditorCore::CheckInvariants() {
#if ZARNO_ASSERTS_ON
  ASSERT(BufferSize == TextLength + GapLength);
  ASSERT(GapOffset <= TextLength);
  ASSERT(GapOffset == CursorOffset || (UndoDeleted == 0 && UndoInserted == 0));
  ASSERT(SelectionStart <= SelectionEnd && SelectionEnd <= TextLength);
  ASSERT(CursorOffset == SelectionStart || CursorOffset == SelectionEnd);
  ASSERT(UndoDeleted <= GapLength);
  ASSERT(UndoInserted <= CursorOffset);
  ASSERT(static_cast<uint32_t>(TextLength) + UndoDeleted <= MaxTextSize());
  ASSERT(Extent.Y == CountLineBreaks(0, TextLength) + 1);
  ASSERT(CursorPos.Y == CountLineBreaks(0, CursorOffset));
  const uint32_t lineStart = LineStartOf(CursorOffset);
  ASSERT(lineStart <= CursorOffset && LineEndOf(CursorOffset) >= CursorOffset);
  // However the cursor's columns were carried along, they are those of a measurement. The
  // scan state the measurement uses is scratch, but it is put back as it was.
  const uint8_t scanState = LinkScanState;
  ASSERT(CursorPos.X == DisplayColumn(lineStart, CursorOffset));
  ASSERT(IndicatorPos.X == LogicalColumn(lineStart, CursorOffset));
  LinkScanState = scanState;
  for (const TLineEndSpan& span : LineEndSpans) {
    ASSERT(!span.Valid || (span.Start <= span.End && ScanLineEnd(span.Start) == span.End));
  }
#endif
}

std::string TEditorCore::Text() const {
  std::string text;
  text.reserve(TextLength);
  if (Buffer != nullptr) {
    text.append(reinterpret_cast<const char*>(Buffer), GapOffset);
    text.append(reinterpret_cast<const char*>(Buffer) + GapOffset + GapLength,
                TextLength - GapOffset);
  }
  return text;
}

// ---------------------------------------------------------------------------------------
// Changes

void TEditorCore::AdjustMarksForReplace(uint32_t start, uint32_t end, uint32_t length,
                                        uint32_t (&logical)[15]) {
  // Marks are followed as text positions across the change: a mark before the selection
  // stays, one after it stays on its character, one on a replaced character goes to the
  // inserted text when the insertion reaches that far and to the character after it
  // otherwise, and one on the character at an insertion point moves onto the first
  // inserted character.
  const uint32_t selLen = static_cast<uint32_t>(end - start);
  for (int i = 0; i < 15; ++i) {
    const uint32_t m = Marks->Marks[static_cast<size_t>(i)];
    const uint32_t freeEnd = static_cast<uint32_t>(GapOffset) + GapLength;
    if (m == emUnset || (m >= GapOffset && m < freeEnd) || m > BufferSize) {
      logical[i] = emUnset;
      continue;
    }
    const uint32_t t = LogicalOffset(m);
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
    logical[i] = static_cast<uint32_t>(moved);
  }
}

bool TEditorCore::ReplaceSelection(const uint8_t* source, uint32_t sourceOffset, uint32_t length,
                                   bool allowUndo, bool selectText) {
  if (ReadOnly) {
    return false;
  }
  Selecting = false;
  const uint32_t selStart = SelectionStart;
  const uint32_t selEnd = SelectionEnd;
  const uint32_t selLen = static_cast<uint32_t>(selEnd - selStart);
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
  if (source != nullptr && source == Buffer) {
    ownCopy.assign(src, src + length);
    src = ownCopy.data();
  }
  // The change is made at the gap.
  SettleGap();

  uint32_t keepLen = 0;
  if (allowUndo) {
    if (CursorOffset == selStart) {
      keepLen = selLen;
    } else if (selLen > UndoInserted) {
      keepLen = static_cast<uint32_t>(selLen - UndoInserted);
    }
  }
  const uint32_t maxTextSize = MaxTextSize();
  uint32_t used = static_cast<uint32_t>(TextLength) + UndoDeleted;
  uint32_t newSize = used - selLen + keepLen + length;
  if (newSize > maxTextSize && newSize > used &&
      static_cast<uint32_t>(TextLength) - selLen + length <= maxTextSize) {
    // The text itself fits, only the undo record does not: the run's record goes, as a
    // cursor move would drop it, and this edit starts a new one if even that fits.
    UndoDeleted = 0;
    UndoInserted = 0;
    keepLen = allowUndo ? selLen : 0;
    if (static_cast<uint32_t>(TextLength) + keepLen - selLen + length > maxTextSize) {
      keepLen = 0;
      allowUndo = false;
    }
    used = TextLength;
    newSize = used - selLen + keepLen + length;
  }
  if (newSize > used && (newSize > maxTextSize || !ResizeBuffer(newSize))) {
    EditorDialogHook(dhOutOfMemory, nullptr);
    SelectionStart = SelectionEnd = CursorOffset;
    RequestUpdate(ufView);
    return false;
  }

  // Most texts have no mark set: then none needs following across the change.
  const bool anyMark = std::any_of(Marks->Marks.begin(), Marks->Marks.end(),
                                   [](uint32_t m) { return m != emUnset; });
  uint32_t logicalMarks[15];
  if (anyMark) {
    AdjustMarksForReplace(selStart, selEnd, length, logicalMarks);
  }

  const int selLines = CountLineBreaks(selStart, selEnd);
  ForgetColumnsAfter(selStart);
  AdjustLineEndsForReplace(selStart, selEnd, src, length);
  if (CursorOffset == selEnd) {
    if (allowUndo) {
      if (keepLen > 0) {
        const uint32_t d = static_cast<uint32_t>(CursorOffset) + GapLength - UndoDeleted - keepLen;
        std::memmove(Buffer + d, Buffer + selStart, keepLen);
      }
      const uint32_t taken = static_cast<uint32_t>(selLen - keepLen);
      UndoInserted = UndoInserted > taken ? static_cast<uint32_t>(UndoInserted - taken) : 0;
    }
    // The selected bytes before the gap become part of it.
    GapLength = static_cast<uint32_t>(GapLength + selLen);
    CursorOffset = GapOffset = selStart;
    CursorPos.Y -= selLines;
    IndicatorPos.Y -= selLines;
  } else {
    // The selected bytes after the gap become its end, where the undo record lives.
    GapLength = static_cast<uint32_t>(GapLength + selLen);
  }
  TextLength = static_cast<uint32_t>(TextLength - selLen);
  if (ScrollOrigin.Y > CursorPos.Y) {
    ScrollOrigin.Y = std::max(CursorPos.Y, ScrollOrigin.Y - selLines);
  }

  int lines = 0;
  if (length > 0) {
    std::memcpy(Buffer + CursorOffset, src, length);
    lines = CountCr(src, length);
    CursorOffset = GapOffset = static_cast<uint32_t>(CursorOffset + length);
    GapLength = static_cast<uint32_t>(GapLength - length);
    TextLength = static_cast<uint32_t>(TextLength + length);
  }
  CursorPos.Y += lines;
  IndicatorPos.Y += lines;
  // Typing, and a replacement just after the cursor's previous point, measure only the new
  // text (and what lies between).
  MeasureCursorColumns();
  if (!selectText) {
    SelectionStart = CursorOffset;
  } else {
    SelectionStart = static_cast<uint32_t>(CursorOffset - length);
  }
  SelectionEnd = CursorOffset;
  if (allowUndo) {
    UndoDeleted = static_cast<uint32_t>(UndoDeleted + keepLen);
    UndoInserted = static_cast<uint32_t>(UndoInserted + length);
  }
  for (int i = 0; anyMark && i < 15; ++i) {
    Marks->Marks[static_cast<size_t>(i)] =
        logicalMarks[i] == emUnset ? emUnset : PhysicalOffset(logicalMarks[i]);
  }

  Extent.Y += lines - selLines;
  ScrollOrigin.Y = std::max(0, std::min(ScrollOrigin.Y, Extent.Y - ViewHeight()));
  if (!IsClipboard()) {
    Modified = true;
  }
  (void)ResizeBuffer(static_cast<uint32_t>(TextLength) + UndoDeleted);
  RequestUpdate(selLines == 0 && lines == 0 ? ufLine : ufView);
  return true;
}

bool TEditorCore::InsertText(const uint8_t* bytes, uint32_t length, bool selectText) {
  if (ReadOnly) {
    return false;
  }
  return ReplaceSelection(bytes, 0, length, CanUndo, selectText);
}

bool TEditorCore::InsertText(std::string_view bytes, bool selectText) {
  if (bytes.size() > MaxTextSize()) {
    EditorDialogHook(dhOutOfMemory, nullptr);
    return false;
  }
  return InsertText(reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<uint32_t>(bytes.size()), selectText);
}

bool TEditorCore::InsertFromEditor(TEditorCore& other) {
  if (ReadOnly) {
    return false;
  }
  const uint32_t len = static_cast<uint32_t>(other.SelectionEnd - other.SelectionStart);
  other.SettleGap();  // the selection as one run of bytes
  return ReplaceSelection(other.Buffer, other.PhysicalOffset(other.SelectionStart), len, CanUndo,
                          IsClipboard());
}

bool TEditorCore::DeleteSelection() {
  if (ReadOnly) {
    return false;
  }
  return InsertText(nullptr, 0, false);
}

void TEditorCore::DeleteRange(uint32_t start, uint32_t end, bool deleteSelection) {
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
  SelectionStart = static_cast<uint32_t>(CursorOffset - UndoInserted);
  SelectionEnd = CursorOffset;
  const uint32_t len = UndoDeleted;
  UndoDeleted = 0;
  UndoInserted = 0;
  ReplaceSelection(Buffer, static_cast<uint32_t>(CursorOffset + GapLength - len), len, false, true);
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
    if (done && ClipboardCopyHook != nullptr) {
      std::string text;
      text.reserve(SelectionEnd - SelectionStart);
      for (uint32_t p = SelectionStart; p < SelectionEnd; ++p) {
        text += static_cast<char>(CharAt(p));
      }
      ClipboardCopyHook(text);
    }
  }
  Selecting = false;
  RequestUpdate(ufCursor);
  return done;
}

bool TEditorCore::CutToClipboard() {
  if (ReadOnly) {
    return false;
  }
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
