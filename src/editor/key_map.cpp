// key_map.cpp: the key tables of the editor.
#include "editor/key_map.h"

#include <array>

#include "editor/editor_commands.h"
#include "os/key_codes.h"

namespace {

// Turns key codes into editor commands by way of constant tables. ConvertKey picks the table for
// the caller's prefix state, looks the key up and either reports a command, swallows the key or
// leaves it as a key. A prefix key such as Ctrl+K yields no command but stores the number of the
// next table in the state, so a two-key command takes two calls that share one state variable. For
// keys without a pending prefix, a bit set built from the main table at compile time rules out
// ordinary letters before the walk.
constexpr uint16_t Ch(char c) { return static_cast<uint8_t>(c); }

// The array size must equal the number of entries: too small does not compile, and too large adds
// trailing zero entries that match nothing useful. Keys below 0x0100 match by character alone, so
// 0x0001 catches Ctrl+A whatever its scan code, while 0x4B00 needs that scan code with character
// 0.
constexpr std::array<TKeyMapEntry, 43> mainTable{{
    {0x0001, cmEdWordLeft},
    {0x0003, cmEdPageDown},
    {0x0004, cmEdCharRight},
    {0x0005, cmEdLineUp},
    {0x0006, cmEdWordRight},
    {0x0007, cmEdDelChar},
    {0x0008, cmEdBackSpace},
    {0x000B, kmPrefix + 2},
    {0x000C, cmSearchAgain},
    {0x000D, cmEdNewLine},
    {0x000E, cmEdSplitLine},
    {0x000F, kmPrefix + 3},
    {0x0010, kmLiteral},
    {0x0011, kmPrefix + 1},
    {0x0012, cmEdPageUp},
    {0x0013, cmEdCharLeft},
    {0x0014, cmEdDelWord},
    {0x0015, cmUndo},
    {0x0016, cmEdInsMode},
    {0x0018, cmEdLineDown},
    {0x0017, cmEdScrollUp},
    {0x001A, cmEdScrollDown},
    {0x0019, cmEdDelLine},
    {0x4B00, cmEdCharLeft},
    {0x4D00, cmEdCharRight},
    {0x7300, cmEdBoundaryLeft},
    {0x7400, cmEdBoundaryRight},
    {0x7700, cmEdWindowTop},
    {0x7500, cmEdWindowBottom},
    {0x4700, cmEdLineStart},
    {0x4F00, cmEdLineEnd},
    {0x4800, cmEdLineUp},
    {0x5000, cmEdLineDown},
    {0x4900, cmEdPageUp},
    {0x5100, cmEdPageDown},
    {0x8400, cmEdTextStart},
    {0x7600, cmEdTextEnd},
    {0x5200, cmEdInsMode},
    {0x5300, cmEdDelChar},
    {0x0500, cmPaste},
    {0x0700, cmCut},
    {0x0400, cmCopy},
    {0x0600, cmClear},
}};

// Letters stand here in upper case only, because ConvertKey folds the second key first: Ctrl+Q
// followed by f, F or Ctrl+F finds the same entry.
constexpr std::array<TKeyMapEntry, 27> quickTable{{
    {Ch('0'), cmEdGotoMarker0},     {Ch('1'), cmEdGotoMarker0 + 1},
    {Ch('2'), cmEdGotoMarker0 + 2}, {Ch('3'), cmEdGotoMarker0 + 3},
    {Ch('4'), cmEdGotoMarker0 + 4}, {Ch('5'), cmEdGotoMarker0 + 5},
    {Ch('6'), cmEdGotoMarker0 + 6}, {Ch('7'), cmEdGotoMarker0 + 7},
    {Ch('8'), cmEdGotoMarker0 + 8}, {Ch('9'), cmEdGotoMarker0 + 9},
    {Ch('A'), cmReplace},           {Ch('B'), cmEdGotoSelStart},
    {Ch('C'), cmEdTextEnd},         {Ch('D'), cmEdLineEnd},
    {Ch('E'), cmEdWindowTop},       {Ch('F'), cmFind},
    {Ch('G'), cmGotoLine},          {Ch('H'), cmEdDelToLineStart},
    {Ch('I'), cmIndentMode},        {Ch('K'), cmEdGotoSelEnd},
    {Ch('P'), cmEdGotoPrevPos},     {Ch('R'), cmEdTextStart},
    {Ch('S'), cmEdLineStart},       {Ch('X'), cmEdWindowBottom},
    {Ch('Y'), cmEdDelToLineEnd},    {Ch('['), cmBracketLeft},
    {Ch(']'), cmBracketRight},
}};

// The backslash needs two entries, 92 for the plain character and 28 for its control code, since
// the folding in ConvertKey covers only control codes 1 to 26.
constexpr std::array<TKeyMapEntry, 25> blockTable{{
    {Ch('0'), cmEdSetMarker0},
    {Ch('1'), cmEdSetMarker0 + 1},
    {Ch('2'), cmEdSetMarker0 + 2},
    {Ch('3'), cmEdSetMarker0 + 3},
    {Ch('4'), cmEdSetMarker0 + 4},
    {Ch('5'), cmEdSetMarker0 + 5},
    {Ch('6'), cmEdSetMarker0 + 6},
    {Ch('7'), cmEdSetMarker0 + 7},
    {Ch('8'), cmEdSetMarker0 + 8},
    {Ch('9'), cmEdSetMarker0 + 9},
    {Ch('A'), cmEdMoveLineUp},
    {Ch('B'), cmEdStartSelect},
    {Ch('C'), cmPaste},
    {Ch('H'), cmEdHideSelect},
    {Ch('K'), cmCopy},
    {Ch('M'), cmEdSelectLine},
    {Ch('P'), cmPrint},
    {Ch('R'), cmPasteFromFile},
    {Ch('S'), cmSave},
    {Ch('T'), cmEdSelectWord},
    {Ch('W'), cmCopyToFile},
    {Ch('Y'), cmCut},
    {Ch('Z'), cmEdMoveLineDown},
    {92, cmEdDupLine},
    {28, cmEdDupLine},
}};

constexpr std::array<TKeyMapEntry, 4> optionTable{{
    {Ch('A'), cmRuler},
    {Ch('B'), cmLineNumbers},
    {Ch('D'), cmControlChars},
    {Ch('H'), cmEdHideLinks},
}};

// The characters (low bytes) that can match an entry of the main table, one bit each:
// every typed letter asks the table, and a letter none of its entries has is known not to
// match without a walk through all of them.
using TLowBytes = std::array<uint64_t, 4>;

// Only the low byte counts, so entries such as 0x4B00 all set bit 0 and every key with character 0
// goes on to the real lookup. The set may let a key through that has no entry, but it never holds
// back one that has.
constexpr TLowBytes LowBytesOf(const std::array<TKeyMapEntry, mainTable.size()>& table) {
  TLowBytes bits{};
  for (const TKeyMapEntry& e : table) {
    const unsigned ch = e.Key & 0x00FFu;
    bits[ch / 64] |= uint64_t{1} << (ch % 64);
  }
  return bits;
}

constexpr TLowBytes mainLowBytes = LowBytesOf(mainTable);

constexpr bool MayMatchMain(uint16_t keyCode) {
  // A typed 'a' has low byte 0x61, that is 97, which is bit 33 of word 1; no main table entry sets
  // it, so the walk is skipped.
  const unsigned ch = keyCode & 0x00FFu;
  return (mainLowBytes[ch / 64] >> (ch % 64) & 1u) != 0;
}

}  // namespace

