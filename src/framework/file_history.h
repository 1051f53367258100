// file_history.h: the history button of the file and directory dialogs: one column wide,
// showing only the down triangle. It can tell its dialog when choosing an entry changed
// the input line, and its list can offer Del to forget the focused entry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/history.h"

class TFileHistory : public THistory {
 public:
  TFileHistory(const TRect& bounds, TInputLine* link, uint8_t historyId, bool delRemoves);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds) override;

  // Called after an entry chosen from the list changed the line's text.
  std::function<void()> OnChosen;
  bool DelRemoves;
};
