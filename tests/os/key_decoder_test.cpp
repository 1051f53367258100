#include "os/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "os/input_event.h"
#include "os/key_codes.h"

static void PrintTo(const TInputEvent& e, std::ostream* os) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "{kind %d code 0x%04X shift 0x%02X x %d y %d buttons %d wheel %d",
                static_cast<int>(e.Kind), e.KeyCode, e.ShiftState, e.X, e.Y, e.Buttons, e.Wheel);
  *os << buf << " text " << testing::PrintToString(e.Text) << "}";
}

namespace {

using TEvents = std::vector<TInputEvent>;

constexpr uint16_t S = kbLeftShift;
constexpr uint16_t C = kbCtrlShift;
constexpr uint16_t A = kbAltShift;

TInputEvent Key(uint16_t code, uint16_t shift = 0) {
  TInputEvent e;
  e.KeyCode = code;
  e.ShiftState = shift;
  return e;
}

TInputEvent Mouse(TInputKind kind, int x, int y, uint8_t buttons, uint16_t shift = 0) {
  TInputEvent e;
  e.Kind = kind;
  e.X = static_cast<int16_t>(x);
  e.Y = static_cast<int16_t>(y);
  e.Buttons = buttons;
  e.ShiftState = shift;
  return e;
}

TInputEvent Wheel(int x, int y, int8_t wheel, uint8_t buttons = 0) {
  TInputEvent e = Mouse(TInputKind::MouseWheel, x, y, buttons);
  e.Wheel = wheel;
  return e;
}

TInputEvent Paste(std::string text) {
  TInputEvent e;
  e.Kind = TInputKind::Paste;
  e.Text = std::move(text);
  return e;
}

TEvents Decode(std::string_view bytes, std::string_view term = "xterm-256color") {
  TKeyDecoder decoder(term);
  TEvents out;
  decoder.Feed(bytes, out);
  return out;
}

TEvents DecodeAndExpire(std::string_view bytes, std::string_view term = "xterm-256color") {
  TKeyDecoder decoder(term);
  TEvents out;
  decoder.Feed(bytes, out);
  decoder.Expire(out);
  return out;
}

// The events must not depend on where the input was cut: one byte per Feed, and every cut
// into two Feeds, give what one Feed gives.
void ExpectSameForEverySplit(std::string_view bytes, std::string_view term = "xterm-256color") {
  const TEvents whole = Decode(bytes, term);
  {
    TKeyDecoder decoder(term);
    TEvents out;
    for (const char c : bytes) {
      decoder.Feed(std::string_view(&c, 1), out);
    }
    EXPECT_EQ(out, whole) << "fed byte by byte";
  }
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    TKeyDecoder decoder(term);
    TEvents out;
    decoder.Feed(bytes.substr(0, cut), out);
    decoder.Feed(bytes.substr(cut), out);
    EXPECT_EQ(out, whole) << "cut at " << cut;
  }
}

struct TKeyCase {
  std::string_view Bytes;
  uint16_t Code;
  uint16_t Shift;
};

void ExpectKeys(const std::vector<TKeyCase>& cases, std::string_view term = "xterm-256color") {
  for (const TKeyCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)) + " TERM=" + std::string(term));
    EXPECT_EQ(Decode(c.Bytes, term), TEvents{Key(c.Code, c.Shift)});
    ExpectSameForEverySplit(c.Bytes, term);
  }
}

