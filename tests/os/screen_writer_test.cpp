// Screen writer: its output is applied to a model terminal and the resulting picture is
// compared with the grid the writer was given.
#include "os/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "os/cp437.h"
#include "os/tty_terminal.h"
#include "support/vt_interpreter.h"

namespace {

// ANSI colour index of a PC colour (bright ones 8..15).
int AnsiOf(int pc) {
  static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return order[pc & 7] + (pc & 8);
}

// What the terminal shows for PC colour `pc`: with more than 16 colours the two greys are
// the PC's own.
int ShownColour(int pc, TColorDepth depth) {
  if (depth == TColorDepth::Ansi16 || (pc != 7 && pc != 8)) {
    return AnsiOf(pc);
  }
  if (depth == TColorDepth::Indexed256) {
    return pc == 7 ? 248 : 240;
  }
  return vtDirect + (pc == 7 ? 0xAAAAAA : 0x555555);
}

TVtCell Expected(TCell cell, TDisplayMode mode, TColorDepth depth = TColorDepth::Ansi16) {
  TVtCell want;
  want.Ch = cp437ToUnicode[cell.Char];
  if (mode == TDisplayMode::Monochrome) {
    want.Bold = (cell.Attr & 0x08) != 0;
    want.Underline = (cell.Attr & 0x07) == 1;
    want.Reverse = ((cell.Attr >> 4) & 0x07) == 7;
  } else {
    want.Fg = ShownColour(cell.Attr & 0x0F, depth);
    want.Bg = ShownColour(cell.Attr >> 4, depth);
  }
  return want;
}

const char* ModeName(TDisplayMode mode) {
  switch (mode) {
    case TDisplayMode::Color:
      return "colour";
    case TDisplayMode::BlackWhite:
      return "black and white";
    case TDisplayMode::Monochrome:
      return "monochrome";
  }
  return "?";
}

// Whether `got` looks like `want`: a blank without underline or reverse video shows only its
// background, so its foreground (which terminals set differently when they erase) and its
// boldness do not show.
bool LooksLike(const TVtCell& got, const TVtCell& want) {
  if (want.Ch == U' ' && !want.Underline && !want.Reverse) {
    return got.Ch == U' ' && !got.Underline && !got.Reverse && got.Bg == want.Bg;
  }
  return got == want;
}

// Checks every cell of `vt` against `back`; reports the first few differences.
void ExpectShows(const TVtInterpreter& vt, const TScreenBuffer& back, TDisplayMode mode,
                 TColorDepth depth = TColorDepth::Ansi16) {
  int failures = 0;
  for (int y = 0; y < vt.Height(); ++y) {
    for (int x = 0; x < vt.Width(); ++x) {
      const TCell cell = back.Contains(x, y) ? back.At(x, y) : TCell{};
      const TVtCell want = Expected(cell, mode, depth);
      const TVtCell& got = vt.At(x, y);
      if (!LooksLike(got, want) && failures++ < 5) {
        ADD_FAILURE() << "cell " << x << "," << y << " char " << int(cell.Char) << " attr "
                      << int(cell.Attr) << ": got U+" << std::hex << int(got.Ch) << std::dec
                      << " fg " << got.Fg << " bg " << got.Bg << " b" << got.Bold << " u"
                      << got.Underline << " r" << got.Reverse << ", want U+" << std::hex
                      << int(want.Ch) << std::dec << " fg " << want.Fg << " bg " << want.Bg << " b"
                      << want.Bold << " u" << want.Underline << " r" << want.Reverse;
      }
    }
  }
  // Many terminals draw the cursor in the colours of the cell under it, so there even a
  // blank's foreground shows: it must be the one the grid asks for, not one left to the
  // terminal by an erase.
  const int cx = vt.CursorX();
  const int cy = vt.CursorY();
  if (vt.CursorVisible() && back.Contains(cx, cy)) {
    const TVtCell want = Expected(back.At(cx, cy), mode, depth);
    const TVtCell& got = vt.At(cx, cy);
    EXPECT_TRUE(got == want) << "cell under the cursor " << cx << "," << cy << ": got fg " << got.Fg
                             << " bg " << got.Bg << " b" << got.Bold << ", want fg " << want.Fg
                             << " bg " << want.Bg << " b" << want.Bold;
  }
  EXPECT_TRUE(vt.Unknown().empty()) << vt.Unknown().front();
  EXPECT_EQ(vt.Scrolls(), 0);
}

void FillRandom(TScreenBuffer& screen, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      screen.At(x, y) = {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng))};
    }
  }
}

// A screen like the editor's: a few attributes, long runs of text.
TScreenBuffer TypicalScreen(int width, int height) {
  TScreenBuffer screen(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t attr =
          y == 0 || y == height - 1 ? 0x70 : (x == 0 || x == width - 1 ? 0x1F : 0x1E);
      screen.At(x, y) = {static_cast<uint8_t>('a' + (x + y) % 26), attr};
    }
  }
  return screen;
}

// A writer and the terminal it draws on. With `bce` both erase in the current background;
// without it the terminal's erased cells are not known and the writer does not count on them.
struct TRig {
  TRig(int width, int height, bool autowrapOff = true, bool bce = false)
      : Writer(width, height), Vt(width, height) {
    if (autowrapOff) {
      Vt.Feed(TScreenWriter::autowrapOff);
    }
    Writer.SetEraseWithBackground(bce);
    Vt.SetErase(bce ? TVtErase::Background : TVtErase::Unknown);
  }
  // Renders a frame, applies it, and returns its bytes.
  std::string Frame(const TScreenBuffer& back, const TCursorState& cursor = {},
                    TDisplayMode mode = TDisplayMode::Color) {
    std::string out;
    Writer.Render(back, cursor, mode, out);
    Vt.Feed(out);
    return out;
  }
  TScreenWriter Writer;
  TVtInterpreter Vt;
};

