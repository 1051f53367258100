// Repaint cost of the framework: a desktop with five overlapping windows full of text and a
// dialog of controls in front of them, on a terminal that discards its frames. A keystroke
// in a window must cost no more than one full redraw.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "bench_terminals.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/radio_buttons.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/window.h"

namespace {

class TNullTerminal final : public TKeyQueueTerminal {
 public:
  TNullTerminal() : TKeyQueueTerminal(80, 25) {}
  void Present(const TScreenBuffer& screen, const TCursorState&) override {
    benchmark::DoNotOptimize(screen.Data().data());
  }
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
    InsertDialog();
    App.RunUntilIdle();
  }
  // A dialog with one control of each common kind, overlapping the windows.
  void InsertDialog() {
    auto d = std::make_unique<TDialog>(TRect(24, 6, 74, 21), "Options");
    auto* input = d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 60));
    d->Insert(std::make_unique<TLabel>(TRect(2, 1, 20, 2), "~N~ame", input));
    d->Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 4, 24, 7), std::vector<std::string>{"~C~ase", "~W~hole words", "~B~ackup"}));
    d->Insert(std::make_unique<TRadioButtons>(
        TRect(26, 4, 46, 7), std::vector<std::string>{"~F~orward", "Back~w~ard", "~A~ll"}));
    auto* bar = d->Insert(std::make_unique<TScrollBar>(TRect(24, 8, 25, 12)));
    auto* list = d->Insert(std::make_unique<TListBox>(TRect(3, 8, 24, 12), 1, bar));
    std::vector<std::string> items;
    for (int i = 0; i < 40; ++i) {
      items.push_back("Entry " + std::to_string(i));
    }
    list->SetItems(std::move(items));
    d->Insert(std::make_unique<TStaticText>(TRect(26, 8, 47, 11), "\003Centred\rtwo lines"));
    d->Insert(std::make_unique<TButton>(TRect(10, 12, 20, 14), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(22, 12, 34, 14), "Cancel", cmCancel, bfNormal));
    Input = input;
    App.Desktop->Insert(std::move(d));
  }
  TNullTerminal Term;
  TApplication App;
  TTextView* Front = nullptr;
  TInputLine* Input = nullptr;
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

// One control inside the dialog in front.
void BM_DialogControlRedraw(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    b.Input->DrawView();
    b.App.Repaint();
  }
}
BENCHMARK(BM_DialogControlRedraw);

// A key typed into the text of the front window (the dialog keeps the focus, so the key is
// handed to the window's view directly), then the repaint.
void BM_KeystrokeInWindow(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    TEvent key = TEvent::Key('x');
    b.Front->HandleEvent(key);
    b.App.Repaint();
  }
}
BENCHMARK(BM_KeystrokeInWindow);

// A key through the whole event loop into the dialog's focused input line, and Backspace to
// take it out again.
void BM_KeystrokeInDialog(benchmark::State& state) {
  TBenchApp b;
  for (auto _ : state) {
    b.Term.Keys.push_back('x');
    b.Term.Keys.push_back(kbBack);
    b.App.RunUntilIdle();
  }
}
BENCHMARK(BM_KeystrokeInDialog);

}  // namespace
