// app_menu_bar.cpp: the menu bar with its right-aligned title.
#include "app/app_menu_bar.h"

#include <utility>

#include "program/program_commands.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

// The menu palette's second entry: the colour of disabled items.
constexpr uint8_t titleColor = 2;

}  // namespace

TAppMenuBar::TAppMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu, std::string_view title)
    : TMenuBar(bounds, std::move(menu)), TitleText(title.substr(0, menuTitleMax)) {
  Lists.CreateLists(OwnedMenu.get());
}

void TAppMenuBar::Draw() {
  TMenuBar::Draw();
  // The marks go on the items themselves, so the Window menu shows them when it opens.
  if (const TView* front = FrontDocWindow()) {
    for (uint16_t i = 0; i <= cmWindowListLast - cmWindowListFirst; ++i) {
      SetItemMarked(static_cast<uint16_t>(cmWindowListFirst + i),
                    Lists.EntryValue(mlWindowList, i) == front);
    }
  }
  const int length = static_cast<int>(TitleText.size());
  // Ends one column before the right edge; a title wider than the bar loses its start.
  const int start = Size.X - length - 1;
  if (start >= 0) {
    WriteStr(start, 0, TitleText, titleColor);
  } else if (Size.X > 1) {
    WriteStr(0, 0, std::string_view(TitleText).substr(static_cast<size_t>(-start)), titleColor);
  }
}

void TAppMenuBar::SetTitle(std::string_view text) {
  const std::string_view cut = text.substr(0, menuTitleMax);
  if (cut == TitleText) {
    return;
  }
  TitleText = cut;
  DrawView();
}