// Every test runs on a terminal that erases in the current background (bce) and on one
// that may not.
class ScreenWriterTest : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Erase, ScreenWriterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Bce" : "NoBce";
                         });

constexpr TDisplayMode allModes[] = {TDisplayMode::Color, TDisplayMode::BlackWhite,
                                     TDisplayMode::Monochrome};
constexpr TColorDepth allDepths[] = {TColorDepth::Ansi16, TColorDepth::Indexed256,
                                     TColorDepth::Direct};

TEST_P(ScreenWriterTest, ReproducesRandomGridsInEveryMode) {
  struct Case {
    int width, height;
    bool autowrapOff;
  };
  const Case cases[] = {
      {80, 25, true}, {13, 7, true}, {1, 1, true}, {200, 3, true}, {80, 25, false}};
  for (const TColorDepth depth : allDepths) {
    for (const TDisplayMode mode : allModes) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(mode)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height) + (c.autowrapOff ? "" : " autowrap on") + " depth " +
                     std::to_string(static_cast<int>(depth)));
        std::mt19937 rng(static_cast<unsigned>(c.width * 31 + c.height));
        TRig rig(c.width, c.height, c.autowrapOff, GetParam());
        rig.Writer.SetColorDepth(depth);
        TScreenBuffer back(c.width, c.height);
        FillRandom(back, rng);
        rig.Frame(back, {}, mode);
        ExpectShows(rig.Vt, back, mode, depth);
        // Then frames that change a scattering of cells, as editing does.
        std::uniform_int_distribution<int> px(0, c.width - 1);
        std::uniform_int_distribution<int> py(0, c.height - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int frame = 0; frame < 20; ++frame) {
          for (int k = 0; k < 1 + frame; ++k) {
            TCell& cell = back.At(px(rng), py(rng));
            cell.Char = static_cast<uint8_t>(byte(rng));
            if (k % 3 == 0) {
              cell.Attr = static_cast<uint8_t>(byte(rng));
            }
          }
          rig.Frame(back, {px(rng), py(rng), frame % 2 == 0, frame % 3 == 0}, mode);
          ExpectShows(rig.Vt, back, mode, depth);
        }
      }
    }
  }
}

