// vt_interpreter.cpp: the subset of ECMA-48 and DEC behaviour that ZARNO's output uses,
// modelled after xterm.
#include "support/vt_interpreter.h"

#include <algorithm>
#include <charconv>

#include "os/cp437.h"

namespace {

// Splits on semicolons and yields at least one entry, because the loop also runs once at the end
// of the text: "" gives {-1} and "5;" gives {5, -1}. Csi relies on this when it reads args[0]
// unchecked.
std::vector<int> ParseArgs(std::string_view params) {
  std::vector<int> args;
  size_t i = 0;
  while (i <= params.size()) {
    const size_t end = std::min(params.find(';', i), params.size());
    int value = -1;  // an empty parameter takes the sequence's default
    if (end > i) {
      value = 0;
      std::from_chars(params.data() + i, params.data() + end, value);
    }
    args.push_back(value);
    i = end + 1;
  }
  return args;
}

// Treats 0 like a missing parameter, so CSI 0 A moves up one row just as CSI A does.
int Arg(const std::vector<int>& args, size_t i, int fallback) {
  return i < args.size() && args[i] > 0 ? args[i] : fallback;
}

}  // namespace

TVtInterpreter::TVtInterpreter(int width, int height) { Resize(width, height); }

// Drops the picture rather than reflowing it. Both sides are at least 1, so W - 1 and H - 1 stay
// valid cursor positions. The saved cursor is not clamped here but when ESC 8 restores it.
void TVtInterpreter::Resize(int width, int height) {
  W = std::max(width, 1);
  H = std::max(height, 1);
  Cells.assign(static_cast<size_t>(W) * H, TVtCell{});
  CurX = std::min(CurX, W - 1);
  CurY = std::min(CurY, H - 1);
  PendingWrap = false;
}

std::string TVtInterpreter::Text(int y) const {
  std::string s;
  for (int x = 0; x < W; ++x) {
    AppendUtf8(s, At(x, y).Ch);
  }
  return s;
}

// A byte-at-a-time state machine whose state, collected parameters and half-read character are
// members, so a call can end anywhere in a sequence. Escape sequences start from Ground; what
// stands inside a string is swallowed until the string ends.
void TVtInterpreter::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (State) {
      case TState::Ground:
        if (Utf8Left > 0) {
          if ((b & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9, which is é.
            Utf8Cp = (Utf8Cp << 6) | (b & 0x3F);
            if (--Utf8Left == 0) {
              Put(Utf8Cp);
            }
            continue;
          }
          // The character was cut short: one replacement mark stands for it, and the current byte
          // then goes on to be handled as a fresh one, so an ESC here still starts a sequence.
          Utf8Left = 0;
          Put(U'\uFFFD');
        }
        if (b == 0x1B) {
          State = TState::Esc;
          Seq.clear();
        } else if (b < 0x20 || b == 0x7F) {
          if (b == '\r') {
            CurX = 0;
            PendingWrap = false;
          } else if (b == '\n') {
            LineFeed();
          } else if (b == '\b') {
            CurX = std::max(CurX - 1, 0);
            PendingWrap = false;
          }
        } else if (b < 0x80) {
          Put(b);
        } else if ((b & 0xE0) == 0xC0) {
          Utf8Cp = b & 0x1F;
          Utf8Left = 1;
        } else if ((b & 0xF0) == 0xE0) {
          Utf8Cp = b & 0x0F;
          Utf8Left = 2;
        } else if ((b & 0xF8) == 0xF0) {
          Utf8Cp = b & 0x07;
          Utf8Left = 3;
        } else {
          Put(U'\uFFFD');
        }
        break;
      case TState::Esc:
        if (b == '[') {
          State = TState::Csi;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^') {
          State = TState::String;
        } else if (b == '7') {
          State = TState::Ground;
          Saved = {CurX, CurY, Pen, PendingWrap};
        } else if (b == 'M') {
          // Reverse index: up one row; on the top row the screen scrolls down instead.
          State = TState::Ground;
          PendingWrap = false;
          if (CurY > 0) {
            --CurY;
          } else {
            std::copy_backward(Cells.begin(), Cells.end() - W, Cells.end());
            EraseCells(0, 0, 0, 1);
          }
        } else if (b == '8') {
          State = TState::Ground;
          CurX = std::min(Saved.X, W - 1);
          CurY = std::min(Saved.Y, H - 1);
          Pen = Saved.Pen;
          PendingWrap = Saved.PendingWrap;
          ++Restores;
        } else {
          State = TState::Ground;
          if (b != '=' && b != '>') {
            UnknownSeqs.push_back(std::string("ESC ") + static_cast<char>(b));
          }
        }
        break;
      case TState::Csi:
        if (b >= 0x40 && b <= 0x7E) {
          State = TState::Ground;
          Csi(Seq, static_cast<char>(b));
        } else {
          Seq += static_cast<char>(b);
        }
        break;
      case TState::String:
        if (b == 0x07) {
          State = TState::Ground;
        } else if (b == 0x1B) {
          State = TState::StringEsc;
        }
        break;
      case TState::StringEsc:
        // Only ESC followed by a backslash ends the string; another byte after ESC is dropped and
        // the string goes on.
        State = b == '\\' ? TState::Ground : TState::String;
        break;
    }
  }
}

