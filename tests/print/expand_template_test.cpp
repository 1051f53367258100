/*
 * Expands templates holding & codes against a file name, page number and clock form, and compares
 * the text produced. Titles take the values as they are and are cut in length, while the command
 * form quotes them for the shell. The fixture installs a fixed clock before each test and clears
 * it afterwards, so results for the current date and time do not depend on the day of the run. The
 * last test passes expanded commands to /bin/sh and compares the bytes that come back with the
 * real file name.
 */
#include "print/expand_template.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "os/child_process.h"
#include "os/path.h"
#include "print/fixed_template_clock.h"
#include "support/scratch_dir.h"

namespace {

class ExpandTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTemplateClock(&FixedNow); }
  void TearDown() override { SetTemplateClock(nullptr); }
};

TEST_F(ExpandTemplateTest, TitleCodes) {
  struct Case {
    const char* tmpl;
    const char* file;
    int page;
    bool twelveHour;
    const char* expected;
  };
  // The flag in the fourth column picks the clock form at the start, and each &u flips it for the
  // codes after it: "&t &u&t &u&t" with false gives 14:05, then 02:05pm, then 14:05 again. A
  // missing part of the name expands to nothing, but &z and &1 stay as typed.
  const Case cases[] = {
      {"&f", "/home/u/FILE.TXT", 0, false, "/home/u/FILE.TXT"},
      {"[&x]", "/home/u/FILE.TXT", 0, false, "[]"},
      {"&P|&p", "/home/u/FILE.TXT", 0, false, "/home/u/|/home/u/"},
      {"&P", "/FILE.TXT", 0, false, "/"},
      {"&N &n &e", "/home/u/FILE.TXT", 0, false, "FILE.TXT FILE TXT"},
      {"&e", "/d/archive.tar.gz", 0, false, "gz"},
      {"&e", "/d/page.markdown", 0, false, "markdown"},
      {"[&e]", "/d/README", 0, false, "[]"},
      {"[&f&P&n&e]", "", 0, false, "[]"},
      {"&d &t", "", 0, false, "31-12-1999 14:05"},
      {"&d &t", "", 0, true, "12/31/1999 02:05pm"},
      {"&t &u&t &u&t", "", 0, false, "14:05 02:05pm 14:05"},
      {"&u&d", "", 0, true, "31-12-1999"},
      {"Pagina &#", "", 3, false, "Pagina 3"},
      {"Pagina &#", "", 0, false, "Pagina "},
      {"A&&B", "", 0, false, "A&B"},
      {"a&|b", "", 0, false, "a&|b"},
      {"50&&", "", 0, false, "50&"},
      {"50&", "", 0, false, "50"},
      {"&z&1", "", 0, false, "&z&1"},
      {"&f", "/d/it's \"x\" $HOME.txt", 0, false, "/d/it's \"x\" $HOME.txt"},
      {"&n", "/d/caf\xc3\xa9.txt", 0, false, "caf\x82"},  // UTF-8 name, code page 437 title
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    TTemplateContext context{c.file, c.page, c.twelveHour};
    EXPECT_EQ(ExpandTemplate(c.tmpl, context), c.expected);
  }
}

TEST_F(ExpandTemplateTest, TimeFormsAroundMidnightAndNoon) {
  struct Case {
    int hour;
    const char* twelve;
  };
  // Hours 0 and 12 both print as 12, and the letters change at noon, so these rows hold the edges
  // of each half of the day.
  const Case cases[] = {{0, "12:05am"}, {11, "11:05am"}, {12, "12:05pm"}, {23, "11:05pm"}};
  for (const Case& c : cases) {
    TLocalTime t = FixedNow();
    t.Hour = c.hour;
    EXPECT_EQ(TemplateTime(t, true), c.twelve);
  }
  TLocalTime t = FixedNow();
  t.Hour = 9;
  t.Day = 1;
  t.Month = 2;
  EXPECT_EQ(TemplateTime(t, false), "09:05");
  EXPECT_EQ(TemplateDate(t, false), "01-02-1999");
}

TEST_F(ExpandTemplateTest, FileDateAndTimeComeFromARegularFile) {
  // &D and &T show local time, so the zone is fixed first; tzset makes the C library take up the
  // new value.
  setenv("TZ", "UTC", 1);
  tzset();
  TScratchDir dir;
  dir.Write("f.txt", "x");
  // 3 March 2001, 08:09:10 UTC.
  const timeval times[2] = {{983606950, 0}, {983606950, 0}};
  ASSERT_EQ(::utimes(dir.Path("f.txt").c_str(), times), 0);
  TTemplateContext file{dir.Path("f.txt"), 0, false};
  EXPECT_EQ(ExpandTemplate("&D &T", file), "03-03-2001 08:09");
  // Untitled, missing, a directory or something other than a file (a pipe): today.
  ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
  // The pipe gets the same 2001 times as the file, so an answer of 31-12-1999 proves that its type
  // was looked at and not just its time stamp.
  ASSERT_EQ(::utimes(dir.Path("pipe").c_str(), times), 0);
  for (const std::string& name :
       {std::string(), dir.Path("missing.txt"), dir.Path(), dir.Path("pipe")}) {
    TTemplateContext other{name, 0, false};
    EXPECT_EQ(ExpandTemplate("&D &T", other), "31-12-1999 14:05") << name;
  }
  unsetenv("TZ");
  tzset();
}