TEST_P(ScreenWriterTest, ConvertsPcColoursAndMonochromeAttributes) {
  struct Case {
    uint8_t attr;
    int fg, bg;
    bool bold, underline, reverse;
  };
  // fg/bg for colour; the flags for monochrome.
  const Case cases[] = {
      {0x07, 7, 0, false, false, false}, {0x1F, 15, 4, true, false, false},
      {0x4E, 11, 1, true, false, false}, {0x30, 0, 6, false, false, false},
      {0x05, 5, 0, false, false, false}, {0xC2, 2, 9, false, false, false},
      {0x01, 4, 0, false, true, false},  {0x09, 12, 0, true, true, false},
      {0x70, 0, 7, false, false, true},  {0x7F, 15, 7, true, false, true},
      {0x71, 4, 7, false, true, true},   {0xF0, 0, 15, false, false, true},
      {0x63, 6, 3, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attr 0x" << std::hex << int(c.attr));
    TScreenBuffer back(3, 1);
    back.Fill({'x', c.attr});
    for (const TDisplayMode mode : allModes) {
      SCOPED_TRACE(ModeName(mode));
      TRig rig(3, 1, true, GetParam());
      rig.Frame(back, {}, mode);
      const TVtCell& got = rig.Vt.At(1, 0);
      if (mode == TDisplayMode::Monochrome) {
        EXPECT_EQ(got.Fg, -1);
        EXPECT_EQ(got.Bg, -1);
        EXPECT_EQ(got.Bold, c.bold);
        EXPECT_EQ(got.Underline, c.underline);
        EXPECT_EQ(got.Reverse, c.reverse);
      } else {
        EXPECT_EQ(got.Fg, c.fg);
        EXPECT_EQ(got.Bg, c.bg);
        EXPECT_FALSE(got.Bold || got.Underline || got.Reverse);
      }
    }
  }
}

// A grey dialog's frame (white on light grey) and a dark grey text on it: where the
// terminal has 256 or 24-bit colours the greys are the PC's, elsewhere ANSI 7 and 8, and
// NO_COLOR's monochrome picture uses no colour at all.
TEST_P(ScreenWriterTest, DrawsThePcGreysWhereTheTerminalCan) {
  struct Case {
    const char* term;
    const char* colorTerm;
    TDisplayMode mode;
    int frameFg, frameBg, textFg;
  };
  const int grey = vtDirect + 0xAAAAAA;
  const int darkGrey = vtDirect + 0x555555;
  const Case cases[] = {
      {"xterm", nullptr, TDisplayMode::Color, 15, 7, 8},
      {"xterm-256color", nullptr, TDisplayMode::Color, 15, 248, 240},
      {"xterm-256color", "truecolor", TDisplayMode::Color, 15, grey, darkGrey},
      {"xterm-256color", nullptr, TDisplayMode::BlackWhite, 15, 248, 240},
      {"xterm-256color", "truecolor", TDisplayMode::Monochrome, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + (c.colorTerm ? c.colorTerm : "") + " " +
                 ModeName(c.mode));
    TRig rig(2, 1, true, GetParam());
    rig.Writer.SetColorDepth(ColorDepthForEnv(c.term, c.colorTerm));
    TScreenBuffer back(2, 1);
    back.At(0, 0) = {0xCD, 0x7F};  // ═
    back.At(1, 0) = {'a', 0x78};
    rig.Frame(back, {}, c.mode);
    EXPECT_EQ(rig.Vt.At(0, 0).Fg, c.frameFg);
    EXPECT_EQ(rig.Vt.At(0, 0).Bg, c.frameBg);
    EXPECT_EQ(rig.Vt.At(1, 0).Fg, c.textFg);
    EXPECT_EQ(rig.Vt.At(1, 0).Bg, c.frameBg);
    EXPECT_TRUE(rig.Vt.Unknown().empty());
  }
}

// The greys are not on the typing path: a key typed into a text costs the same bytes
// whatever colours the terminal has.
TEST_P(ScreenWriterTest, ATypedKeyCostsTheSameAtEveryColourDepth) {
  std::vector<size_t> costs;
  for (const TColorDepth depth : allDepths) {
    TRig rig(80, 25, true, GetParam());
    rig.Writer.SetColorDepth(depth);
    TScreenBuffer back = TypicalScreen(80, 25);
    rig.Frame(back, {10, 12, true, false});
    back.At(10, 12).Char = 'Q';
    costs.push_back(rig.Frame(back, {11, 12, true, false}).size());
    ExpectShows(rig.Vt, back, TDisplayMode::Color, depth);
  }
  EXPECT_EQ(costs, std::vector<size_t>(costs.size(), costs.front()));
}

TEST_P(ScreenWriterTest, WritesEveryCodePage437ByteAsItsGlyph) {
  TScreenBuffer back(16, 16);
  for (int b = 0; b < 256; ++b) {
    back.At(b % 16, b / 16) = {static_cast<uint8_t>(b), 0x07};
  }
  TRig rig(16, 16, true, GetParam());
  const std::string out = rig.Frame(back);
  ExpectShows(rig.Vt, back, TDisplayMode::Color);
  const std::u32string samples = {rig.Vt.At(0, 0).Ch,  rig.Vt.At(1, 0).Ch,  rig.Vt.At(3, 0).Ch,
                                  rig.Vt.At(15, 1).Ch, rig.Vt.At(15, 7).Ch, rig.Vt.At(0, 8).Ch,
                                  rig.Vt.At(11, 13).Ch};
  EXPECT_EQ(samples, U" ☺♥▼⌂Ç█");
  // No control byte but ESC and the carriage return of a cursor movement reaches the
  // terminal: 0x00-0x1F and 0x7F are glyphs.
  for (const char ch : out) {
    const auto b = static_cast<unsigned char>(ch);
    EXPECT_TRUE(b == 0x1B || b == '\r' || (b >= 0x20 && b != 0x7F)) << "raw byte " << int(b);
  }
}

TEST_P(ScreenWriterTest, OneChangedCellCostsAFewDozenBytes) {
  for (const bool cursorShown : {false, true}) {
    SCOPED_TRACE(cursorShown ? "cursor shown" : "cursor hidden");
    const TCursorState cursor{10, 5, cursorShown, false};
    TScreenBuffer back = TypicalScreen(80, 25);
    TRig rig(80, 25, true, GetParam());
    const std::string first = rig.Frame(back, cursor);
    EXPECT_GE(first.size(), 80u * 25u);
    back.At(40, 12) = {0xDB, 0x4F};
    const std::string second = rig.Frame(back, cursor);
    ExpectShows(rig.Vt, back, TDisplayMode::Color);
    EXPECT_LE(second.size(), cursorShown ? 60u : 40u) << testing::PrintToString(second);
    EXPECT_EQ(rig.Vt.CursorVisible(), cursorShown);
  }
}

TEST_P(ScreenWriterTest, UnchangedFrameWritesNothing) {
  const TScreenBuffer back = TypicalScreen(80, 25);
  for (const TCursorState cursor : {TCursorState{}, TCursorState{3, 4, true, true}}) {
    TRig rig(80, 25, true, GetParam());
    rig.Frame(back, cursor);
    EXPECT_EQ(rig.Frame(back, cursor), "");
    EXPECT_EQ(rig.Frame(back, cursor), "");
  }
}

TEST_P(ScreenWriterTest, MovingOnlyTheCursorSendsOnlyAMove) {
  const TScreenBuffer back = TypicalScreen(80, 25);
  TRig rig(80, 25, true, GetParam());
  rig.Frame(back, {3, 4, true, true});
  const std::string out = rig.Frame(back, {20, 9, true, true});
  EXPECT_EQ(rig.Vt.CursorX(), 20);
  EXPECT_EQ(rig.Vt.CursorY(), 9);
  EXPECT_LE(out.size(), 8u) << testing::PrintToString(out);
}

TEST_P(ScreenWriterTest, SendsAStyleOnlyWhenItChanges) {
  TScreenBuffer back(80, 25);
  back.Fill({'.', 0x1E});
  TRig rig(80, 25, true, GetParam());
  rig.Frame(back);
  EXPECT_EQ(rig.Vt.CsiCount('m'), 1);
  // Two cells of a new colour, back to the old one: two more style changes.
  back.At(5, 5) = {'a', 0x4F};
  back.At(6, 5) = {'b', 0x4F};
  back.At(7, 5) = {'c', 0x1E};
  rig.Frame(back);
  EXPECT_EQ(rig.Vt.CsiCount('m'), 3);
  ExpectShows(rig.Vt, back, TDisplayMode::Color);
}

TEST_P(ScreenWriterTest, InvalidateResizeAndModeChangeRepaintEverything) {
  std::mt19937 rng(7);
  TScreenBuffer back(40, 12);
  FillRandom(back, rng);
  TRig rig(40, 12, true, GetParam());
  rig.Frame(back);

  // Something else scribbled over the terminal; after Invalidate the frame is whole again.
  rig.Vt.Feed("\x1b[0;31m\x1b[2J\x1b[3;3Hjunk");
  rig.Writer.Invalidate();
  EXPECT_GE(rig.Frame(back).size(), 40u * 12u);
  ExpectShows(rig.Vt, back, TDisplayMode::Color);

  // A new size: the terminal reflows or clears; every cell is sent.
  back.Resize(50, 15);
  FillRandom(back, rng);
  rig.Writer.Resize(50, 15);
  rig.Vt.Resize(50, 15);
  rig.Vt.Feed("\x1b[2J");
  rig.Frame(back);
  ExpectShows(rig.Vt, back, TDisplayMode::Color);

  // The same cells in another mode need other attributes everywhere.
  rig.Frame(back, {}, TDisplayMode::Monochrome);
  ExpectShows(rig.Vt, back, TDisplayMode::Monochrome);
}

TEST_P(ScreenWriterTest, GridOfAnotherSizeIsClippedAndPadded) {
  TScreenWriter writer(10, 4);
  writer.SetEraseWithBackground(GetParam());
  TScreenBuffer small(6, 2);
  small.Fill({'s', 0x1F});
  TScreenBuffer large(14, 6);
  large.Fill({'L', 0x2F});
  for (const TScreenBuffer* back : {&small, &large, &small}) {
    TVtInterpreter vt(10, 4);
    vt.SetErase(GetParam() ? TVtErase::Background : TVtErase::Unknown);
    vt.Feed(TScreenWriter::autowrapOff);
    writer.Invalidate();
    std::string out;
    writer.Render(*back, {}, TDisplayMode::Color, out);
    vt.Feed(out);
    ExpectShows(vt, *back, TDisplayMode::Color);
  }
}

TEST_P(ScreenWriterTest, ShowsCursorWithShapeAndHidesItDuringFrames) {
  struct Step {
    TCursorState cursor;
    bool visible;
    int shape;  // DECSCUSR: 1/2 block, 3/4 underline
  };
  const Step steps[] = {
      {{5, 2, true, false}, true, 3},   {{6, 2, true, true}, true, 1},
      {{0, 0, false, true}, false, -1}, {{9, 3, true, false}, true, 3},
      {{10, 3, true, true}, false, -1},  // outside the screen: not shown
      {{-1, 0, true, true}, false, -1}, {{9, 3, true, true}, true, 1},
  };
  TScreenBuffer back(10, 4);
  TRig rig(10, 4, true, GetParam());
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n);
    back.Fill({static_cast<uint8_t>('0' + n), 0x07});  // every frame redraws everything
    ++n;
    const std::string out = rig.Frame(back, s.cursor);
    ASSERT_EQ(rig.Vt.CursorVisible(), s.visible);
    if (s.visible) {
      EXPECT_EQ(rig.Vt.CursorX(), s.cursor.X);
      EXPECT_EQ(rig.Vt.CursorY(), s.cursor.Y);
      EXPECT_EQ((rig.Vt.CursorShape() + 1) / 2, (s.shape + 1) / 2);
    }
    EXPECT_FALSE(rig.Vt.SyncUpdate());
  }
  // Every character of these big frames was drawn with the cursor hidden and inside a
  // synchronized update.
  EXPECT_EQ(rig.Vt.PutsWithCursorShown(), 0);
  EXPECT_EQ(rig.Vt.PutsOutsideSync(), 0);
}

