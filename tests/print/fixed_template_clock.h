// fixed_template_clock.h: a fixed "now" for tests of the date and time codes.
#pragma once

#include "os/clock.h"

// 14:05 on 31 December 1999: the last day of a year, an afternoon hour (so the 12-hour
// form says "pm") and a one-digit minute.
inline TLocalTime FixedNow() {
  TLocalTime t;
  t.Year = 1999;
  t.Month = 12;
  t.Day = 31;
  t.Hour = 14;
  t.Minute = 5;
  return t;
}
