// Screen writer: cost of a full repaint and of the everyday one-cell change, in time and
// in bytes sent to the terminal per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "os/screen_writer.h"

namespace {

// A busy screen: text in several colours, box characters, a changing attribute per row.
TScreenBuffer BusyScreen(int width, int height) {
  TScreenBuffer screen(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The remainder keeps the letters between 'A' and 'z' (65 + 57 = 122). At x = 1, y = 0 this
      // gives 'A' + 7, an 'H'; adding y makes neighbouring rows differ.
      const uint8_t ch = static_cast<uint8_t>(x % 7 == 0 ? 0xB3 : 'A' + (x * 7 + y) % 58);
      // At width 80 the attribute changes at columns 26 and 40, at width 200 at columns 66 and
      // 100.
      const uint8_t attr = static_cast<uint8_t>(x < width / 3 ? 0x1E : x < width / 2 ? 0x70 : 0x3F);
      screen.At(x, y) = {ch, attr};
    }
  }
  return screen;
}

void FullFrame(benchmark::State& state, int width, int height) {
  const TScreenBuffer screen = BusyScreen(width, height);
  TScreenWriter writer(width, height);
  std::string out;
  size_t bytes = 0;
  for (auto _ : state) {
    // The screen never changes in this loop, so the writer must forget the frame it sent before,
    // or the later iterations would not be full repaints.
    writer.Invalidate();
    out.clear();
    writer.Render(screen, {1, 1, true, false}, TDisplayMode::Color, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes/frame"] = static_cast<double>(bytes);
}

void BM_FullFrame80x25(benchmark::State& state) { FullFrame(state, 80, 25); }
void BM_FullFrame200x60(benchmark::State& state) { FullFrame(state, 200, 60); }

void BM_OneCellChange80x25(benchmark::State& state) {
  TScreenBuffer screen = BusyScreen(80, 25);
  TScreenWriter writer(80, 25);
  std::string out;
  // This untimed render gives the writer the frame that the first timed one is compared with.
  writer.Render(screen, {1, 1, true, false}, TDisplayMode::Color, out);
  size_t bytes = 0;
  uint8_t ch = 'a';
  for (auto _ : state) {
    screen.At(40, 12).Char = ch;
    // Cycling from 'a' to 'z' makes the cell differ from the previous frame in every iteration;
    // the first 'a' replaces the 'C' that BusyScreen put there.
    ch = ch == 'z' ? 'a' : static_cast<uint8_t>(ch + 1);
    out.clear();
    writer.Render(screen, {41, 12, true, false}, TDisplayMode::Color, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes/frame"] = static_cast<double>(bytes);
}

// Typing at the start of a row: the rest of the row moves one cell right, the window edge
// stays.
void BM_TypingInARow80x25(benchmark::State& state) {
  TScreenBuffer screen = BusyScreen(80, 25);
  TScreenWriter writer(80, 25);
  std::string out;
  writer.Render(screen, {1, 1, true, false}, TDisplayMode::Color, out);
  size_t bytes = 0;
  uint8_t ch = 'a';
  for (auto _ : state) {
    // Copying runs from right to left so that each cell is read before it is overwritten; the
    // other way would spread column 1 over the row. Columns 0 and 79 stay, and the old cell 78
    // drops out. After 78 iterations, columns 1 to 78 hold only typed letters.
    for (int x = 78; x > 1; --x) {
      screen.At(x, 12) = screen.At(x - 1, 12);
    }
    screen.At(1, 12) = {ch, 0x1E};
    ch = ch == 'z' ? 'a' : static_cast<uint8_t>(ch + 1);
    out.clear();
    writer.Render(screen, {2, 12, true, false}, TDisplayMode::Color, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes/frame"] = static_cast<double>(bytes);
}

void BM_UnchangedFrame200x60(benchmark::State& state) {
  const TScreenBuffer screen = BusyScreen(200, 60);
  TScreenWriter writer(200, 60);
  std::string out;
  // The same screen and cursor are rendered once before timing, so every timed render finds
  // nothing changed.
  writer.Render(screen, {}, TDisplayMode::Color, out);
  for (auto _ : state) {
    out.clear();
    writer.Render(screen, {}, TDisplayMode::Color, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes/frame"] = static_cast<double>(out.size());
}

}  // namespace

// The names in the unnamed namespace are still visible here, in the same translation unit.
BENCHMARK(BM_FullFrame80x25);
BENCHMARK(BM_FullFrame200x60);
BENCHMARK(BM_OneCellChange80x25);
BENCHMARK(BM_TypingInARow80x25);
BENCHMARK(BM_UnchangedFrame200x60);