TEST_P(ScreenWriterTest, SmallFramesGoOutWithoutBracketsBigOnesWithThem) {
  struct Case {
    const char* name;
    int cells;  // changed on as many rows, one per row
    bool bracketed;
  };
  const Case cases[] = {{"one cell", 1, false}, {"two rows", 2, false}, {"five rows", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScreenBuffer back = TypicalScreen(80, 25);
    TRig rig(80, 25, true, GetParam());
    const TCursorState cursor{10, 5, true, false};
    rig.Frame(back, cursor);
    const int putsShown = rig.Vt.PutsWithCursorShown();
    const int putsUnsynced = rig.Vt.PutsOutsideSync();
    for (int i = 0; i < c.cells; ++i) {
      back.At(20 + i, 3 + i * 4) = {'#', 0x4F};
    }
    const std::string out = rig.Frame(back, cursor);
    ExpectShows(rig.Vt, back, TDisplayMode::Color);
    EXPECT_EQ(out.find("\x1b[?2026h") != std::string::npos, c.bracketed) << out;
    EXPECT_EQ(out.find("\x1b[?25l") != std::string::npos, c.bracketed) << out;
    EXPECT_EQ(rig.Vt.PutsWithCursorShown() - putsShown, c.bracketed ? 0 : c.cells);
    EXPECT_EQ(rig.Vt.PutsOutsideSync() - putsUnsynced, c.bracketed ? 0 : c.cells);
    EXPECT_TRUE(rig.Vt.CursorVisible());
    EXPECT_EQ(rig.Vt.CursorX(), 10);
    EXPECT_EQ(rig.Vt.CursorY(), 5);
    EXPECT_FALSE(rig.Vt.SyncUpdate());
  }
}

TEST_P(ScreenWriterTest, CursorMovesAreTheCheapestThatLandExactly) {
  struct Case {
    int fromX, fromY, toX, toY;
    size_t maxBytes;
  };
  const Case cases[] = {
      {10, 5, 10, 6, 3}, {10, 6, 10, 5, 3},  {10, 5, 3, 5, 4},  {10, 5, 0, 5, 1},
      {10, 5, 0, 8, 5},  {70, 20, 2, 20, 5}, {5, 5, 60, 5, 5},  {40, 12, 0, 0, 3},
      {0, 0, 79, 24, 8}, {79, 3, 78, 9, 7},  {3, 20, 60, 2, 8}, {12, 12, 14, 14, 8},
  };
  const TScreenBuffer back = TypicalScreen(80, 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY);
    TRig rig(80, 25, true, GetParam());
    rig.Frame(back, {c.fromX, c.fromY, true, true});
    const std::string out = rig.Frame(back, {c.toX, c.toY, true, true});
    EXPECT_EQ(rig.Vt.CursorX(), c.toX);
    EXPECT_EQ(rig.Vt.CursorY(), c.toY);
    EXPECT_LE(out.size(), c.maxBytes) << testing::PrintToString(out);
    EXPECT_TRUE(rig.Vt.Unknown().empty());
  }
}

