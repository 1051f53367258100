// tty_terminal.h: the TTerminal of the process's own terminal (stdin and stdout).
//
// Opening it puts the tty in raw mode and switches to the alternate screen with mouse
// reports, bracketed paste and application keys; every way out gives the terminal back as
// it was: the destructor, exit(), the fatal signals (the default action follows, so a core
// dump still happens) and SIGTERM/SIGHUP/SIGINT/SIGQUIT. A stop signal from outside leaves
// the terminal clean while stopped and takes it back on continue.
//
// Only one TTtyTerminal exists at a time: the signal handlers work on its state.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "os/input_event.h"
#include "os/key_decoder.h"
#include "os/screen_buffer.h"
#include "os/screen_writer.h"
#include "os/status.h"
#include "os/terminal.h"

// Bytes sent on taking the terminal: alternate screen, no autowrap, application cursor
// keys and keypad, mouse with button-event tracking in SGR encoding, bracketed paste, a
// hidden cursor; with `pushKeyboard` also the progressive keyboard protocol.
std::string TtyEnterSequence(bool pushKeyboard);
// Bytes that undo TtyEnterSequence, in reverse order, leaving the main screen as it was.
// `popKeyboard` pops the keyboard protocol (before leaving the alternate screen, whose
// keyboard mode stack is its own).
std::string TtyLeaveSequence(bool popKeyboard);
// The progressive keyboard protocol query; a terminal that knows it answers.
inline constexpr const char* ttyKeyboardQuery = "\x1b[?u";
// The timeout that tells a lone ESC from the start of a sequence: ESCDELAY (milliseconds)
// when it holds a plain number, else a default fit for local terminals.
int EscDelayFromEnv(const char* escDelay);
inline constexpr int defaultEscDelayMs = 30;
// Monochrome when NO_COLOR is set (non-empty) or TERM names a terminal with fewer than
// 8 colours; colour otherwise.
TDisplayMode DisplayModeForEnv(const char* term, const char* noColor);
// The colours the terminal can show, from TERM and COLORTERM (either may be null).
TColorDepth ColorDepthForEnv(const char* term, const char* colorTerm);

class TTtyTerminal final : public TTerminal {
 public:
  // Takes the terminal. Fails when stdin or stdout is not a tty, when the tty cannot be
  // put in raw mode, or when another TTtyTerminal is open.
  static TResult<std::unique_ptr<TTtyTerminal>> Open();
  ~TTtyTerminal() override;

  int Width() const override { return W; }
  int Height() const override { return H; }
  void Present(const TScreenBuffer& screen, const TCursorState& cursor) override;
  void Invalidate() override { Writer.Invalidate(); }
  [[nodiscard]] TStatus ReadEvents(std::vector<TInputEvent>& out, int timeoutMs) override;
  void Suspend() override;
  void Resume() override;
  void SetDisplayMode(TDisplayMode mode) override { Mode = mode; }
  void RequestRows(int rows) override;
  void Beep() override;
  void SendControl(std::string_view bytes) override;
  TDisplayMode PreferredDisplayMode() const override { return Preferred; }

 private:
  TTtyTerminal();
  void ReadSize();
  // Handles what the signal pipe says; appends a Resize event when one is due.
  void DrainSignalPipe(std::vector<TInputEvent>& out);
  // Keeps the keyboard-protocol answer among out[from..] to itself; the other events stay.
  void TakeEvents(std::vector<TInputEvent>& out, size_t from);
  void Send(const std::string& bytes);

  TKeyDecoder Decoder;
  TScreenWriter Writer;
  std::string Frame;  // reused between frames
  TDisplayMode Mode = TDisplayMode::Color;
  TDisplayMode Preferred = TDisplayMode::Color;
  int W = 80;
  int H = 25;
  int EscDelayMs = defaultEscDelayMs;
  bool Suspended = false;
  bool KeyboardProtocol = false;  // the terminal answered the query
  bool ResizePending = false;     // a size change seen while suspended
  // When bytes were last held for more input (the ESC timeout counts from there).
  std::chrono::steady_clock::time_point LastInput;
};
