// char_table.h: TCharTable, the scrolling table of all 256 code page 437 characters that the
// insert-character and word-characters dialogs share. Each cell reads " 065 A": the code in
// three digits and the character; a marked code shows a triangle (character 16) in front.
// Choosing a cell (double click or space) ends the owning dialog with cmOK in mark mode 0
// and toggles the cell's mark in mark mode 1.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "ui/list_viewer.h"

constexpr uint8_t tmPickOne = 0;
constexpr uint8_t tmToggleMarks = 1;

class TCharTable : public TListViewer {
 public:
  // `vScrollBar` is not owned; it belongs to the same dialog.
  TCharTable(const TRect& bounds, TScrollBar* vScrollBar, uint8_t markMode);

  std::string GetText(int item, int maxLen) override;
  bool IsSelected(int item) override;
  void SelectItem(int item) override;
  virtual void SetItemCount(int count);

  // The code of the focused cell.
  uint8_t FocusedCode() const { return static_cast<uint8_t>(FirstCode + Focused); }

  uint8_t FirstCode = 0;
  uint8_t LastCode = 255;
  uint8_t MarkMode;
  std::bitset<256> Marks;
};
