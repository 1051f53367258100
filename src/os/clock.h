// clock.h: the time services: the local date and time (the clock of the menu bar, file
// times), a monotonic millisecond clock and the 55 ms ticks that the framework's
// double-click delay and auto-repeat count in.
#pragma once

#include <cstdint>

// A moment broken down in local time.
struct TLocalTime {
  int Year = 0;        // e.g. 2026
  int Month = 0;       // 1-12
  int Day = 0;         // 1-31
  int Weekday = 0;     // 0 Sunday .. 6 Saturday
  int Hour = 0;        // 0-23
  int Minute = 0;      // 0-59
  int Second = 0;      // 0-60 (60 only for a leap second)
  int Hundredths = 0;  // 0-99
};

inline constexpr int msPerClockTick = 55;

// Now, in local time (the TZ environment variable is honoured).
TLocalTime LocalTimeNow();
// `seconds` since the Unix epoch (plus `nanoseconds`) in local time. A time that cannot be
// broken down (far outside the calendar) gives an all-zero TLocalTime.
TLocalTime LocalTimeOf(std::int64_t seconds, long nanoseconds = 0);

// Whole seconds since the Unix epoch by the wall clock.
std::int64_t WallClockSeconds();
// Milliseconds of a clock that never jumps back; its zero point is arbitrary.
std::uint64_t MonotonicMs();
// Milliseconds until the wall clock next reaches a whole multiple of `periodMs` (at most one
// hour): 60000 is the start of the next minute, 1000 of the next second. Time zones differ
// from UTC by whole minutes, so the local clock turns over at the same moment.
int MsToNextWallPeriod(int periodMs);
// The same clock in ticks of 55 ms.
inline std::uint64_t ClockTicks() { return MonotonicMs() / msPerClockTick; }
