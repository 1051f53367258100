// Command sets: the in-place set operations against a plain model, and the global set's
// change flag and withheld commands through TView.
#include "ui/command_set.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "ui/view.h"

namespace {

using TModel = std::bitset<65536>;

// Enables the commands one by one, so the whole-set operations under test play no part in building
// their own input.
TCommandSet FromModel(const TModel& m) {
  TCommandSet s = TCommandSet::Empty();
  for (size_t c = 0; c < m.size(); ++c) {
    if (m.test(c)) {
      s.EnableCmd(static_cast<uint16_t>(c));
    }
  }
  return s;
}

// Compares all 65536 commands, so a stray bit in a word the operation should not have touched is
// found too.
bool Matches(const TCommandSet& s, const TModel& m) {
  for (size_t c = 0; c < m.size(); ++c) {
    if (s.Has(static_cast<uint16_t>(c)) != m.test(c)) {
      return false;
    }
  }
  return true;
}

TModel RandomModel(std::mt19937& rng) {
  TModel m;
  // Sparse sets with commands at word edges, so that most words are untouched.
  for (int i = 0; i < 40; ++i) {
    const uint32_t c = rng() % 65536;
    m.set(c);
    m.set(c | 63);
    m.set(c & ~63u);
  }
  return m;
}

TEST(CommandSetTest, SetOperationsMatchTheModelAndReportChanges) {
  // The fixed seed gives the same sets on each run, so a failure can be repeated.
  std::mt19937 rng(17);
  for (int round = 0; round < 20; ++round) {
    const TModel a = RandomModel(rng), b = RandomModel(rng), except = RandomModel(rng);
    {
      TCommandSet s = FromModel(a);
      const TModel want = a | (b & ~except);
      // The result must say whether the set really changed, so it is compared with want != a
      // rather than with true.
      EXPECT_EQ(s.Include(FromModel(b), FromModel(except)), want != a);
      EXPECT_TRUE(Matches(s, want));
      EXPECT_FALSE(s.Include(FromModel(b), FromModel(except)));  // nothing new the second time
    }
    {
      TCommandSet s = FromModel(a);
      const TModel want = a & ~b;
      EXPECT_EQ(s.Exclude(FromModel(b)), want != a);
      EXPECT_TRUE(Matches(s, want));
      EXPECT_FALSE(s.Exclude(FromModel(b)));
    }
    {
      TCommandSet s = FromModel(a);
      const TModel want = b & ~except;
      // Unlike Include, this drops what s held before: only b without except remains.
      EXPECT_EQ(s.AssignExcept(FromModel(b), FromModel(except)), want != a);
      EXPECT_TRUE(Matches(s, want));
    }
    {
      TCommandSet s = FromModel(a);
      s.EnableCmd(FromModel(b));
      EXPECT_TRUE(Matches(s, a | b));
      s.DisableCmd(FromModel(b));
      EXPECT_TRUE(Matches(s, a & ~b));
      EXPECT_TRUE(FromModel(a) == FromModel(a));
      EXPECT_EQ(FromModel(a) == FromModel(b), a == b);
    }
  }
  EXPECT_TRUE(TCommandSet::Empty().IsEmpty());
  TCommandSet last = TCommandSet::Empty();
  last.EnableCmd(uint16_t{65535});
  EXPECT_FALSE(last.IsEmpty());
  // A default set already holds commands, unlike Empty(); both ends of the range are probed.
  EXPECT_TRUE(TCommandSet().Has(65535) && TCommandSet().Has(0));
}

// The global command set outlives a test, so each test starts by saving it and ends by putting it
// back.
class GlobalCommandsTest : public ::testing::Test {
 protected:
  static constexpr uint16_t cmA = 61001, cmB = 61002, cmC = 61003;
  void SetUp() override { Saved = TView::GetCommands(); }
  void TearDown() override {
    // Withheld commands must be released first, because SetCommands leaves them off. The flag is
    // cleared last, since both calls can raise it.
    TView::WithholdCommands(TCommandSet::Empty());
    TView::SetCommands(Saved);
    TView::CommandSetChanged = false;
  }
  static TCommandSet Of(std::initializer_list<uint16_t> commands) {
    TCommandSet s = TCommandSet::Empty();
    s.EnableCmd(commands);
    return s;
  }
  TCommandSet Saved;
};

TEST_F(GlobalCommandsTest, ChangesAreFlaggedOnlyWhenTheSetChanges) {
  // Brings both commands to a known state whatever the global set held; the flag is cleared
  // afterwards so the repeat is judged alone.
  TView::DisableCommands(Of({cmA, cmB}));
  TView::CommandSetChanged = false;
  TView::DisableCommands(Of({cmA, cmB}));
  EXPECT_FALSE(TView::CommandSetChanged);
  TView::EnableCommands(Of({cmA}));
  EXPECT_TRUE(TView::CommandSetChanged);
  EXPECT_TRUE(TView::CommandEnabled(cmA));
  EXPECT_FALSE(TView::CommandEnabled(cmB));
  TView::CommandSetChanged = false;
  TView::EnableCommands(Of({cmA}));
  EXPECT_FALSE(TView::CommandSetChanged);

  TCommandSet same = TView::GetCommands();
  // Assigning an equal set is no change; without cmA it is one.
  TView::SetCommands(same);
  EXPECT_FALSE(TView::CommandSetChanged);
  same.DisableCmd(cmA);
  TView::SetCommands(same);
  EXPECT_TRUE(TView::CommandSetChanged);
  EXPECT_FALSE(TView::CommandEnabled(cmA));
}

TEST_F(GlobalCommandsTest, WithheldCommandsStayOffAndComeBackWhenReleased) {
  TView::EnableCommands(Of({cmA, cmB, cmC}));
  TView::WithholdCommands(Of({cmA, cmB}));
  EXPECT_FALSE(TView::CommandEnabled(cmA));
  EXPECT_FALSE(TView::CommandEnabled(cmB));
  EXPECT_TRUE(TView::CommandEnabled(cmC));
  // Neither a single enable, a set-wide one nor a whole new set brings them back.
  TView::EnableCommand(cmA);
  TView::EnableCommands(Of({cmA, cmB}));
  TView::SetCommands(TCommandSet());
  EXPECT_FALSE(TView::CommandEnabled(cmA));
  EXPECT_FALSE(TView::CommandEnabled(cmB));
  EXPECT_TRUE(TView::CommandWithheld(cmA));

  // A new withheld set releases what it leaves out, and withholds what it adds.
  TView::CommandSetChanged = false;
  // cmA leaves the withheld set and comes on with no further enable; cmB stays in it and cmC
  // joins.
  TView::WithholdCommands(Of({cmB, cmC}));
  EXPECT_TRUE(TView::CommandSetChanged);
  EXPECT_TRUE(TView::CommandEnabled(cmA));
  EXPECT_FALSE(TView::CommandEnabled(cmB));
  EXPECT_FALSE(TView::CommandEnabled(cmC));
  EXPECT_FALSE(TView::CommandWithheld(cmA));
  EXPECT_TRUE(TView::CommandWithheld(cmC));

  // The same withheld set once more changes nothing.
  TView::CommandSetChanged = false;
  TView::WithholdCommands(Of({cmB, cmC}));
  EXPECT_FALSE(TView::CommandSetChanged);
  EXPECT_TRUE(TView::CommandWithheld(cmB));
}

}  // namespace
