// vt_interpreter.h: a small VT terminal model for tests. It applies the bytes a program
// writes (UTF-8 text, cursor movement, SGR, erase, inserting and deleting cells and lines,
// cursor modes) to a grid, so tests can check the picture that results rather than escape
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int vtDirect = 0x1000000;
// A colour that terminals do not agree on: no cell the program means to draw has it.
constexpr int vtUnknown = -2;

// What erasing (EL, ED, ECH, ICH, DCH, IL, DL, scrolling) leaves in the cells it blanks.
enum class TVtErase : uint8_t {
  // A terminal that claims bce: blanks in the current background. Their foreground differs
  // between terminals (xterm and the Linux console keep the current one, tmux takes the
  // default), and under reverse video or underline they differ in more, so those are unknown.
  Background,
  // One that does not: some erase in the current background, some in the default one.
  Unknown,
};

struct TVtCell {
  char32_t Ch = U' ';
  // ANSI colour 0..15, an indexed colour 16..255, vtDirect + 0xRRGGBB for a 24-bit colour,
  // or -1 for the terminal's default.
  int Fg = -1;
  int Bg = -1;
  bool Bold = false;
  bool Underline = false;
  bool Reverse = false;
  friend bool operator==(const TVtCell&, const TVtCell&) = default;
};

class TVtInterpreter {
 public:
  TVtInterpreter(int width, int height);

  // Applies `bytes`; a sequence may be split across calls.
  void Feed(std::string_view bytes);
  void Resize(int width, int height);
  void SetErase(TVtErase rule) { EraseRule = rule; }

  int Width() const { return W; }
  int Height() const { return H; }
  const TVtCell& At(int x, int y) const { return Cells[static_cast<size_t>(y) * W + x]; }
  // The row as UTF-8 text.
  std::string Text(int y) const;
  int CursorX() const { return CurX; }
  int CursorY() const { return CurY; }
  bool CursorVisible() const { return CursorOn; }
  int CursorShape() const { return Shape; }  // last DECSCUSR parameter, 0 default
  bool Autowrap() const { return Wrap; }
  bool SyncUpdate() const { return Sync; }
  bool AltScreen() const { return Alt; }
  // Times the screen scrolled because output went past the bottom row.
  int Scrolls() const { return ScrollCount; }
  // Characters printed while the cursor was visible / outside a synchronized update.
  int PutsWithCursorShown() const { return PutsShown; }
  int PutsOutsideSync() const { return PutsUnsynced; }
  // Cursor restores (DECRC) seen.
  int CursorRestores() const { return Restores; }
  // CSI sequences seen with this final byte (no private ones).
  int CsiCount(char final) const { return FinalCounts[static_cast<unsigned char>(final)]; }
  // Sequences this model does not know; a test can insist on none.
  const std::vector<std::string>& Unknown() const { return UnknownSeqs; }
  // Private modes set with CSI ? n h and reset with CSI ? n l, in order ("?1049h").
  const std::vector<std::string>& ModeLog() const { return Modes; }

 private:
  void Put(char32_t ch);
  void Csi(std::string_view params, char final);
  void Sgr(const std::vector<int>& args);
  // Blanks the cells from (x0, y0) up to, not including, (x1, y1) in reading order.
  void EraseCells(int x0, int y0, int x1, int y1);
  void LineFeed();
  TVtCell Blank() const;
  TVtCell& CellAt(int x, int y) { return Cells[static_cast<size_t>(y) * W + x]; }

  int W = 0;
  int H = 0;
  std::vector<TVtCell> Cells;
  TVtCell Pen;  // current attributes; Ch unused
  TVtErase EraseRule = TVtErase::Background;
  // What DECSC saved (DECRC restores it; without a save, the home position and no style).
  struct TSavedCursor {
    int X = 0;
    int Y = 0;
    TVtCell Pen;
    bool PendingWrap = false;
  };
  TSavedCursor Saved;
  int Restores = 0;
  int CurX = 0;
  int CurY = 0;
  bool PendingWrap = false;
  bool CursorOn = true;
  int Shape = 0;
  bool Wrap = true;
  bool Sync = false;
  bool Alt = false;
  int ScrollCount = 0;
  int PutsShown = 0;
  int PutsUnsynced = 0;
  int FinalCounts[128] = {};
  std::vector<std::string> UnknownSeqs;
  std::vector<std::string> Modes;
  // Parser state.
  enum class TState : uint8_t { Ground, Esc, Csi, String, StringEsc };
  TState State = TState::Ground;
  std::string Seq;
  char32_t Utf8Cp = 0;
  int Utf8Left = 0;
};
