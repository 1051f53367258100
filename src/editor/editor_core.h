// editor_core.h: the text engine of an editor view: the gap buffer with its offsets, lines
// and columns, the cursor and selection, the single replace primitive with its undo record,
// the position marks, the update and scrolling state, the clipboard primitives, and the
// editing operations and commands the key map leads to. It knows nothing of the screen: the
// view that derives from it supplies its size and applies the pending updates.
//
// Invariants: BufferSize = TextLength + GapLength; the gap starts at GapOffset; CursorOffset
// equals SelectionStart or SelectionEnd. A cursor move leaves the gap where it is: the next
// change moves it to the cursor (SettleGap), so that a jump across the text copies nothing.
// While an edit run lasts the gap is at the cursor: the last UndoDeleted bytes of the gap
// hold the text deleted in the run, in text order; the UndoInserted bytes just before the
// cursor were inserted in it. Offsets are 32-bit; TextLength + UndoDeleted never
// exceeds MaxTextSize().
//
// The methods live by section: editor_buffer.cpp (memory, the gap, replace and undo, the
// clipboard), editor_positions.cpp (offsets, lines, words), editor_columns.cpp (columns and
// the cursor-column cache), editor_editing.cpp (cursor, selection, scrolling, operations),
// editor_dispatch.cpp (keys and commands), editor_line_format.cpp and editor_search.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_marks.h"
#include "os/screen_buffer.h"

// Largest text plus undo record an editor holds: the classic limit, or with big texts on
// (the BigTexts option or --big-texts) a limit that keeps every offset and line count far
// from overflow.
constexpr uint32_t smallTextLimit = 65520;
constexpr uint32_t bigTextLimit = 256u << 20;
uint32_t MaxTextSize();
// Buffers grow and shrink in steps of this size.
constexpr uint32_t bufferStep = 4096;

// Select-mode bits of MoveCursorTo.
constexpr uint8_t smExtend = 1;
constexpr uint8_t smDouble = 2;
constexpr uint8_t smWord = 4;
constexpr uint8_t smLine = 8;

// Pending-update bits.
constexpr uint8_t ufCursor = 1;  // cursor position, scroll bars, indicator, command states
constexpr uint8_t ufLine = 2;    // the cursor's screen line
constexpr uint8_t ufView = 4;    // the whole view

// Control-character display modes.
constexpr uint8_t ccRaw = 0;     // the byte's own glyph, one column
constexpr uint8_t ccCaret = 1;   // "^" and the byte + 64, two columns
constexpr uint8_t ccHidden = 2;  // not shown, no columns, stepped over

// Fixed width of the horizontal scroll range.
constexpr int editorColumns = 256;

struct TEditorCommand;

// A column and a line, both from 0. Held in int: a text within the limit has fewer lines
// and columns than an int holds.
struct TEditPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TEditPoint&, const TEditPoint&) = default;
};

class TEditorCore {
 public:
  // Obtains a block of `bufSize` bytes rounded to the buffer steps (at least 4096); on
  // failure reports dhOutOfMemory and leaves IsValid false with BufferSize 0.
  explicit TEditorCore(uint32_t bufSize);
  TEditorCore(const TEditorCore&) = delete;
  TEditorCore& operator=(const TEditorCore&) = delete;
  virtual ~TEditorCore();

  // --- Buffer memory ---
  virtual void FreeBuffer();
  virtual void AllocateBuffer();
  // Rounds `size` to the buffer steps (65520 from 61441 to 65520) and resizes the block, keeping
  // the text after the gap and the undo record at its end. False if the allocator refuses.
  virtual bool ResizeBuffer(uint32_t size);
  // Adopts the `n` bytes at the end of the block as the whole text.
  void SetTextLength(uint32_t n);
  // Moves the gap to the cursor, before a change or before reading the selection as one
  // run of bytes.
  void SettleGap();

  // --- Elementary positions ---
  // Inline: the scans of every part of the engine call these once per character.
  uint8_t CharAt(uint32_t p) const { return p < TextLength ? Buffer[PhysicalOffset(p)] : 0; }
  uint32_t PhysicalOffset(uint32_t p) const {
    return p < GapOffset ? p : static_cast<uint32_t>(p + GapLength);
  }
  virtual uint32_t LogicalOffset(uint32_t physical) const;
  uint32_t LineStartOf(uint32_t p) const;
  // The offset of the CR that ends p's line, or TextLength. Long lines are remembered, so
  // that the rows below one are found without scanning it again.
  uint32_t LineEndOf(uint32_t p) const;
  uint32_t NextCharOffset(uint32_t p);
  uint32_t PrevCharOffset(uint32_t p);
  uint32_t NextLineOffset(uint32_t p);
  uint32_t PrevLineOffset(uint32_t p);
  uint32_t MoveLines(uint32_t p, int count);
  // CR bytes among the text offsets [from, to).
  int CountLineBreaks(uint32_t from, uint32_t to) const;

