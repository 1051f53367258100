// Speed of replace-all and of a search that finds nothing, on texts near the size limit.
// Replace-all must stay linear in the number of occurrences: each replacement moves the gap
// only from one occurrence to the next.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/core_fixture.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"

namespace {

int memoryReports = 0;

uint16_t CountingHook(uint16_t kind, void*) {
  if (kind == dhOutOfMemory) {
    ++memoryReports;
  }
  return dhDefaultAnswer;
}

// `occurrences` single "a"s, one every `spacing` bytes, the rest dots, in lines of 60 bytes
// (CR LF included) or as one line.
std::string SpacedText(int occurrences, int spacing, bool lines = true) {
  std::string text(static_cast<size_t>(occurrences) * static_cast<size_t>(spacing), '.');
  for (int i = 0; i < occurrences; ++i) {
    text[static_cast<size_t>(i) * static_cast<size_t>(spacing)] = 'a';
  }
  for (size_t p = 58; lines && p + 1 < text.size(); p += 60) {
    text[p] = '\r';
    text[p + 1] = '\n';
  }
  return text;
}

void RunReplaceAll(benchmark::State& state, int occurrences, int spacing, bool lines = true,
                   uint16_t direction = 0) {
  EditorDialogHook = CountingHook;
  const std::string text = SpacedText(occurrences, spacing, lines);
  FindText.assign(1, 'a');
  ReplaceText.assign(2, 'b');
  int reports = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TTestEditor ed(text);
    memoryReports = 0;
    state.ResumeTiming();
    EditOptions =
        eoDoReplace | eoReplaceAll | eoEntireText | eoNewSearch | eoCaseSensitive | direction;
    ed.DoSearchReplace();
    benchmark::DoNotOptimize(ed.TextLength);
    reports = memoryReports;
  }
  state.counters["memory_reports"] = reports;
  state.SetComplexityN(occurrences);
  EditorDialogHook = DefaultEditorDialog;
}

// Texts of 5 bytes per occurrence, growing to 6 bytes per occurrence: all fit.
void BM_ReplaceAllOneByTwo(benchmark::State& state) {
  RunReplaceAll(state, static_cast<int>(state.range(0)), 5);
}
BENCHMARK(BM_ReplaceAllOneByTwo)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// 60,000 bytes with 10,000 occurrences: the text would grow to 70,000 bytes, so it fills up
// to the limit and every occurrence after that reports the memory message.
void BM_ReplaceAllPastTheLimit(benchmark::State& state) { RunReplaceAll(state, 10000, 6); }
BENCHMARK(BM_ReplaceAllPastTheLimit)->Unit(benchmark::kMillisecond);

// The same 60,000 bytes as one line.
void BM_ReplaceAllPastTheLimitOneLine(benchmark::State& state) {
  RunReplaceAll(state, 10000, 6, false);
}
BENCHMARK(BM_ReplaceAllPastTheLimitOneLine)->Unit(benchmark::kMillisecond);

// The same as one line: the cursor's columns are carried along the line from one occurrence
// to the next, not measured from the line start, so this too stays linear.
void BM_ReplaceAllOneLongLine(benchmark::State& state) {
  RunReplaceAll(state, static_cast<int>(state.range(0)), 5, false);
}
BENCHMARK(BM_ReplaceAllOneLongLine)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Backwards along one line: each step moves the cursor back to the match, where its columns
// are measured again from the line start.
void BM_ReplaceAllOneLongLineBackward(benchmark::State& state) {
  RunReplaceAll(state, static_cast<int>(state.range(0)), 5, false, eoBackward);
}
BENCHMARK(BM_ReplaceAllOneLongLineBackward)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A 65,520-byte text searched for a text that is not in it (first letters are, so every
// start position gets a look).
void BM_SearchMissing(benchmark::State& state) {
  std::string text;
  while (text.size() < 65520) {
    text += "zarn ZARN zarno_ zarn\r\n";
  }
  text.resize(65520);
  TTestEditor ed(text);
  const auto options = static_cast<uint16_t>(state.range(0));
  // A backward search covers the text before the cursor.
  ed.Goto((options & eoBackward) != 0 ? ed.TextLength : 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ed.Search("zarnox", options));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65520);
}
BENCHMARK(BM_SearchMissing)
    ->Arg(0)
    ->Arg(eoCaseSensitive)
    ->Arg(eoBackward)
    ->Arg(eoWholeWords)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
