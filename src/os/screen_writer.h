// screen_writer.h: turns the framework's cell grid into the bytes a VT-style terminal needs
// to show it. Pure: it only builds strings; whoever owns the tty writes them.
//
// The writer keeps a copy of what the terminal shows (the front grid) and the terminal's
// current style, cursor position, visibility and shape, so a frame carries only the cells
// that changed and no escape sequence the terminal would not act on. Text shifted within a
// row (typing in the middle of a line) or a block of rows shifted by one (a line inserted
// or deleted) is moved by the terminal itself when that is cheaper than rewriting it. The
// terminal is expected to run with autowrap off (see AutowrapOff), so writing the last
// column never wraps or scrolls. On a terminal that erases in the current background colour
// (bce), runs of blanks are erased rather than written, and the blanks that inserting or
// deleting leaves are taken as drawn where they are what the frame wants. Erased cells
// take a foreground of the terminal's choosing, which shows only where the cursor is drawn
// in the colours of the cell under it; so the cell under the cursor is never left erased.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/screen_buffer.h"

// How many colours the terminal can show. The 16 ANSI colours are whatever the terminal's
// palette makes of them; with more, the PC's two greys are given as the PC showed them.
enum class TColorDepth : uint8_t { Ansi16, Indexed256, Direct };

class TScreenWriter {
 public:
  TScreenWriter() = default;
  TScreenWriter(int width, int height) { Resize(width, height); }
  TScreenWriter(const TScreenWriter&) = delete;  // mirrors one terminal's state
  TScreenWriter& operator=(const TScreenWriter&) = delete;

  // The terminal's size changed: everything is repainted by the next frame.
  void Resize(int width, int height);
  // Forgets what the terminal shows (its contents, style and cursor), so the next frame
  // repaints every cell and restates the cursor.
  void Invalidate();

  // Appends to `out` the bytes that turn the terminal's picture into `back` with `cursor`.
  // Cells of the terminal outside `back` are shown blank; cells of `back` outside the
  // terminal are left out. A frame that changes nothing appends nothing.
  void Render(const TScreenBuffer& back, const TCursorState& cursor, TDisplayMode mode,
              std::string& out);

  // Takes effect with the next frame, which restates the colours.
  void SetColorDepth(TColorDepth depth);
  // Whether the terminal fills what it erases with the current background colour (bce).
  void SetEraseWithBackground(bool on) { Bce = on; }

  int Width() const { return Front.Width(); }
  int Height() const { return Front.Height(); }
  // What the terminal shows after the last frame (meaningful while not invalidated).
  const TScreenBuffer& Shown() const { return Front; }

  // Sequences the owner of the tty sends around a session.
  static constexpr const char* autowrapOff = "\x1b[?7l";
  static constexpr const char* autowrapOn = "\x1b[?7h";

 private:
  // Cells of one row moved right (Count > 0: inserted at At) or left (Count < 0: deleted at
  // At); the cells from End on stay where they are.
  struct TRowShift {
    int At = 0;
    int End = 0;
    int Count = 0;
  };
  // Rows [First, End) of the terminal move down (Down) or up by one.
  struct TBlockShift {
    int First = 0;
    int End = 0;
    bool Down = false;
  };
  // What a trial encoding changes besides the bytes: the style, the cursor, and what the
  // terminal's saved-cursor slot (DECSC) holds.
  struct TPen {
    int Style;
    int CursorX;
    int CursorY;
    int SavedX;
    int SavedY;
    int SavedStyle;
  };