  // --- Columns ---
  virtual void DisplayWidth(uint8_t ch, int& column);
  virtual void LogicalWidth(uint8_t ch, int& column);
  int DisplayColumn(uint32_t from, uint32_t to);
  virtual int LogicalColumn(uint32_t from, uint32_t to);
  uint32_t OffsetAtDisplayColumn(uint32_t p, int target);
  virtual uint32_t OffsetAtLogicalColumn(uint32_t lineStart, int target);
  // Advances the cross-reference state machine over `ch`; true if `ch` is shown.
  virtual bool LinkCharVisible(uint8_t ch, uint8_t& state);
  // The cross-reference state at `offset`, running from its line start.
  virtual void LinkStateAt(uint32_t offset, uint8_t& state);

  // --- Words ---
  bool IsWordChar(uint8_t ch) const;
  uint32_t NextWordBegin(uint32_t p);
  uint32_t PrevWordBegin(uint32_t p);
  virtual uint32_t NextBoundary(uint32_t p);
  virtual uint32_t PrevBoundary(uint32_t p);
  virtual uint32_t WordBeginAt(uint32_t p);
  virtual uint32_t WordEndAt(uint32_t p);

  // --- Cursor and selection ---
  bool HasSelection() const { return SelectionStart != SelectionEnd; }
  void SetSelection(uint32_t start, uint32_t end, bool cursorAtStart);
  void MoveCursorTo(uint32_t p, uint8_t selectMode);
  void HideSelection();
  void StartSelection();
  void ToggleOverwrite();

  // --- Changes ---
  // Replaces the selection by `length` bytes of `source` (from `sourceOffset`); the only
  // way the text changes. False if read-only or out of memory (the text is then unchanged).
  bool ReplaceSelection(const uint8_t* source, uint32_t sourceOffset, uint32_t length,
                        bool allowUndo, bool selectText);
  bool InsertText(const uint8_t* bytes, uint32_t length, bool selectText);
  bool InsertText(std::string_view bytes, bool selectText);
  virtual bool InsertFromEditor(TEditorCore& other);
  bool DeleteSelection();
  void DeleteRange(uint32_t start, uint32_t end, bool deleteSelection);
  void Undo();
  // Inserts pasted text as one change: lone CR, lone LF and CR LF all become CR LF.
  bool InsertPastedText(std::string_view text);

  // --- Clipboard ---
  bool IsClipboard() const;
  bool CopyToClipboard();
  bool CutToClipboard();
  bool PasteFromClipboard();

  // --- Updates and scrolling ---
  void Lock();
  void Unlock();
  void RequestUpdate(uint8_t flags);
  void ScrollTo(int column, int line);
  void TrackCursor(bool center);
  bool CursorVisible() const;
  // Keeps ScrollOrigin inside the range after a change of the view's size.
  void ClampScrollOrigin();
  // The offset shown at the view-local cell (x, y), which the caller keeps inside the view.
  uint32_t OffsetAtViewPoint(int x, int y);

  // --- Editing operations ---
  void InsertChar(uint8_t ch, bool centerCursor);
  void InsertRepeated(uint8_t ch, int n, bool centerCursor);
  void SmartTab(bool centerCursor);
  void NewLine();
  void BackSpace();
  // True if it applied.
  bool Unindent();
  virtual void SplitLine();
  virtual void MoveLineUp();
  virtual void MoveLineDown();
  virtual void DuplicateLine();
  virtual void GotoSelectionStart();
  virtual void GotoSelectionEnd();
  virtual void ScrollLineUp(uint8_t selectMode);
  virtual void ScrollLineDown(uint8_t selectMode);
  void SelectAll();
  void ToggleCase();
  virtual void SetReadOnly(bool readOnly);
  virtual void SetControlCharMode(uint8_t mode);
  virtual void CycleControlCharMode();
  virtual void ToggleAutoIndent();
  virtual void ToggleHideLinks();

