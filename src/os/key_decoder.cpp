// key_decoder.cpp: the grammar of terminal input (ECMA-48 §5.4 control sequences, the xterm,
// tmux/screen, Linux console and rxvt key dialects, the progressive keyboard protocol, mouse
// reports and bracketed paste) reduced to PC key codes.
#include "os/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "os/cp437.h"
#include "os/key_codes.h"

namespace {

constexpr char escByte = '\x1b';
constexpr std::string_view pasteEndMarker = "\x1b[201~";

// Modifier bits of the terminal's modifier parameter (its value minus 1).
constexpr uint8_t modShift = 1;
constexpr uint8_t modAlt = 2;
constexpr uint8_t modCtrl = 4;

// Keys without a character of their own. Every dialect's encoding of a key ends up as one of
// these plus modifiers, so the PC code of each combination is written down once, below.
// clang-format off
enum class TSpecial : uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Center,
  Tab, Enter, Backspace, Esc,
  PadPlus, PadMinus, PadStar, PadSlash, PadEnter, PadDot,
  Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
};
// clang-format on

// The PC code of a key alone and with Shift, Ctrl or Alt. With several modifiers held the
// BIOS reports Alt before Ctrl before Shift; the shift state still carries all of them.
struct TSpecialCodes {
  uint16_t Plain;
  uint16_t Shifted;
  uint16_t Ctrl;
  uint16_t Alt;
};

// Ctrl+Backspace is reported with character 8 rather than the BIOS's 0x7F: a key carrying
// 0x7F would be typed into the text as a character.
constexpr TSpecialCodes specialCodes[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbUp, kbUp, kbCtrlUp, kbAltUp},
    {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},
    {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},
    {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},
    {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns},
    {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbCenter, kbCenter, kbCtrlCenter, kbCenter},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {kbEnter, kbEnter, kbCtrlEnter, kbAltEnter},
    {kbBack, kbBack, kbBack, kbAltBack},
    {kbEsc, kbEsc, kbEsc, kbAltEsc},
    {kbGrayPlus, kbGrayPlus, kbCtrlGrayPlus, kbAltGrayPlus},
    {kbGrayMinus, kbGrayMinus, kbCtrlGrayMinus, kbAltGrayMinus},
    {kbGrayStar, kbGrayStar, kbCtrlGrayStar, kbAltGrayStar},
    {kbGraySlash, kbGraySlash, kbCtrlGraySlash, kbAltGraySlash},
    {kbGrayEnter, kbGrayEnter, kbCtrlGrayEnter, kbAltEnter},
    {kbPadDot, kbPadDot, kbPadDot, kbPadDot},
    {kbPad0, kbPad0, kbPad0, kbPad0},
    {kbPad1, kbPad1, kbPad1, kbPad1},
    {kbPad2, kbPad2, kbPad2, kbPad2},
    {kbPad3, kbPad3, kbPad3, kbPad3},
    {kbPad4, kbPad4, kbPad4, kbPad4},
    {kbPad5, kbPad5, kbPad5, kbPad5},
    {kbPad6, kbPad6, kbPad6, kbPad6},
    {kbPad7, kbPad7, kbPad7, kbPad7},
    {kbPad8, kbPad8, kbPad8, kbPad8},
    {kbPad9, kbPad9, kbPad9, kbPad9},
};
static_assert(std::size(specialCodes) == static_cast<size_t>(TSpecial::Pad9) + 1);

// A decoded key before it becomes a PC code: a special key or a character (a Unicode code
// point), with the modifiers the terminal reported.
struct TKeyPress {
  bool IsSpecial = false;
  TSpecial Special = TSpecial::Esc;
  char32_t Char = 0;
  uint8_t Mods = 0;
};

constexpr TKeyPress SpecialKey(TSpecial key, uint8_t mods = 0) { return {true, key, 0, mods}; }
constexpr TKeyPress CharKey(char32_t ch, uint8_t mods = 0) {
  return {false, TSpecial::Esc, ch, mods};
}

// Where each printable ASCII character sits on a US PC keyboard.
struct TUsKey {
  uint8_t Scan = 0;
  bool IsShifted = false;
  char Unshifted = 0;  // the character of that key without Shift
  char Shifted = 0;    // and with Shift
};

constexpr std::array<TUsKey, 128> MakeUsLayout() {
  std::array<TUsKey, 128> keys{};
  struct TRow {
    std::string_view Plain;
    std::string_view Shifted;
    uint8_t FirstScan;
  };
  constexpr TRow rows[] = {
      {"1234567890-=", "!@#$%^&*()_+", 0x02},  {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E}, {"\\", "|", 0x2B},
      {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},      {" ", " ", 0x39},
  };
  for (const TRow& row : rows) {
    for (size_t i = 0; i < row.Plain.size(); ++i) {
      const auto scan = static_cast<uint8_t>(row.FirstScan + i);
      const char plain = row.Plain[i];
      const char shifted = row.Shifted[i];
      keys[static_cast<unsigned char>(shifted)] = {scan, shifted != plain, plain, shifted};
      keys[static_cast<unsigned char>(plain)] = {scan, false, plain, shifted};
    }
  }
  return keys;
}
constexpr std::array<TUsKey, 128> usLayout = MakeUsLayout();

// The key event of each printable ASCII character typed alone: what Compose makes of it,
// looked up without the general path, as nearly every byte a user types is one of these.
struct TPrintableKey {
  uint16_t KeyCode = 0;
  uint16_t ShiftState = 0;
};

constexpr std::array<TPrintableKey, 128> MakePrintableKeys() {
  std::array<TPrintableKey, 128> keys{};
  for (int c = 0x20; c < 0x7F; ++c) {
    const TUsKey& us = usLayout[static_cast<size_t>(c)];
    keys[static_cast<size_t>(c)] = {static_cast<uint16_t>((us.Scan << 8) | c),
                                    static_cast<uint16_t>(us.IsShifted ? kbLeftShift : 0)};
  }
  return keys;
}
constexpr std::array<TPrintableKey, 128> printableKeys = MakePrintableKeys();