  // How a cursor move is made, and the bytes it takes.
  enum class TMoveWay : uint8_t { None, Cup, Fill, Relative, CarriageReturn };
  struct TMovePlan {
    TMoveWay Way;
    int Bytes;
  };
  // The cheapest move from (fromX, fromY) with `style` set to (x, y); nothing is changed.
  TMovePlan PlanMove(int fromX, int fromY, int style, int x, int y,
                     const TScreenBuffer& back) const;
  void MoveTo(int x, int y, const TScreenBuffer& back, std::string& out);
  // Goes to (x, y) in `style` by restoring the saved cursor when that is cheaper than a
  // move and a style change; returns whether it did.
  bool RestoreIfCheaper(int x, int y, int style, const TScreenBuffer& back, std::string& out);
  // Picks the cell whose place and style the terminal keeps saved for the next frame: the
  // last changed cell of the last row written before the cursor's (an indicator, mostly).
  void ChooseAnchor(const TScreenBuffer& back, int cursorRow);
  void MoveToRow(int y, const TScreenBuffer& back, std::string& out);
  // The SGR that turns style `from` into `style`, written at `bytes` (room for
  // maxStyleBytes); returns its length (0 where they are the same).
  static constexpr int maxStyleBytes = 48;
  static constexpr int maxMoveBytes = 32;
  int EncodeStyle(int from, int style, char* bytes) const;
  void SetStyle(int style, std::string& out);
  char* PutColor(char* to, int pc, bool background) const;
  int StyleOf(uint8_t attr) const;
  bool RowEquals(const TScreenBuffer& back, int backY, int frontY) const;
  bool RowChanged(const TScreenBuffer& back, int y) const { return !RowEquals(back, y, y); }
  // Equal but for a few cells.
  bool RowNearlyEquals(const TScreenBuffer& back, int backY, int frontY) const;
  bool RowToWrite(const TScreenBuffer& back, int y) const {
    return ChangedKnown ? ChangedRows[static_cast<size_t>(y)] != 0 : RowChanged(back, y);
  }
  // Marks the rows of `back` that differ from the front grid; returns how many do.
  int MarkChangedRows(const TScreenBuffer& back);
  // The bytes for all rows that differ, the cursor's row last; returns the rows written.
  int WriteRows(const TScreenBuffer& back, int cursorRow, std::string& out);
  void WriteRow(const TScreenBuffer& back, int y, std::string& out);
  // Writes a row that differs in a few cells the plain way when that costs less than any
  // shift could; returns whether it did (otherwise nothing changed).
  bool WriteFewCells(const TScreenBuffer& back, int y, std::string& out);
  // The row's plain encoding into RowTrialPlain, from the state WriteRow started it in: the
  // one WriteFewCells tried and kept aside where it did.
  void WritePlainTrial(const TScreenBuffer& back, int y);
  void WriteCells(const TScreenBuffer& back, int y, std::string& out);
  // Writes the cells of `row` from column x (the cursor's) that cost only their glyphs;
  // returns the column it stopped at.
  int WriteRun(const TCell* row, int y, int x, std::string& out);
  bool FindRowShift(const TScreenBuffer& back, int y, TRowShift& shift) const;
  void ApplyRowShift(const TScreenBuffer& back, int y, const TRowShift& shift, std::string& out);
  bool FindBlockShift(const TScreenBuffer& back, TBlockShift& shift) const;
  // False where no block shift found for a frame of `changed` rows could be long enough to
  // be used; looks at a few rows only.
  bool MayHoldLongBlock(const TScreenBuffer& back, int changed) const;
  void ApplyBlockShift(const TScreenBuffer& back, const TBlockShift& shift, std::string& out);
  // Encodes a frame whose cursor row changed both the usual way and with the cursor saved
  // and restored; keeps the shorter. Returns the rows written.
  int WriteAroundCursor(const TScreenBuffer& back, const TCursorState& cursor, std::string& out);
  // The rows of the front grid marked changed, copied out and back in that order.
  void KeepChangedRows(std::vector<TCell>& rows) const;
  void PutBackChangedRows(const std::vector<TCell>& rows);
  // Where the bytes would save the cursor at the place and in the style it is to end with.
  struct TSavePoint {
    const std::string* In = nullptr;
    size_t At = 0;
    int Style = -1;
  };
  void NoteSavePoint(const std::string& out);
  // Appends a row's trial encoding to `out`, a save point in it with it.
  void TakeTrial(std::string& trial, std::string& out);
  // Marks a cell of the front grid as not known, so that it is rewritten.
  void Forget(const TScreenBuffer& back, int x, int y);
  // Whether a blank erased in `style` looks exactly like `cell`.
  bool ErasedShows(int style, const TCell& cell) const;
  // Records a cell the terminal has just erased in the current style.
  void Erased(const TScreenBuffer& back, int x, int y);
  // The same for a whole row (a line inserted).
  void ErasedRow(const TScreenBuffer& back, int y);
  uint8_t& ErasedMark(int x, int y) {
    return ErasedMarks[static_cast<size_t>(y) * static_cast<size_t>(Front.Width()) +
                       static_cast<size_t>(x)];
  }
  // The marks of cells moved within a row or between rows go with them; those of the
  // places they left stay, since an encoding tried and dropped may have moved them.
  void MoveErasedMarks(int y, int from, int to, int count);
  void MoveErasedRow(int from, int to);
  // At the end of a frame, a blank under the cursor marked erased: written as itself.
  void WriteCursorCell(const TScreenBuffer& back, int x, int y, std::string& out);
  // Erases cells from the cursor at (x, y) on with EL or ECH where that is shorter than
  // writing them; returns how many it covered (0: none).
  int EraseRun(const TScreenBuffer& back, int x, int y, std::string& out);
  // Before a line is inserted: the style in which its blanks come out best.
  void StyleForInsertedRow(const TScreenBuffer& back, int y, std::string& out);
  TPen Pen() const { return {Style, CursorX, CursorY, SavedX, SavedY, SavedStyle}; }
  void SetPen(const TPen& pen);