// Wrapping is put off until the next character. With W = 80 the 80th character leaves the cursor
// in column 79 and sets PendingWrap; the 81st first moves to column 0 of the next row. This lets a
// program fill the bottom right cell without scrolling the screen.
void TVtInterpreter::Put(char32_t ch) {
  if (PendingWrap) {
    PendingWrap = false;
    CurX = 0;
    LineFeed();
  }
  PutsShown += CursorOn ? 1 : 0;
  PutsUnsynced += Sync ? 0 : 1;
  TVtCell cell = Pen;
  cell.Ch = ch;
  CellAt(CurX, CurY) = cell;
  if (CurX == W - 1) {
    // Without autowrap the cursor stays and the next character overwrites this cell.
    PendingWrap = Wrap;
  } else {
    ++CurX;
  }
}

// Shared by LF and the delayed wrap in Put. On the bottom row it scrolls the grid and counts that
// in ScrollCount; the reverse scroll of ESC M is not counted.
void TVtInterpreter::LineFeed() {
  if (CurY < H - 1) {
    ++CurY;
    return;
  }
  ++ScrollCount;
  std::move(Cells.begin() + W, Cells.end(), Cells.begin());
  std::fill(Cells.end() - W, Cells.end(), Blank());
}

TVtCell TVtInterpreter::Blank() const {
  TVtCell blank;
  blank.Fg = vtUnknown;
  // With Bg 4 a plain pen leaves Bg 4, but a reversed pen leaves vtUnknown. Sgr cannot produce
  // that value, and the foreground always gets it, so an erased cell never equals a printed one.
  const bool known = EraseRule == TVtErase::Background && !Pen.Reverse && !Pen.Underline;
  blank.Bg = known ? Pen.Bg : vtUnknown;
  return blank;
}

// The end is exclusive and may be (W, y) or (0, H). With W = 80, (5, 2) to (0, 3) is cells 165 to
// 239, the rest of row 2.
void TVtInterpreter::EraseCells(int x0, int y0, int x1, int y1) {
  const TVtCell blank = Blank();
  const size_t from = static_cast<size_t>(y0) * W + x0;
  const size_t to = static_cast<size_t>(y1) * W + x1;
  std::fill(Cells.begin() + static_cast<long>(from), Cells.begin() + static_cast<long>(to), blank);
}