constexpr bool EveryPrintableHasAKey() {
  for (int c = 0x20; c < 0x7F; ++c) {
    if (usLayout[static_cast<size_t>(c)].Scan == 0) {
      return false;
    }
  }
  return true;
}
static_assert(EveryPrintableHasAKey(), "a printable character without a key is never typed");

// Alt+key on a PC reports only a scan code; the digit row and - = have codes of their own.
constexpr uint16_t AltCodeOfScan(uint8_t scan) {
  if (scan >= 0x02 && scan <= 0x0D) {
    return static_cast<uint16_t>((scan + 0x76) << 8);
  }
  if (scan == 0x39) {
    return kbAltSpace;
  }
  return static_cast<uint16_t>(scan << 8);
}

// Ctrl+key for the keys that have a control character; 0 for the others.
constexpr uint16_t CtrlCodeOf(char unshifted, uint8_t scan) {
  if (unshifted >= 'a' && unshifted <= 'z') {
    return static_cast<uint16_t>((scan << 8) | (unshifted - 'a' + 1));
  }
  switch (unshifted) {
    case '[':
      return kbCtrlLeftBracket;
    case ']':
      return kbCtrlRightBracket;
    case '\\':
      return kbCtrlBackslash;
    case '6':
      return kbCtrlCaret;
    case '-':
      return kbCtrlUnderscore;
    case '2':
    case ' ':
      return kbCtrlSpace;
    default:
      return 0;
  }
}

// Code page 437 bytes 0x80-0xFF by code point, for typed characters.
struct TCp437Index {
  std::array<std::pair<char32_t, uint8_t>, 128> Upper{};
  // Code points shown by the control bytes and 0x7F; kept for pasted text only.
  std::array<std::pair<char32_t, uint8_t>, 32> Symbols{};
  TCp437Index() {
    for (int b = 0x80; b < 0x100; ++b) {
      Upper[b - 0x80] = {cp437ToUnicode[b], static_cast<uint8_t>(b)};
    }
    for (int b = 1; b < 0x20; ++b) {
      Symbols[b - 1] = {cp437ToUnicode[b], static_cast<uint8_t>(b)};
    }
    Symbols[31] = {cp437ToUnicode[0x7F], 0x7F};
    std::sort(Upper.begin(), Upper.end());
    std::sort(Symbols.begin(), Symbols.end());
  }
  template <size_t N>
  static int Find(const std::array<std::pair<char32_t, uint8_t>, N>& table, char32_t cp) {
    const auto it =
        std::lower_bound(table.begin(), table.end(), std::pair<char32_t, uint8_t>{cp, 0});
    return it != table.end() && it->first == cp ? it->second : -1;
  }
};

const TCp437Index& Cp437Index() {
  static const TCp437Index index;
  return index;
}

// The byte of a typed non-ASCII character, or -1: characters that code page 437 shows in
// the control range would arrive as control keys, so they are refused too.
int TypedCp437(char32_t cp) { return TCp437Index::Find(Cp437Index().Upper, cp); }

// One strictly decoded UTF-8 character (RFC 3629 §4: no overlong forms, no surrogates).
enum class TUtf8Result : uint8_t { Done, NeedMore, Bad };
struct TUtf8 {
  TUtf8Result Result;
  size_t Length;  // bytes used; for Bad, the bytes to drop before decoding anew
  char32_t Cp;
};

TUtf8 DecodeUtf8At(std::string_view s, size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    return {TUtf8Result::Done, 1, lead};
  }
  size_t length = 0;
  char32_t cp = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {TUtf8Result::Bad, 1, 0};
  }
  for (size_t k = 1; k < length; ++k) {
    if (pos + k >= s.size()) {
      return {TUtf8Result::NeedMore, 0, 0};
    }
    const auto c = static_cast<unsigned char>(s[pos + k]);
    if (c < low || c > high) {
      return {TUtf8Result::Bad, k, 0};
    }
    low = 0x80;
    high = 0xBF;
    cp = (cp << 6) | (c & 0x3F);
  }
  return {TUtf8Result::Done, length, cp};
}

// Pasted UTF-8 as code page 437; characters it lacks and malformed bytes are dropped.
std::string PasteToCp437(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const TUtf8 u = DecodeUtf8At(utf8, pos);
    if (u.Result == TUtf8Result::NeedMore) {
      break;
    }
    pos += u.Length;
    if (u.Result == TUtf8Result::Bad) {
      continue;
    }
    int b = u.Cp < 0x80 ? static_cast<int>(u.Cp) : TypedCp437(u.Cp);
    if (b < 0) {
      b = TCp437Index::Find(Cp437Index().Symbols, u.Cp);
    }
    if (b >= 0) {
      text += static_cast<char>(b);
    }
  }
  return text;
}

uint16_t ShiftStateOf(uint8_t mods) {
  uint16_t state = 0;
  if (mods & modShift) {
    state |= kbLeftShift;
  }
  if (mods & modCtrl) {
    state |= kbCtrlShift;
  }
  if (mods & modAlt) {
    state |= kbAltShift;
  }
  return state;
}

TInputEvent KeyEvent(uint16_t keyCode, uint16_t shiftState) {
  TInputEvent e;
  e.Kind = TInputKind::Key;
  e.KeyCode = keyCode;
  e.ShiftState = shiftState;
  return e;
}

