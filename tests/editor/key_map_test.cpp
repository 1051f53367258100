// Tests of the editor key map: table lookup, prefix folding, literal next and keypad keys.
#include "editor/key_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_commands.h"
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

// The four tables entry by entry, in order, with the command numbers written out so that a
// changed constant shows up here as well as a changed entry.
TEST(KeyMap, TablesHoldExactlyTheirEntriesInOrder) {
  const std::vector<TKeyMapEntry> main = {
      {0x0001, 502}, {0x0003, 509},    {0x0004, 501},    {0x0005, 506},    {0x0006, 503},
      {0x0007, 514}, {0x0008, 513},    {0x000B, 0xFF02}, {0x000C, 84},     {0x000D, 512},
      {0x000E, 522}, {0x000F, 0xFF03}, {0x0010, 0xFFFF}, {0x0011, 0xFF01}, {0x0012, 508},
      {0x0013, 500}, {0x0014, 515},    {0x0015, 23},     {0x0016, 519},    {0x0018, 507},
      {0x0017, 556}, {0x001A, 557},    {0x0019, 518},    {0x4B00, 500},    {0x4D00, 501},
      {0x7300, 525}, {0x7400, 524},    {0x7700, 554},    {0x7500, 555},    {0x4700, 504},
      {0x4F00, 505}, {0x4800, 506},    {0x5000, 507},    {0x4900, 508},    {0x5100, 509},
      {0x8400, 510}, {0x7600, 511},    {0x5200, 519},    {0x5300, 514},    {0x0500, 22},
      {0x0700, 20},  {0x0400, 21},     {0x0600, 24},
  };
  std::vector<TKeyMapEntry> quick;
  std::vector<TKeyMapEntry> block;
  for (uint16_t d = 0; d < 10; ++d) {
    quick.push_back({static_cast<uint16_t>('0' + d), static_cast<uint16_t>(538 + d)});
    block.push_back({static_cast<uint16_t>('0' + d), static_cast<uint16_t>(528 + d)});
  }
  const std::vector<TKeyMapEntry> quickRest = {
      {'A', 83},  {'B', 526}, {'C', 511}, {'D', 505}, {'E', 554}, {'F', 82},
      {'G', 87},  {'H', 516}, {'I', 90},  {'K', 527}, {'P', 548}, {'R', 510},
      {'S', 504}, {'X', 555}, {'Y', 517}, {'[', 88},  {']', 89},
  };
  const std::vector<TKeyMapEntry> blockRest = {
      {'A', 552}, {'B', 520}, {'C', 22}, {'H', 521}, {'K', 21},  {'M', 550}, {'P', 86}, {'R', 29},
      {'S', 32},  {'T', 549}, {'W', 28}, {'Y', 20},  {'Z', 551}, {92, 553},  {28, 553},
  };
  quick.insert(quick.end(), quickRest.begin(), quickRest.end());
  block.insert(block.end(), blockRest.begin(), blockRest.end());
  const std::vector<TKeyMapEntry> option = {{'A', 92}, {'B', 93}, {'D', 91}, {'H', 560}};
  const std::vector<TKeyMapEntry>* want[] = {&main, &quick, &block, &option};
  for (uint16_t state = 0; state < 4; ++state) {
    SCOPED_TRACE(testing::Message() << "table " << state);
    const auto table = KeyTable(state);
    ASSERT_EQ(table.size(), want[state]->size());
    for (size_t i = 0; i < table.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "entry " << i);
      EXPECT_EQ(table[i].Key, (*want[state])[i].Key);
      EXPECT_EQ(table[i].Result, (*want[state])[i].Result);
    }
  }
}

// Every entry of the prefix tables is reached by the upper-case letter, the lower-case
// letter and the Ctrl+letter after its prefix key, whatever scan code comes with it.
TEST(KeyMap, EveryPrefixEntryIsReachedByAllFoldedForms) {
  const uint16_t prefixKeys[] = {0, kbCtrlQ, kbCtrlK, kbCtrlO};
  for (uint16_t state = 1; state < 4; ++state) {
    for (const TKeyMapEntry& e : KeyTable(state)) {
      std::vector<uint16_t> forms = {static_cast<uint16_t>(0x2000 | e.Key)};
      if (e.Key >= 'A' && e.Key <= 'Z') {
        forms.push_back(static_cast<uint16_t>(0x2000 | (e.Key + 0x20)));
        forms.push_back(static_cast<uint16_t>(0x2000 | (e.Key - 0x40)));
      }
      for (uint16_t key : forms) {
        SCOPED_TRACE(testing::Message() << "table " << state << " key 0x" << std::hex << key);
        uint16_t keyState = 0;
        EXPECT_EQ(ConvertKey(keyState, prefixKeys[state], 0).Kind, TKind::Cleared);
        EXPECT_EQ(keyState, state);
        const TKeyConversion r = ConvertKey(keyState, key, 0);
        EXPECT_EQ(r.Kind, TKind::Command);
        EXPECT_EQ(r.Command, e.Result);
        EXPECT_EQ(keyState, 0);
      }
    }
  }
  // Without a prefix the same letters are typed characters.
  uint16_t keyState = 0;
  EXPECT_EQ(ConvertKey(keyState, 0x3062, 0).Kind, TKind::Key);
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

// Without a prefix, every key code converts as a walk of the main table finds it: the
// conversion's quick answer for a character the table has not cannot differ from it.
TEST(KeyMap, MainTableShortcutAgreesWithTheTableForEveryKey) {
  for (uint32_t key = 0; key <= 0xFFFF; ++key) {
    const uint16_t code = static_cast<uint16_t>(key);
    const uint16_t found = LookupKey(KeyTable(ksNone), code);
    if ((found & 0xFF00) == kmPrefix) {
      continue;  // prefixes and the literal key are Cleared either way
    }
    uint16_t keyState = ksNone;
    const TKeyConversion r = ConvertKey(keyState, code, 0);
    ASSERT_EQ(r.Kind == TKind::Command ? r.Command : 0, found) << std::hex << key;
  }
}