// Every key that a menu item, a status-line item or the editor's key map names, in the
// form an xterm-like terminal sends it.
TEST(TKeyDecoder, DecodesEveryKeyOfTheMenusStatusLineAndEditor) {
  ExpectKeys({
      // menus and status line
      {"\x1bOP", kbF1, 0},
      {"\x1bOQ", kbF2, 0},
      {"\x1bOR", kbF3, 0},
      {"\x1b[1;2R", kbShiftF3, S},
      {"\x1b[1;2Q", kbShiftF2, S},
      {"\x1bOS", kbF4, 0},
      {"\x1b[15~", kbF5, 0},
      {"\x1b[17~", kbF6, 0},
      {"\x1b[17;2~", kbShiftF6, S},
      {"\x1b[18~", kbF7, 0},
      {"\x1b[19~", kbF8, 0},
      {"\x1b[20~", kbF9, 0},
      {"\x1b[21~", kbF10, 0},
      {"\x1b[1;5P", kbCtrlF1, C},
      {"\x1b[1;5S", kbCtrlF4, C},
      {"\x1b[15;5~", kbCtrlF5, C},
      {"\x1bx", kbAltX, A},
      {"\x1b\x7f", kbAltBack, A},
      {"\x1b[3;2~", kbShiftDel, S},
      {"\x1b[2;5~", kbCtrlIns, C},
      {"\x1b[2;2~", kbShiftIns, S},
      {"\x1b[3~", kbDel, 0},
      {"\x1e", kbCtrlCaret, C},
      {"\x1bi", kbAltI, A},
      {"\x1b"
       "a",
       kbAltA, A},
      {"\x1b"
       "0",
       kbAlt0, A},
      {"\x1b[91;5u", kbCtrlLeftBracket, C},
      {"\x1d", kbCtrlRightBracket, C},
      {"\x1b[1;3P", kbAltF1, A},
      {"\x1b[1;3Q", kbAltF2, A},
      {"\x1b[1;3R", kbAltF3, A},
      {"\x1b[1;3S", kbAltF4, A},
      {"\x1b[15;3~", kbAltF5, A},
      {"\x1b[17;3~", kbAltF6, A},
      {"\x1b[18;3~", kbAltF7, A},
      {"\x1b[19;3~", kbAltF8, A},
      {"\x1b[20;3~", kbAltF9, A},
      {"\x1b[21;3~", kbAltF10, A},
      {"\x1b[1;5H", kbCtrlHome, C},
      {"\x1b[5;5~", kbCtrlPgUp, C},
      // editor key map
      {"\x01", kbCtrlA, C},
      {"\x03", kbCtrlC, C},
      {"\x04", kbCtrlD, C},
      {"\x05", kbCtrlE, C},
      {"\x06", kbCtrlF, C},
      {"\x07", kbCtrlG, C},
      {"\x08", kbCtrlH, C},
      {"\x0b", kbCtrlK, C},
      {"\x0c", kbCtrlL, C},
      {"\r", kbEnter, 0},
      {"\x0e", kbCtrlN, C},
      {"\x0f", kbCtrlO, C},
      {"\x10", kbCtrlP, C},
      {"\x11", kbCtrlQ, C},
      {"\x12", kbCtrlR, C},
      {"\x13", kbCtrlS, C},
      {"\x14", kbCtrlT, C},
      {"\x15", kbCtrlU, C},
      {"\x16", kbCtrlV, C},
      {"\x17", kbCtrlW, C},
      {"\x18", kbCtrlX, C},
      {"\x19", kbCtrlY, C},
      {"\x1a", kbCtrlZ, C},
      {"\x1c", kbCtrlBackslash, C},
      {"\t", kbTab, 0},
      {"\x7f", kbBack, 0},
      {"\x1b[D", kbLeft, 0},
      {"\x1b[C", kbRight, 0},
      {"\x1b[1;5D", kbCtrlLeft, C},
      {"\x1b[1;5C", kbCtrlRight, C},
      {"\x1b[1;5F", kbCtrlEnd, C},
      {"\x1bOH", kbHome, 0},
      {"\x1bOF", kbEnd, 0},
      {"\x1bOA", kbUp, 0},
      {"\x1bOB", kbDown, 0},
      {"\x1b[5~", kbPgUp, 0},
      {"\x1b[6~", kbPgDn, 0},
      {"\x1b[6;5~", kbCtrlPgDn, C},
      {"\x1b[2~", kbIns, 0},
      {"\x1b[3;5~", kbCtrlDel, C},
  });
  // Esc itself is told from a sequence's start only by the timeout.
  EXPECT_EQ(DecodeAndExpire("\x1b"), TEvents{Key(kbEsc)});
}

TEST(TKeyDecoder, DecodesTheXtermForms) {
  ExpectKeys({
      {"\x1b[A", kbUp, 0},
      {"\x1b[B", kbDown, 0},
      {"\x1bOC", kbRight, 0},
      {"\x1bOD", kbLeft, 0},
      {"\x1b[H", kbHome, 0},
      {"\x1b[F", kbEnd, 0},
      {"\x1b[E", kbCenter, 0},
      {"\x1b[1;2A", kbUp, S},
      {"\x1b[1;2D", kbLeft, S},
      {"\x1b[1;2H", kbHome, S},
      {"\x1b[1;2F", kbEnd, S},
      {"\x1b[5;2~", kbPgUp, S},
      {"\x1b[1;6C", kbCtrlRight, C | S},
      {"\x1b[1;5A", kbCtrlUp, C},
      {"\x1b[1;5B", kbCtrlDown, C},
      {"\x1b[1;3A", kbAltUp, A},
      {"\x1b[1;4D", kbAltLeft, A | S},
      {"\x1b[1;7H", kbAltHome, A | C},
      {"\x1b[1;9P", kbAltF1, A},  // Meta counts as Alt
      {"\x1b[1;2P", kbShiftF1, S},
      {"\x1b[1;2S", kbShiftF4, S},
      {"\x1b[15;2~", kbShiftF5, S},
      {"\x1b[21;2~", kbShiftF10, S},
      {"\x1b[23~", kbF11, 0},
      {"\x1b[24~", kbF12, 0},
      {"\x1b[24;5~", kbCtrlF12, C},
      {"\x1b[2;3~", kbAltIns, A},
      {"\x1b[3;3~", kbAltDel, A},
      {"\x1b[Z", kbShiftTab, S},
      {"\x1bOk", kbGrayPlus, 0},
      {"\x1bOm", kbGrayMinus, 0},
      {"\x1bOM", kbGrayEnter, 0},
      {"\x1bOj", kbGrayStar, 0},
      {"\x1bOo", kbGraySlash, 0},
      {"\x1bOt", kbPad4, 0},
      {"\x1bOp", kbPad0, 0},
      {"\x1bOn", kbPadDot, 0},
      {"\x1bO5P", kbCtrlF1, C},  // old xterm: the modifier inside SS3
      {"\x1bO1;2R", kbShiftF3, S},
  });
}