  TScreenBuffer Front;
  bool FrontValid = false;
  // One per front cell: set where the cell may be a blank the terminal erased, whose
  // foreground it chose. Encodings are tried and dropped, so a mark is only ever added
  // while a frame is encoded: more marks than erased cells cost a cell rewritten at most.
  std::vector<uint8_t> ErasedMarks;
  // Where the frame being encoded leaves the cursor (-1: hidden).
  int FinalX = -1;
  int FinalY = -1;
  TDisplayMode Mode = TDisplayMode::Color;
  TColorDepth Depth = TColorDepth::Ansi16;
  bool Bce = false;
  // Terminal state as the writer last left it; -1 means not known.
  int Style = -1;
  int CursorX = -1;
  int CursorY = -1;
  int CursorShown = -1;
  int CursorShape = -1;
  int SavedX = -1;
  int SavedY = -1;
  int SavedStyle = -1;
  // The cell saved in the slot when it is written (-1: none), and what reaching it cost
  // beyond the restore that will reach it next time.
  int AnchorX = -1;
  int AnchorY = -1;
  int AnchorCredit = 0;
  // Whether the saved place was restored to while encoding.
  bool Restored = false;
  // While the cursor-saving way is encoded: shifts stay single, and the save point.
  bool TailRewrite = false;
  bool SaveWanted = false;
  int SaveX = -1;
  int SaveY = -1;
  TSavePoint Save;
  // The rows of this frame that differ from what the terminal shows, while known.
  std::vector<uint8_t> ChangedRows;
  std::vector<int> ChangedList;  // the same rows, top to bottom
  bool ChangedKnown = false;
  // The row shifts the first encoding of a frame found, for the second.
  struct TKnownShift {
    int Frame = -1;
    bool Found = false;
    TRowShift Shift;
  };
  enum class TShiftMemo : uint8_t { None, Record, Reuse };
  TShiftMemo ShiftMemo = TShiftMemo::None;
  int FrameCount = 0;
  std::vector<TKnownShift> KnownShifts;
  // Scratch space kept between frames so that a frame allocates nothing.
  std::string MoveScratch;
  std::string Body;
  std::string TrialPlain;
  std::string TrialShifted;
  std::string RowTrialPlain;
  std::string RowTrialShifted;
  std::string RowTrialTail;
  // The plain encoding of the row being written that WriteFewCells tried and dropped: the
  // row, pen and save point it left, and the anchor credit where it saved the anchor.
  bool PlainKept = false;
  TPen KeptPen{};
  TSavePoint KeptSave;
  bool KeptCreditSet = false;
  int KeptCredit = 0;
  int AnchorWrites = 0;
  std::vector<TCell> RowPlain;
  std::vector<TCell> RowBefore;
  std::vector<TCell> RowShifted;
  std::vector<TCell> RowsBefore;
  std::vector<TCell> RowsPlain;
  TScreenBuffer FrontBefore;
  TScreenBuffer FrontPlain;
};
