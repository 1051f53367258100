/*
 * Checks the conversion of a Unix time to local calendar fields, the current local time, and the
 * millisecond and tick counters. The conversion test sets TZ for each case and calls tzset after
 * it, so its expected values hold in whatever zone the machine is. The other tests read running
 * clocks, so they check a year and bounds instead of exact times.
 */
#include "os/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(LocalTime, BreaksDownInTheLocalZone) {
  const char* tz = std::getenv("TZ");
  // Copied into a string, because the setenv calls below may invalidate the pointer from getenv.
  const std::optional<std::string> oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
  struct Case {
    const char* zone;
    std::int64_t seconds;
    long nanos;
    std::array<int, 8> want;  // year, month, day, weekday, hour, minute, second, hundredths
  };
  // A POSIX zone counts west as positive, so CET-1 is one hour ahead of UTC and 14:05:09 becomes
  // 15:05:09. Hundredths are cut, not rounded: 5000000 ns is half of one and gives 0.
  const Case cases[] = {
      {"UTC0", 0, 0, {1970, 1, 1, 4, 0, 0, 0, 0}},
      {"UTC0", 1709647509, 990000000, {2024, 3, 5, 2, 14, 5, 9, 99}},
      {"CET-1", 1709647509, 5000000, {2024, 3, 5, 2, 15, 5, 9, 0}},
      {"UTC0", 951782400, 0, {2000, 2, 29, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
    ::setenv("TZ", c.zone, 1);
    ::tzset();
    const TLocalTime t = LocalTimeOf(c.seconds, c.nanos);
    EXPECT_EQ(
        (std::array{t.Year, t.Month, t.Day, t.Weekday, t.Hour, t.Minute, t.Second, t.Hundredths}),
        c.want);
  }
  if (oldTz) {
    ::setenv("TZ", oldTz->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(LocalTime, NowIsToday) {
  const time_t before = time(nullptr);
  const TLocalTime now = LocalTimeNow();
  struct tm parts {};
  localtime_r(&before, &parts);
  EXPECT_EQ(now.Year, parts.tm_year + 1900);
  EXPECT_GE(now.Hundredths, 0);
  EXPECT_LE(now.Hundredths, 99);
}

TEST(MonotonicClock, NeverGoesBackAndTicksAre55Ms) {
  std::uint64_t last = MonotonicMs();
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t now = MonotonicMs();
    ASSERT_GE(now, last);
    last = now;
  }
  const std::uint64_t ms = MonotonicMs();
  const std::uint64_t ticks = ClockTicks();
  // The ticks are read after ms, so one boundary may pass in between: 109 ms gives 1, and a tick
  // read at 110 ms gives 2.
  EXPECT_GE(ticks, ms / 55);
  EXPECT_LE(ticks, ms / 55 + 1);
}

}  // namespace