TEST(TKeyDecoder, DecodesTheTmuxLinuxAndRxvtForms) {
  // Home and End of tmux, screen and the Linux console, and rxvt's, whatever TERM says.
  ExpectKeys({
      {"\x1b[1~", kbHome, 0},
      {"\x1b[4~", kbEnd, 0},
      {"\x1b[7~", kbHome, 0},
      {"\x1b[8~", kbEnd, 0},
      {"\x1b[1;5~", kbCtrlHome, C},
      {"\x1b[4;2~", kbEnd, S},
  });
  ExpectKeys(
      {
          {"\x1b[[A", kbF1, 0},
          {"\x1b[[B", kbF2, 0},
          {"\x1b[[C", kbF3, 0},
          {"\x1b[[D", kbF4, 0},
          {"\x1b[[E", kbF5, 0},
          {"\x1b\t", kbShiftTab, S},
          {"\x1b[23~", kbF11, 0},
          {"\x1b[24~", kbF12, 0},
          {"\x1b[25~", kbShiftF3, S},
          {"\x1b[26~", kbShiftF4, S},
          {"\x1b[28~", kbShiftF5, S},
          {"\x1b[29~", kbShiftF6, S},
          {"\x1b[31~", kbShiftF7, S},
          {"\x1b[32~", kbShiftF8, S},
          {"\x1b[33~", kbShiftF9, S},
          {"\x1b[34~", kbShiftF10, S},
      },
      "linux");
  ExpectKeys(
      {
          {"\x1b[11~", kbF1, 0},         {"\x1b[12~", kbF2, 0},      {"\x1b[13~", kbF3, 0},
          {"\x1b[14~", kbF4, 0},         {"\x1b[25~", kbShiftF3, S}, {"\x1b[34~", kbShiftF10, S},
          {"\x1b[a", kbUp, S},           {"\x1b[b", kbDown, S},      {"\x1b[c", kbRight, S},
          {"\x1b[d", kbLeft, S},         {"\x1bOa", kbCtrlUp, C},    {"\x1bOb", kbCtrlDown, C},
          {"\x1bOc", kbCtrlRight, C},    {"\x1bOd", kbCtrlLeft, C},  {"\x1b[7$", kbHome, S},
          {"\x1b[8$", kbEnd, S},         {"\x1b[2$", kbShiftIns, S}, {"\x1b[3$", kbShiftDel, S},
          {"\x1b[7^", kbCtrlHome, C},    {"\x1b[8^", kbCtrlEnd, C},  {"\x1b[2^", kbCtrlIns, C},
          {"\x1b[3^", kbCtrlDel, C},     {"\x1b[5^", kbCtrlPgUp, C}, {"\x1b[11^", kbCtrlF1, C},
          {"\x1b[14^", kbCtrlF4, C},     {"\x1b[15^", kbCtrlF5, C},  {"\x1b[23$", kbShiftF11, S},
          {"\x1b[2@", kbCtrlIns, C | S}, {"\x1b\x1b[A", kbAltUp, A}, {"\x1b\x1b[13~", kbAltF3, A},
      },
      "rxvt-unicode-256color");
}

// Where the Linux console and rxvt number their shifted function keys differently from
// terminals with twelve function keys, TERM decides; everything else decodes the same.
TEST(TKeyDecoder, LetsTermDecideOnlyTheUpperFunctionKeyNumbers) {
  for (const std::string_view term : {"linux", "rxvt", "rxvt-unicode", "screen.linux"}) {
    ExpectKeys({{"\x1b[25~", kbShiftF3, S}, {"\x1b[28~", kbShiftF5, S}, {"\x1b[23~", kbF11, 0}},
               term);
  }
  for (const std::string_view term : {"xterm-256color", "tmux-256color", "screen", "", "vt220"}) {
    ExpectKeys({{"\x1b[25~", kbShiftF1, S},
                {"\x1b[26~", kbShiftF2, S},
                {"\x1b[28~", kbShiftF3, S},
                {"\x1b[34~", kbShiftF8, S},
                {"\x1b[23~", kbF11, 0},
                {"\x1b[[A", kbF1, 0},
                {"\x1b[11~", kbF1, 0},
                {"\x1b[a", kbUp, S}},
               term);
  }
}

