// Editor engine: typing at the cursor, long cursor jumps, paging and the editor's part of a
// full redraw, on texts at the size limit. Times are per operation; a keystroke must cost
// far below a millisecond and nothing proportional to the length of the text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"

namespace {

// `lines` lines of ordinary prose-like text, exactly `size` bytes with CR LF line ends.
std::string MakeText(size_t size, int lines) {
  const size_t perLine = size / static_cast<size_t>(lines);
  std::string text;
  text.reserve(size);
  for (int i = 0; i < lines; ++i) {
    std::string line = "Regel " + std::to_string(i) + ":\tde snelle bruine vos springt over";
    const size_t want = (i == lines - 1 ? size - text.size() : perLine) - 2;
    while (line.size() < want) {
      line += " lui";
    }
    line.resize(want);
    text += line;
    text += "\r\n";
  }
  return text;
}

void TypeCharacters(benchmark::State& state) {
  // Room for exactly the typed characters below the 65520-byte limit.
  const std::string text = MakeText(65520 - 10000, 1500);
  for (auto _ : state) {
    state.PauseTiming();
    TTestEditor ed(text, 80, 25);
    ed.Goto(static_cast<uint16_t>(text.size() / 2));
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      ed.HandleTypedKey(static_cast<uint8_t>('a' + i % 26), false);
    }
    benchmark::DoNotOptimize(ed.TextLength);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(TypeCharacters)->Unit(benchmark::kMillisecond);

void TextStartEndStart(benchmark::State& state) {
  TTestEditor ed(MakeText(65520, 1500), 80, 25);
  for (auto _ : state) {
    ed.ExecuteCommand(cmEdTextEnd, 0, false);    // Ctrl+PgDn
    ed.ExecuteCommand(cmEdTextStart, 0, false);  // Ctrl+PgUp
    benchmark::DoNotOptimize(ed.CursorOffset);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(TextStartEndStart)->Unit(benchmark::kMicrosecond);

void PageDownThroughText(benchmark::State& state) {
  TTestEditor ed(MakeText(65520, 1500), 80, 25);
  int64_t pages = 0;
  for (auto _ : state) {
    ed.ExecuteCommand(cmEdTextStart, 0, false);
    while (ed.CursorOffset < ed.TextLength) {
      ed.ExecuteCommand(cmEdPageDown, 0, false);
      ++pages;
    }
  }
  state.SetItemsProcessed(pages);
}
BENCHMARK(PageDownThroughText)->Unit(benchmark::kMicrosecond);

// What the editor's Draw does for a view of width x height: walk to the top line and
// format every row of the view, with the view scrolled into the middle of the text.
void FullRedraw(benchmark::State& state, int width, int height) {
  TTestEditor ed(MakeText(65520, 1500), width, height);
  ed.Goto(ed.MoveLines(0, 700));
  ed.TrackCursor(true);
  std::vector<TCell> cells(static_cast<size_t>(width + 256));
  for (auto _ : state) {
    uint16_t line = ed.TopLineOffset();
    for (int y = 0; y < height; ++y) {
      ed.FormatLine(cells.data(), line, ed.ScrollOrigin.X + width, 0x1E07);
      line = ed.NextLineOffset(line);
    }
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK_CAPTURE(FullRedraw, 80x25, 80, 25)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullRedraw, 200x60, 200, 60)->Unit(benchmark::kMicrosecond);

}  // namespace
