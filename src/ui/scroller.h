// scroller.h: a view that shows a part of a larger virtual area. Delta is the top-left
// cell of the area in view, Limit the area's size; the linked scroll bars (not owned;
// they belong to the same owner) carry Delta, and any change of theirs scrolls the view.
// Either bar may be missing: ScrollTo then keeps that coordinate within the limit itself.
// The wheel scrolls three lines a notch.
#pragma once

#include "ui/scroll_bar.h"
#include "ui/view.h"

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  // Takes the scroll bars' values as the new Delta and redraws when it changed.
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);

  TPoint Delta{0, 0};
  TPoint Limit{0, 0};
  TScrollBar* HScrollBar;  // not owned
  TScrollBar* VScrollBar;  // not owned

 protected:
  // Redraws a change held back while a batch of bar updates ran.
  void CheckDraw();
  void MoveDelta(TPoint d);

  int DrawLock = 0;
  bool DrawFlag = false;

 private:
  void ShowScrollBar(TScrollBar* bar);
};