TEST(TKeyDecoder, DecodesTheKeyboardProtocolAndModifyOtherKeys) {
  ExpectKeys({
      {"\x1b[91;5u", kbCtrlLeftBracket, C},
      {"\x1b[105;5u", kbCtrlI, C},
      {"\x1b[109;5u", kbCtrlM, C},
      {"\x1b[104;5u", kbCtrlH, C},
      {"\x1b[93;5u", kbCtrlRightBracket, C},
      {"\x1b[92;5u", kbCtrlBackslash, C},
      {"\x1b[54;5u", kbCtrlCaret, C},
      {"\x1b[54;6u", kbCtrlCaret, C | S},
      {"\x1b[45;5u", kbCtrlUnderscore, C},
      {"\x1b[32;5u", kbCtrlSpace, C},
      {"\x1b[97;5u", kbCtrlA, C},
      {"\x1b[97;6u", kbCtrlA, C | S},
      {"\x1b[97;5:2u", kbCtrlA, C},  // a repeat is a press
      {"\x1b[120;3u", kbAltX, A},
      {"\x1b[48;3u", kbAlt0, A},
      {"\x1b[97;2u", 0x1E41, S},
      {"\x1b[97:65;2u", 0x1E41, S},
      {"\x1b[49:33;2u", 0x0221, S},
      {"\x1b[27u", kbEsc, 0},
      {"\x1b[27;3u", kbAltEsc, A},
      {"\x1b[13;5u", kbCtrlEnter, C},
      {"\x1b[13;3u", kbAltEnter, A},
      {"\x1b[9;2u", kbShiftTab, S},
      {"\x1b[9;5u", kbCtrlTab, C},
      {"\x1b[127;3u", kbAltBack, A},
      {"\x1b[127;5u", kbBack, C},  // never character 0x7F: it would be typed
      {"\x1b[57414u", kbGrayEnter, 0},
      {"\x1b[57413;5u", kbCtrlGrayPlus, C},
      {"\x1b[57417;2u", kbLeft, S},
      {"\x1b[233u", 0x0082, 0},  // é
      {"\x1b[27;5;105~", kbCtrlI, C},
      {"\x1b[27;5;91~", kbCtrlLeftBracket, C},
      {"\x1b[27;3;120~", kbAltX, A},
      {"\x1b[27;2;13~", kbEnter, S},
      {"\x1b[27;6;97~", kbCtrlA, C | S},
  });
  // Releases (reported only when asked for) and keys a PC keyboard lacks are dropped.
  for (const std::string_view bytes :
       {"\x1b[97;5:3u", "\x1b[57376u", "\x1b[57441;2u", "\x1b[49;5u", "\x1b[8364u", "\x1b[9786;5u",
        "\x1b[0u", "\x1b[1114112u", "\x1b[27;5;55296~", "\x1b[97;999u"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(std::string(bytes) + "q"), TEvents{Key(0x1071)});
  }
}

TEST(TKeyDecoder, ReportsTheKeyboardProtocolAnswer) {
  for (const uint16_t flags : {0, 1, 31}) {
    const std::string bytes = "\x1b[?" + std::to_string(flags) + "u";
    SCOPED_TRACE(bytes);
    TInputEvent want;
    want.Kind = TInputKind::KeyboardProtocol;
    want.KeyCode = flags;
    EXPECT_EQ(Decode(bytes), TEvents{want});
    ExpectSameForEverySplit(bytes);
  }
}

TEST(TKeyDecoder, MakesAltOfAnEscapeBeforeAKey) {
  ExpectKeys({
      {"\x1bx", kbAltX, A},
      {"\x1bX", kbAltX, A | S},
      {"\x1b"
       "0",
       kbAlt0, A},
      {"\x1b"
       "1",
       kbAlt1, A},
      {"\x1b!", kbAlt1, A | S},
      {"\x1b-", kbAltMinus, A},
      {"\x1b=", kbAltEqual, A},
      {"\x1b ", kbAltSpace, A},
      {"\x1b;", 0x2700, A},
      {"\x1b\x7f", kbAltBack, A},
      {"\x1b\x08", kbAltBack, A},
      {"\x1b\r", kbAltEnter, A},
      {"\x1b\x18", kbAltX, A | C},
      {"\x1b\xc3\xa9", 0x0082, A},  // Alt+é types é
      {"\x1b\x1bOR", kbAltF3, A},
      {"\x1b\x1b[13~", kbAltF3, A},
      {"\x1b\x1b[A", kbAltUp, A},
      {"\x1b\x1b[1;5D", kbAltLeft, A | C},
      {"\x1b\x1b[[B", kbAltF2, A},
  });
  // An ESC before something that is not a key is the Esc key by itself.
  const std::vector<std::pair<std::string_view, TEvents>> cases = {
      {"\x1b\x1bx", {Key(kbEsc), Key(kbAltX, A)}},
      {"\x1b\x1b\x1b[B", {Key(kbEsc), Key(kbAltDown, A)}},
      {"\x1b\x1b[?1u",
       {Key(kbEsc),
        [] {
          TInputEvent e;
          e.Kind = TInputKind::KeyboardProtocol;
          e.KeyCode = 1;
          return e;
        }()}},
      {"\x1b\xff"
       "a",
       {Key(kbEsc), Key(0x1E61)}},
      {"\x1b[\x01", {Key(0x1A00, A), Key(kbCtrlA, C)}},
      {"\x1bO\r", {Key(0x1800, A | S), Key(kbEnter)}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(bytes), want);
    ExpectSameForEverySplit(bytes);
  }
}