// The PC key event for a decoded key, or nothing where a PC keyboard has no such key.
std::optional<TInputEvent> Compose(const TKeyPress& key) {
  uint8_t mods = key.Mods;
  if (key.IsSpecial) {
    const TSpecialCodes& codes = specialCodes[static_cast<size_t>(key.Special)];
    const uint16_t code = (mods & modAlt)     ? codes.Alt
                          : (mods & modCtrl)  ? codes.Ctrl
                          : (mods & modShift) ? codes.Shifted
                                              : codes.Plain;
    return KeyEvent(code, ShiftStateOf(mods));
  }
  if (key.Char >= 0x80) {
    const int b = TypedCp437(key.Char);
    if (b < 0 || (mods & modCtrl)) {
      return std::nullopt;
    }
    return KeyEvent(static_cast<uint16_t>(b), ShiftStateOf(mods));
  }
  const TUsKey& us = usLayout[key.Char];
  if (us.Scan == 0) {
    return std::nullopt;
  }
  if (us.IsShifted) {
    mods |= modShift;
  }
  if (mods & modAlt) {
    return KeyEvent(AltCodeOfScan(us.Scan), ShiftStateOf(mods));
  }
  if (mods & modCtrl) {
    const uint16_t code = CtrlCodeOf(us.Unshifted, us.Scan);
    if (code == 0) {
      return std::nullopt;
    }
    return KeyEvent(code, ShiftStateOf(mods));
  }
  // A protocol may report Shift with the unshifted character; type what Shift gives.
  const char ch = (mods & modShift) ? us.Shifted : static_cast<char>(key.Char);
  return KeyEvent(static_cast<uint16_t>((us.Scan << 8) | static_cast<unsigned char>(ch)),
                  ShiftStateOf(mods));
}

// A mouse report as it came, before the held buttons are taken into account.
struct TMouseReport {
  uint32_t Code = 0;  // button and modifier bits
  uint32_t X = 0;     // 1-based
  uint32_t Y = 0;
  bool IsRelease = false;  // SGR release ('m'); the old encodings use button 3 instead
};

enum class TUnitKind : uint8_t { NeedMore, Drop, Key, Mouse, Protocol, PasteStart, Skip };

// What one unit of input (a character, a control byte or a sequence) decodes to.
struct TUnit {
  TUnit() = default;
  TUnit(TUnitKind kind, size_t length) : Kind(kind), Length(length) {}
  TUnitKind Kind = TUnitKind::Drop;
  size_t Length = 0;           // bytes it takes
  bool IsSequence = false;     // a CSI or SS3 key (which an ESC before it makes Alt+)
  TKeyPress Key;               // Key
  TMouseReport Mouse;          // Mouse
  uint16_t ProtocolFlags = 0;  // Protocol
};

TUnit NeedMore() { return {TUnitKind::NeedMore, 0}; }
TUnit Drop(size_t length) { return {TUnitKind::Drop, length}; }
TUnit KeyUnit(size_t length, TKeyPress key, bool isSequence) {
  TUnit u{TUnitKind::Key, length};
  u.IsSequence = isSequence;
  u.Key = key;
  return u;
}

// The numeric parameters of a control sequence: groups split by ';', sub-parameters by ':'.
class TParams {
 public:
  static constexpr int maxGroups = 8;
  static constexpr int maxSubs = 4;
  void Add(char c) {
    if (c >= '0' && c <= '9') {
      uint32_t& v = Values[Groups - 1][Subs[Groups - 1] - 1];
      v = std::min<uint32_t>(v * 10 + static_cast<uint32_t>(c - '0'), valueCap);
      HasValue[Groups - 1][Subs[Groups - 1] - 1] = true;
      AnyByte = true;
    } else if (c == ';') {
      AnyByte = true;
      if (Groups == maxGroups) {
        IsBad = true;
      } else {
        ++Groups;
      }
    } else if (c == ':') {
      AnyByte = true;
      if (Subs[Groups - 1] == maxSubs) {
        IsBad = true;
      } else {
        ++Subs[Groups - 1];
      }
    } else {
      AnyByte = true;
      IsBad = true;  // a private marker after the start
    }
  }
  int Count() const { return Groups; }
  bool Has(int group, int sub = 0) const {
    return group < Groups && sub < Subs[group] && HasValue[group][sub];
  }
  uint32_t Get(int group, int sub = 0, uint32_t fallback = 0) const {
    return Has(group, sub) ? Values[group][sub] : fallback;
  }
  bool HasSubs(int group) const { return group < Groups && Subs[group] > 1; }
  bool IsEmpty() const { return !AnyByte; }
  bool IsBad = false;

 private:
  static constexpr uint32_t valueCap = 0xFFFFFF;
  uint32_t Values[maxGroups][maxSubs] = {};
  bool HasValue[maxGroups][maxSubs] = {};
  int Groups = 1;
  int Subs[maxGroups] = {1, 1, 1, 1, 1, 1, 1, 1};
  bool AnyByte = false;
};

// Modifiers from a modifier parameter, or -1 if it is out of range. Meta counts as Alt;
// Caps Lock and Num Lock (the progressive protocol's 64 and 128) are not modifiers here.
int ModsFromParam(uint32_t param) {
  if (param == 0) {
    param = 1;
  }
  if (param > 256) {
    return -1;
  }
  const uint32_t bits = param - 1;
  uint8_t mods = bits & (modShift | modAlt | modCtrl);
  if (bits & (8 | 32)) {
    mods |= modAlt;
  }
  return mods;
}

// The one table of the keys that sequences name by a final letter (CSI 1;m X, SS3 X) or a
// number (CSI n;m ~ and rxvt's CSI n$, n^, n@). Every form of a key maps to the same
// TKeyPress here, and Compose turns it into the PC code.
constexpr uint8_t inCsi = 1;
constexpr uint8_t inSs3 = 2;
constexpr uint8_t inBoth = inCsi | inSs3;
constexpr uint8_t inLinuxCsi = 4;  // CSI [ X

struct TFinalKey {
  char Final;
  uint8_t Intro;  // the introducers it follows
  TKeyPress Key;
};