// An editor-like window: frame columns at both edges, text between, a status row.
TScreenBuffer WindowScreen(int width, int height) {
  TScreenBuffer screen(width, height);
  screen.Fill({' ', 0x1E});
  for (int y = 0; y < height; ++y) {
    screen.At(0, y) = {0xBA, 0x1F};
    screen.At(width - 1, y) = {0xB1, 0x13};
    // Neighbouring rows differ in most cells, as lines of real text do.
    std::string line = "line " + std::to_string(y) + " ";
    for (int i = 0; i < 24 + y % 7; ++i) {
      line += static_cast<char>(i % 6 == 5 ? ' ' : 'a' + (i * 7 + y * 11) % 26);
    }
    for (size_t i = 0; i < line.size() && static_cast<int>(i) + 1 < width - 1; ++i) {
      screen.At(1 + static_cast<int>(i), y).Char = static_cast<uint8_t>(line[i]);
    }
  }
  for (int x = 0; x < width; ++x) {
    screen.At(x, height - 1) = {' ', 0x70};
  }
  return screen;
}

void InsertCells(TScreenBuffer& screen, int y, int at, int end, const std::string& text) {
  const int k = static_cast<int>(text.size());
  for (int x = end - 1; x >= at + k; --x) {
    screen.At(x, y) = screen.At(x - k, y);
  }
  for (int i = 0; i < k; ++i) {
    screen.At(at + i, y) = {static_cast<uint8_t>(text[static_cast<size_t>(i)]), 0x1E};
  }
}

// The typing tests' indicator: its units digit at column 11 of the window's bottom row.
constexpr int indicatorRow = 23;
constexpr int indicatorDigitX = 11;

// Types the key-th "k" (from 0) at the start of row y's text and steps the indicator's
// column number, which gains its tens digit at 10; returns that column number.
int TypeKeyBesideIndicator(TScreenBuffer& back, int y, int key) {
  InsertCells(back, y, 1 + key, 79, "k");
  const int column = key + 2;
  if (column >= 10) {
    back.At(indicatorDigitX - 1, indicatorRow) = {static_cast<uint8_t>('0' + column / 10), 0x1F};
  }
  back.At(indicatorDigitX, indicatorRow).Char = static_cast<uint8_t>('0' + column % 10);
  return column;
}

void DeleteCells(TScreenBuffer& screen, int y, int at, int end, int k) {
  for (int x = at; x + k < end; ++x) {
    screen.At(x, y) = screen.At(x + k, y);
  }
  for (int x = end - k; x < end; ++x) {
    screen.At(x, y) = {' ', 0x1E};
  }
}

// Rows [first, end) move one row down (row `first` becomes blank text) or up (row end - 1).
void ShiftRows(TScreenBuffer& screen, int first, int end, bool down) {
  const int w = screen.Width();
  if (down) {
    for (int y = end; y > first; --y) {
      for (int x = 0; x < w; ++x) {
        screen.At(x, y) = screen.At(x, y - 1);
      }
    }
  } else {
    for (int y = first - 1; y + 1 < end; ++y) {
      for (int x = 0; x < w; ++x) {
        screen.At(x, y) = screen.At(x, y + 1);
      }
    }
  }
  const int blank = down ? first : end - 1;
  for (int x = 1; x + 1 < w; ++x) {
    screen.At(x, blank) = {' ', 0x1E};
  }
}

