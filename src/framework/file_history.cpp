/*
 * Draws the history button and tells the dialog when a choice changed its input line. HandleEvent
 * compares the line's text before and after the base class has handled the event, and calls
 * OnChosen when they differ. The list window comes from InitHistoryWindow, where DelRemoves picks
 * the kind that forgets entries.
 */
#include "framework/file_history.h"

#include <string>

namespace {

constexpr uint8_t downTriangle = 31;

// The history list in which Del forgets the focused entry.
class TEditableHistoryWindow : public THistoryWindow {
 public:
  using THistoryWindow::THistoryWindow;

  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbDel && Viewer != nullptr) {
      Viewer->RemoveItem(Viewer->Focused);
      ClearEvent(event);
      return;
    }
    THistoryWindow::HandleEvent(event);
  }
};

}  // namespace

TFileHistory::TFileHistory(const TRect& bounds, TInputLine* link, uint8_t historyId,
                           bool delRemoves)
    : THistory(bounds, link, historyId), DelRemoves(delRemoves) {}

void TFileHistory::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, downTriangle, MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TFileHistory::HandleEvent(TEvent& event) {
  const std::string before = Link != nullptr ? Link->Data : std::string();
  // Noted before the base call, which may clear the event and so change What.
  const bool mayOpen = event.What == evMouseDown || event.What == evKeyDown;
  THistory::HandleEvent(event);
  // Choosing an entry equal to the present text does not call OnChosen.
  if (mayOpen && Link != nullptr && Link->Data != before && OnChosen) {
    OnChosen();
  }
}

std::unique_ptr<THistoryWindow> TFileHistory::InitHistoryWindow(const TRect& bounds) {
  std::unique_ptr<THistoryWindow> window;
  if (DelRemoves) {
    window = std::make_unique<TEditableHistoryWindow>(bounds, HistoryId);
  } else {
    window = std::make_unique<THistoryWindow>(bounds, HistoryId);
  }
  window->HelpCtx = Link->HelpCtx;
  return window;
}
