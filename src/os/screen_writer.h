// screen_writer.h: turns the framework's cell grid into the bytes a VT-style terminal needs
// to show it. Pure: it only builds strings; whoever owns the tty writes them.
//
// The writer keeps a copy of what the terminal shows (the front grid) and the terminal's
// current style, cursor position, visibility and shape, so a frame carries only the cells
// that changed and no escape sequence the terminal would not act on. The terminal is
// expected to run with autowrap off (see AutowrapOff), so writing the last column never
// wraps or scrolls.
#pragma once

#include <cstdint>
#include <string>

#include "os/screen_buffer.h"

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

  int Width() const { return Front.Width(); }
  int Height() const { return Front.Height(); }
  // What the terminal shows after the last frame (meaningful while not invalidated).
  const TScreenBuffer& Shown() const { return Front; }

  // Sequences the owner of the tty sends around a session.
  static constexpr const char* autowrapOff = "\x1b[?7l";
  static constexpr const char* autowrapOn = "\x1b[?7h";

 private:
  void MoveTo(int x, int y, const TScreenBuffer& back, std::string& out);
  void SetStyle(int style, std::string& out);
  int StyleOf(uint8_t attr) const;
  bool RowChanged(const TScreenBuffer& back, int y) const;

  TScreenBuffer Front;
  bool FrontValid = false;
  TDisplayMode Mode = TDisplayMode::Color;
  // Terminal state as the writer last left it; -1 means not known.
  int Style = -1;
  int CursorX = -1;
  int CursorY = -1;
  int CursorShown = -1;
  int CursorShape = -1;
};
