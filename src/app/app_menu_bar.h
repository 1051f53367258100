// app_menu_bar.h: the program's menu bar: the framework's bar with a title (the program's
// name or the clock) drawn at its right end, one column before the edge, in the colour of
// disabled items. The file history and window list hang below the File and Window menus.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/menu_bar.h"

class TAppMenuBar final : public TMenuBar {
 public:
  TAppMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu, std::string_view title);

  void Draw() override;
  // Replaces the title (cut to 80 characters) and redraws the bar when it changed.
  void SetTitle(std::string_view text);
  const std::string& Title() const { return TitleText; }

 private:
  std::string TitleText;
};

inline constexpr std::size_t menuTitleMax = 80;