TEST(TKeyDecoder, GivesCharactersTheirUsKeyboardScanCodes) {
  ExpectKeys({
      {"a", 0x1E61, 0},
      {"A", 0x1E41, S},
      {"z", 0x2C7A, 0},
      {"m", 0x326D, 0},
      {" ", kbSpace, 0},
      {"1", 0x0231, 0},
      {"0", 0x0B30, 0},
      {"!", 0x0221, S},
      {"=", 0x0D3D, 0},
      {"+", 0x0D2B, S},
      {"[", 0x1A5B, 0},
      {"{", 0x1A7B, S},
      {"\\", 0x2B5C, 0},
      {"|", 0x2B7C, S},
      {"'", 0x2827, 0},
      {"\"", 0x2822, S},
      {"`", 0x2960, 0},
      {"~", 0x297E, S},
      {"/", 0x352F, 0},
      {"?", 0x353F, S},
      {"\n", kbCtrlJ, C},
      {std::string_view("\0", 1), kbCtrlSpace, C},
      {"\x1f", kbCtrlUnderscore, C},
  });
  // Typed plainly, alone or in a run, every printable character decodes as its report in
  // the keyboard protocol does, which takes the general path.
  TEvents run;
  std::string runBytes;
  for (int c = 0x20; c < 0x7F; ++c) {
    const std::string plain(1, static_cast<char>(c));
    SCOPED_TRACE(testing::PrintToString(plain));
    const TEvents reported = Decode("\x1b[" + std::to_string(c) + "u");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(Decode(plain), reported);
    run.push_back(reported[0]);
    runBytes += plain;
  }
  EXPECT_EQ(Decode(runBytes), run);
}

