// expand_template.h: the "&"-code expander of print titles and stored DOS commands.
//
// Codes: &f full name, &x drive (always empty here), &P and &p directory with its trailing
// "/", &N name and extension, &n name, &e extension without its dot, &d/&t today's date and
// time, &D/&T the file's modification date and time (today for an untitled text or a name
// that is not an existing plain file), &# page number (empty for 0), &u switches between the
// 12-hour and the 24-hour forms for the rest of the template, && one "&"; any other
// "&"+character stays as it is, a final lone "&" is dropped.
//
// The title form is code page 437 text (file names converted from the system's UTF-8) cut
// to 255 characters. The command form goes to a POSIX
// shell: every substituted path part (&f &x &P &p &N &n &e) is quoted for the quoting state
// the template is in at that point, so that no file name can run a command or split into
// words, and it is never cut (a cut command could be another command).
#pragma once

#include <string>
#include <string_view>

#include "os/clock.h"
#include "program/option_settings.h"

struct TTemplateContext {
  std::string fileName;  // used as given; printing passes the expanded full path
  int page = 0;          // 0 outside printing
  bool twelveHour = !Hours24;
};

enum class TTemplateForm { Title, Command };

inline constexpr std::size_t maxTitleLength = 255;

std::string ExpandTemplate(std::string_view tmpl, const TTemplateContext& context,
                           TTemplateForm form = TTemplateForm::Title);

// Date and time as the codes print them, e.g. "31-12-1999" / "12/31/1999" and "14:05" /
// "02:05pm".
std::string TemplateDate(const TLocalTime& time, bool twelveHour);
std::string TemplateTime(const TLocalTime& time, bool twelveHour);

// Tests fix "now" with this; nullptr returns to the system clock.
using TTemplateClock = TLocalTime (*)();
void SetTemplateClock(TTemplateClock clock);