TEST_P(ScreenWriterTest, TypingAndDeletingInALineShiftTheRestOfIt) {
  struct Case {
    const char* name;
    int at;
    std::string inserted;  // empty: `deleted` cells go
    int deleted;
    size_t maxBytes;
  };
  const Case cases[] = {
      {"one key at the start", 1, "x", 0, 25}, {"one key mid-line", 9, "q", 0, 25},
      {"a pasted word", 3, "pasted ", 0, 40},  {"delete one", 1, "", 1, 25},
      {"delete three", 6, "", 3, 32},
  };
  for (const TDisplayMode mode : allModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ModeName(mode)) + ": " + c.name);
      TScreenBuffer back = WindowScreen(80, 25);
      TRig rig(80, 25, true, GetParam());
      const int y = 2;
      rig.Frame(back, {c.at, y, true, false}, mode);
      if (c.inserted.empty()) {
        DeleteCells(back, y, c.at, 79, c.deleted);
      } else {
        InsertCells(back, y, c.at, 79, c.inserted);
      }
      const int cursorX = c.at + static_cast<int>(c.inserted.size());
      const std::string out = rig.Frame(back, {cursorX, y, true, false}, mode);
      ExpectShows(rig.Vt, back, mode);
      EXPECT_EQ(rig.Vt.CursorX(), cursorX);
      EXPECT_EQ(rig.Vt.CursorY(), y);
      EXPECT_LE(out.size(), c.maxBytes) << testing::PrintToString(out);
      EXPECT_GE(rig.Vt.CsiCount('@') + rig.Vt.CsiCount('P'), 1);
    }
  }
}

TEST_P(ScreenWriterTest, AKeyTypedWithAnIndicatorElsewhereRestoresTheCursorAndItsStyle) {
  // The typed glyph is written first and the cursor saved there; the indicator's digit in
  // its own style follows, and one restore brings back both the place and the style.
  for (const TDisplayMode mode : allModes) {
    for (const int at : {1, 9, 40}) {
      SCOPED_TRACE(std::string(ModeName(mode)) + ", column " + std::to_string(at));
      TScreenBuffer back = WindowScreen(80, 25);
      const int y = 2;
      const int indicatorY = 23;
      back.At(10, indicatorY) = {'1', 0x1F};
      TRig rig(80, 25, true, GetParam());
      rig.Frame(back, {at, y, true, false}, mode);
      for (int key = 0; key < 3; ++key) {
        InsertCells(back, y, at + key, 79, "k");
        back.At(10, indicatorY).Char = static_cast<uint8_t>('2' + key);
        const std::string out = rig.Frame(back, {at + key + 1, y, true, false}, mode);
        ExpectShows(rig.Vt, back, mode);
        EXPECT_EQ(rig.Vt.CursorX(), at + key + 1);
        EXPECT_EQ(rig.Vt.CursorY(), y);
        if (key > 0) {  // the first frame also restates the style the full paint left
          EXPECT_LE(out.size(), 36u) << testing::PrintToString(out);
        }
      }
      if (mode != TDisplayMode::Monochrome) {  // there both cells have the plain style
        EXPECT_GE(rig.Vt.CursorRestores(), 1);
      }
    }
  }
}

TEST_P(ScreenWriterTest, TypingOnKeepsTheIndicatorsPlaceSavedBetweenFrames) {
  // From the second key on, the saved cursor waits at the indicator's digit: one restore
  // reaches it in its style, and the typed text costs its insertion and its glyph.
  for (const TDisplayMode mode : {TDisplayMode::Color, TDisplayMode::BlackWhite}) {
    SCOPED_TRACE(ModeName(mode));
    TScreenBuffer back = WindowScreen(80, 25);
    const int y = 2;
    back.At(indicatorDigitX, indicatorRow) = {'0', 0x1F};
    TRig rig(80, 25, true, GetParam());
    rig.Frame(back, {1, y, true, false}, mode);
    size_t steady = 0;
    for (int key = 0; key < 30; ++key) {
      SCOPED_TRACE(key);
      const int column = TypeKeyBesideIndicator(back, y, key);
      const std::string out = rig.Frame(back, {2 + key, y, true, false}, mode);
      ExpectShows(rig.Vt, back, mode);
      EXPECT_EQ(rig.Vt.CursorX(), 2 + key);
      EXPECT_EQ(rig.Vt.CursorY(), y);
      if (key >= 2 && column % 10 != 0) {
        steady = std::max(steady, out.size());
        EXPECT_EQ(out.rfind("\0338", 0), 0u) << testing::PrintToString(out);
      }
    }
    EXPECT_LE(steady, 27u);
  }
}

TEST_P(ScreenWriterTest, TypingJustAboveTheIndicatorMovesUpAndBackByOneByte) {
  // Once the text has scrolled, the typed line is the window's last, just above the
  // indicator: a reverse index is the move up from the digit, and a backspace the step
  // back to a digit that gains a new tens digit.
  for (const TDisplayMode mode : {TDisplayMode::Color, TDisplayMode::BlackWhite}) {
    SCOPED_TRACE(ModeName(mode));
    TScreenBuffer back = WindowScreen(80, 25);
    const int y = 22;
    back.At(indicatorDigitX, indicatorRow) = {'0', 0x1F};
    TRig rig(80, 25, true, GetParam());
    rig.Frame(back, {1, y, true, false}, mode);
    const int upsBefore = rig.Vt.CsiCount('A');  // the full paint may move up
    size_t steady = 0;
    size_t carries = 0;
    for (int key = 0; key < 30; ++key) {
      SCOPED_TRACE(key);
      const int column = TypeKeyBesideIndicator(back, y, key);
      const std::string out = rig.Frame(back, {2 + key, y, true, false}, mode);
      ExpectShows(rig.Vt, back, mode);
      EXPECT_EQ(rig.Vt.CursorX(), 2 + key);
      EXPECT_EQ(rig.Vt.CursorY(), y);
      if (key >= 2 && column % 10 != 0) {
        steady = std::max(steady, out.size());
      } else if (column % 10 == 0) {
        carries += out.size();
      }
    }
    // A cursor-up sequence would cost a byte more, a cursor-back one two more.
    EXPECT_LE(steady, 27u);
    EXPECT_LE(carries, 3 * 29u);
    EXPECT_EQ(rig.Vt.CsiCount('A'), upsBefore);
  }
}

