#include "print/expand_template.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "os/child_process.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/path.h"

namespace {

TTemplateClock TemplateClock = nullptr;

TLocalTime Now() { return TemplateClock != nullptr ? TemplateClock() : LocalTimeNow(); }

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Where a shell would be in the command at this point of the template. Command
// substitutions nest: inside $(...) and `...` the shell starts over outside quotes.
enum class TQuoting { Outside, Double, Single, Paren, Backquote };

// Follows the template's literal characters as the shell reads them, and quotes the
// substituted parts for the state reached.
class TShellState {
 public:
  void Literal(char c, std::string& out) {
    out += c;
    const TQuoting top = Top();
    if (Escaped) {
      Escaped = false;
      Dollar = false;
      return;
    }
    const bool dollar = Dollar;
    Dollar = false;
    switch (top) {
      case TQuoting::Single:
        if (c == '\'') {
          Stack.pop_back();
        }
        return;
      case TQuoting::Double:
        if (c == '\\') {
          Escaped = true;
        } else if (c == '"') {
          Stack.pop_back();
        } else if (c == '`') {
          Stack.push_back(TQuoting::Backquote);
        } else if (c == '$') {
          Dollar = true;
        } else if (c == '(' && dollar) {
          Stack.push_back(TQuoting::Paren);
        }
        return;
      case TQuoting::Outside:
      case TQuoting::Paren:
      case TQuoting::Backquote:
        if (c == '\\') {
          Escaped = true;
        } else if (c == '\'') {
          Stack.push_back(TQuoting::Single);
        } else if (c == '"') {
          Stack.push_back(TQuoting::Double);
        } else if (c == '`') {
          if (top == TQuoting::Backquote) {
            Stack.pop_back();
          } else {
            Stack.push_back(TQuoting::Backquote);
          }
        } else if (c == '(') {
          Stack.push_back(TQuoting::Paren);
        } else if (c == ')' && top == TQuoting::Paren) {
          Stack.pop_back();
        } else if (c == '$') {
          Dollar = true;
        }
        return;
    }
  }

  void Part(std::string_view part, std::string& out) {
    if (part.empty()) {
      return;
    }
    std::string quoted;
    // A backslash of the template right before the part would escape the first byte of
    // the quoting; doubling it keeps it a literal backslash instead.
    if (Escaped) {
      quoted += '\\';
      Escaped = false;
    }
    Dollar = false;
    switch (Top()) {
      case TQuoting::Outside:
      case TQuoting::Paren:
      case TQuoting::Backquote:
        quoted += QuoteForShell(part);
        break;
      case TQuoting::Double:
        for (const char c : part) {
          if (c == '"' || c == '\\' || c == '$' || c == '`') {
            quoted += '\\';
          }
          quoted += c;
        }
        break;
      case TQuoting::Single:
        quoted += '\'';
        quoted += QuoteForShell(part);
        quoted += '\'';
        break;
    }
    // Inside `...` the shell first removes one backslash before \, ` and $.
    for (const TQuoting level : Stack) {
      if (level == TQuoting::Backquote) {
        std::string escaped;
        for (const char c : quoted) {
          if (c == '\\' || c == '`' || c == '$') {
            escaped += '\\';
          }
          escaped += c;
        }
        quoted = std::move(escaped);
      }
    }
    out += quoted;
  }

 private:
  TQuoting Top() const { return Stack.empty() ? TQuoting::Outside : Stack.back(); }

  std::vector<TQuoting> Stack;
  bool Escaped = false;  // the last literal was an unquoted backslash
  bool Dollar = false;   // the last literal was a "$" (so "(" opens a substitution)
};

// The file's modification time, read once per expansion and only if a code asks for it.
class TFileTime {
 public:
  explicit TFileTime(const std::string& fileName) : FileName(fileName) {}
  const TLocalTime& Get() {
    if (!Time) {
      Time = Now();
      if (!FileName.empty()) {
        const TResult<TFileStatus> status = GetFileStatus(FileName);
        if (status.IsOk() && status.Get().IsRegular) {
          Time = status.Get().ModTime;
        }
      }
    }
    return *Time;
  }

 private:
  const std::string& FileName;
  std::optional<TLocalTime> Time;
};

}  // namespace

void SetTemplateClock(TTemplateClock clock) { TemplateClock = clock; }

std::string TemplateDate(const TLocalTime& time, bool twelveHour) {
  const std::string day = TwoDigits(time.Day);
  const std::string month = TwoDigits(time.Month);
  char year[16];
  std::snprintf(year, sizeof year, "%04d", time.Year);
  return twelveHour ? month + "/" + day + "/" + year : day + "-" + month + "-" + year;
}

std::string TemplateTime(const TLocalTime& time, bool twelveHour) {
  if (!twelveHour) {
    return TwoDigits(time.Hour) + ":" + TwoDigits(time.Minute);
  }
  const int hour = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
  return TwoDigits(hour) + ":" + TwoDigits(time.Minute) + (time.Hour < 12 ? "am" : "pm");
}

std::string ExpandTemplate(std::string_view tmpl, const TTemplateContext& context,
                           TTemplateForm form) {
  const bool command = form == TTemplateForm::Command;
  const TPathParts parts = SplitPath(context.fileName);
  TFileTime fileTime(context.fileName);
  bool twelveHour = context.twelveHour;
  TShellState shell;
  std::string out;

  auto literal = [&](std::string_view text) {
    for (const char c : text) {
      if (command) {
        shell.Literal(c, out);
      } else {
        out += c;
      }
    }
  };
  auto pathPart = [&](std::string_view text) {
    if (command) {
      shell.Part(text, out);
    } else {
      // A title is printed or shown in code page 437, like the rest of the text; the
      // system names files in UTF-8.
      out += Utf8ToCp437(text);
    }
  };

  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    const char c = tmpl[i];
    if (c != '&') {
      literal(std::string_view(&c, 1));
      continue;
    }
    if (i + 1 == tmpl.size()) {
      break;  // a lone "&" at the end stands for nothing
    }
    const char code = tmpl[++i];
    switch (code) {
      case 'f':
        pathPart(context.fileName);
        break;
      case 'x':
        break;  // no drive letters here
      case 'P':
      case 'p':
        pathPart(parts.Dir);
        break;
      case 'N':
        pathPart(parts.Name + parts.Ext);
        break;
      case 'n':
        pathPart(parts.Name);
        break;
      case 'e':
        pathPart(parts.Ext.empty() ? std::string_view() : std::string_view(parts.Ext).substr(1));
        break;
      case 'd':
        literal(TemplateDate(Now(), twelveHour));
        break;
      case 't':
        literal(TemplateTime(Now(), twelveHour));
        break;
      case 'D':
        literal(TemplateDate(fileTime.Get(), twelveHour));
        break;
      case 'T':
        literal(TemplateTime(fileTime.Get(), twelveHour));
        break;
      case '#':
        if (context.page != 0) {
          literal(std::to_string(context.page));
        }
        break;
      case 'u':
        twelveHour = !twelveHour;
        break;
      case '&':
        literal("&");
        break;
      default: {
        const char both[2] = {'&', code};
        literal(std::string_view(both, 2));
        break;
      }
    }
  }
  if (!command && out.size() > maxTitleLength) {
    out.resize(maxTitleLength);
  }
  return out;
}
