// menu_bar.h: TMenuBar, the row of top-level menus on the first screen row. It owns its
// menu tree. F10 (cmMenu), Alt+hot letter and a click open it; item keys of the whole tree
// work from anywhere because the bar sees every key before the focused view.
#pragma once

#include <memory>

#include "ui/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;

  std::unique_ptr<TMenu> OwnedMenu;
};