TEST_P(ScreenWriterTest, TextScrollingBesideAStillScrollBarMovesTheRows) {
  // The window's text moves up a line while its scroll bar stays and only its thumb moves,
  // and the line at the bottom keeps its start: the rows still move as a block.
  for (const TDisplayMode mode : allModes) {
    SCOPED_TRACE(ModeName(mode));
    TScreenBuffer back = WindowScreen(80, 25);
    back.At(79, 5) = {0xFE, 0x13};
    TRig rig(80, 25, true, GetParam());
    rig.Frame(back, {1, 22, true, false}, mode);
    ShiftRows(back, 2, 23, false);
    for (int y = 1; y < 23; ++y) {
      back.At(79, y) = {0xB1, 0x13};
    }
    back.At(79, 6) = {0xFE, 0x13};
    // Enter split the line that scrolled up: its end moved down to the new last line.
    for (int x = 20; x < 79; ++x) {
      back.At(x, 21) = {' ', 0x1E};
    }
    const std::string out = rig.Frame(back, {1, 22, true, false}, mode);
    ExpectShows(rig.Vt, back, mode);
    EXPECT_EQ(rig.Vt.CsiCount('M'), 1);
    EXPECT_EQ(rig.Vt.CsiCount('L'), 1);
    EXPECT_LT(out.size(), 250u) << testing::PrintToString(out);
  }
}

TEST_P(ScreenWriterTest, InsertedAndDeletedLinesMoveTheRowsBelow) {
  struct Case {
    const char* name;
    int first, end;
    bool down;
  };
  // Rows 0..23 are the window, row 24 the status row.
  const Case cases[] = {
      {"Enter on the first line", 3, 22, true}, {"Enter near the bottom", 18, 23, true},
      {"line deleted", 5, 23, false},           {"window scrolls", 2, 23, false},
      {"down to the status row", 4, 24, true},  {"up from the last row", 10, 25, false},
  };
  for (const TDisplayMode mode : allModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ModeName(mode)) + ": " + c.name);
      TScreenBuffer back = WindowScreen(80, 25);
      TRig rig(80, 25, true, GetParam());
      rig.Frame(back, {1, c.first, true, false}, mode);
      const std::string plain = [&] {
        // What the same change costs a writer that has only cells to write.
        TScreenBuffer shifted = back;
        ShiftRows(shifted, c.first, c.end, c.down);
        std::string bytes;
        for (int y = 0; y < 25; ++y) {
          for (int x = 0; x < 80; ++x) {
            if (!(shifted.At(x, y) == back.At(x, y))) {
              bytes += "\x1b[NN;NNHx";
            }
          }
        }
        return bytes;
      }();
      ShiftRows(back, c.first, c.end, c.down);
      const std::string out = rig.Frame(back, {1, c.first, true, false}, mode);
      ExpectShows(rig.Vt, back, mode);
      EXPECT_EQ(rig.Vt.CursorX(), 1);
      EXPECT_EQ(rig.Vt.CursorY(), c.first);
      EXPECT_GE(rig.Vt.CsiCount('L') + rig.Vt.CsiCount('M'), 1);
      EXPECT_LT(out.size(), plain.size() / 2) << testing::PrintToString(out);
    }
  }
}

// A page of text as an editor window shows it: words of a few letters with gaps of one to
// six spaces, now and then a word in another colour or with a glyph that may be drawn wide,
// the line ends blank. Pages with other seeds share some cells with it and differ in most.
TScreenBuffer PageOfText(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> letter(0, 25);
  std::uniform_int_distribution<int> wordLength(1, 7);
  std::uniform_int_distribution<int> gapLength(1, 6);
  std::uniform_int_distribution<int> lineLength(0, width - 2);
  std::uniform_int_distribution<int> oneIn(0, 11);
  TScreenBuffer screen = WindowScreen(width, height);
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x + 1 < width; ++x) {
      screen.At(x, y) = {' ', 0x1E};
    }
    const int end = lineLength(rng);
    for (int x = 1; x < end;) {
      const uint8_t attr = oneIn(rng) == 0 ? 0x71 : 0x1E;
      for (int n = wordLength(rng); n > 0 && x < end; --n, ++x) {
        const uint8_t ch = oneIn(rng) == 0 ? 0x10 : static_cast<uint8_t>('a' + letter(rng));
        screen.At(x, y) = {ch, attr};
      }
      x += gapLength(rng);
    }
  }
  return screen;
}

TEST_P(ScreenWriterTest, PagesOfTextReplacingEachOtherAreExactInEveryModeAndDepth) {
  // A jump to another part of the text repaints most cells of the window, in runs of one
  // style with short gaps of cells that stay.
  for (const TDisplayMode mode : allModes) {
    for (const TColorDepth depth : allDepths) {
      for (const bool autowrapOff : {true, false}) {
        SCOPED_TRACE(std::string(ModeName(mode)) + " depth " +
                     std::to_string(static_cast<int>(depth)) + (autowrapOff ? "" : " autowrap on"));
        TRig rig(80, 25, autowrapOff, GetParam());
        rig.Writer.SetColorDepth(depth);
        for (unsigned page = 0; page < 12; ++page) {
          const TScreenBuffer back = PageOfText(80, 25, page % 4);
          rig.Frame(back,
                    {1 + static_cast<int>(page), 2 + static_cast<int>(page), page % 3 != 0, false},
                    mode);
          ExpectShows(rig.Vt, back, mode, depth);
          if (HasFailure()) {
            return;
          }
        }
      }
    }
  }
}