constexpr TFinalKey finalKeys[] = {
    {'A', inBoth, SpecialKey(TSpecial::Up)},
    {'B', inBoth, SpecialKey(TSpecial::Down)},
    {'C', inBoth, SpecialKey(TSpecial::Right)},
    {'D', inBoth, SpecialKey(TSpecial::Left)},
    {'H', inBoth, SpecialKey(TSpecial::Home)},
    {'F', inBoth, SpecialKey(TSpecial::End)},
    {'E', inBoth, SpecialKey(TSpecial::Center)},
    {'G', inCsi, SpecialKey(TSpecial::Center)},
    {'P', inBoth, SpecialKey(TSpecial::F1)},
    {'Q', inBoth, SpecialKey(TSpecial::F2)},
    {'R', inBoth, SpecialKey(TSpecial::F3)},
    {'S', inBoth, SpecialKey(TSpecial::F4)},
    {'Z', inCsi, SpecialKey(TSpecial::Tab, modShift)},
    {'A', inLinuxCsi, SpecialKey(TSpecial::F1)},
    {'B', inLinuxCsi, SpecialKey(TSpecial::F2)},
    {'C', inLinuxCsi, SpecialKey(TSpecial::F3)},
    {'D', inLinuxCsi, SpecialKey(TSpecial::F4)},
    {'E', inLinuxCsi, SpecialKey(TSpecial::F5)},
    // rxvt: Shift+arrows as CSI a..d, Ctrl+arrows as SS3 a..d
    {'a', inCsi, SpecialKey(TSpecial::Up, modShift)},
    {'b', inCsi, SpecialKey(TSpecial::Down, modShift)},
    {'c', inCsi, SpecialKey(TSpecial::Right, modShift)},
    {'d', inCsi, SpecialKey(TSpecial::Left, modShift)},
    {'a', inSs3, SpecialKey(TSpecial::Up, modCtrl)},
    {'b', inSs3, SpecialKey(TSpecial::Down, modCtrl)},
    {'c', inSs3, SpecialKey(TSpecial::Right, modCtrl)},
    {'d', inSs3, SpecialKey(TSpecial::Left, modCtrl)},
    // the application keypad
    {'I', inSs3, SpecialKey(TSpecial::Tab)},
    {'M', inSs3, SpecialKey(TSpecial::PadEnter)},
    {'X', inSs3, CharKey('=')},
    {'j', inSs3, SpecialKey(TSpecial::PadStar)},
    {'k', inSs3, SpecialKey(TSpecial::PadPlus)},
    {'l', inSs3, CharKey(',')},
    {'m', inSs3, SpecialKey(TSpecial::PadMinus)},
    {'n', inSs3, SpecialKey(TSpecial::PadDot)},
    {'o', inSs3, SpecialKey(TSpecial::PadSlash)},
    {'p', inSs3, SpecialKey(TSpecial::Pad0)},
    {'q', inSs3, SpecialKey(TSpecial::Pad1)},
    {'r', inSs3, SpecialKey(TSpecial::Pad2)},
    {'s', inSs3, SpecialKey(TSpecial::Pad3)},
    {'t', inSs3, SpecialKey(TSpecial::Pad4)},
    {'u', inSs3, SpecialKey(TSpecial::Pad5)},
    {'v', inSs3, SpecialKey(TSpecial::Pad6)},
    {'w', inSs3, SpecialKey(TSpecial::Pad7)},
    {'x', inSs3, SpecialKey(TSpecial::Pad8)},
    {'y', inSs3, SpecialKey(TSpecial::Pad9)},
};

// Which terminals a numbered key belongs to. F13..F20 (25 26 28 29 31 32 33 34) are what the
// Linux console and rxvt send for Shift+F3..Shift+F10 (their Shift+F1 and Shift+F2 coincide
// with F11 and F12); keyboards with twelve function keys send them for Shift+F1..Shift+F8.
enum class TDialect : uint8_t { Any, LinuxStyle, TwelveKeys };

struct TNumberedKey {
  uint8_t Number;
  TDialect Dialect;
  TKeyPress Key;
};

constexpr TNumberedKey numberedKeys[] = {
    {1, TDialect::Any, SpecialKey(TSpecial::Home)},  // tmux, screen, Linux console
    {2, TDialect::Any, SpecialKey(TSpecial::Ins)},
    {3, TDialect::Any, SpecialKey(TSpecial::Del)},
    {4, TDialect::Any, SpecialKey(TSpecial::End)},
    {5, TDialect::Any, SpecialKey(TSpecial::PgUp)},
    {6, TDialect::Any, SpecialKey(TSpecial::PgDn)},
    {7, TDialect::Any, SpecialKey(TSpecial::Home)},  // rxvt
    {8, TDialect::Any, SpecialKey(TSpecial::End)},
    {11, TDialect::Any, SpecialKey(TSpecial::F1)},  // rxvt
    {12, TDialect::Any, SpecialKey(TSpecial::F2)},
    {13, TDialect::Any, SpecialKey(TSpecial::F3)},
    {14, TDialect::Any, SpecialKey(TSpecial::F4)},
    {15, TDialect::Any, SpecialKey(TSpecial::F5)},
    {17, TDialect::Any, SpecialKey(TSpecial::F6)},
    {18, TDialect::Any, SpecialKey(TSpecial::F7)},
    {19, TDialect::Any, SpecialKey(TSpecial::F8)},
    {20, TDialect::Any, SpecialKey(TSpecial::F9)},
    {21, TDialect::Any, SpecialKey(TSpecial::F10)},
    {23, TDialect::Any, SpecialKey(TSpecial::F11)},
    {24, TDialect::Any, SpecialKey(TSpecial::F12)},
    {25, TDialect::LinuxStyle, SpecialKey(TSpecial::F3, modShift)},
    {26, TDialect::LinuxStyle, SpecialKey(TSpecial::F4, modShift)},
    {28, TDialect::LinuxStyle, SpecialKey(TSpecial::F5, modShift)},
    {29, TDialect::LinuxStyle, SpecialKey(TSpecial::F6, modShift)},
    {31, TDialect::LinuxStyle, SpecialKey(TSpecial::F7, modShift)},
    {32, TDialect::LinuxStyle, SpecialKey(TSpecial::F8, modShift)},
    {33, TDialect::LinuxStyle, SpecialKey(TSpecial::F9, modShift)},
    {34, TDialect::LinuxStyle, SpecialKey(TSpecial::F10, modShift)},
    {25, TDialect::TwelveKeys, SpecialKey(TSpecial::F1, modShift)},
    {26, TDialect::TwelveKeys, SpecialKey(TSpecial::F2, modShift)},
    {28, TDialect::TwelveKeys, SpecialKey(TSpecial::F3, modShift)},
    {29, TDialect::TwelveKeys, SpecialKey(TSpecial::F4, modShift)},
    {31, TDialect::TwelveKeys, SpecialKey(TSpecial::F5, modShift)},
    {32, TDialect::TwelveKeys, SpecialKey(TSpecial::F6, modShift)},
    {33, TDialect::TwelveKeys, SpecialKey(TSpecial::F7, modShift)},
    {34, TDialect::TwelveKeys, SpecialKey(TSpecial::F8, modShift)},
};