  // Hooks for the document editor; nothing happens here.
  virtual void CutToFile() {}
  virtual void CopyToFile() {}
  virtual void PasteFromFile() {}
  virtual void PrintText() {}
  virtual void GotoLineDialog() {}
  // Moves to the start of line `n` (from 1): 0 and 1 give the start of the text, a number
  // past the last line the start of the last line. Extends the selection while Selecting;
  // scrolls only as far as needed.
  void GotoLine(unsigned n);
  // The number of lines: line breaks + 1, which Extent.Y keeps without a walk of the text.
  int LineCount() const { return Extent.Y; }
  // Bracket and quote matching for cmBracketLeft and cmBracketRight; `extend` selects up
  // to the partner (Selecting on or Shift held).
  virtual void MatchBracketLeft(bool extend);
  virtual void MatchBracketRight(bool extend);

  // --- Search and replace (editor_search.cpp) ---
  // cmFind, cmReplace and cmSearchAgain: ask through the dialog hook, then search.
  virtual void Find();
  virtual void Replace();
  virtual void SearchAgain();
  // The word under the cursor (empty on a non-word character), at most 255 characters.
  virtual void WordAtCursor(std::string& word);
  // One search step from the cursor with the eoXxx bits of `options`; selects the match.
  bool Search(std::string_view text, uint16_t options);
  // The search loop over FindText and EditOptions: find, replace, prompt, replace all.
  void DoSearchReplace();
  // Moves to (or, with `extend`, selects up to) the partner of the bracket or quote at the
  // cursor: forwards from an opening character, backwards from a closing one.
  void MatchBracket(bool forward, bool extend);
  // The character at the cursor is one MatchBracket can start from in that direction.
  bool CanMatchBracket(bool forward) const;

  // Where the cursor is on the screen; an engine without a view (as in tests) reports its
  // view-local position.
  virtual TEditPoint CursorScreenPosition() const {
    return {CursorPos.X - ScrollOrigin.X, CursorPos.Y - ScrollOrigin.Y};
  }

  // --- Keys and commands ---
  // Select mode for an event with `shiftState`: extend while Selecting or Shift is held.
  uint8_t SelectModeFor(uint16_t shiftState) const;
  // A key left over by the key map: typing, Tab, literal next. True if the key was used (or
  // swallowed by a read-only editor). Resets KeyState.
  bool HandleTypedKey(uint16_t keyCode, bool centerCursor);
  // Runs the handler of `command` in the editor command table under Lock with
  // TrackCursor(centerCursor). False if the engine has no handler for it (the caller passes
  // it on).
  bool ExecuteCommand(uint16_t command, uint8_t selectMode, bool centerCursor);
  // The command's entry allows it for this text: its needs and its condition are met.
  bool CommandOffered(const TEditorCommand& entry) const;

  // --- Drawing ---
  // Walks the line-start cache to the top line and returns its offset.
  uint32_t TopLineOffset();
  // Formats the line starting at `lineOffset` into `width` cells; `colours` has the normal
  // attribute in its low byte and the selected one in its high byte.
  void FormatLine(TCell* cells, uint32_t lineOffset, int width, uint16_t colours);
  // The CR that ended the line FormatLine last formatted, or noFormattedCr when the row
  // filled up first: the next line then starts without a second scan.
  static constexpr uint32_t noFormattedCr = UINT32_MAX;
  uint32_t FormattedCr = noFormattedCr;

  // The text as a string (for tests and the file writer).
  std::string Text() const;

  // Asserts the invariants above and what follows from them: the selection lies in the text,
  // the line count and the cursor's line count the text's line breaks, the cursor's
  // columns are those a measurement from its line start gives, and the remembered line
  // ends are those a scan finds. Where asserts are off it does nothing. Changes no state
  // but the remembered line ends.
  void CheckInvariants();

  // --- Fields ---
  uint8_t* Buffer = nullptr;  // owned; from the movable buffer allocator
  uint32_t BufferSize = 0;
  uint32_t TextLength = 0;
  uint32_t GapLength = 0;
  uint32_t SelectionStart = 0;
  uint32_t SelectionEnd = 0;
  uint32_t CursorOffset = 0;
  uint32_t GapOffset = 0;
  TEditPoint CursorPos;
  TEditPoint ScrollOrigin;
  TEditPoint Extent;
  int DrawLine = 0;
  uint32_t DrawOffset = 0;
  uint32_t UndoDeleted = 0;
  uint32_t UndoInserted = 0;
  bool IsValid = false;
  bool CanUndo = true;
  bool Modified = false;
  bool Selecting = false;
  bool Overwrite = false;
  bool AutoIndent = false;
  TEditPoint IndicatorPos;
  bool ReadOnly = false;
  bool HideLinks = false;
  uint8_t LinkScanState = 0;
  uint8_t LinkCursorState = 0;
  uint8_t ControlCharMode = ccRaw;
  std::unique_ptr<TEditMarks> Marks;
  uint8_t LockCount = 0;
  uint8_t UpdateFlags = 0;
  // The text line whose row a pending ufLine redraws.
  int LineUpdateY = 0;
  uint16_t KeyState = 0;
  std::string FileName;

