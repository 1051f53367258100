// Repaint cost of the framework: a desktop with five overlapping windows full of text, on a
// terminal that discards its frames. A keystroke in a window must cost no more than one
// full redraw.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "os/terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/window.h"

namespace {

class TNullTerminal final : public TTerminal {
 public:
  int Width() const override { return 80; }
  int Height() const override { return 25; }
  void Present(const TScreenBuffer& screen, const TCursorState&) override {
    benchmark::DoNotOptimize(screen.Data().data());
  }
  void Invalidate() override {}
  void ReadEvents(std::vector<TInputEvent>& out, int) override {
    while (!Keys.empty()) {
      TInputEvent e;
      e.Kind = TInputKind::Key;
      e.KeyCode = Keys.front();
      Keys.pop_front();
      out.push_back(e);
    }
  }
  void Suspend() override {}
  void Resume() override {}
  void SetDisplayMode(TDisplayMode) override {}
  void RequestRows(int) override {}
  void Beep() override {}
  std::deque<uint16_t> Keys;
};

// Text that fills its area, like an editor, and takes typed characters.
class TTextView : public TView {
 public:
  explicit TTextView(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    GrowMode = gfGrowHiX | gfGrowHiY;
  }
  void Draw() override {
    TDrawBuffer b;
    uint8_t attr = MapColor(6);
    for (int y = 0; y < Size.Y; ++y) {
      b.MoveChar(0, ' ', attr, Size.X);
      b.MoveStr(0, Lines[y % 4], attr, Size.X);
      WriteLine(0, y, Size.X, 1, b);
    }
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.What == evKeyDown && event.KeyDown.CharCode >= ' ') {
      Lines[0].push_back(static_cast<char>(event.KeyDown.CharCode));
      if (Lines[0].size() > 70) {
        Lines[0].clear();
      }
      DrawView();
      ClearEvent(event);
    }
  }
  std::string Lines[4] = {"The quick brown fox jumps over the lazy dog.",
                          "  int main() { return 0; }", "", "Lorem ipsum dolor sit amet"};
};

struct TBenchApp {
  TBenchApp() : App(Term) {
    App.Init();
    for (int i = 0; i < 5; ++i) {
      auto w = std::make_unique<TWindow>(TRect(i * 6, i * 2, 50 + i * 6, 14 + i * 2),
                                         "Window " + std::to_string(i + 1), i + 1);
      TRect inner = w->GetExtent();
      inner.Grow(-1, -1);
      Front = w->Insert(std::make_unique<TTextView>(inner));
      App.InsertWindow(std::move(w));
    }
    App.RunUntilIdle();
  }
  TNullTerminal Term;
  TApplication App;
  TTextView* Front = nullptr;
};

void BM_FullRedraw(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    b.App.RedrawAll();
    b.App.Repaint();
  }
}
BENCHMARK(BM_FullRedraw);

void BM_SingleViewRedraw(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    b.Front->DrawView();
    b.App.Repaint();
  }
}
BENCHMARK(BM_SingleViewRedraw);

void BM_KeystrokeInWindow(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    b.Term.Keys.push_back('x');
    b.App.RunUntilIdle();
  }
}
BENCHMARK(BM_KeystrokeInWindow);

}  // namespace