std::optional<TKeyPress> FinalKey(char final, uint8_t intro) {
  for (const TFinalKey& k : finalKeys) {
    if (k.Final == final && (k.Intro & intro)) {
      return k.Key;
    }
  }
  return std::nullopt;
}

std::optional<TKeyPress> NumberedKey(uint32_t n, bool isLinuxStyle) {
  const TDialect other = isLinuxStyle ? TDialect::TwelveKeys : TDialect::LinuxStyle;
  for (const TNumberedKey& k : numberedKeys) {
    if (k.Number == n && k.Dialect != other) {
      return k.Key;
    }
  }
  return std::nullopt;
}

// The keys the progressive keyboard protocol numbers above the Unicode range (keypad).
std::optional<TKeyPress> ProtocolPrivateKey(uint32_t code) {
  constexpr uint32_t firstPadDigit = 57399;
  if (code >= firstPadDigit && code <= firstPadDigit + 9) {
    return SpecialKey(
        static_cast<TSpecial>(static_cast<int>(TSpecial::Pad0) + (code - firstPadDigit)));
  }
  switch (code) {
    case 57409:
      return SpecialKey(TSpecial::PadDot);
    case 57410:
      return SpecialKey(TSpecial::PadSlash);
    case 57411:
      return SpecialKey(TSpecial::PadStar);
    case 57412:
      return SpecialKey(TSpecial::PadMinus);
    case 57413:
      return SpecialKey(TSpecial::PadPlus);
    case 57414:
      return SpecialKey(TSpecial::PadEnter);
    case 57415:
      return CharKey('=');
    case 57416:
      return CharKey(',');
    case 57417:
      return SpecialKey(TSpecial::Left);
    case 57418:
      return SpecialKey(TSpecial::Right);
    case 57419:
      return SpecialKey(TSpecial::Up);
    case 57420:
      return SpecialKey(TSpecial::Down);
    case 57421:
      return SpecialKey(TSpecial::PgUp);
    case 57422:
      return SpecialKey(TSpecial::PgDn);
    case 57423:
      return SpecialKey(TSpecial::Home);
    case 57424:
      return SpecialKey(TSpecial::End);
    case 57425:
      return SpecialKey(TSpecial::Ins);
    case 57426:
      return SpecialKey(TSpecial::Del);
    case 57427:
      return SpecialKey(TSpecial::Center);
    default:
      return std::nullopt;
  }
}

// A key given as a code point (CSI code;m u, CSI 27;m;code ~).
std::optional<TKeyPress> CodepointKey(uint32_t code, uint32_t shiftedCode, uint8_t mods) {
  switch (code) {
    case 27:
      return SpecialKey(TSpecial::Esc, mods);
    case 13:
      return SpecialKey(TSpecial::Enter, mods);
    case 9:
      return SpecialKey(TSpecial::Tab, mods);
    case 8:
    case 127:
      return SpecialKey(TSpecial::Backspace, mods);
    default:
      break;
  }
  if (code >= 0xE000 && code <= 0xF8FF) {
    std::optional<TKeyPress> key = ProtocolPrivateKey(code);
    if (key) {
      key->Mods = mods;
    }
    return key;
  }
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF) ||
      code > 0x10FFFF) {
    return std::nullopt;
  }
  // With Shift alone the shifted key, as the terminal reports it, is what is typed.
  if (mods == modShift && shiftedCode >= 0x20 && shiftedCode != 0x7F && shiftedCode <= 0x10FFFF) {
    code = shiftedCode;
  }
  return CharKey(static_cast<char32_t>(code), mods);
}

// A character or control byte that is not ESC.
TUnit ParsePlain(std::string_view s, size_t pos) {
  const auto c = static_cast<unsigned char>(s[pos]);
  if (c >= 0x80) {
    const TUtf8 u = DecodeUtf8At(s, pos);
    if (u.Result == TUtf8Result::NeedMore) {
      return NeedMore();
    }
    if (u.Result == TUtf8Result::Bad) {
      return Drop(u.Length);
    }
    return KeyUnit(u.Length, CharKey(u.Cp), false);
  }
  switch (c) {
    case 0x00:
      return KeyUnit(1, CharKey(' ', modCtrl), false);
    case 0x09:
      return KeyUnit(1, SpecialKey(TSpecial::Tab), false);
    case 0x0D:
      return KeyUnit(1, SpecialKey(TSpecial::Enter), false);
    case 0x1C:
      return KeyUnit(1, CharKey('\\', modCtrl), false);
    case 0x1D:
      return KeyUnit(1, CharKey(']', modCtrl), false);
    case 0x1E:
      return KeyUnit(1, CharKey('6', modCtrl), false);
    case 0x1F:
      return KeyUnit(1, CharKey('-', modCtrl), false);
    case 0x7F:
      return KeyUnit(1, SpecialKey(TSpecial::Backspace), false);
    default:
      break;
  }
  if (c < 0x20) {
    return KeyUnit(1, CharKey(static_cast<char32_t>('a' + c - 1), modCtrl), false);
  }
  return KeyUnit(1, CharKey(c), false);
}