// What bce buys, shown on a writer that is told and one that is not: Enter splits a line
// (its tail goes blank, a blank line is inserted and filled), and the status line is cleared.
TEST(TScreenWriterErase, BlanksAreErasedOnlyWhereTheTerminalErasesInTheBackground) {
  for (const TDisplayMode mode : allModes) {
    SCOPED_TRACE(ModeName(mode));
    size_t bytes[2] = {};
    for (const bool bce : {false, true}) {
      SCOPED_TRACE(bce ? "bce" : "no bce");
      TScreenBuffer back = WindowScreen(80, 25);
      for (int x = 0; x < 60; ++x) {
        back.At(x, 24).Char = static_cast<uint8_t>('A' + x % 26);
      }
      TRig rig(80, 25, true, bce);
      rig.Frame(back, {12, 3, true, false}, mode);
      const int erasesBefore = rig.Vt.CsiCount('X') + rig.Vt.CsiCount('K');
      ShiftRows(back, 4, 22, true);
      for (int x = 1; x < 20; ++x) {
        back.At(x, 4) = back.At(x + 11, 3);
      }
      for (int x = 12; x < 79; ++x) {
        back.At(x, 3) = {' ', 0x1E};
      }
      for (int x = 10; x < 80; ++x) {
        back.At(x, 24).Char = ' ';
      }
      bytes[bce] = rig.Frame(back, {1, 4, true, false}, mode).size();
      ExpectShows(rig.Vt, back, mode);
      EXPECT_EQ(rig.Vt.CursorX(), 1);
      EXPECT_EQ(rig.Vt.CursorY(), 4);
      // Two runs erased: the split line's tail and the status line's, unless the latter is
      // in reverse video (black and white on a monochrome terminal), which erasing loses.
      const int erases = rig.Vt.CsiCount('X') + rig.Vt.CsiCount('K') - erasesBefore;
      EXPECT_EQ(erases, !bce ? 0 : mode == TDisplayMode::Monochrome ? 1 : 2);
    }
    // The inserted line's blanks are not written either.
    EXPECT_LT(bytes[1] + (mode == TDisplayMode::Monochrome ? 50 : 90), bytes[0]);
  }
}

TEST_P(ScreenWriterTest, ReproducesRandomShiftedRowsAndCellsInEveryMode) {
  for (const TDisplayMode mode : allModes) {
    for (const bool autowrapOff : {true, false}) {
      SCOPED_TRACE(std::string(ModeName(mode)) + (autowrapOff ? "" : " autowrap on"));
      std::mt19937 rng(static_cast<unsigned>(mode) * 7 + (autowrapOff ? 1 : 2));
      const int w = 40;
      const int h = 12;
      TRig rig(w, h, autowrapOff, GetParam());
      // Few symbols, so that shifted text often also matches elsewhere.
      std::uniform_int_distribution<int> symbol(0, 5);
      std::uniform_int_distribution<int> attr(0, 2);
      const uint8_t chars[] = {'a', 'b', ' ', 0xB3, 0x01, 'e'};
      const uint8_t attrs[] = {0x1E, 0x70, 0x4F};
      TScreenBuffer back(w, h);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          back.At(x, y) = {chars[symbol(rng)], attrs[attr(rng) == 0 ? 1 : 0]};
        }
      }
      rig.Frame(back, {}, mode);
      std::uniform_int_distribution<int> kind(0, 5);
      std::uniform_int_distribution<int> col(0, w - 1);
      std::uniform_int_distribution<int> row(0, h - 1);
      std::uniform_int_distribution<int> count(1, 9);
      for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        const int y = row(rng);
        const int a = col(rng);
        const int b = col(rng);
        const int at = std::min(a, b);
        const int end = std::max(a, b) + 1;
        const int k = std::min(count(rng), end - at);
        switch (kind(rng)) {
          case 0: {
            std::string text;
            for (int i = 0; i < k; ++i) {
              text += static_cast<char>(chars[symbol(rng)]);
            }
            InsertCells(back, y, at, end, text);
            break;
          }
          case 1:
            DeleteCells(back, y, at, end, k);
            break;
          case 2:
          case 3: {
            const int first = std::max(std::min(row(rng), y), 1);
            const int last = std::max(row(rng), y) + 1;
            if (first < last) {
              ShiftRows(back, first, std::min(last, h - 1), kind(rng) % 2 == 0);
            }
            break;
          }
          case 4: {
            // A run of blanks, often to the end of the row (0x00 shows as a blank too).
            const uint8_t attrOfRun = attrs[attr(rng)];
            for (int x = at; x < (k % 2 == 0 ? w : end); ++x) {
              back.At(x, y) = {static_cast<uint8_t>(k == 3 ? 0 : ' '), attrOfRun};
            }
            break;
          }
          default:
            back.At(a, y) = {chars[symbol(rng)], attrs[attr(rng)]};
            break;
        }
        if (frame % 5 == 0) {
          // A second change elsewhere in the same frame.
          back.At(col(rng), row(rng)) = {chars[symbol(rng)], attrs[attr(rng)]};
        }
        rig.Frame(back, {col(rng), row(rng), frame % 3 != 0, frame % 2 == 0}, mode);
        ExpectShows(rig.Vt, back, mode);
        if (HasFailure()) {
          return;
        }
      }
    }
  }
}

}  // namespace
