// key_map.h: the editor's four key tables and the translation of a key through them.
// A key code has the scan code in its high byte and the character in its low byte. A table
// entry with high byte 0 matches every key with that character; any other entry matches
// only its exact key; the first match wins. Pure: no editor state but the prefix state.
#pragma once

#include <cstdint>
#include <span>

struct TKeyMapEntry {
  uint16_t Key;
  uint16_t Result;
};

// Results that are not commands: 0xFF00 + n selects prefix table n, 0xFFFF the literal next.
constexpr uint16_t kmPrefix = 0xFF00;
constexpr uint16_t kmLiteral = 0xFFFF;

// Prefix states: 0 none, 1 after Ctrl+Q, 2 after Ctrl+K, 3 after Ctrl+O, 255 literal next.
constexpr uint16_t ksNone = 0;
constexpr uint16_t ksLiteral = 255;

// The table for prefix state 0..3; an empty span for any other state.
std::span<const TKeyMapEntry> KeyTable(uint16_t keyState);

// The result for `keyCode` in `table`, or 0 when no entry matches.
uint16_t LookupKey(std::span<const TKeyMapEntry> table, uint16_t keyCode);

struct TKeyConversion {
  enum class TKind : uint8_t {
    Key,      // left as a key: KeyCode (possibly with its keypad character removed)
    Command,  // turned into Command
    Cleared,  // swallowed: a prefix key, or an unknown key after a prefix
  };
  TKind Kind = TKind::Key;
  uint16_t KeyCode = 0;
  uint16_t Command = 0;
};

// Translates one key-down. `keyState` is the editor's prefix state and is updated; in the
// literal-next state the key passes unchanged and the state stays for the caller to reset.
// `shiftState` carries the kbShift bits of the event.
TKeyConversion ConvertKey(uint16_t& keyState, uint16_t keyCode, uint16_t shiftState);

// Exchanges the word and boundary moves (cmEdWordLeft <-> cmEdBoundaryLeft and the same to
// the right); every other command is returned as it is.
uint16_t SwapWordMoves(uint16_t command);
