// clock_text.cpp: the menu bar's clock.
#include "app/clock_text.h"

#include <ctime>

#include "framework/option_settings.h"
#include "os/cp437.h"

namespace {

void AppendTwoDigits(std::string& out, int value) {
  // Matches "%02d" for the values a clock has, and stays sane for any other.
  const std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) {
    out += '-';
  }
  if (digits.size() < 2) {
    out += '0';
  }
  out += digits;
}

}  // namespace

TClockMarks DefaultClockMarks() { return {std::string("vm"_cp), std::string("nm"_cp)}; }

std::string FormatClockText(const TClockTime& time, bool hours24, bool seconds,
                            const TClockMarks& marks) {
  std::string text;
  if (hours24) {
    AppendTwoDigits(text, time.Hour);
  } else {
    const int hour = time.Hour % 12;
    AppendTwoDigits(text, hour == 0 ? 12 : hour);
  }
  text += ':';
  AppendTwoDigits(text, time.Minute);
  if (seconds) {
    text += ':';
    AppendTwoDigits(text, time.Second);
  }
  if (!hours24) {
    const std::string_view mark =
        std::string_view(time.Hour <= 12 ? marks.Morning : marks.Afternoon).substr(0, 2);
    text.append(2 - mark.size(), ' ');
    text += mark;
  }
  return text;
}

bool ClockText(TClockState& state, const TClockTime& now, const TClockMarks& marks,
               std::string& text) {
  text = FormatClockText(now, Hours24, ClockSeconds, marks);
  const bool same = state.Hour == now.Hour && state.Minute == now.Minute &&
                    (!ClockSeconds || state.Second == now.Second);
  state.Hour = static_cast<int16_t>(now.Hour);
  state.Minute = static_cast<int16_t>(now.Minute);
  state.Second = static_cast<int16_t>(now.Second);
  return !same;
}

std::string MenuTitle(TClockState& state, const TClockTime& now, const TClockMarks& marks) {
  if (!ShowClock) {
    return std::string(programTitle);
  }
  std::string text;
  ClockText(state, now, marks, text);
  return text;
}

TClockTime CurrentClockTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) {
    return {};
  }
  return {local.tm_hour, local.tm_min, local.tm_sec};
}
