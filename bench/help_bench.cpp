// Costs of the help window on the built help file: F1 to the first frame (opening the file,
// reading the index and the topic, building the window, one repaint), a redraw of the
// longest topic at 78 and 200 columns, Tab through the references of the topic with the
// most, and the decompression throughput over every topic's block.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "help/help_reader.h"
#include "help/lzrw1kh.h"
#include "help/topic_viewer.h"
#include "help/topic_window.h"
#include "os/terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace {

// Every help window here is drawn on a terminal of fixed height whose frames go nowhere, so the
// timings cover topic layout, drawing and repainting but no terminal output. The redraw and Tab
// benchmarks first let Pick scan the help index for the topic to show, then build a THelpScreen on
// it and time work on its viewer followed by a repaint. The F1 benchmark opens its own file and
// window in each iteration, and the decompression benchmark needs no window at all.
class TNullTerminal final : public TTerminal {
 public:
  explicit TNullTerminal(int width) : Columns(width) {}
  int Width() const override { return Columns; }
  int Height() const override { return 25; }
  void Present(const TScreenBuffer& screen, const TCursorState&) override {
    benchmark::DoNotOptimize(screen.Data().data());
  }
  void Invalidate() override {}
  TStatus ReadEvents(std::vector<TInputEvent>&, int) override { return TStatus::Ok(); }
  void Suspend() override {}
  void Resume() override {}
  void SetDisplayMode(TDisplayMode) override {}
  void RequestRows(int) override {}
  void Beep() override {}

 private:
  int Columns;
};

// The context of the topic with the most lines at 78 columns, or with the most references.
uint16_t Pick(bool byReferences) {
  TFileStream stream(ZARNO_BUILT_HELP_FILE, TFileMode::Read);
  THelpReader reader(stream);
  // Starting at -1 lets the first topic win even with a count of 0; a null or empty index leaves
  // context 0 as the result.
  uint16_t best = 0;
  int most = -1;
  const TContextIndex* index = reader.Index();
  for (size_t k = 0; index != nullptr && k < index->Used; ++k) {
    auto topic = reader.GetTopic(index->Contexts[k]);
    // The width is set before the lines are counted, because the line count depends on it. The
    // 200-column redraw uses this same choice, so both widths show one topic.
    topic->SetWidth(78);
    const int count = byReferences ? topic->GetNumCrossRefs() : topic->NumLines();
    // A strict comparison keeps the earliest index entry when counts are equal.
    if (count > most) {
      most = count;
      best = index->Contexts[k];
    }
  }
  return best;
}

// Term is declared before App because App is constructed from it, and members are initialized in
// declaration order.
struct THelpScreen {
  explicit THelpScreen(int width, uint16_t context)
      : Term(width), App(Term), Stream(ZARNO_BUILT_HELP_FILE, TFileMode::Read) {
    App.Init();
    auto window = std::make_unique<TTopicWindow>(TProgram::Desktop->Size,
                                                 std::make_unique<THelpReader>(Stream), context);
    // The plain pointer is taken before the move below empties the unique_ptr; it does not own the
    // window.
    Window = window.get();
    App.InsertWindow(std::move(window));
    App.Repaint();
  }
  TNullTerminal Term;
  TApplication App;
  TFileStream Stream;
  TTopicWindow* Window = nullptr;
};

void BM_F1ToFirstFrame(benchmark::State& state) {
  TNullTerminal term(80);
  TApplication app(term);
  app.Init();
  app.Repaint();
  for (auto _ : state) {
    TFileStream stream(ZARNO_BUILT_HELP_FILE, TFileMode::Read);
    auto reader = std::make_unique<THelpReader>(stream);
    TWindow* window = app.InsertWindow(
        std::make_unique<TTopicWindow>(TProgram::Desktop->Size, std::move(reader), 0));
    app.Repaint();
    // Teardown is not timed. The window goes before the stream its reader was built on leaves
    // scope, and the repaint gives the next iteration a desktop without it.
    state.PauseTiming();
    TProgram::Desktop->Destroy(window);
    app.CollectGarbage();
    app.Repaint();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_F1ToFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_RedrawLongestTopic(benchmark::State& state) {
  // The terminal is two columns wider than the argument: 78 gives a screen of 80, and 200 gives
  // 202.
  THelpScreen screen(static_cast<int>(state.range(0)) + 2, Pick(false));
  state.counters["lines"] = screen.Window->Viewer->Topic().NumLines();
  for (auto _ : state) {
    screen.Window->Viewer->DrawView();
    screen.App.Repaint();
  }
}
BENCHMARK(BM_RedrawLongestTopic)->Arg(78)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TabThroughReferences(benchmark::State& state) {
  THelpScreen screen(80, Pick(true));
  const int refs = screen.Window->Viewer->Topic().GetNumCrossRefs();
  state.counters["references"] = refs;
  for (auto _ : state) {
    // The event is made anew each time because HandleEvent takes it by reference and may change
    // it. It goes straight to the viewer, past the event loop.
    TEvent tab = TEvent::Key(kbTab);
    screen.Window->Viewer->HandleEvent(tab);
    screen.App.Repaint();
  }
}
BENCHMARK(BM_TabThroughReferences)->Unit(benchmark::kMicrosecond);

void BM_Decompress(benchmark::State& state) {
  // Every topic block of the file, as stored, with its expanded length.
  struct TBlock {
    std::string Packed;
    size_t Length;
  };
  std::vector<TBlock> blocks;
  {
    TFileStream stream(ZARNO_BUILT_HELP_FILE, TFileMode::Read);
    THelpReader reader(stream);
    const TContextIndex* index = reader.Index();
    for (size_t k = 0; index != nullptr && k < index->Used; ++k) {
      // The packed bytes are produced here by Compress from the topic's paragraphs, before the
      // timed loop, so only Decompress is measured.
      const std::string block = ParagraphBlock(reader.GetTopic(index->Contexts[k])->Paragraphs());
      blocks.push_back({Compress(block), block.size()});
    }
  }
  size_t total = 0;
  // One buffer serves every block in turn, so no expanded length may exceed 65535 bytes.
  std::vector<uint8_t> out(65535);
  for (auto _ : state) {
    for (const TBlock& b : blocks) {
      const long n = Decompress(reinterpret_cast<const uint8_t*>(b.Packed.data()), b.Packed.size(),
                                out.data(), b.Length);
      benchmark::DoNotOptimize(n);
      // Expanded bytes are summed, so the reported throughput is that of the output, not of the
      // packed input.
      total += b.Length;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_Decompress);

}  // namespace
