// virtual_terminal.cpp: the headless terminal used by UI tests.
#include "support/virtual_terminal.h"

#include <utility>

TVirtualTerminal::TVirtualTerminal(int width, int height) : Grid(width, height) {}

// Grid still holds the previous frame, so each cell is compared before it is overwritten.
// MarkedRows starts afresh with each frame, while UnmarkedChanges adds up over all of them, by one
// per row: two changed cells in an unmarked row count once.
void TVirtualTerminal::Present(const TScreenBuffer& screen, const TCursorState& cursor) {
  ++FrameCount;
  MarkedRows = 0;
  for (int y = 0; y < Grid.Height(); ++y) {
    const bool marked = screen.RowMayDiffer(y);
    MarkedRows += marked ? 1 : 0;
    bool changed = false;
    for (int x = 0; x < Grid.Width(); ++x) {
      // A screen smaller than the grid leaves blank cells, not remains of the last frame.
      const TCell cell = screen.Contains(x, y) ? screen.At(x, y) : TCell{};
      changed = changed || !(Grid.At(x, y) == cell);
      Grid.At(x, y) = cell;
    }
    UnmarkedChanges += changed && !marked ? 1 : 0;
  }
  LastCursor = cursor;
}

TStatus TVirtualTerminal::ReadEvents(std::vector<TInputEvent>& out, int /*timeoutMs*/) {
  ++ReadCount;
  // Events are appended to out in the order they were injected.
  while (!Queue.empty()) {
    out.push_back(std::move(Queue.front()));
    Queue.pop_front();
  }
  return TStatus::Ok();
}

void TVirtualTerminal::Suspend() {
  ++SuspendCount;
  // Set before the hook runs, so the hook sees the terminal as suspended; a resize it makes waits
  // in the queue.
  Suspended = true;
  if (WhileSuspended) {
    WhileSuspended();
  }
}

void TVirtualTerminal::Resume() {
  ++ResumeCount;
  Suspended = false;
  // Resuming counts as an invalidation too, so InvalidateCalls rises without a call to Invalidate.
  ++InvalidateCount;
}

void TVirtualTerminal::RequestRows(int rows) {
  RequestedRows.push_back(rows);
  // Zero or negative requests are recorded but never resize the grid.
  if (HonourRowRequests && rows > 0) {
    SetSize(Grid.Width(), rows);
  }
}

void TVirtualTerminal::InjectKey(uint16_t keyCode, uint16_t shiftState) {
  TInputEvent event;
  event.Kind = TInputKind::Key;
  event.KeyCode = keyCode;
  event.ShiftState = shiftState;
  Inject(event);
}

void TVirtualTerminal::InjectPaste(std::string cp437Text) {
  TInputEvent event;
  event.Kind = TInputKind::Paste;
  event.Text = std::move(cp437Text);
  Inject(event);
}

void TVirtualTerminal::InjectMouse(TInputKind kind, int x, int y, uint8_t buttons,
                                   uint16_t shiftState) {
  TInputEvent event;
  event.Kind = kind;
  event.X = static_cast<int16_t>(x);
  event.Y = static_cast<int16_t>(y);
  event.Buttons = buttons;
  event.ShiftState = shiftState;
  Inject(event);
}

// The overlap is kept from the top left corner: going from 80x25 to 100x20 keeps 80 columns of the
// first 20 rows. The event carries no size, so the grid is replaced first and Width() and Height()
// already give the new one.
void TVirtualTerminal::SetSize(int width, int height) {
  TScreenBuffer resized(width, height);
  for (int y = 0; y < resized.Height(); ++y) {
    for (int x = 0; x < resized.Width(); ++x) {
      if (Grid.Contains(x, y)) {
        resized.At(x, y) = Grid.At(x, y);
      }
    }
  }
  Grid = std::move(resized);
  TInputEvent event;
  event.Kind = TInputKind::Resize;
  Inject(event);
}

std::string TVirtualTerminal::Text(int row) const {
  std::string s;
  if (row < 0 || row >= Grid.Height()) {
    return s;
  }
  for (int x = 0; x < Grid.Width(); ++x) {
    // One byte per cell, so an index into the string is a column.
    s += static_cast<char>(Grid.At(x, row).Char);
  }
  return s;
}

std::string TVirtualTerminal::Attrs(int row) const {
  std::string s;
  if (row < 0 || row >= Grid.Height()) {
    return s;
  }
  for (int x = 0; x < Grid.Width(); ++x) {
    s += static_cast<char>(Grid.At(x, row).Attr);
  }
  return s;
}

TCell TVirtualTerminal::CellAt(int x, int y) const {
  return Grid.Contains(x, y) ? Grid.At(x, y) : TCell{};
}