TEST_F(ExpandTemplateTest, TitlesAreCutAt255CommandsNever) {
  const std::string longName = "/" + std::string(300, 'a');
  TTemplateContext context{longName, 0, false};
  // The name is 301 characters long. A title keeps the first 255, but a command keeps them all,
  // because a shortened path would name a different file.
  EXPECT_EQ(ExpandTemplate("&f", context), longName.substr(0, 255));
  EXPECT_EQ(ExpandTemplate(std::string(400, 'b'), context), std::string(255, 'b'));
  EXPECT_EQ(ExpandTemplate("cat &f", context, TTemplateForm::Command), "cat '" + longName + "'");
}

TEST_F(ExpandTemplateTest, CommandFormQuotesByState) {
  struct Case {
    const char* tmpl;
    const char* expected;
  };
  TTemplateContext context{"/d/a'b.txt", 0, false};
  // The quoting depends on where the code stands. Inside the template's single quotes the value
  // first closes them, adds its own quoted word and opens them again, which is why '&f' yields
  // three quotes in a row at each end. Adjacent quoted pieces, as in the cp row, join into one
  // shell word.
  const Case cases[] = {
      {"cat &f", "cat '/d/a'\\''b.txt'"},
      {"cat \"&f\"", "cat \"/d/a'b.txt\""},
      {"cat '&f'", "cat '''/d/a'\\''b.txt'''"},
      {"cp &f &P&n.bak", "cp '/d/a'\\''b.txt' '/d/''a'\\''b'.bak"},
      {"echo [&x] &d", "echo [] 31-12-1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    EXPECT_EQ(ExpandTemplate(c.tmpl, context, TTemplateForm::Command), c.expected);
  }
  TTemplateContext quotes{"/d/x\"$`\\.c", 0, false};
  EXPECT_EQ(ExpandTemplate("cat \"&f\"", quotes, TTemplateForm::Command),
            "cat \"/d/x\\\"\\$\\`\\\\.c\"");
  // An empty part adds nothing, not even ''.
  TTemplateContext none{"", 0, false};
  EXPECT_EQ(ExpandTemplate("ls &f&e", none, TTemplateForm::Command), "ls ");
}

// Runs `command` with /bin/sh in `dir` and returns what it wrote to standard output.
std::string RunShell(const TScratchDir& dir, const std::string& command) {
  // The line break ends the command, so that the closing brace is not read as one more argument.
  // The cd makes relative names such as PWNED land in the scratch directory, and sending the
  // output to a file keeps its zero bytes.
  const std::string script = "cd " + QuoteForShell(dir.Path()) + " && { " + command + "\n} > " +
                             QuoteForShell(dir.Path("stdout.bin"));
  const int status = std::system(script.c_str());
  EXPECT_EQ(status, 0) << command;
  return dir.Read("stdout.bin");
}

TEST_F(ExpandTemplateTest, CommandFormSurvivesTheRealShell) {
  // The literal with \xff is split in two because the b of "byte" is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  const char* hostile[] = {"a b",
                           "a'b",
                           "a\"b",
                           "$(touch PWNED)",
                           "`touch PWNED`",
                           "x;touch PWNED",
                           "a\nb",
                           "back\\slash",
                           "it's \"$HOME\" `x`.txt",
                           "-n",
                           "bad\xff"
                           "byte",
                           "*",
                           "'",
                           "\"",
                           "a.b'c"};
  struct Case {
    const char* tmpl;
    bool whole;  // expects the full name, else directory + name + ".bak"
    const char* before;
  };
  // printf repeats its format for each argument, so a name split into words would print extra zero
  // bytes and fail the comparison. In the \&f rows the backslash must come out as text and not
  // escape the quoting that the expansion adds.
  const Case templates[] = {
      {"printf '%s\\0' &f", true, ""},
      {"printf '%s\\0' \"&f\"", true, ""},
      {"printf '%s\\0' '&f'", true, ""},
      {"printf '%s\\0' &P&n.bak", false, ""},
      {"printf '%s\\0' \"&P&n.bak\"", false, ""},
      {"printf '%s\\0' 'pre &f'", true, "pre "},
      {"printf '%s\\0' \\&f", true, "\\"},
      {"printf '%s\\0' \"\\&f\"", true, "\\"},
      {"printf '%s\\0' \"$(printf '%s' &f)\"", true, ""},
      {"printf '%s\\0' \"`printf '%s' &f`\"", true, ""},
  };
  for (const char* name : hostile) {
    TScratchDir dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string file = dir.Path(name);
    const TPathParts parts = SplitPath(file);
    TTemplateContext context{file, 0, false};
    for (const Case& c : templates) {
      SCOPED_TRACE(std::string(c.tmpl) + " over " + name);
      const std::string command = ExpandTemplate(c.tmpl, context, TTemplateForm::Command);
      const std::string expected =
          std::string(c.before) + (c.whole ? file : parts.Dir + parts.Name + ".bak");
      // $(...) drops trailing newlines; no name here ends in one.
      EXPECT_EQ(RunShell(dir, command), expected + std::string(1, '\0')) << command;
      EXPECT_FALSE(dir.Exists("PWNED")) << command;
    }
  }
}

}  // namespace