TEST(TKeyDecoder, ConvertsTypedUtf8ToCodePage437) {
  ExpectKeys({
      {"\xc3\xa9", 0x0082, 0},      // é
      {"\xc3\xbc", 0x0081, 0},      // ü
      {"\xc3\x89", 0x0090, 0},      // É
      {"\xc2\xa0", 0x00FF, 0},      // no-break space
      {"\xe2\x96\x88", 0x00DB, 0},  // full block
      {"\xce\xb1", 0x00E0, 0},      // alpha
      // What an xterm sending Meta as the eighth bit makes of Alt+B, in UTF-8: the
      // character itself, never guessed to be Alt.
      {"\xc3\xa2", 0x0083, 0},  // â
  });
  // Characters code page 437 lacks, characters it has only as control-range symbols (they
  // would arrive as control keys) and malformed UTF-8 are all dropped, and the next
  // character still arrives whole.
  for (const std::string_view bytes : {
           "\xe2\x82\xac",      // euro sign
           "\xf0\x9f\x98\x80",  // emoji
           "\xe2\x98\xba",      // white smiling face, shown by byte 1
           "\xe2\x8c\x82",      // house, shown by byte 0x7F
           "\xff", "\xfe", "\x80", "\xbf", "\xe2",
           "\xf8",              // Alt+B and Alt+X as lone 8-bit bytes: not Alt, not text
           "\xc0\xaf",          // overlong '/'
           "\xe0\x80\xaf",      // overlong '/'
           "\xed\xa0\x80",      // surrogate
           "\xf4\x90\x80\x80",  // above U+10FFFF
           "\xc3", "\xe2\x82", "\xf0\x9f\x98",  // cut short by the next character
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    const std::string input = std::string(bytes) + "q";
    EXPECT_EQ(Decode(input), TEvents{Key(0x1071)});
    ExpectSameForEverySplit(input);
  }
  // A character cut short at the end of the input waits for the rest.
  TKeyDecoder decoder("xterm");
  TEvents out;
  decoder.Feed("\xe2\x96", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.HasPending());
  decoder.Feed("\x88", out);
  EXPECT_EQ(out, TEvents{Key(0x00DB)});
  EXPECT_FALSE(decoder.HasPending());
}

TEST(TKeyDecoder, DropsUnknownAndMalformedSequencesWhole) {
  for (const std::string_view bytes : {
           "\x1b[99~",   "\x1b[16~",        "\x1b[201~",     "\x1b[1;2;3;4;5;6;7;8;9A",
           "\x1b[?1;2c", "\x1b[>41;320;0c", "\x1b[8;24;80t", "\x1b[I",
           "\x1b[O",     "\x1b[5;1000~",    "\x1b[12;34R",   "\x1b[2A",
           "\x1b[1 q",   "\x1b[1;2$",       "\x1b[=5u",      "\x1b[1:2A",
           "\x1b[u",     "\x1bOz",          "\x1bO1;2;3A",   "\x1b[[Z",
           "\x1b[5a",    "\x1b[?1;2$y",     "\x1b[<0;1M",    "\x1b[<0;1;1;1M",
           "\x1b[3?~",   "\x1b[1;5;7~",     "\x1b[99$",      "\x1b[1 ;2A",
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    const std::string input = std::string(bytes) + "q";
    EXPECT_EQ(Decode(input), TEvents{Key(0x1071)});
    ExpectSameForEverySplit(input);
  }
  // A control or non-ASCII byte cuts a sequence short; it counts by itself.
  EXPECT_EQ(Decode("\x1b[1;\x01q"), (TEvents{Key(kbCtrlA, C), Key(0x1071)}));
  EXPECT_EQ(Decode("\x1b[1;\xc3\xa9"), TEvents{Key(0x0082)});
  EXPECT_EQ(Decode("\x1b[1;5\x1b[A"), TEvents{Key(kbUp)});
}

TEST(TKeyDecoder, DropsAnOverlongSequenceThroughItsFinalByte) {
  const std::string digits(10000, '1');
  for (const std::string& bytes :
       {"\x1b[" + digits + "Aq", "\x1b[?" + digits + "uq", "\x1bO" + digits + "Pq",
        "\x1b\x1b[" + digits + "~q", "\x1b[<" + digits + ";1;1Mq"}) {
    SCOPED_TRACE(bytes.substr(0, 4));
    TKeyDecoder decoder("xterm");
    TEvents out;
    decoder.Feed(bytes.substr(0, bytes.size() - 2), out);
    EXPECT_LE(decoder.HeldBytes(), TKeyDecoder::maxSequenceBytes);
    EXPECT_TRUE(decoder.HasPending());
    decoder.Feed(bytes.substr(bytes.size() - 2), out);
    const TEvents want =
        bytes[1] == '\x1b' ? TEvents{Key(kbEsc), Key(0x1071)} : TEvents{Key(0x1071)};
    EXPECT_EQ(out, want);
    EXPECT_FALSE(decoder.HasPending());
  }
  // Byte by byte it is the same, and memory stays bounded all along.
  TKeyDecoder decoder("xterm");
  TEvents out;
  const std::string bytes = "\x1b[" + digits + "Aq";
  size_t most = 0;
  for (const char c : bytes) {
    decoder.Feed(std::string_view(&c, 1), out);
    most = std::max(most, decoder.HeldBytes());
  }
  EXPECT_LE(most, TKeyDecoder::maxSequenceBytes);
  EXPECT_EQ(out, TEvents{Key(0x1071)});
  // An ESC ends the skipping, so a key right after the junk still arrives.
  EXPECT_EQ(Decode("\x1b[" + digits + "\x1b[B"), TEvents{Key(kbDown)});
  // So does the timeout: a key typed after it is not taken for the junk's final byte.
  TKeyDecoder timed("xterm");
  out.clear();
  timed.Feed("\x1b[" + digits, out);
  EXPECT_TRUE(timed.HasPending());
  timed.Expire(out);
  EXPECT_FALSE(timed.HasPending());
  timed.Feed("q", out);
  EXPECT_EQ(out, TEvents{Key(0x1071)});
}

TEST(TKeyDecoder, CompletesOrDropsTruncatedSequencesOnExpire) {
  const std::vector<std::pair<std::string_view, TEvents>> cases = {
      {"\x1b", {Key(kbEsc)}},
      {"\x1b\x1b", {Key(kbEsc), Key(kbEsc)}},
      {"\x1b[", {Key(0x1A00, A)}},      // Alt+[
      {"\x1bO", {Key(0x1800, A | S)}},  // Alt+Shift+O
      {"\x1b\x1b[", {Key(kbEsc), Key(0x1A00, A)}},
      {"\x1b[1;5", {}},
      {"\x1b[<0;10", {}},
      {"\x1b[M !", {}},
      {"\x1b[[", {}},
      {"\x1bO5", {}},
      {"\x1b\xc3", {Key(kbEsc)}},
      {"\xe2\x96", {}},
      {"ab\x1b", {Key(0x1E61), Key(0x3062), Key(kbEsc)}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    TKeyDecoder decoder("xterm");
    TEvents out;
    decoder.Feed(bytes, out);
    EXPECT_TRUE(decoder.HasPending());
    decoder.Expire(out);
    EXPECT_EQ(out, want);
    EXPECT_FALSE(decoder.HasPending());
    out.clear();
    decoder.Feed("q", out);  // nothing of the old sequence is left over
    EXPECT_EQ(out, TEvents{Key(0x1071)});
  }
}

// Whatever a sequence is cut at, Expire never turns its bytes into typed characters.
TEST(TKeyDecoder, NeverTypesTheBytesOfATruncatedSequence) {
  for (const std::string_view bytes :
       {"\x1b[15;5~", "\x1b[1;2R", "\x1b[<0;10;5M", "\x1b[200~", "\x1bO5P", "\x1b\x1b[13~",
        "\x1b[27;5;105~", "\x1b[97:65;2u", "\x1b[[A", "\x1b[M  !"}) {
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
      SCOPED_TRACE(testing::PrintToString(std::string(bytes.substr(0, cut))));
      for (const TInputEvent& e : DecodeAndExpire(bytes.substr(0, cut))) {
        EXPECT_EQ(e.Kind, TInputKind::Key);
        EXPECT_TRUE(CharCodeOf(e.KeyCode) == 0 || e.KeyCode == kbEsc) << e.KeyCode;
      }
    }
  }
}

TEST(TKeyDecoder, WaitsForMoreUntilExpireAndKeepsNoStateAfterACompleteKey) {
  TKeyDecoder decoder("xterm");
  TEvents out;
  decoder.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.HasPending());
  decoder.Feed("[", out);
  decoder.Feed("1;5", out);
  EXPECT_TRUE(out.empty());
  decoder.Feed("D", out);
  EXPECT_EQ(out, TEvents{Key(kbCtrlLeft, C)});
  EXPECT_FALSE(decoder.HasPending());
  EXPECT_EQ(decoder.HeldBytes(), 0u);
  // ESC and a letter in separate reads, before the timeout, still make Alt+letter.
  out.clear();
  decoder.Feed("\x1b", out);
  decoder.Feed("x", out);
  EXPECT_EQ(out, TEvents{Key(kbAltX, A)});
  // After the timeout they are two keys.
  out.clear();
  decoder.Feed("\x1b", out);
  decoder.Expire(out);
  decoder.Feed("x", out);
  EXPECT_EQ(out, (TEvents{Key(kbEsc), Key(0x2D78)}));
  // Expire with nothing held does nothing.
  out.clear();
  decoder.Expire(out);
  EXPECT_TRUE(out.empty());
}

TEST(TKeyDecoder, DecodesSgrMouseReportsAndTracksHeldButtons) {
  using K = TInputKind;
  const std::vector<std::pair<std::string_view, TEvents>> cases = {
      {"\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m",
       {Mouse(K::MouseDown, 9, 4, mbLeftButton), Mouse(K::MouseMove, 11, 5, mbLeftButton),
        Mouse(K::MouseUp, 11, 5, 0)}},
      {"\x1b[<2;1;1M\x1b[<2;1;1m",
       {Mouse(K::MouseDown, 0, 0, mbRightButton), Mouse(K::MouseUp, 0, 0, 0)}},
      {"\x1b[<1;3;3M", {Mouse(K::MouseDown, 2, 2, mbMiddleButton)}},
      // Left held, right pressed and released: left is still held.
      {"\x1b[<0;1;1M\x1b[<2;2;1M\x1b[<2;2;1m\x1b[<32;3;1M\x1b[<0;3;1m",
       {Mouse(K::MouseDown, 0, 0, mbLeftButton), Mouse(K::MouseDown, 1, 0, mbRightButton),
        Mouse(K::MouseUp, 1, 0, mbLeftButton), Mouse(K::MouseMove, 2, 0, mbLeftButton),
        Mouse(K::MouseUp, 2, 0, 0)}},
      // Motion with no button held (any-event tracking).
      {"\x1b[<35;4;2M", {Mouse(K::MouseMove, 3, 1, 0)}},
      {"\x1b[<64;3;4M\x1b[<65;3;4M", {Wheel(2, 3, -1), Wheel(2, 3, 1)}},
      {"\x1b[<0;1;1M\x1b[<65;3;4M",
       {Mouse(K::MouseDown, 0, 0, mbLeftButton), Wheel(2, 3, 1, mbLeftButton)}},
      {"\x1b[<4;1;1M", {Mouse(K::MouseDown, 0, 0, mbLeftButton, kbLeftShift)}},
      {"\x1b[<8;1;1M", {Mouse(K::MouseDown, 0, 0, mbLeftButton, kbAltShift)}},
      {"\x1b[<16;1;1M", {Mouse(K::MouseDown, 0, 0, mbLeftButton, kbCtrlShift)}},
      {"\x1b[<22;1;1M", {Mouse(K::MouseDown, 0, 0, mbRightButton, kbCtrlShift | kbLeftShift)}},
      // Coordinates beyond the event's range are clamped, 0 counts as the first cell.
      {"\x1b[<0;99999999;0M", {Mouse(K::MouseDown, 32767, 0, mbLeftButton)}},
      // Sideways wheel and extra buttons are not reported.
      {"\x1b[<66;1;1M\x1b[<67;1;1M\x1b[<128;1;1M", {}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(bytes), want);
    ExpectSameForEverySplit(bytes);
  }
}

TEST(TKeyDecoder, DecodesOldMouseReports) {
  using K = TInputKind;
  const auto x10 = [](int code, int x, int y) {
    std::string s = "\x1b[M";
    s += static_cast<char>(code + 32);
    s += static_cast<char>(x + 32);
    s += static_cast<char>(y + 32);
    return s;
  };
  const std::vector<std::pair<std::string, TEvents>> cases = {
      {x10(0, 10, 5) + x10(32, 12, 6) + x10(3, 12, 6),
       {Mouse(K::MouseDown, 9, 4, mbLeftButton), Mouse(K::MouseMove, 11, 5, mbLeftButton),
        Mouse(K::MouseUp, 11, 5, 0)}},
      {x10(2, 1, 1), {Mouse(K::MouseDown, 0, 0, mbRightButton)}},
      {x10(64, 5, 5) + x10(65, 5, 5), {Wheel(4, 4, -1), Wheel(4, 4, 1)}},
      {x10(16, 223, 223), {Mouse(K::MouseDown, 222, 222, mbLeftButton, kbCtrlShift)}},
      // Coordinates are raw bytes: above 95 they are not ASCII, and an ESC among them (a
      // value below 1) makes the report invalid without starting a new sequence.
      {x10(0, 200, 100), {Mouse(K::MouseDown, 199, 99, mbLeftButton)}},
      {x10(0, -5, 1) + "q", {Key(0x1071)}},
      // urxvt's decimal form carries the same offset values.
      {"\x1b[32;10;5M\x1b[35;10;5M",
       {Mouse(K::MouseDown, 9, 4, mbLeftButton), Mouse(K::MouseUp, 9, 4, 0)}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(Decode(bytes), want);
    ExpectSameForEverySplit(bytes);
  }
}

TEST(TKeyDecoder, CollectsABracketedPasteAsOneEvent) {
  const std::vector<std::pair<std::string_view, TEvents>> cases = {
      {"\x1b[200~hello\r\nworld\nend\x1b[201~", {Paste("hello\r\nworld\nend")}},
      {"\x1b[200~\x1b[201~", {Paste("")}},
      // Sequences inside are text, also ones that start like the end marker.
      {"\x1b[200~a\x1b[Ab\x1bOP\x1b[20x\x1b[201\x1b[201~",
       {Paste("a\x1b[Ab\x1bOP\x1b[20x\x1b[201")}},
      {"\x1b[200~\x1b\x1b[201~", {Paste("\x1b")}},
      // UTF-8 becomes code page 437; what it lacks and malformed bytes are dropped.
      {"\x1b[200~\xc3\xa9\xe2\x82\xac\xc3\xbc\xff\xe2\x98\xba\x7f\x1b[201~",
       {Paste("\x82\x81\x01\x7f")}},
      {"\x1b[200~\xc3\x1b[201~", {Paste("")}},
      // Keys before and after it decode as usual.
      {"x\x1b[200~y\x1b[201~z", {Key(0x2D78), Paste("y"), Key(0x2C7A)}},
      {"\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~", {Paste("a"), Paste("b")}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(bytes), want);
    ExpectSameForEverySplit(bytes);
  }
}

TEST(TKeyDecoder, KeepsAPasteOpenAcrossFeedsAndTimeouts) {
  TKeyDecoder decoder("xterm");
  TEvents out;
  decoder.Feed("\x1b[200~line one\r", out);
  EXPECT_TRUE(decoder.InPaste());
  EXPECT_FALSE(decoder.HasPending());  // no timeout ends a paste
  decoder.Expire(out);
  decoder.Feed("\nline two\x1b", out);
  decoder.Expire(out);
  decoder.Feed("[20", out);
  decoder.Expire(out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.InPaste());
  decoder.Feed("1~\x1b[A", out);
  EXPECT_FALSE(decoder.InPaste());
  EXPECT_EQ(out, (TEvents{Paste("line one\r\nline two"), Key(kbUp)}));
  EXPECT_EQ(decoder.HeldBytes(), 0u);
}

TEST(TKeyDecoder, CapsTheSizeOfAPaste) {
  TKeyDecoder decoder("xterm");
  TEvents out;
  decoder.Feed("\x1b[200~", out);
  const std::string chunk(1 << 20, 'p');
  for (int i = 0; i < 6; ++i) {
    decoder.Feed(chunk, out);
    EXPECT_LE(decoder.HeldBytes(), TKeyDecoder::maxPasteBytes);
  }
  decoder.Feed("\x1b[201~q", out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Kind, TInputKind::Paste);
  EXPECT_EQ(out[0].Text.size(), TKeyDecoder::maxPasteBytes);
  EXPECT_EQ(out[0].Text.find_first_not_of('p'), std::string::npos);
  EXPECT_EQ(out[1], Key(0x1071));
}

}  // namespace
