// Tests of the menu bar's clock text and title.
#include "app/clock_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "os/clock.h"
#include "program/option_settings.h"

namespace {

// The options are globals, so they are reset before each test, whatever ran earlier, and again
// after it. Marks is filled when the fixture is constructed, which is before SetUp runs.
class ClockTextTest : public testing::Test {
 protected:
  void SetUp() override { ResetOptionSettings(); }
  void TearDown() override { ResetOptionSettings(); }
  const TClockMarks Marks = CatalogueClockMarks();
};

TEST_F(ClockTextTest, MarksComeFromTheDutchCatalogue) {
  EXPECT_EQ(Marks.Morning, "vm");
  EXPECT_EQ(Marks.Afternoon, "nm");
}

TEST_F(ClockTextTest, FormatsEveryForm) {
  struct Case {
    TClockTime time;
    bool hours24;
    bool seconds;
    std::string_view want;
  };
  // The 12-hour form shows hour 0 as 12 and hour 13 as 01. The mark changes between 12 and 13:
  // 12:07 is expected with the morning mark, 13:00 with the afternoon one. The 24-hour form has no
  // mark.
  const Case cases[] = {
      {{14, 7, 0}, false, false, "02:07nm"},     {{12, 7, 0}, false, false, "12:07vm"},
      {{0, 30, 0}, false, false, "12:30vm"},     {{9, 5, 0}, false, false, "09:05vm"},
      {{17, 45, 3}, false, true, "05:45:03nm"},  {{13, 0, 0}, false, false, "01:00nm"},
      {{23, 59, 59}, false, true, "11:59:59nm"}, {{9, 5, 3}, true, true, "09:05:03"},
      {{17, 45, 3}, true, false, "17:45"},       {{0, 0, 0}, true, false, "00:00"},
      {{0, 0, 0}, true, true, "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.want));
    EXPECT_EQ(FormatClockText(c.time, c.hours24, c.seconds, Marks), c.want);
  }
}

TEST_F(ClockTextTest, MarksAreRightAlignedInTwoColumnsAndCut) {
  // One character is padded on the left, three are cut to two, and an empty mark leaves two
  // blanks, so the text is seven characters wide in each case.
  const TClockMarks marks[] = {{"a", "p"}, {"AM.", "PM."}, {"", ""}};
  const std::string_view want[][2] = {
      {"09:05 a", "09:05 p"}, {"09:05AM", "09:05PM"}, {"09:05  ", "09:05  "}};
  for (std::size_t i = 0; i < std::size(marks); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FormatClockText({9, 5, 0}, false, false, marks[i]), want[i][0]);
    // 21:05 gives the same digits as 9:05, so the two columns differ in the mark alone.
    EXPECT_EQ(FormatClockText({21, 5, 0}, false, false, marks[i]), want[i][1]);
  }
}

TEST_F(ClockTextTest, ReportsAChangeOnlyForTheShownFields) {
  // One state runs through the whole test: each call compares with the time left by the call
  // before, so the order of the checks matters.
  TClockState state;
  std::string text;
  ClockSeconds = false;
  EXPECT_FALSE(ClockText(state, {0, 0, 0}, Marks, text)) << "the state starts at 00:00:00";
  EXPECT_TRUE(ClockText(state, {14, 7, 0}, Marks, text));
  EXPECT_EQ(text, "02:07nm");
  EXPECT_FALSE(ClockText(state, {14, 7, 30}, Marks, text)) << "seconds are not shown";
  // The second is stored even though it is not shown and no change was reported. Later comparisons
  // therefore start from the true last time.
  EXPECT_EQ(state.Second, 30);
  EXPECT_TRUE(ClockText(state, {14, 8, 30}, Marks, text));
  ClockSeconds = true;
  EXPECT_TRUE(ClockText(state, {14, 8, 31}, Marks, text));
  EXPECT_EQ(text, "02:08:31nm");
  EXPECT_FALSE(ClockText(state, {14, 8, 31}, Marks, text));
  // Only the hour differs from the last call, so this checks that field by itself.
  EXPECT_TRUE(ClockText(state, {15, 8, 31}, Marks, text));
  EXPECT_EQ(text, "03:08:31nm");
  text = "kept";
  EXPECT_FALSE(ClockText(state, {15, 8, 31}, Marks, text));
  EXPECT_EQ(text, "kept") << "an unchanged clock leaves the text alone";
}

TEST_F(ClockTextTest, MenuTitleFollowsShowClock) {
  TClockState state;
  ShowClock = false;
  EXPECT_EQ(MenuTitle(state, {14, 7, 0}, Marks), "ZARNO 4.1");
  EXPECT_EQ(state.Hour, 0) << "the clock state is left alone while the title shows";
  ShowClock = true;
  EXPECT_EQ(MenuTitle(state, {14, 7, 0}, Marks), "02:07nm");
  Hours24 = true;
  // The time equals that of the previous call, yet the new form appears: MenuTitle does not hold
  // back the text when the clock has not moved.
  EXPECT_EQ(MenuTitle(state, {14, 7, 0}, Marks), "14:07");
}

}  // namespace

TEST(CurrentClockTime, IsTheLocalTimeOfNowAskedTwiceASecondOrNot) {
  // Worked out once a second: asked again within it, and after it, the time stays right.
  for (int round = 0; round < 2; ++round) {
    // The two readings can be compared with a known second only if the wall clock shows the same
    // one before and after them. Up to five attempts are made to get such a pair.
    for (int attempt = 0; attempt < 5; ++attempt) {
      const std::int64_t second = WallClockSeconds();
      const TClockTime first = CurrentClockTime();
      const TClockTime again = CurrentClockTime();
      if (WallClockSeconds() != second) {
        continue;  // the second turned over in between; ask again
      }
      const TLocalTime want = LocalTimeOf(second);
      // Both answers are checked, so a repeated call within the second must agree with the first.
      for (const TClockTime& got : {first, again}) {
        EXPECT_EQ(got.Hour, want.Hour);
        EXPECT_EQ(got.Minute, want.Minute);
        EXPECT_EQ(got.Second, want.Second);
      }
      break;
    }
    // Only needed between the rounds: the second round would fail if CurrentClockTime went on
    // giving the time of the first.
    if (round == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // into another second
    }
  }
}
