// label.h: the caption of a control. Clicking it or pressing its hot key (Alt+letter, or
// the letter alone when the focused control passed the key on) focuses the linked
// control; the caption is highlighted while that control has the focus.
#pragma once

#include <string>

#include "ui/static_text.h"

class TLabel : public TStaticText {
 public:
  // `link` is not owned; it belongs to the same dialog.
  TLabel(const TRect& bounds, const std::string& text, TView* link);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* Link;
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};