 protected:
  // The command table's handlers run the operations, some of them protected.
  friend std::span<const TEditorCommand> EditorCommands();

  // The view's size; the engine alone has none.
  virtual int ViewWidth() const { return 0; }
  virtual int ViewHeight() const { return 0; }
  // Applies UpdateFlags to the screen; called with LockCount 0 and UpdateFlags non-zero.
  virtual void ApplyUpdates() {}
  // The insert/overwrite cursor shape follows Overwrite.
  virtual void OverwriteChanged() {}

 private:
  // The cursor's columns as measured at some offset: what a measurement from the line start
  // gave there, with the cursor at that offset. It depends only on the text before the
  // offset, so it stays true until the text there changes or the display mode does.
  struct TColumnPoint {
    uint32_t Offset = 0;
    uint32_t LineStart = 0;
    int Line = 0;
    int DisplayX = 0;
    int LogicalX = 0;
    uint8_t LinkState = 0;  // cross-reference state at Offset
    uint8_t ControlMode = ccRaw;
    bool LinksHidden = false;
    bool Valid = false;
  };

  // A stretch of a line and the end of that line: LineEndOf(p) is End for every p from
  // Start to End. Its bytes before End hold no CR.
  struct TLineEndSpan {
    uint32_t Start = 0;
    uint32_t End = 0;
    bool Valid = false;
  };

  // Puts the cursor at b, counting the lines it passes; the gap stays.
  void MoveCursorOffset(uint32_t b);
  uint32_t ScanLineEnd(uint32_t p) const;
  // Keeps the scan from `p` to `end` if it was long, in place of a shorter one.
  void RememberLineEnd(uint32_t p, uint32_t end) const;
  // Carries the remembered spans across the replacement of [start, end) by `length` bytes
  // of `inserted`: a span before or after the change moves or stays, one the change lies
  // within grows or ends at the first inserted CR, and one the change cuts into goes.
  void AdjustLineEndsForReplace(uint32_t start, uint32_t end, const uint8_t* inserted,
                                uint32_t length);
  void ForgetLineEnds();
  void RecomputeCursorColumns();
  // Sets the cursor's columns, the draw cache and LinkCursorState after the cursor or the
  // text moved. Continues from the nearest remembered point of the cursor's line at or
  // before it, so that moving along a line or changing it at the cursor costs time
  // proportional to the distance covered, not to the line's length.
  void MeasureCursorColumns();
  bool ColumnPointUsable(const TColumnPoint& point) const;
  // A change of the text from `p` on makes the points after `p` untrue.
  void ForgetColumnsAfter(uint32_t p);
  void ForgetAllColumns();
  void AdjustMarksForReplace(uint32_t start, uint32_t end, uint32_t length,
                             uint32_t (&logical)[15]);
  // Steps over the hidden cross-reference bytes at `p`, continuing LinkScanState.
  uint32_t SkipHiddenLinkBytes(uint32_t p);
  uint32_t LeadingBlanksEnd(uint32_t lineStart) const;
  int IndentWidth(uint32_t lineStart);
  // The line operations, which move a line through the clipboard.
  void MoveLine(int direction, bool keepOriginal);
  bool AddFinalLineBreak();
  void RemoveFinalLineBreak();

  // The cursor's last measured point, and an earlier one on the same line (where the cursor
  // was before it last moved forward), which a change of the text just before the cursor
  // can still start from.
  TColumnPoint CursorColumns;
  TColumnPoint EarlierColumns;
  // Points at the offsets of the cursor's line that are multiples of this step, in
  // ascending order, left by the measurements that passed them: a move back along the line
  // starts from the nearest one.
  static constexpr uint32_t columnGridStep = 256;
  std::vector<TColumnPoint> ColumnGrid;

  // Scans shorter than this are cheap enough to repeat and are not remembered.
  static constexpr uint32_t lineEndSpanMinimum = 64;
  // The longest lines scanned (more than a screen's rows of them is rare). Mutable: a
  // lookup that scans remembers what it found.
  mutable std::array<TLineEndSpan, 16> LineEndSpans;
};

// The clipboard window's editor, or null. Not owned.
extern TEditorCore* ClipboardEditor;
// Allows the cross-reference hiding mode (switched in the about dialog).
extern bool LinkHidingAllowed;
