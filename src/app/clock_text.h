// clock_text.h: the text at the right end of the menu bar: the time of day while ShowClock
// is on, else the program's name and version. Pure functions of a given time, so that the
// idle step, the option setters and the tests share them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/program_version.h"

struct TClockTime {
  int Hour = 0;  // 0..23
  int Minute = 0;
  int Second = 0;
};

// The time last formatted; owned by the application object.
struct TClockState {
  int16_t Hour = 0;
  int16_t Minute = 0;
  int16_t Second = 0;
};

// The two marks of 12-hour times (catalogue texts 131 and 130), cut to two characters
// when formatted.
struct TClockMarks {
  std::string Morning;
  std::string Afternoon;
};

// The marks of the installed language ("vm" and "nm" in Dutch).
TClockMarks CatalogueClockMarks();

// "HH:MM", "HH:MM:SS" with hours24; otherwise the hour 1..12 with the mark right-aligned in
// two columns after it ("02:07nm"). Noon takes the morning mark, as the Dutch forms do.
std::string FormatClockText(const TClockTime& time, bool hours24, bool seconds,
                            const TClockMarks& marks);

// Moves `state` to `now` and reports whether the clock's text changes with it: the hour or
// the minute, or the second when seconds are shown.
bool AdvanceClock(TClockState& state, const TClockTime& now);
// Reports whether `now` differs from `state` (hour and minute, and the second when seconds
// are shown) and, only then, formats it with the current Hours24 and ClockSeconds settings
// into `text`; `state` then holds `now`.
bool ClockText(TClockState& state, const TClockTime& now, const TClockMarks& marks,
               std::string& text);
// The menu bar's text: the clock text while ShowClock is on (updating `state`), else
// programTitle.
std::string MenuTitle(TClockState& state, const TClockTime& now, const TClockMarks& marks);

// The local time of day now.
TClockTime CurrentClockTime();