bool IsFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Old (X10) mouse reports carry each value plus 32; urxvt's decimal form only the button.
TUnit OffsetMouse(size_t length, uint32_t code, uint32_t x, uint32_t y, uint32_t offset) {
  if (code < 32 || x < offset + 1 || y < offset + 1) {
    return Drop(length);
  }
  TUnit u{TUnitKind::Mouse, length};
  u.Mouse = {code - 32, x - offset, y - offset, false};
  return u;
}

TUnit InterpretCsi(size_t length, char marker, const TParams& p, char final, bool isLinuxStyle) {
  if (p.IsBad) {
    return Drop(length);
  }
  if (marker == '<') {
    if ((final != 'M' && final != 'm') || p.Count() != 3) {
      return Drop(length);
    }
    TUnit u{TUnitKind::Mouse, length};
    u.Mouse = {p.Get(0), p.Get(1), p.Get(2), final == 'm'};
    return u;
  }
  if (marker == '?') {
    if (final != 'u' || p.Count() != 1) {
      return Drop(length);
    }
    TUnit u{TUnitKind::Protocol, length};
    u.ProtocolFlags = static_cast<uint16_t>(std::min<uint32_t>(p.Get(0), 0xFFFF));
    return u;
  }
  if (marker != 0) {
    return Drop(length);
  }
  const auto keyUnit = [&](std::optional<TKeyPress> key, uint8_t extraMods) {
    if (!key) {
      return Drop(length);
    }
    key->Mods |= extraMods;
    return KeyUnit(length, *key, true);
  };
  switch (final) {
    case '~': {
      const uint32_t n = p.Get(0);
      if (n == 200 && p.Count() == 1) {
        return {TUnitKind::PasteStart, length};
      }
      if (n == 27 && p.Count() == 3) {
        const int mods = ModsFromParam(p.Get(1, 0, 1));
        return mods < 0 ? Drop(length)
                        : keyUnit(CodepointKey(p.Get(2), 0, static_cast<uint8_t>(mods)), 0);
      }
      if (p.Count() > 2 || p.HasSubs(0)) {
        return Drop(length);
      }
      const int mods = ModsFromParam(p.Get(1, 0, 1));
      return mods < 0 ? Drop(length)
                      : keyUnit(NumberedKey(n, isLinuxStyle), static_cast<uint8_t>(mods));
    }
    case '$':
    case '^':
    case '@': {
      if (p.Count() != 1) {
        return Drop(length);
      }
      const uint8_t mods = final == '$' ? modShift : final == '^' ? modCtrl : modShift | modCtrl;
      return keyUnit(NumberedKey(p.Get(0), isLinuxStyle), mods);
    }
    case 'u': {
      if (!p.Has(0) || p.Count() > 3) {
        return Drop(length);
      }
      const int mods = ModsFromParam(p.Get(1, 0, 1));
      if (mods < 0 || p.Get(1, 1, 1) == 3) {
        return Drop(length);  // out of range, or a key release
      }
      return keyUnit(CodepointKey(p.Get(0), p.Get(0, 1), static_cast<uint8_t>(mods)), 0);
    }
    case 'M':
      if (p.Count() == 3) {
        return OffsetMouse(length, p.Get(0), p.Get(1), p.Get(2), 0);
      }
      return Drop(length);
    default:
      break;
  }
  const std::optional<TKeyPress> key = FinalKey(final, inCsi);
  if (!key) {
    return Drop(length);
  }
  // CSI 1;m X: the first parameter is 1 or absent. Anything else (a cursor position report,
  // say) is not a key.
  if (p.Count() > 2 || p.HasSubs(0) || p.Get(0, 0, 1) != 1) {
    return Drop(length);
  }
  const int mods = ModsFromParam(p.Get(1, 0, 1));
  return mods < 0 ? Drop(length) : keyUnit(key, static_cast<uint8_t>(mods));
}

// ESC [ at `s[0]`.
TUnit ParseCsi(std::string_view s, bool isLinuxStyle) {
  size_t j = 2;
  if (j == s.size()) {
    return NeedMore();
  }
  if (s[j] == '[') {  // Linux console F1..F5: CSI [ A..E
    if (j + 1 == s.size()) {
      return NeedMore();
    }
    const auto c = static_cast<unsigned char>(s[j + 1]);
    if (!IsFinalByte(c)) {
      return Drop(j + 1);
    }
    const std::optional<TKeyPress> key = FinalKey(static_cast<char>(c), inLinuxCsi);
    return key ? KeyUnit(j + 2, *key, true) : Drop(j + 2);
  }
  char marker = 0;
  if (s[j] == '<' || s[j] == '=' || s[j] == '>' || s[j] == '?') {
    marker = s[j];
    ++j;
  }
  TParams params;
  bool hasIntermediate = false;
  for (;;) {
    if (j >= TKeyDecoder::maxSequenceBytes) {
      return {TUnitKind::Skip, j};
    }
    if (j == s.size()) {
      return NeedMore();
    }
    const auto c = static_cast<unsigned char>(s[j]);
    if (c >= 0x30 && c <= 0x3F) {
      if (hasIntermediate) {
        params.IsBad = true;
      }
      params.Add(static_cast<char>(c));
    } else if (c == '$' && marker == 0 && !hasIntermediate && !params.IsEmpty()) {
      // rxvt ends Shift+ keys with '$', which is otherwise an intermediate byte.
      return InterpretCsi(j + 1, marker, params, '$', isLinuxStyle);
    } else if (c >= 0x20 && c <= 0x2F) {
      hasIntermediate = true;
    } else if (IsFinalByte(c)) {
      if (c == 'M' && marker == 0 && params.IsEmpty() && !hasIntermediate) {
        if (s.size() < j + 4) {
          return NeedMore();
        }
        return OffsetMouse(j + 4, static_cast<unsigned char>(s[j + 1]),
                           static_cast<unsigned char>(s[j + 2]),
                           static_cast<unsigned char>(s[j + 3]), 32);
      }
      if (hasIntermediate) {
        return Drop(j + 1);
      }
      return InterpretCsi(j + 1, marker, params, static_cast<char>(c), isLinuxStyle);
    } else if (j == 2) {
      // ESC [ followed by something no sequence holds: it was Alt+[.
      return KeyUnit(2, CharKey('[', modAlt), false);
    } else {
      return Drop(j);  // a control or non-ASCII byte cuts the sequence short
    }
    ++j;
  }
}