// The case labels are the numbers added to kmPrefix in the main table, so a new prefix table needs
// the same number in both places. The spans point at constants and stay valid.
std::span<const TKeyMapEntry> KeyTable(uint16_t keyState) {
  switch (keyState) {
    case 0:
      return mainTable;
    case 1:
      return quickTable;
    case 2:
      return blockTable;
    case 3:
      return optionTable;
    default:
      return {};
  }
}

uint16_t LookupKey(std::span<const TKeyMapEntry> table, uint16_t keyCode) {
  for (const TKeyMapEntry& e : table) {
    const bool byChar = (e.Key & 0xFF00) == 0;
    if (byChar ? (keyCode & 0x00FF) == e.Key : keyCode == e.Key) {
      return e.Result;
    }
  }
  return 0;
}

TKeyConversion ConvertKey(uint16_t& keyState, uint16_t keyCode, uint16_t shiftState) {
  TKeyConversion result;
  const uint16_t scan = keyCode >> 8;
  // Shifted keypad keys act as cursor keys whatever the NumLock state.
  if ((shiftState & kbShift) != 0 && scan >= 0x47 && scan <= 0x51) {
    keyCode &= 0xFF00;
  }
  // Stored before the folding below, so the caller gets the key as typed, apart from a removed
  // keypad character.
  result.KeyCode = keyCode;
  if (keyState == ksLiteral) {
    return result;
  }
  const bool prefixPending = keyState != ksNone;
  uint16_t code = keyCode;
  if (prefixPending) {
    uint16_t ch = code & 0x00FF;
    // Control codes and small letters become capitals: Ctrl+F is 6 and 6 + 0x40 is 0x46, 'F'; 'f'
    // is 0x66 and 0x66 - 0x20 is 0x46 too. Without a prefix this must not happen, as the main
    // table lists the control codes themselves.
    if (ch >= 1 && ch <= 26) {
      ch += 0x40;
    } else if (ch >= 'a' && ch <= 'z') {
      ch -= 0x20;
    }
    code = static_cast<uint16_t>((code & 0xFF00) | ch);
  }
  const uint16_t found =
      keyState == ksNone && !MayMatchMain(code) ? 0 : LookupKey(KeyTable(keyState), code);
  // The state is cleared before the result is examined, so a prefix lasts for one key even when
  // that key is unknown; only another prefix or the literal key sets it again below.
  keyState = ksNone;
  if (found == 0) {
    if (prefixPending) {
      result.Kind = TKeyConversion::TKind::Cleared;
    }
    return result;
  }
  if (found == kmLiteral) {
    keyState = ksLiteral;
    result.Kind = TKeyConversion::TKind::Cleared;
  } else if ((found & 0xFF00) == kmPrefix) {
    keyState = found & 0x00FF;
    result.Kind = TKeyConversion::TKind::Cleared;
  } else {
    result.Kind = TKeyConversion::TKind::Command;
    result.Command = found;
  }
  return result;
}

uint16_t SwapWordMoves(uint16_t command) {
  switch (command) {
    case cmEdBoundaryRight:
      return cmEdWordRight;
    case cmEdWordRight:
      return cmEdBoundaryRight;
    case cmEdBoundaryLeft:
      return cmEdWordLeft;
    case cmEdWordLeft:
      return cmEdBoundaryLeft;
    default:
      return command;
  }
}
