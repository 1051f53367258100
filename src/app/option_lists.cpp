// option_lists.cpp: default palettes and the list operations of the saved lists.
#include "app/option_lists.h"

#include <algorithm>

namespace {

struct TPaletteRun {
  std::size_t First;  // 1-based palette entry
  std::size_t Last;
  uint8_t Colour;
  uint8_t BlackWhite;
  uint8_t Mono;
};

// Stand-in defaults until the framework's DefaultAppPalette is built; then
// DefaultOptionPalette returns that and this table goes. Groups of the application palette:
// desktop, menus, the three window kinds, dialogs and their controls, then the help window.
// Attributes: low nibble foreground, high nibble background, PC colour order.
constexpr TPaletteRun paletteRuns[] = {
    {1, 1, 0x71, 0x70, 0x07},      // desktop background
    {2, 7, 0x70, 0x70, 0x70},      // menu: normal, disabled, shortcut, selected...
    {3, 3, 0x78, 0x78, 0x07},      // menu: disabled text
    {4, 4, 0x74, 0x7F, 0x0F},      // menu: shortcut letter
    {5, 5, 0x20, 0x07, 0x07},      // menu: selected item
    {6, 6, 0x28, 0x08, 0x07},      // menu: selected disabled item
    {7, 7, 0x24, 0x0F, 0x0F},      // menu: selected shortcut
    {8, 15, 0x1F, 0x0F, 0x07},     // blue (edit) window
    {9, 9, 0x1F, 0x0F, 0x0F},      // blue window: active frame
    {10, 10, 0x1A, 0x07, 0x0F},    // blue window: frame icons
    {11, 11, 0x31, 0x07, 0x07},    // blue window: scroll bar page
    {12, 12, 0x31, 0x07, 0x07},    // blue window: scroll bar icons
    {13, 13, 0x1E, 0x0F, 0x0F},    // blue window: normal text
    {14, 14, 0x71, 0x70, 0x70},    // blue window: selected text
    {16, 23, 0x3F, 0x0F, 0x07},    // cyan window
    {21, 21, 0x30, 0x07, 0x07},    // cyan window: normal text
    {22, 22, 0x1F, 0x70, 0x70},    // cyan window: selected text
    {24, 31, 0x70, 0x70, 0x70},    // grey window
    {25, 25, 0x7F, 0x7F, 0x0F},    // grey window: active frame
    {29, 29, 0x78, 0x78, 0x07},    // grey window: normal text
    {30, 30, 0x7F, 0x0F, 0x0F},    // grey window: selected text
    {32, 63, 0x70, 0x70, 0x70},    // grey dialog and its controls
    {33, 33, 0x7F, 0x7F, 0x0F},    // dialog: active frame
    {42, 42, 0x20, 0x07, 0x07},    // dialog: normal button
    {43, 43, 0x2B, 0x0F, 0x0F},    // dialog: default button
    {44, 44, 0x2F, 0x0F, 0x0F},    // dialog: selected button
    {46, 46, 0x2E, 0x0F, 0x0F},    // dialog: button shortcut
    {50, 50, 0x1F, 0x0F, 0x0F},    // dialog: input line
    {51, 51, 0x2F, 0x70, 0x70},    // dialog: selected input text
    {57, 59, 0x30, 0x07, 0x07},    // dialog: list viewer
    {60, 60, 0x2F, 0x70, 0x70},    // dialog: focused list item
    {64, 95, 0x3F, 0x70, 0x70},    // cyan dialog
    {96, 127, 0x1F, 0x0F, 0x07},   // blue dialog
    {128, 135, 0x30, 0x70, 0x07},  // help window
    {129, 129, 0x3F, 0x7F, 0x0F},  // help: frame
    {132, 132, 0x3E, 0x0F, 0x0F},  // help: cross reference
    {133, 133, 0x1E, 0x70, 0x70},  // help: selected cross reference
};

}  // namespace

TPalette DefaultOptionPalette(int kind) {
  std::string bytes(appPaletteSize, '\0');
  for (const TPaletteRun& run : paletteRuns) {
    const uint8_t value = kind == 1 ? run.BlackWhite : kind == 2 ? run.Mono : run.Colour;
    for (std::size_t i = run.First; i <= run.Last; ++i) {
      bytes[i - 1] = static_cast<char>(value);
    }
  }
  return TPalette(bytes);
}

void AddDosCommand(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    list.emplace_back(" ");
    return;
  }
  list.emplace_back(text.substr(0, dosCommandMaxLength));
}

void AddExtHistory(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    return;
  }
  std::erase(list, text);
  if (list.size() >= extHistoryCapacity) {
    list.erase(list.begin());
  }
  list.emplace_back(text);
}

void AppendFileHistory(std::vector<std::string>& list, std::string_view text) {
  if (text.empty()) {
    return;
  }
  std::erase(list, text);
  if (list.size() < fileHistoryCapacity) {
    list.emplace_back(text);
  }
}
