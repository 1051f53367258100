// Big texts: opening a file, Ctrl+Q,C and Ctrl+Q,R (to the end and back), typing, and
// saving, at 60 KB beside 10 MB (and a single line of 10 MB), with big texts on. A key must
// cost the same at every size; opening and saving grow linearly with the text.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench_terminals.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/file_editor.h"
#include "editor/text_file_format.h"
#include "editor/text_window.h"
#include "support/scratch_dir.h"
#include "ui/application.h"

namespace {

class TBenchEditor : public TFileEditor {
 public:
  explicit TBenchEditor(std::string_view fileName)
      : TFileEditor(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr, fileName) {}
};

// About `size` bytes of log lines ending in LF (kind 0), one line (kind 1), or one line
// with a few short lines after it (kind 2).
std::string LogText(size_t size, int64_t kind) {
  if (kind == 1) {
    return std::string(size, 'x');
  }
  if (kind == 2) {
    return std::string(size, 'x') + "\nnog een regel\nen de laatste\n";
  }
  std::string text;
  text.reserve(size + 64);
  for (int i = 0; text.size() < size; ++i) {
    text += std::to_string(i) + " regel van het logboek\tmet een tab\n";
  }
  return text;
}

// A file of the size the benchmark's first argument gives in KB; the second is the kind
// of text LogText makes.
struct TBigFile {
  explicit TBigFile(const benchmark::State& state) {
    BigTextsAllowed = true;
    Dir.Write("big.log", LogText(static_cast<size_t>(state.range(0)) << 10, state.range(1)));
    Name = Dir.Path("big.log");
  }
  ~TBigFile() { BigTextsAllowed = false; }
  TBigFile(const TBigFile&) = delete;
  TBigFile& operator=(const TBigFile&) = delete;

  TScratchDir Dir;
  std::string Name;
};

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({60, 0})->Args({10240, 0})->Args({10240, 1});
}

void OpenFile(benchmark::State& state) {
  TBigFile file(state);
  for (auto _ : state) {
    TBenchEditor editor(file.Name);
    benchmark::DoNotOptimize(editor.TextLength);
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 10));
}
BENCHMARK(OpenFile)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void SaveFile(benchmark::State& state) {
  TBigFile file(state);
  TBenchEditor editor(file.Name);
  editor.MoveCursorTo(editor.TextLength / 2, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor.WriteFile());
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 10));
}
BENCHMARK(SaveFile)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void EndAndBack(benchmark::State& state) {
  TBigFile file(state);
  TBenchEditor editor(file.Name);
  for (auto _ : state) {
    editor.ExecuteCommand(cmEdTextEnd, 0, false);    // Ctrl+Q,C
    editor.ExecuteCommand(cmEdTextStart, 0, false);  // Ctrl+Q,R
    benchmark::DoNotOptimize(editor.CursorOffset);
  }
}
BENCHMARK(EndAndBack)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Keys typed in the middle of the text (of the line, for the single line), in runs of 1000
// with a backspace over them afterwards, so the text keeps its size.
void TypeInTheMiddle(benchmark::State& state) {
  TBigFile file(state);
  TBenchEditor editor(file.Name);
  editor.MoveCursorTo(editor.TextLength / 2, 0);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      editor.HandleTypedKey(static_cast<uint8_t>('a' + i % 26), false);
    }
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) {
      editor.BackSpace();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TypeInTheMiddle)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Keys through the event loop into an edit window, every frame rendered by the screen
// writer: what a key costs the user, drawing included.

void WindowTyping(benchmark::State& state) {
  BigTextsAllowed = true;
  const std::string text =
      ToMemoryLineEnds(LogText(static_cast<size_t>(state.range(0)) << 10, state.range(1)));
  TWriterTerminal terminal(80, 25);
  TApplication app(terminal);
  app.Init();
  auto* window = static_cast<TTextWindow*>(
      app.InsertWindow(std::make_unique<TTextWindow>(TRect(0, 0, 80, 23), "", 1)));
  TTextEditor* editor = window->Editor;
  editor->InsertText(text, false);
  editor->MoveCursorTo(editor->TextLength / 2, 0);
  editor->TrackCursor(true);
  app.RunUntilIdle();
  int i = 0;
  for (auto _ : state) {
    terminal.Keys.push_back(static_cast<uint16_t>('a' + i++ % 26));
    app.RunUntilIdle();
  }
  BigTextsAllowed = false;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WindowTyping)->Apply(Sizes)->Args({10240, 2})->Unit(benchmark::kMicrosecond);

}  // namespace
