// clock_text.cpp: the menu bar's clock.
#include "app/clock_text.h"

#include "catalogue/catalogue.h"
#include "os/clock.h"
#include "program/option_settings.h"
#include "ui/format_str.h"

// Turns a time of day into the menu bar's text and decides when that text has to change. ClockText
// asks AdvanceClock whether the shown digits moved and formats only then, while MenuTitle needs a
// text in either case. The caller's TClockState carries the last time from one call to the next.
TClockMarks CatalogueClockMarks() {
  return {CatalogueText(msgMorningMark), CatalogueText(msgAfternoonMark)};
}

std::string FormatClockText(const TClockTime& time, bool hours24, bool seconds,
                            const TClockMarks& marks) {
  if (hours24) {
    return seconds ? FormatStr("%02d:%02d:%02d", time.Hour, time.Minute, time.Second)
                   : FormatStr("%02d:%02d", time.Hour, time.Minute);
  }
  const std::string_view mark =
      std::string_view(time.Hour <= 12 ? marks.Morning : marks.Afternoon).substr(0, 2);
  // Hours 0 and 12 both leave remainder 0 and show as 12; 13 leaves 1 and prints as 01.
  const int hour = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
  return seconds ? FormatStr("%02d:%02d:%02d%2s", hour, time.Minute, time.Second, mark)
                 : FormatStr("%02d:%02d%2s", hour, time.Minute, mark);
}

bool AdvanceClock(TClockState& state, const TClockTime& now) {
  const bool same = state.Hour == now.Hour && state.Minute == now.Minute &&
                    (!ClockSeconds || state.Second == now.Second);
  // Stored even when the text stays the same, so the state holds the last time asked about, hidden
  // seconds included.
  state.Hour = static_cast<int16_t>(now.Hour);
  state.Minute = static_cast<int16_t>(now.Minute);
  state.Second = static_cast<int16_t>(now.Second);
  return !same;
}

bool ClockText(TClockState& state, const TClockTime& now, const TClockMarks& marks,
               std::string& text) {
  // Asked after every key: the text is only formatted when it is going to be shown.
  if (!AdvanceClock(state, now)) {
    return false;
  }
  text = FormatClockText(now, Hours24, ClockSeconds, marks);
  return true;
}

std::string MenuTitle(TClockState& state, const TClockTime& now, const TClockMarks& marks) {
  if (!ShowClock) {
    return std::string(programTitle);
  }
  std::string text;
  // An unchanged time leaves text empty, but the title is needed anyway, for instance when Hours24
  // was switched within the same minute.
  if (!ClockText(state, now, marks, text)) {
    text = FormatClockText(now, Hours24, ClockSeconds, marks);
  }
  return text;
}

TClockTime CurrentClockTime() {
  // Asked after every key: the time is broken down into local time once a second only.
  static std::int64_t brokenDownSecond = -1;
  static TClockTime last;
  const std::int64_t second = WallClockSeconds();
  // Testing for a difference, not for a later second, also catches a clock that was set back.
  if (second != brokenDownSecond) {
    const TLocalTime now = LocalTimeOf(second);
    last = {now.Hour, now.Minute, now.Second};
    brokenDownSecond = second;
  }
  return last;
}