void TVtInterpreter::Csi(std::string_view params, char final) {
  const std::string whole = std::string(params) + final;
  if (!params.empty() &&
      (params[0] == '?' || params[0] == '>' || params[0] == '<' || params[0] == '=')) {
    Modes.push_back(whole);
    if (params[0] == '?' && (final == 'h' || final == 'l')) {
      const bool on = final == 'h';
      for (const int mode : ParseArgs(params.substr(1))) {
        if (mode == 25) {
          CursorOn = on;
        } else if (mode == 7) {
          Wrap = on;
          PendingWrap = false;
        } else if (mode == 2026) {
          Sync = on;
        } else if (mode == 1049) {
          // Just a flag: the model has one grid, so its cells are neither swapped nor cleared.
          Alt = on;
        }
      }
    }
    return;
  }
  if (params.size() >= 1 && params.back() == ' ' && final == 'q') {
    Shape = Arg(ParseArgs(params.substr(0, params.size() - 1)), 0, 0);
    return;
  }
  const std::vector<int> args = ParseArgs(params);
  // Moving the cursor or shifting cells cancels a delayed wrap. The colour command m is not in the
  // list, so a colour change after the last column still lets the next character wrap.
  if (std::string_view("HfABCD@PLM").find(final) != std::string_view::npos) {
    PendingWrap = false;
  }
  if (static_cast<unsigned char>(final) < 128) {
    ++FinalCounts[static_cast<unsigned char>(final)];
  }
  switch (final) {
    case 'H':
    case 'f':
      CurY = std::clamp(Arg(args, 0, 1) - 1, 0, H - 1);
      CurX = std::clamp(Arg(args, 1, 1) - 1, 0, W - 1);
      break;
    case 'A':
      CurY = std::max(CurY - Arg(args, 0, 1), 0);
      break;
    case 'B':
      CurY = std::min(CurY + Arg(args, 0, 1), H - 1);
      break;
    case 'C':
      CurX = std::min(CurX + Arg(args, 0, 1), W - 1);
      break;
    case 'D':
      CurX = std::max(CurX - Arg(args, 0, 1), 0);
      break;
    case 'J': {
      const int how = args[0] < 0 ? 0 : args[0];
      if (how == 0) {
        EraseCells(CurX, CurY, 0, H);
      } else if (how == 1) {
        EraseCells(0, 0, CurX + 1, CurY);
      } else {
        EraseCells(0, 0, 0, H);
      }
      break;
    }
    case 'K': {
      const int how = args[0] < 0 ? 0 : args[0];
      if (how == 0) {
        EraseCells(CurX, CurY, 0, CurY + 1);
      } else if (how == 1) {
        EraseCells(0, CurY, CurX + 1, CurY);
      } else {
        EraseCells(0, CurY, 0, CurY + 1);
      }
      break;
    }
    case 'X': {
      // Erases cells from the cursor on; the cursor stays.
      const int n = std::min(Arg(args, 0, 1), W - CurX);
      EraseCells(CurX, CurY, CurX + n, CurY);
      break;
    }
    case '@': {
      // Cells from the cursor on move right; those pushed past the edge are lost.
      const int n = std::min(Arg(args, 0, 1), W - CurX);
      TVtCell* row = &CellAt(0, CurY);
      // With W = 10, CurX = 3 and n = 2, cells 3 to 7 move to 5 to 9, and cells 3 and 4 are
      // blanked.
      std::copy_backward(row + CurX, row + W - n, row + W);
      EraseCells(CurX, CurY, CurX + n, CurY);
      break;
    }
    case 'P': {
      const int n = std::min(Arg(args, 0, 1), W - CurX);
      TVtCell* row = &CellAt(0, CurY);
      // The mirror case: cells 5 to 9 move to 3 to 7 and the last two are blanked. A forward copy
      // is right because the target lies before the source.
      std::copy(row + CurX + n, row + W, row + CurX);
      EraseCells(W - n, CurY, W, CurY);
      break;
    }
    case 'L': {
      // Lines from the cursor's on move down; the cursor goes to the first column.
      const int n = std::min(Arg(args, 0, 1), H - CurY);
      std::copy_backward(Cells.begin() + static_cast<long>(CurY) * W,
                         Cells.begin() + static_cast<long>(H - n) * W, Cells.end());
      EraseCells(0, CurY, 0, CurY + n);
      CurX = 0;
      break;
    }
    case 'M': {
      const int n = std::min(Arg(args, 0, 1), H - CurY);
      std::copy(Cells.begin() + static_cast<long>(CurY + n) * W, Cells.end(),
                Cells.begin() + static_cast<long>(CurY) * W);
      EraseCells(0, H - n, 0, H);
      CurX = 0;
      break;
    }
    case 'm':
      Sgr(args);
      break;
    case 't':
      Modes.push_back(whole);
      break;
    default:
      UnknownSeqs.push_back("CSI " + whole);
      break;
  }
}

void TVtInterpreter::Sgr(const std::vector<int>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    // A bare CSI m arrives as {-1} and so resets the pen.
    const int a = args[i] < 0 ? 0 : args[i];
    if (a == 38 || a == 48) {
      // Extended colour: 5;index or 2;red;green;blue.
      int& target = a == 38 ? Pen.Fg : Pen.Bg;
      // Past the end this gives -1, which fails the range checks, so a truncated colour lands in
      // the unknown branch.
      const auto arg = [&](size_t k) { return k < args.size() ? args[k] : -1; };
      if (arg(i + 1) == 5 && arg(i + 2) >= 0 && arg(i + 2) <= 255) {
        target = arg(i + 2);
        i += 2;
      } else if (arg(i + 1) == 2 && arg(i + 2) >= 0 && arg(i + 2) <= 255 && arg(i + 3) >= 0 &&
                 arg(i + 3) <= 255 && arg(i + 4) >= 0 && arg(i + 4) <= 255) {
        // 38;2;255;128;0 gives 0x1FF8000. The offset keeps 24-bit colours apart from indexes: blue
        // 255 is 0x10000FF, not 255.
        target = vtDirect + (arg(i + 2) << 16) + (arg(i + 3) << 8) + arg(i + 4);
        i += 4;
      } else {
        UnknownSeqs.push_back("SGR " + std::to_string(a));
        // The rest may be colour components, which would be misread as styles, so it is skipped.
        return;
      }
    } else if (a == 0) {
      Pen = TVtCell{};
    } else if (a == 1) {
      Pen.Bold = true;
    } else if (a == 4) {
      Pen.Underline = true;
    } else if (a == 7) {
      Pen.Reverse = true;
    } else if (a == 22) {
      Pen.Bold = false;
    } else if (a == 24) {
      Pen.Underline = false;
    } else if (a == 27) {
      Pen.Reverse = false;
    } else if (a >= 30 && a <= 37) {
      Pen.Fg = a - 30;
    } else if (a == 39) {
      Pen.Fg = -1;
    } else if (a >= 40 && a <= 47) {
      Pen.Bg = a - 40;
    } else if (a == 49) {
      Pen.Bg = -1;
    } else if (a >= 90 && a <= 97) {
      Pen.Fg = a - 90 + 8;
    } else if (a >= 100 && a <= 107) {
      Pen.Bg = a - 100 + 8;
    } else {
      UnknownSeqs.push_back("SGR " + std::to_string(a));
    }
  }
}
