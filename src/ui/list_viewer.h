// list_viewer.h: a list of Range items in NumCols columns, one item per row of a column,
// with a focused item and optional linked scroll bars (not owned). The "vertical" bar
// tracks the focused item, whatever its orientation (a multi-column list often uses a
// horizontal one); a one-column list scrolls its texts sideways with the horizontal bar.
// Derived lists supply the texts (GetText) and decide what choosing an item means
// (SelectItem, reached by a double click or the space bar; by default it broadcasts
// cmListItemSelected to the owner with the list as info).
#pragma once

#include <string>

#include "ui/scroll_bar.h"
#include "ui/view.h"

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  virtual void FocusItem(int item);
  // Clamps `item` to the range first; does nothing for an empty list.
  virtual void FocusItemNum(int item);
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  virtual void SelectItem(int item);
  void SetRange(int range);

  // Shown in the first cell of an empty list; the application may replace it.
  static std::string EmptyText;

  TScrollBar* HScrollBar;  // not owned
  TScrollBar* VScrollBar;  // not owned
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

 private:
  int ItemAt(TPoint local) const;
  void TrackMouse(TEvent& event);
  void SyncSteps();
};
