// mouse_dialog.h: "Muis opties": the double-click speed as a scroll bar (it takes effect at
// once, so the test area below it can be tried), a test area that changes colour on every
// double click, and the swap of the mouse buttons.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TCheckBoxes;
class TScrollBar;

// The range of the double-click delay, in clock ticks of 55 ms.
constexpr int minDblClickDelay = 1;
constexpr int maxDblClickDelay = 16;

// The click test area: single clicks do nothing, a double click switches its colour.
class TClickTester : public TView {
 public:
  TClickTester(const TRect& bounds, std::string text);
  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  std::string Text;
  bool Highlighted = false;
};

class TMouseDialog : public TDialogWithHelp {
 public:
  // The data record is the check box word: bit 0 set swaps the buttons.
  TMouseDialog();
  void HandleEvent(TEvent& event) override;

  TScrollBar* SpeedBar = nullptr;
  TClickTester* Tester = nullptr;
  TCheckBoxes* Swap = nullptr;
};

struct TMouseSettings {
  bool Reverse = false;
  int16_t DblClickDelay = 0;
};

// Runs the dialog over the event driver's settings. OK gives the settings chosen; otherwise
// the delay the dialog found is put back and nothing is returned.
std::optional<TMouseSettings> RunMouseDialog();
