// button.h: a push button with a shadow. Pressing it (mouse release on it, space while
// focused, Enter while it is the default, or its hot key) sends its command to the owner
// as an evCommand event, or broadcasts it with bfBroadcast. The bfDefault button is the
// one Enter presses; while another button has the focus that one is the default instead
// (cmGrabDefault / cmReleaseDefault). A button whose command is disabled is drawn dim
// and cannot be pressed.
#pragma once

#include <cstdint>
#include <string>

#include "ui/view.h"

constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;
constexpr uint8_t bfLeftJust = 0x02;
constexpr uint8_t bfBroadcast = 0x04;
constexpr uint8_t bfGrabFocus = 0x08;  // a mouse press also focuses the button

class TButton : public TView {
 public:
  TButton(const TRect& bounds, const std::string& title, uint16_t command, uint8_t flags);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  void DrawState(bool down);
  void MakeDefault(bool enable);
  virtual void Press();

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;
};
