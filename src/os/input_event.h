// input_event.h: what the terminal reports, already decoded from its byte sequences.
#pragma once

#include <cstdint>
#include <string>

enum class TInputKind : uint8_t {
  Key,               // KeyCode + ShiftState
  MouseDown,         // Buttons holds the button just pressed
  MouseUp,           // Buttons holds the buttons still held (0 for a full release)
  MouseMove,         // Buttons holds the buttons held while moving
  MouseWheel,        // Wheel: -1 up, +1 down
  Paste,             // Text: the pasted bytes converted to code page 437
  Resize,            // the terminal changed its size; read the new size from the terminal
  KeyboardProtocol,  // the terminal answered a keyboard-protocol query; KeyCode = its flags
};

// Mouse buttons as the framework counts them.
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;
constexpr uint8_t mbMiddleButton = 0x04;

struct TInputEvent {
  TInputKind Kind = TInputKind::Key;
  uint16_t KeyCode = 0;     // PC key code: scan code in the high byte, character in the low
  uint16_t ShiftState = 0;  // kbShift / kbCtrlShift / kbAltShift bits of key_codes.h
  int16_t X = 0;            // mouse cell, 0-based
  int16_t Y = 0;
  uint8_t Buttons = 0;
  int8_t Wheel = 0;
  std::string Text;
  friend bool operator==(const TInputEvent&, const TInputEvent&) = default;
};
