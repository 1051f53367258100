// clock.cpp: local time through localtime_r, monotonic time through CLOCK_MONOTONIC.
#include "os/clock.h"

#include <time.h>

// If the conversion fails, the default-constructed value is returned. The C library counts years
// from 1900 and months from 0, hence the two offsets.
TLocalTime LocalTimeOf(std::int64_t seconds, long nanoseconds) {
  TLocalTime out;
  const time_t t = static_cast<time_t>(seconds);
  struct tm parts {};
  if (localtime_r(&t, &parts) == nullptr) {
    return out;
  }
  out.Year = parts.tm_year + 1900;
  out.Month = parts.tm_mon + 1;
  out.Day = parts.tm_mday;
  out.Weekday = parts.tm_wday;
  out.Hour = parts.tm_hour;
  out.Minute = parts.tm_min;
  out.Second = parts.tm_sec;
  // 987654321 ns gives 98 hundredths, truncated; a value outside one second leaves the default.
  if (nanoseconds > 0 && nanoseconds < 1000000000L) {
    out.Hundredths = static_cast<int>(nanoseconds / 10000000L);
  }
  return out;
}

TLocalTime LocalTimeNow() {
  struct timespec now {};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
    return LocalTimeOf(static_cast<std::int64_t>(time(nullptr)));
  }
  return LocalTimeOf(static_cast<std::int64_t>(now.tv_sec), now.tv_nsec);
}

std::int64_t WallClockSeconds() {
  struct timespec now {};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
    return static_cast<std::int64_t>(time(nullptr));
  }
  return static_cast<std::int64_t>(now.tv_sec);
}

// 5 s and 250000000 ns give 5250. A failed clock read gives 0.
std::uint64_t MonotonicMs() {
  struct timespec now {};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

// The result runs from 1 to periodMs: a period of 500 gives 250 at 250 ms past the second, and a
// whole 500 exactly on a boundary. A period of zero or less comes back unchanged.
int MsToNextWallPeriod(int periodMs) {
  struct timespec now {};
  if (periodMs <= 0 || clock_gettime(CLOCK_REALTIME, &now) != 0) {
    return periodMs;
  }
  const auto ms = static_cast<std::int64_t>(now.tv_sec % 3600) * 1000 + now.tv_nsec / 1000000;
  return periodMs - static_cast<int>(ms % periodMs);
}
