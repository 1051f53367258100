// Tests of the editor key map: table lookup, prefix folding, literal next and keypad keys.
#include "editor/key_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_commands.h"
#include "framework/program_commands.h"
#include "os/key_codes.h"

namespace {

using TKind = TKeyConversion::TKind;

struct TStep {
  uint16_t key;
  uint16_t shift;
};

// Feeds keys from prefix state 0 and returns the last conversion and the final state.
TKeyConversion Feed(const std::vector<TStep>& keys, uint16_t& state) {
  TKeyConversion last;
  for (const TStep& k : keys) {
    last = ConvertKey(state, k.key, k.shift);
  }
  return last;
}

TEST(KeyMap, TablesHaveTheirSizes) {
  EXPECT_EQ(KeyTable(0).size(), 43u);
  EXPECT_EQ(KeyTable(1).size(), 27u);
  EXPECT_EQ(KeyTable(2).size(), 25u);
  EXPECT_EQ(KeyTable(3).size(), 4u);
  EXPECT_TRUE(KeyTable(4).empty());
}

TEST(KeyMap, ConvertsKeysAndChords) {
  struct Case {
    const char* name;
    std::vector<TStep> keys;
    TKind kind;
    uint16_t command;
    uint16_t stateAfter;
  };
  const Case cases[] = {
      {"BackSpace matches Ctrl+H by character", {{0x0E08, 0}}, TKind::Command, cmEdBackSpace, 0},
      {"Enter", {{0x1C0D, 0}}, TKind::Command, cmEdNewLine, 0},
      {"Left", {{0x4B00, 0}}, TKind::Command, cmEdCharLeft, 0},
      {"Ctrl+PgUp", {{0x8400, 0}}, TKind::Command, cmEdTextStart, 0},
      {"Shift+Ins", {{0x0500, kbShift}}, TKind::Command, 22, 0},
      {"Ctrl+K is a prefix", {{kbCtrlK, 0}}, TKind::Cleared, 0, 2},
      {"Ctrl+K B", {{kbCtrlK, 0}, {0x3042, 0}}, TKind::Command, cmEdStartSelect, 0},
      {"Ctrl+K b", {{kbCtrlK, 0}, {0x3062, 0}}, TKind::Command, cmEdStartSelect, 0},
      {"Ctrl+K Ctrl+B", {{kbCtrlK, 0}, {kbCtrlB, 0}}, TKind::Command, cmEdStartSelect, 0},
      {"Ctrl+K Ctrl+backslash", {{kbCtrlK, 0}, {0x2B1C, 0}}, TKind::Command, cmEdDupLine, 0},
      {"Ctrl+Q 7", {{kbCtrlQ, 0}, {0x0837, 0}}, TKind::Command, cmEdGotoMarker0 + 7, 0},
      {"Ctrl+Q [", {{kbCtrlQ, 0}, {0x1A5B, 0}}, TKind::Command, cmBracketLeft, 0},
      {"Ctrl+O a", {{kbCtrlO, 0}, {0x1E61, 0}}, TKind::Command, cmRuler, 0},
      {"Ctrl+O Ctrl+H", {{kbCtrlO, 0}, {kbCtrlH, 0}}, TKind::Command, cmEdHideLinks, 0},
      {"unknown second key is swallowed", {{kbCtrlQ, 0}, {0x2C7A, 0}}, TKind::Cleared, 0, 0},
      {"Left after a prefix is swallowed", {{kbCtrlK, 0}, {0x4B00, 0}}, TKind::Cleared, 0, 0},
      {"plain letter passes", {{0x1E61, 0}}, TKind::Key, 0, 0},
      {"Ctrl+P selects literal next", {{kbCtrlP, 0}}, TKind::Cleared, 0, 255},
      {"literal Ctrl+M stays a key", {{kbCtrlP, 0}, {kbCtrlM, 0}}, TKind::Key, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t state = 0;
    const TKeyConversion r = Feed(c.keys, state);
    EXPECT_EQ(r.Kind, c.kind);
    if (c.kind == TKind::Command) {
      EXPECT_EQ(r.Command, c.command);
    }
    EXPECT_EQ(state, c.stateAfter);
  }
}

TEST(KeyMap, ShiftedKeypadKeysActAsCursorKeys) {
  // Keypad 4 with NumLock on sends the digit; with Shift it must still move left.
  for (uint16_t key : {uint16_t{0x4B34}, uint16_t{0x4B00}}) {
    SCOPED_TRACE(key);
    uint16_t state = 0;
    const TKeyConversion r = ConvertKey(state, key, kbLeftShift);
    EXPECT_EQ(r.Kind, TKind::Command);
    EXPECT_EQ(r.Command, cmEdCharLeft);
  }
  uint16_t state = 0;
  EXPECT_EQ(ConvertKey(state, 0x4B34, 0).Kind, TKind::Key);  // unshifted: the digit
}

TEST(KeyMap, SwapWordMovesExchangesOnlyTheFourMoves) {
  EXPECT_EQ(SwapWordMoves(cmEdBoundaryRight), cmEdWordRight);
  EXPECT_EQ(SwapWordMoves(cmEdWordRight), cmEdBoundaryRight);
  EXPECT_EQ(SwapWordMoves(cmEdBoundaryLeft), cmEdWordLeft);
  EXPECT_EQ(SwapWordMoves(cmEdWordLeft), cmEdBoundaryLeft);
  EXPECT_EQ(SwapWordMoves(cmEdCharLeft), cmEdCharLeft);
}

}  // namespace
