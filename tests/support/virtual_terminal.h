// virtual_terminal.h: a TTerminal without a tty, for headless UI tests. Present copies the
// frame into a grid that tests read back as text and attribute rows; input is whatever
// the test injected. Nothing here blocks or sleeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "os/screen_buffer.h"
#include "os/terminal.h"

class TVirtualTerminal final : public TTerminal {
 public:
  explicit TVirtualTerminal(int width = 80, int height = 25);

  int Width() const override { return Grid.Width(); }
  int Height() const override { return Grid.Height(); }
  void Present(const TScreenBuffer& screen, const TCursorState& cursor) override;
  void Invalidate() override { ++InvalidateCount; }
  // Hands over every queued event; with none queued it returns at once, whatever the
  // timeout, so a test never waits.
  TStatus ReadEvents(std::vector<TInputEvent>& out, int timeoutMs) override;
  void Suspend() override;
  void Resume() override;
  void SetDisplayMode(TDisplayMode mode) override { Mode = mode; }
  // Records the request; with HonourRowRequests set it also resizes like a terminal that
  // obeys it.
  void RequestRows(int rows) override;
  void Beep() override { ++BeepCount; }
  void SendControl(std::string_view bytes) override { Controls.emplace_back(bytes); }
  TDisplayMode PreferredDisplayMode() const override { return Preferred; }

  // Input.
  void Inject(const TInputEvent& event) { Queue.push_back(event); }
  void InjectKey(uint16_t keyCode, uint16_t shiftState = 0);
  void InjectPaste(std::string cp437Text);
  void InjectMouse(TInputKind kind, int x, int y, uint8_t buttons, uint16_t shiftState = 0);
  // The terminal changes size: the grid follows and a Resize event is queued.
  void SetSize(int width, int height);
  size_t QueuedEvents() const { return Queue.size(); }

  // What the last frame showed. Rows and cells outside the grid read as empty / blank.
  std::string Text(int row) const;   // code page 437 bytes
  std::string Attrs(int row) const;  // attribute bytes
  TCell CellAt(int x, int y) const;
  const TCursorState& Cursor() const { return LastCursor; }
  const TScreenBuffer& Screen() const { return Grid; }

  // Counters and recorded calls.
  int FramesPresented() const { return FrameCount; }
  // Rows of the last frame that the screen said may differ from the frame before; and the
  // rows, over all frames, that did differ though it said they could not.
  int RowsMarkedChanged() const { return MarkedRows; }
  int RowsChangedUnmarked() const { return UnmarkedChanges; }
  int SuspendCalls() const { return SuspendCount; }
  int ResumeCalls() const { return ResumeCount; }
  int InvalidateCalls() const { return InvalidateCount; }
  int Beeps() const { return BeepCount; }
  bool IsSuspended() const { return Suspended; }
  TDisplayMode DisplayMode() const { return Mode; }
  const std::vector<int>& RowRequests() const { return RequestedRows; }
  int ReadCalls() const { return ReadCount; }

  void SetPreferredDisplayMode(TDisplayMode mode) { Preferred = mode; }
  bool HonourRowRequests = false;
  // The control sequences sent, in order.
  std::vector<std::string> Controls;
  // Runs when the program hands the terminal over, standing for what happens on the
  // terminal while a child has it (the user resizes the window, say).
  std::function<void()> WhileSuspended;

 private:
  TScreenBuffer Grid;
  TCursorState LastCursor;
  std::deque<TInputEvent> Queue;
  std::vector<int> RequestedRows;
  TDisplayMode Mode = TDisplayMode::Color;
  TDisplayMode Preferred = TDisplayMode::Color;
  int FrameCount = 0;
  int MarkedRows = 0;
  int UnmarkedChanges = 0;
  int SuspendCount = 0;
  int ResumeCount = 0;
  int InvalidateCount = 0;
  int BeepCount = 0;
  int ReadCount = 0;
  bool Suspended = false;
};
