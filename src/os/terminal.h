// terminal.h: the narrow interface between the framework and a text terminal. The real
// implementation drives a tty; tests use a virtual terminal with the same contract.
#pragma once

#include <string_view>
#include <vector>

#include "os/input_event.h"
#include "os/screen_buffer.h"
#include "os/status.h"

class TTerminal {
 public:
  TTerminal() = default;
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;
  virtual ~TTerminal() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows `screen` (sized Width x Height) and the cursor. Only cells that differ from what
  // the terminal already shows are sent, in one write.
  virtual void Present(const TScreenBuffer& screen, const TCursorState& cursor) = 0;
  // Forgets what the terminal shows, so the next Present repaints every cell.
  virtual void Invalidate() = 0;
  // Appends the input that arrives within `timeoutMs` (-1: wait for some) to `out`.
  // Returns as soon as at least one event is there. A wait the system refuses ends at once
  // with its error, so that the caller decides what to do rather than retrying at full speed.
  [[nodiscard]] virtual TStatus ReadEvents(std::vector<TInputEvent>& out, int timeoutMs) = 0;
  // Gives the terminal back as it was before the program started (around a child
  // program), and takes it again; Resume also invalidates the screen.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  virtual void SetDisplayMode(TDisplayMode mode) = 0;
  // Asks the terminal for a number of rows (43/50-line mode); terminals may ignore it.
  virtual void RequestRows(int rows) = 0;
  virtual void Beep() = 0;
  // Sends a control sequence as it is, between frames (the system clipboard's).
  virtual void SendControl(std::string_view /*bytes*/) {}
  // The display mode a program should start in on this terminal.
  virtual TDisplayMode PreferredDisplayMode() const { return TDisplayMode::Color; }
};
