// color_dialog.h: "Kleuren", the colour dialog. It edits a copy of the application palette
// through named groups and items: foreground and background selectors with a sample, or on
// a monochrome screen the four monochrome attributes. "~T~oepassen" puts the copy into
// effect at once, "~S~tandaard" loads the built-in palette into the copy, OK ends with the
// copy in the data record. The focused group and each group's focused item are remembered
// from one run to the next while the number of groups stays the same.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/color_items.h"
#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TColorDisplay;
class TColorGroupList;
class TColorItemList;
class TColorSelector;
class TLabel;
class TMonoSelector;

constexpr uint16_t cmColorDefaults = 1010;
constexpr uint16_t cmColorApply = 1011;

class TColorDialog : public TDialogWithHelp {
 public:
  // `monochrome` shows the attribute choice instead of the colour selectors.
  TColorDialog(std::vector<TColorGroup> groups, bool monochrome);

  // The data record is a std::string of palette bytes (entry i at position i - 1).
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;

  // What Toepassen does with the copy, and the palette Standaard loads; the application
  // sets both.
  std::function<void(const std::string&)> Apply;
  std::function<std::string()> Defaults;

  std::string Palette;
  std::vector<TColorGroup> Groups;
  TColorGroupList* GroupList = nullptr;
  TColorItemList* ItemList = nullptr;
  TColorSelector* Foreground = nullptr;
  TColorSelector* Background = nullptr;
  TMonoSelector* Mono = nullptr;
  TColorDisplay* Sample = nullptr;

 private:
  // Points the sample at palette entry `index`.
  void ShowIndex(int index);
  void LoadPalette(const std::string& bytes);

  int CurrentIndex = 0;
  uint8_t Scratch = 0;  // what the sample edits for an index beyond the palette
};

// The focused group and the focused item of every group, as the last run left them.
struct TColorIndexes {
  std::size_t GroupCount = 0;
  int Group = 0;
  std::vector<int> Items;
};
TColorIndexes& RememberedColorIndexes();
