// history.h: the drop-down history of an input line. THistory is the small button beside
// the line; Down in the line (or a click on the button) records the line's text and opens
// a THistoryWindow under the line listing the history list HistoryId, newest first.
// Enter or a double click puts the chosen entry into the line, Esc or a click outside the
// list closes it unchanged. The line's text is also recorded when the line loses the
// focus and when any button is pressed (cmRecordHistory), so a dialog closed with OK
// leaves its texts in the history; a text the line's validator refuses is never recorded.
#pragma once

#include <cstdint>
#include <string>

#include "ui/input_line.h"
#include "ui/list_viewer.h"
#include "ui/window.h"

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint8_t historyId);

  const TPalette* GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;

  // Item i of the list is history entry Count-1-i.
  int HistoryIndex(int item) const;
  // Removes the entry shown as `item` from the history and from the list.
  void RemoveItem(int item);
  int HistoryWidth() const;

  uint8_t HistoryId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The focused entry (empty when the history is empty).
  virtual std::string GetSelection();
  // Builds the list inside the frame. It runs after construction (THistory calls it when
  // the window has no viewer yet), so a derived window's own viewer takes effect.
  virtual void InitViewer(uint8_t historyId);

  uint8_t HistoryId;
  THistoryViewer* Viewer = nullptr;  // owned by the window as its child
};

class THistory : public TView {
 public:
  // `link` is not owned; it belongs to the same dialog.
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Creates the drop-down for `bounds` (in the owner's coordinates).
  virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(const std::string& text);

  TInputLine* Link;
  uint8_t HistoryId;

 private:
  // Records the line's text when its validator accepts it.
  void RecordAccepted();
  void Open();
};
