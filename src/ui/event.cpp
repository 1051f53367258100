/*
 * Builds event records, delivers one straight to a view, and translates between key codes and the
 * characters or cursor keys they stand for. The translations rest on the split of a key code into
 * a scan code (high byte) and a character (low byte). GetAltChar and GetAltCode share one scan
 * table, so a change to it affects both directions.
 */
#include "ui/event.h"

#include <cctype>

#include "ui/view.h"

// 8 ticks of 55 ms are 440 ms, the same time as RepeatDelayMs.
int16_t DblClickDelay = 8;
bool MouseReverse = false;
int RepeatDelayMs = 440;
int RepeatIntervalMs = 55;

TEvent TEvent::Key(uint16_t keyCode, uint16_t shiftState) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyDown.KeyCode = keyCode;
  e.KeyDown.CharCode = CharCodeOf(keyCode);
  e.KeyDown.ScanCode = ScanCodeOf(keyCode);
  e.KeyDown.ControlKeyState = shiftState;
  return e;
}

TEvent TEvent::Command(uint16_t command, uint16_t what, void* infoPtr, int64_t infoInt) {
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoPtr = infoPtr;
  e.Message.InfoInt = infoInt;
  return e;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr, int64_t infoInt) {
  if (receiver == nullptr) {
    return nullptr;
  }
  TEvent e = TEvent::Command(command, what, infoPtr, infoInt);
  receiver->HandleEvent(e);
  // InfoPtr counts as an answer only if the event was cleared; otherwise it may still be the
  // caller's own infoPtr.
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

namespace {

// Scan codes of the letter keys in alphabetical order, and of the digit row 1..9, 0.
constexpr uint8_t letterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

char GetAltChar(uint16_t keyCode) {
  // The letter key alone has the same scan code as with Alt, and only the empty character half
  // tells them apart: 0x1E00 gives 'A', 0x1E61 gives 0.
  if (CharCodeOf(keyCode) != 0) {
    return 0;
  }
  uint8_t scan = ScanCodeOf(keyCode);
  for (int i = 0; i < 26; ++i) {
    if (letterScans[i] == scan) {
      return static_cast<char>('A' + i);
    }
  }
  // Alt+digit has scan codes of its own, in a row from 0x78 for 1: 0x7A gives '3'.
  if (scan >= 0x78 && scan <= 0x80) {
    return static_cast<char>('1' + (scan - 0x78));
  }
  if (scan == 0x81) {
    return '0';
  }
  return 0;
}

uint16_t GetAltCode(char ch) {
  unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(ch)));
  if (c >= 'A' && c <= 'Z') {
    return static_cast<uint16_t>(letterScans[c - 'A'] << 8);
  }
  if (c >= '1' && c <= '9') {
    return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
  }
  if (c == '0') {
    return kbAlt0;
  }
  return 0;
}

char HotKey(const std::string& text) {
  // Only the first mark counts: "Sa~v~e" gives 'V'. A mark at the very end has no letter after it
  // and gives 0.
  size_t p = text.find('~');
  if (p == std::string::npos || p + 1 >= text.size()) {
    return 0;
  }
  unsigned char c = static_cast<unsigned char>(text[p + 1]);
  // Bytes from 0x80 up are left alone, so the locale's toupper cannot alter code page 437
  // characters.
  if (c < 0x80) {
    c = static_cast<unsigned char>(std::toupper(c));
  }
  return static_cast<char>(c);
}

uint16_t CtrlToArrow(uint16_t keyCode) {
  struct TMap {
    uint16_t From;
    uint16_t To;
  };
  static constexpr TMap map[] = {{kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},
                                 {kbCtrlX, kbDown}, {kbCtrlA, kbHome},  {kbCtrlF, kbEnd},
                                 {kbCtrlG, kbDel},  {kbCtrlV, kbIns},   {kbCtrlH, kbBack},
                                 {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn}};
  for (const TMap& m : map) {
    // Only the character halves are compared, so the scan code does not matter. Keys without a
    // character are returned unchanged.
    if (CharCodeOf(m.From) == CharCodeOf(keyCode) && CharCodeOf(keyCode) != 0) {
      return m.To;
    }
  }
  return keyCode;
}
