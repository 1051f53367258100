// Terminals the benchmarks run the program on: keys come from a queue, and frames are
// either rendered through the screen writer (so the bytes a key sends are counted) or
// discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "os/screen_writer.h"
#include "os/terminal.h"

// Hands out the queued keys as one batch per read; everything else does nothing.
class TKeyQueueTerminal : public TTerminal {
 public:
  TKeyQueueTerminal(int width, int height) : W(width), H(height) {}
  int Width() const override { return W; }
  int Height() const override { return H; }
  void Invalidate() override {}
  TStatus ReadEvents(std::vector<TInputEvent>& out, int) override {
    for (; !Keys.empty(); Keys.pop_front()) {
      TInputEvent e;
      e.Kind = TInputKind::Key;
      e.KeyCode = Keys.front();
      out.push_back(e);
    }
    return TStatus::Ok();
  }
  void Suspend() override {}
  void Resume() override {}
  void SetDisplayMode(TDisplayMode) override {}
  void RequestRows(int) override {}
  void Beep() override {}

  std::deque<uint16_t> Keys;

 private:
  int W;
  int H;
};

// Renders every frame as a real terminal would receive it, and counts the bytes.
class TWriterTerminal final : public TKeyQueueTerminal {
 public:
  TWriterTerminal(int width, int height)
      : TKeyQueueTerminal(width, height), Writer(width, height) {}
  void Present(const TScreenBuffer& screen, const TCursorState& cursor) override {
    Out.clear();
    Writer.Render(screen, cursor, TDisplayMode::Color, Out);
    Bytes += Out.size();
    ++Frames;
  }
  void Invalidate() override { Writer.Invalidate(); }

  TScreenWriter Writer;
  std::string Out;
  size_t Bytes = 0;
  size_t Frames = 0;
};
