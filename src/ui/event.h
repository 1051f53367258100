// event.h: the framework's event record and the helpers around it. Mouse events go to the
// view under the mouse, keyboard and paste events and commands to the focused view,
// broadcasts to every view of a group.
#pragma once

#include <cstdint>
#include <string>

#include "os/key_codes.h"
#include "ui/geometry.h"

class TView;

// TEvent::What.
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;  // repeated while a button is held still
constexpr uint16_t evKeyDown = 0x0010;
constexpr uint16_t evMouseWheel = 0x0020;  // Mouse.Wheel: -1 up, +1 down, per notch
constexpr uint16_t evPaste = 0x0040;       // PasteText holds the pasted code page 437 text
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;

constexpr uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
constexpr uint16_t evKeyboard = evKeyDown | evPaste;
constexpr uint16_t evMessage = 0xFF00;

// Mouse.Buttons (same bits as os/input_event.h).
constexpr uint8_t mbLeftButtonDown = 0x01;
constexpr uint8_t mbRightButtonDown = 0x02;
constexpr uint8_t mbMiddleButtonDown = 0x04;

// Mouse.EventFlags.
constexpr uint8_t meMouseMoved = 0x01;
constexpr uint8_t meDoubleClick = 0x02;

struct TMouseData {
  TPoint Where;  // global (screen) cell; views convert with MakeLocal
  uint8_t Buttons = 0;
  uint8_t EventFlags = 0;
  uint16_t ControlKeyState = 0;  // kbShift / kbCtrlShift / kbAltShift
  int8_t Wheel = 0;
};

struct TKeyDownData {
  uint16_t KeyCode = 0;  // scan code in the high byte, character code in the low byte
  uint8_t CharCode = 0;
  uint8_t ScanCode = 0;
  uint16_t ControlKeyState = 0;
};

struct TMessageData {
  uint16_t Command = 0;
  void* InfoPtr = nullptr;
  int64_t InfoInt = 0;  // the "information word" of commands that carry a number
};

struct TEvent {
  uint16_t What = evNothing;
  TMouseData Mouse;
  TKeyDownData KeyDown;
  TMessageData Message;
  std::string PasteText;

  // Makes a key event with both halves of the code filled in.
  static TEvent Key(uint16_t keyCode, uint16_t shiftState = 0);
  // Makes a command or broadcast event.
  static TEvent Command(uint16_t command, uint16_t what = evCommand, void* infoPtr = nullptr,
                        int64_t infoInt = 0);
};

// The framework's event-driver settings: the double-click interval in clock ticks of 55 ms,
// and whether the left and right buttons swap.
extern int16_t DblClickDelay;
extern bool MouseReverse;
// Milliseconds a held button waits before evMouseAuto starts, and between repeats.
extern int RepeatDelayMs;
extern int RepeatIntervalMs;

// Sends an event of `what`/`command` to `receiver` and returns the info pointer the
// handler left when it cleared the event (handlers answer by setting InfoPtr to themselves),
// or nullptr when nobody handled it or `receiver` is null.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr = nullptr,
              int64_t infoInt = 0);

// The letter of an Alt+letter key code ('A'..'Z'), the digit of Alt+digit, or 0.
char GetAltChar(uint16_t keyCode);
// The Alt+letter / Alt+digit key code of `ch` (either case), or 0.
uint16_t GetAltCode(char ch);
// The upper-cased hot-key letter between "~" marks in `text`, or 0 when there is none.
char HotKey(const std::string& text);
// WordStar-style control keys (Ctrl+S, Ctrl+D, ...) turned into the cursor keys they mean.
uint16_t CtrlToArrow(uint16_t keyCode);
