// app_menu_bar.h: the program's menu bar: the framework's bar with a title (the program's
// name or the clock) drawn at its right end, one column before the edge, in the colour of
// disabled items. The file history and window list hang below the File and Window menus;
// the window-list entry of the front document window carries the check mark.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/menu_bar.h"
#include "windows/menu_item_list.h"

class TAppMenuBar final : public TMenuBar {
 public:
  TAppMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu, std::string_view title);

  void Draw() override;
  // Replaces the title (cut to 80 characters) and redraws the bar when it changed.
  void SetTitle(std::string_view text);
  const std::string& Title() const { return TitleText; }

  // The dynamic lists hung under the submenus: the file history (mlFileHistory) and the
  // window list (mlWindowList).
  TMenuLists Lists;

 private:
  std::string TitleText;
};

inline constexpr std::size_t menuTitleMax = 80;
