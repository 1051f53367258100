// window.h: TWindow, a movable, resizable group with a frame, a title and a number. The
// window's palette (blue, cyan or grey) gives the colours of its frame and contents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/group.h"

class TFrame;
class TScrollBar;

class TWindow : public TGroup {
 public:
  // `title` in code page 437; `number` 1..9 is shown in the frame and selects the window
  // with Alt+number (wnNoNumber for none).
  TWindow(const TRect& bounds, std::string title, int number);

  // Closes the window if Valid(cmClose) agrees: it is destroyed once the current event has
  // been handled.
  virtual void Close();
  // The title the frame shows, at most `maxSize` characters.
  virtual std::string GetTitle(int maxSize);
  // Makes the frame; a window without a frame returns nullptr. The constructor calls this
  // class's version (a constructor cannot reach an override): a derived window that wants
  // another frame removes Frame and inserts its own in its own constructor.
  virtual std::unique_ptr<TFrame> InitFrame(const TRect& bounds);
  // Toggles between the largest size the owner allows and ZoomRect.
  virtual void Zoom();
  // The owner is about to change size (NoteOwnerResize) and has changed it (FitInOwner):
  // a window that filled the owner fills it again, one that no longer fits is moved back
  // inside, its top-left corner first, and made smaller only where it is larger than the
  // owner; what a resize took away comes back as the room does, until the user moves or
  // sizes the window.
  void NoteOwnerResize();
  void FitInOwner();

  // A scroll bar along the right edge (sbVertical) or the bottom edge (sbHorizontal),
  // inserted into the window; `options` combines those with sbHandleKeyboard.
  TScrollBar* StandardScrollBar(uint16_t options);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;  // owned as a subview
  std::string Title;
  // True while the mouse press that has just selected this window is handled: the frame
  // then lets it drag the window but not hit icons the window did not show yet.
  bool SelectingClick = false;

 private:
  // Where every view inside stood, in walk order.
  struct TPlacedView {
    TView* View;
    TRect Bounds;
    bool operator==(const TPlacedView&) const = default;
  };
  using TLayout = std::vector<TPlacedView>;
  struct TFitState {
    bool Active = false;  // Bounds holds what the last owner resize left
    bool Fill = false;    // the window filled its owner before the resizes began
    TPoint Squeezed;      // the size the resizes cut down (0: not cut) on each axis
    TPoint SizeBefore;    // the size before the resize in progress
    TRect Bounds;
    // The layout inside before the resizes began, and as the last resize left it. A view
    // squeezed below its minimum forgets where it stood, so each resize lays the window out
    // again from the first: a size given back shows what it showed before.
    TPoint NaturalSize;
    TLayout Natural;
    TLayout Left;
  };
  TLayout LayoutInside();
  void LayOutFromNatural(const TRect& bounds);
  TFitState Fit;
};

// The smallest size a window can be made.
extern TPoint MinWinSize;
