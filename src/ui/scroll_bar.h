// scroll_bar.h: a horizontal or vertical scroll bar. Its Value moves between Min and Max
// by arrow clicks (ArStep), page-area clicks (PgStep), thumb drags, the wheel and, when it
// has the focus or handles keys for its window, the cursor keys. Every change of Value is
// broadcast to the owner as cmScrollBarChanged (info: the bar); a press on the bar is
// broadcast first as cmScrollBarClicked, so that a linked view can take the focus.
#pragma once

#include <array>
#include <cstdint>

#include "ui/view.h"

// Options of TWindow::StandardScrollBar.
constexpr uint16_t sbHorizontal = 0x0000;
constexpr uint16_t sbVertical = 0x0001;
constexpr uint16_t sbHandleKeyboard = 0x0002;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // Keeps min <= value <= max (a max below min becomes min); redraws on any change and
  // broadcasts cmScrollBarChanged when the value moved.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  // The value and range of SetParams, redrawn on a change but not broadcast: for the one
  // view that listens to the bar, which answers a moved value itself. True if it moved.
  bool MoveUnreported(int value, int min, int max);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);

  // Broadcasts the change; derived bars may react to it as well.
  virtual void ScrollDraw();
  // The value change for a press on `part` (one of the sbXxx parts below).
  virtual int ScrollStep(int part);

  bool IsVertical() const { return Size.X == 1; }

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;
  // Up or left arrow, down or right arrow, page area, thumb, area of an empty range.
  std::array<uint8_t, 5> Chars{};

 private:
  int GetPos() const;   // thumb cell, 1..GetSize()-2
  int GetSize() const;  // length of the bar, at least 3
  int PartAt(TPoint local) const;
  void DrawPos(int pos);
  void TrackThumb(TEvent& event);
  void RepeatPart(TEvent& event, int part);
};

// Parts of a scroll bar, as ScrollStep receives them.
constexpr int sbLeftArrow = 0;
constexpr int sbRightArrow = 1;
constexpr int sbPageLeft = 2;
constexpr int sbPageRight = 3;
constexpr int sbUpArrow = 4;
constexpr int sbDownArrow = 5;
constexpr int sbPageUp = 6;
constexpr int sbPageDown = 7;
constexpr int sbIndicator = 8;