// ESC O at `s[0]`: SS3 keys, optionally with a modifier parameter before the final byte.
TUnit ParseSs3(std::string_view s) {
  size_t j = 2;
  TParams params;
  for (;;) {
    if (j >= TKeyDecoder::maxSequenceBytes) {
      return {TUnitKind::Skip, j};
    }
    if (j == s.size()) {
      return NeedMore();
    }
    const auto c = static_cast<unsigned char>(s[j]);
    if ((c >= '0' && c <= '9') || c == ';') {
      params.Add(static_cast<char>(c));
      ++j;
      continue;
    }
    if (!IsFinalByte(c)) {
      if (j == 2) {
        return KeyUnit(2, CharKey('O', modAlt), false);  // Alt+Shift+O
      }
      return Drop(j);
    }
    const size_t length = j + 1;
    if (params.IsBad || params.Count() > 2) {
      return Drop(length);
    }
    const int mods = ModsFromParam(params.Get(params.Count() - 1, 0, 1));
    if (mods < 0) {
      return Drop(length);
    }
    std::optional<TKeyPress> key = FinalKey(static_cast<char>(c), inSs3);
    if (!key) {
      return Drop(length);
    }
    key->Mods |= static_cast<uint8_t>(mods);
    return KeyUnit(length, *key, true);
  }
}

// A unit that starts with ESC.
TUnit ParseEscape(std::string_view s, bool isLinuxStyle) {
  if (s.size() == 1) {
    return NeedMore();
  }
  const char next = s[1];
  if (next == '[') {
    return ParseCsi(s, isLinuxStyle);
  }
  if (next == 'O') {
    return ParseSs3(s);
  }
  const TUnit esc = KeyUnit(1, SpecialKey(TSpecial::Esc), false);
  if (next == escByte) {
    // ESC before a function key's sequence is Alt+ that key; before anything else the
    // first ESC is the Esc key by itself.
    if (s.size() == 2) {
      return NeedMore();
    }
    if (s[2] != '[' && s[2] != 'O') {
      return esc;
    }
    TUnit inner = ParseEscape(s.substr(1), isLinuxStyle);
    if (inner.Kind == TUnitKind::NeedMore) {
      return inner;
    }
    if (inner.Kind != TUnitKind::Key || !inner.IsSequence) {
      return esc;
    }
    inner.Key.Mods |= modAlt;
    inner.Length += 1;
    return inner;
  }
  switch (next) {
    case '\x08':
    case '\x7f':
      return KeyUnit(2, SpecialKey(TSpecial::Backspace, modAlt), false);
    case '\t':  // the Linux console's Shift+Tab
      return KeyUnit(2, SpecialKey(TSpecial::Tab, modShift), false);
    default:
      break;
  }
  TUnit inner = ParsePlain(s, 1);
  if (inner.Kind == TUnitKind::NeedMore) {
    return inner;
  }
  if (inner.Kind != TUnitKind::Key) {
    return esc;
  }
  inner.Key.Mods |= modAlt;
  inner.Length += 1;
  return inner;
}

TUnit ParseUnit(std::string_view s, bool isLinuxStyle) {
  if (s[0] == escByte) {
    return ParseEscape(s, isLinuxStyle);
  }
  return ParsePlain(s, 0);
}

bool IsLinuxStyleTerm(std::string_view term) {
  for (const std::string_view family : {"linux", "rxvt"}) {
    if (term.starts_with(family)) {
      return true;
    }
    // screen.linux, tmux.rxvt and the like: a multiplexer inside that terminal
    const size_t at = term.find(family);
    if (at != std::string_view::npos && at > 0 && term[at - 1] == '.') {
      return true;
    }
  }
  return false;
}

}  // namespace

TKeyDecoder::TKeyDecoder(std::string_view term) : IsLinuxStyle(IsLinuxStyleTerm(term)) {}

bool TKeyDecoder::HasPending() const { return !IsPasting && (!Pending.empty() || IsSkipping); }

size_t TKeyDecoder::HeldBytes() const { return Pending.size() + PasteBytes.size(); }

void TKeyDecoder::Feed(std::string_view bytes, std::vector<TInputEvent>& out) {
  if (Pending.empty()) {
    const size_t used = Process(bytes, out);
    if (used < bytes.size()) {
      Pending.assign(bytes.substr(used));
    }
    return;
  }
  Pending.append(bytes);
  const size_t used = Process(Pending, out);
  Pending.erase(0, used);
}

void TKeyDecoder::Expire(std::vector<TInputEvent>& out) {
  if (IsPasting) {
    return;
  }
  IsSkipping = false;
  while (!Pending.empty()) {
    const size_t used = Process(Pending, out);
    Pending.erase(0, used);
    if (Pending.empty() || IsPasting) {
      break;
    }
    // What is left is one unfinished unit.
    const std::string_view s = Pending;
    if (s[0] != escByte) {
      Pending.clear();  // a truncated character
    } else if (s.size() == 1 || s[1] == escByte || (s[1] != '[' && s[1] != 'O')) {
      out.push_back(KeyEvent(kbEsc, 0));
      Pending.erase(0, 1);
    } else if (s.size() == 2) {
      const auto key = Compose(CharKey(static_cast<char32_t>(s[1]), modAlt));
      if (key) {
        out.push_back(*key);
      }
      Pending.clear();
    } else {
      Pending.clear();  // a truncated sequence
    }
  }
}

