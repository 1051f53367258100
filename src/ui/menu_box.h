// menu_box.h: TMenuBox, a framed drop-down list of menu items with a shadow. It sizes itself
// to its items inside the bounds it is given (keeping the right or bottom edge when the
// items need more room than the bounds give) and can be executed on its own, for a local
// menu: Owner->ExecView(box) returns the chosen command or 0.
#pragma once

#include "ui/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;

  // The bounds a box for `menu` takes when asked for `bounds`.
  static TRect BoxRect(const TRect& bounds, const TMenu* menu);
};
