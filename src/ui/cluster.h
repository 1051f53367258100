// cluster.h: a group of items (check boxes or radio buttons) laid out in columns of
// Size.Y rows, each column as wide as its longest caption. Up/Down move through the
// items (wrapping), Left/Right jump a column; items whose EnableMask bit is clear are
// skipped, drawn dim and cannot be pressed (a cluster with no enabled item cannot take
// the focus). An item's hot key works as Alt+letter anywhere in the dialog, and as the
// plain letter while the cluster has the focus or the focused control passed the key on.
// Space presses the item under the cursor.
//
// Data record: Value as 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/view.h"

// The column of an item's caption within the item: after " [ ] " or " ( ) ".
constexpr int clusterTextColumn = 5;

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);

  size_t DataSize() override;
  void GetData(void* record) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetData(const void* record) override;
  void SetState(uint16_t state, bool enable) override;

  // True when item `item` may be chosen (its EnableMask bit is set).
  bool ButtonState(int item) const;
  // Sets or clears the bits of `mask` in EnableMask.
  void SetButtonState(uint32_t mask, bool enable);

  virtual bool Mark(int item);
  virtual uint8_t MultiMark(int item);
  virtual void MovedTo(int item);
  virtual void Press(int item);

  uint32_t Value = 0;
  int Sel = 0;
  uint32_t EnableMask = 0xFFFFFFFF;
  std::vector<std::string> Strings;

 protected:
  // Draws every item as `icon` (5 cells, the mark at its third) and its caption.
  void DrawBox(const char* icon, uint8_t marker);
  void DrawMultiBox(const char* icon, const char* markers);

  int Column(int item) const;
  int Row(int item) const;
  int FindSel(TPoint local) const;

 private:
  void MoveSel(int item);
  int Count() const { return static_cast<int>(Strings.size()); }
  int Rows() const { return Size.Y > 0 ? Size.Y : 1; }  // a flat view still has a row
};