size_t TKeyDecoder::Process(std::string_view input, std::vector<TInputEvent>& out) {
  size_t pos = 0;
  while (pos < input.size()) {
    if (IsPasting) {
      pos += FeedPaste(input.substr(pos), out);
      continue;
    }
    if (IsSkipping) {
      pos += SkipLongSequence(input.substr(pos));
      continue;
    }
    const auto c = static_cast<unsigned char>(input[pos]);
    if (c >= 0x20 && c < 0x7F) {
      TInputEvent& e = out.emplace_back();
      e.KeyCode = printableKeys[c].KeyCode;
      e.ShiftState = printableKeys[c].ShiftState;
      ++pos;
      continue;
    }
    const TUnit u = ParseUnit(input.substr(pos), IsLinuxStyle);
    if (u.Kind == TUnitKind::NeedMore) {
      break;
    }
    pos += u.Length;
    switch (u.Kind) {
      case TUnitKind::Key:
        if (const auto key = Compose(u.Key)) {
          out.push_back(*key);
        }
        break;
      case TUnitKind::Mouse:
        EmitMouse(u.Mouse.Code, u.Mouse.X, u.Mouse.Y, u.Mouse.IsRelease, out);
        break;
      case TUnitKind::Protocol: {
        TInputEvent e;
        e.Kind = TInputKind::KeyboardProtocol;
        e.KeyCode = u.ProtocolFlags;
        out.push_back(e);
        break;
      }
      case TUnitKind::PasteStart:
        IsPasting = true;
        PasteBytes.clear();
        PasteMarkerMatch = 0;
        break;
      case TUnitKind::Skip:
        IsSkipping = true;
        break;
      case TUnitKind::Drop:
      case TUnitKind::NeedMore:
        break;
    }
  }
  return pos;
}

size_t TKeyDecoder::SkipLongSequence(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c <= 0x3F) {
      ++i;
      continue;
    }
    IsSkipping = false;
    return IsFinalByte(c) ? i + 1 : i;
  }
  return i;
}

size_t TKeyDecoder::FeedPaste(std::string_view bytes, std::vector<TInputEvent>& out) {
  const auto keep = [this](std::string_view text) {
    const size_t room = maxPasteBytes - PasteBytes.size();
    PasteBytes.append(text.substr(0, room));
  };
  size_t i = 0;
  while (i < bytes.size()) {
    if (PasteMarkerMatch == 0) {
      const size_t esc = bytes.find(escByte, i);
      if (esc == std::string_view::npos) {
        keep(bytes.substr(i));
        return bytes.size();
      }
      keep(bytes.substr(i, esc - i));
      PasteMarkerMatch = 1;
      i = esc + 1;
      continue;
    }
    if (bytes[i] != pasteEndMarker[PasteMarkerMatch]) {
      // Not the end after all: what looked like its start is pasted text. The marker starts
      // with its only ESC, so the byte that broke the match may start a new one.
      keep(pasteEndMarker.substr(0, PasteMarkerMatch));
      PasteMarkerMatch = 0;
      continue;
    }
    ++i;
    if (++PasteMarkerMatch == pasteEndMarker.size()) {
      TInputEvent e;
      e.Kind = TInputKind::Paste;
      e.Text = PasteToCp437(PasteBytes);
      out.push_back(std::move(e));
      std::string().swap(PasteBytes);
      PasteMarkerMatch = 0;
      IsPasting = false;
      return i;
    }
  }
  return i;
}

void TKeyDecoder::EmitMouse(uint32_t code, uint32_t x, uint32_t y, bool isRelease,
                            std::vector<TInputEvent>& out) {
  constexpr uint8_t buttonBits[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
  if (code & 128) {
    return;  // buttons 8 and above
  }
  TInputEvent e;
  e.X = static_cast<int16_t>(std::min<uint32_t>(std::max<uint32_t>(x, 1) - 1, 0x7FFF));
  e.Y = static_cast<int16_t>(std::min<uint32_t>(std::max<uint32_t>(y, 1) - 1, 0x7FFF));
  e.ShiftState =
      static_cast<uint16_t>(((code & 4) ? kbLeftShift : 0) | ((code & 8) ? kbAltShift : 0) |
                            ((code & 16) ? kbCtrlShift : 0));
  const uint32_t button = code & 3;
  const uint8_t bit = buttonBits[button];
  if (code & 64) {
    if (button > 1 || isRelease) {
      return;  // sideways wheel, or the release some terminals send after a notch
    }
    e.Kind = TInputKind::MouseWheel;
    e.Wheel = button == 0 ? -1 : 1;
    e.Buttons = HeldButtons;
  } else if (isRelease || (button == 3 && !(code & 32))) {
    // The old encodings say only that some button went up; SGR says which.
    HeldButtons = (button == 3 || !isRelease) ? 0 : static_cast<uint8_t>(HeldButtons & ~bit);
    e.Kind = TInputKind::MouseUp;
    e.Buttons = HeldButtons;
  } else if (code & 32) {
    // A motion report names the lowest button held, or none at all: then nothing is held,
    // whatever releases were missed.
    HeldButtons = button == 3 ? 0 : static_cast<uint8_t>(HeldButtons | bit);
    e.Kind = TInputKind::MouseMove;
    e.Buttons = HeldButtons;
  } else {
    HeldButtons |= bit;
    e.Kind = TInputKind::MouseDown;
    e.Buttons = bit;
  }
  out.push_back(std::move(e));
}
