/*
 * Prints editor text to a scratch file and compares the bytes with what the page settings should
 * give. Print is the path for most tests: it opens an output file, runs a TPrintJob over a range
 * of characters and pages, closes the output and reads it back. The settings are globals, so the
 * fixture resets them around each test and the byte table does so again for each row. The
 * remaining tests check ComposeTitle on its own and the answer to a signal while a job runs.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/core_fixture.h"
#include "os/emergency.h"
#include "print/expand_template.h"
#include "print/fixed_template_clock.h"
#include "print/print_output.h"
#include "print/print_settings.h"
#include "program/option_settings.h"
#include "support/scratch_dir.h"

namespace {

std::string Lines(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += "\r\n";
  }
  return out;
}

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOptionSettings();
    PrintCopies = 1;
    PrintLineNumbers = false;
    SetTemplateClock(&FixedNow);
  }
  void TearDown() override {
    ResetOptionSettings();
    PrintCopies = 1;
    PrintLineNumbers = false;
    SetTemplateClock(nullptr);
  }

  // The bytes of a print file made from [start, end) of `text` (end -1: the text's end).
  std::string Print(const std::string& text, int32_t first = 1, int32_t last = noLastPage,
                    uint16_t start = 0, int end = -1) {
    TTestEditor editor(text);
    // The old file is removed so that a run which made none cannot be judged by the bytes of the
    // run before.
    std::filesystem::remove(Dir.Path("out.prn"));
    TResult<std::unique_ptr<TPrintOutput>> output =
        TPrintOutput::Open({true, false, Dir.Path("out.prn"), ""});
    EXPECT_TRUE(output.IsOk());
    if (!output.IsOk()) {
      return {};
    }
    TPrintJob job(editor, *output.Get(), "/d/FILE.TXT");
    const auto stop = static_cast<uint32_t>(end < 0 ? editor.TextLength : end);
    EXPECT_TRUE(job.Run(start, stop, first, last));
    EXPECT_TRUE(output.Get()->Close().IsOk());
    EXPECT_TRUE(Dir.Exists("out.prn")) << "made even when no page is in the range";
    return Dir.Read("out.prn");
  }

  TScratchDir Dir;
};

TEST_F(PrintJobTest, PrintFileBytes) {
  const std::string hundred = std::string(60, 'x') + std::string(40, 'y');
  // The title has 80 - 2 - 2 = 76 columns. FILE, Pagina 3 and a ten-character date use 22, and the
  // 54 left over make two gaps of 27.
  const std::string title = "FILE" + std::string(27, ' ') + "Pagina 3" + std::string(27, ' ');
  struct Case {
    const char* what;
    std::function<void()> setup;
    std::string text;
    std::string expected;
    int32_t first = 1;
    int32_t last = noLastPage;
  };
  auto noFeedNoFill = [] {
    PrnFormFeed = false;
    PrnFill = false;
  };
  // One line per page; the header on its first row, nothing after the last line.
  auto titledPages = [](const char* header, bool hours24) {
    // Captured by copy, because the inner lambda runs after titledPages has returned.
    return [header, hours24] {
      PrnTop = 0;
      PrnHdrSkip = 0;
      PrnFill = false;
      PrnHeader = header;
      Hours24 = hours24;
    };
  };
  // A default page has 59 lines: 2 blank at the top, 55 for text and 2 at the bottom. Three lines
  // of text thus leave 52 to fill, as in the row with fill but no form feed. With a form feed the
  // fill and the bottom lines are left out.
  const Case cases[] = {
      {"defaults", [] {}, "a\r\nb\r\nc", "\r\n\r\n  a\r\n  b\r\n  c\r\n\f"},
      {"final line end adds no line", [] {}, "a\r\nb\r\nc\r\n", "\r\n\r\n  a\r\n  b\r\n  c\r\n\f"},
      {"no form feed, no fill", noFeedNoFill, "a\r\nb\r\nc", "\r\n\r\n  a\r\n  b\r\n  c\r\n"},
      {"no form feed, fill", [] { PrnFormFeed = false; }, "a\r\nb\r\nc",
       "\r\n\r\n  a\r\n  b\r\n  c\r\n" + Lines(52) + Lines(2)},
      {"no pages, form feed in the text",
       [] {
         // Without a page length there are no pages, so the header is not printed and the form
         // feed in the text is passed on.
         PrnLPP = 0;
         PrnHeader = "P&#";
       },
       "a\fb\r\nc", "  a\r\n\f  b\r\n  c\r\n\f"},
      {"Toevoegen", noFeedNoFill, hundred, "\r\n\r\n  " + hundred + "\r\n"},
      {"Afkappen",
       [&] {
         noFeedNoFill();
         PrnOverflow = 1;
       },
       hundred + "\r\nz", "\r\n\r\n  " + hundred.substr(0, 76) + "\r\n  z\r\n"},
      {"Volgende regel",
       [&] {
         // 76 of the 100 characters fit, and the other 24 go on a new line with the same left
         // margin.
         noFeedNoFill();
         PrnOverflow = 2;
       },
       hundred, "\r\n\r\n  " + hundred.substr(0, 76) + "\r\n  " + hundred.substr(76) + "\r\n"},
      {"300 characters whole", noFeedNoFill, std::string(300, 'w'),
       "\r\n\r\n  " + std::string(300, 'w') + "\r\n"},
      {"title, 12-hour date", titledPages("&n|Pagina &#|&d", false), "a\fb\fc",
       "  " + title + "12/31/1999\r\n  c\r\n", 3, 3},
      {"title, 24-hour date", titledPages("&n|Pagina &#|&d", true), "a\fb\fc",
       "  " + title + "31-12-1999\r\n  c\r\n", 3, 3},
      {"title, &u swaps", titledPages("&u&n|Pagina &#|&d", false), "a\fb\fc",
       "  " + title + "31-12-1999\r\n  c\r\n", 3, 3},
      {"escaped bar", titledPages("a&|b", false), "t", "  a|b\r\n  t\r\n"},
      {"escaped ampersand", titledPages("A&&B", false), "t", "  A&B\r\n  t\r\n"},
      {"final ampersand", titledPages("50&&", false), "t", "  50\r\n  t\r\n"},
      {"a bar after the second is dropped", titledPages("l|c|r|x", false), "t",
       "  l" + std::string(36, ' ') + "c" + std::string(36, ' ') + "rx\r\n  t\r\n"},
      {"pages 2 to 3", [] {}, "a\fb\fc\fd", "\r\n\r\n  b\r\n\f\r\n\r\n  c\r\n\f", 2, 3},
      {"pages 0 to 0", [] {}, "a\r\nb", "", 0, 0},
      {"a line of only a form feed", [] {}, "\f\r\nb", "\r\n\r\n\r\n\f\r\n\r\n\r\n  b\r\n\f"},
      {"a form feed line on a full page",
       [] {
         // 5 lines less 1 and 1 leave 3 for text, so a, b and c fill the page. The form feed line
         // then takes a second page, which holds just one empty line, and d starts the third.
         PrnLPP = 5;
         PrnTop = 1;
         PrnBottom = 1;
       },
       "a\r\nb\r\nc\r\n\f\r\nd", "\r\n  a\r\n  b\r\n  c\r\n\f\r\n\r\n\f\r\n\r\n  d\r\n\f"},
      {"footer pads the last page even without fill",
       [] {
         // 6 lines less the top, the bottom and the footer leave 3 for text, so two blank lines
         // follow a to keep the footer in its place.
         PrnLPP = 6;
         PrnTop = 1;
         PrnBottom = 1;
         PrnFtrSkip = 0;
         PrnFill = false;
         PrnFooter = "-&#-";
       },
       "a", "\r\n  a\r\n\r\n\r\n  -1-\r\n\f"},
      {"two copies start afresh",
       [&] {
         // Only the last copy ends short: the first is filled to 2 + 1 + 54 + 2 = 59 lines, so
         // that the second starts on a new page, with its line number back at 1.
         noFeedNoFill();
         PrintCopies = 2;
         PrintLineNumbers = true;
       },
       "a", "\r\n\r\n  1: a\r\n" + Lines(54) + Lines(2) + "\r\n\r\n  1: a\r\n"},
      {"no copies", [] { PrintCopies = 0; }, "a", ""},
      {"negative counts print nothing",
       [] {
         PrnLeft = -5;
         PrnTop = -3;
         PrnFormFeed = false;
         PrnFill = false;
         PrnOverflow = 7;
       },
       "abc", "abc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each setup states just what differs from the defaults, so the changes of the row before have
    // to be undone here.
    SetUp();
    c.setup();
    EXPECT_EQ(Print(c.text, c.first, c.last), c.expected);
  }
}

TEST_F(PrintJobTest, SelectionCountsPagesFromItsStart) {
  PrnTop = 0;
  PrnHdrSkip = 0;
  PrnFill = false;
  PrnHeader = "p&#";
  PrintLineNumbers = true;
  // 12 lines in the text: numbers are two digits wide, counted from the selection.
  std::string text = "x\fy\r\nz";
  for (int i = 0; i < 10; ++i) {
    text += "\r\nmore";
  }
  // The four characters from here are "y", the line end and "z". The form feed before them is not
  // counted, so the page is 1.
  const uint16_t start = 2;  // "y"
  EXPECT_EQ(Print(text, 1, noLastPage, start, start + 4), "  p1\r\n   1: y\r\n   2: z\r\n");
}

TEST_F(PrintJobTest, LineNumbersTakeTheWidthOfTheLineCount) {
  PrnLPP = 0;
  PrnFill = false;
  PrintLineNumbers = true;
  std::string text;
  for (int i = 1; i <= 120; ++i) {
    text += "l" + std::to_string(i) + (i < 120 ? "\r\n" : "");
  }
  const std::string out = Print(text);
  EXPECT_EQ(out.substr(0, 10), "    1: l1\r");
  EXPECT_NE(out.find("\r\n   99: l99\r\n  100: l100\r\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 13), "  120: l120\r\n");
}

TEST_F(PrintJobTest, HugeSettingsStayBounded) {
  PrnLPP = 32767;
  PrnTop = -32768;
  PrnBottom = 32767;
  PrnCPL = 32767;
  PrnRight = -32768;
  PrnOverflow = 2;
  PrnFormFeed = false;
  // Body lines computed in 32 bits: 32767 + 32768 - 32767 = 32768 lines, then 32767
  // bottom lines; no 16-bit wrap into a negative or zero page.
  const std::string out = Print("a");
  // The line with a and 32767 blank ones make up the 32768 body lines. The negative top margin
  // adds to the body but prints no lines itself.
  EXPECT_EQ(out, "  a\r\n" + Lines(32767) + Lines(32767));
}

TEST(ComposeTitle, SpreadsThreeParts) {
  // Parts of 5, 8 and 10 characters in 76 columns: gaps of 27 and 26.
  EXPECT_EQ(ComposeTitle("aaaaa|bbbbbbbb|cccccccccc", 76, "", 0),
            "aaaaa" + std::string(27, ' ') + "bbbbbbbb" + std::string(26, ' ') + "cccccccccc");
  EXPECT_EQ(ComposeTitle("left only", 76, "", 0), "left only");
  // 4 of the 10 columns are free; half of them go in front, and no blanks are written after the
  // text.
  EXPECT_EQ(ComposeTitle("|centre|", 10, "", 0), "  centre");
  // A width of 0 leaves the bars in as text. In the next line the parts are too long for the width
  // and are joined without a gap or a cut.
  EXPECT_EQ(ComposeTitle("a|b|c", 0, "", 0), "a|b|c");
  EXPECT_EQ(ComposeTitle("abc|def", 4, "", 0), "abcdef");
}

namespace {
int emergencyCalls = 0;
void CountEmergency(int) { ++emergencyCalls; }
}  // namespace

// A hang-up during a job is answered from inside it, without waiting for its end.
TEST_F(PrintJobTest, AHangUpIsAnsweredDuringTheJob) {
  emergencyCalls = 0;
  SetEmergencyAction(CountEmergency);
  NoteEmergency(SIGHUP);
  Print("one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(emergencyCalls, 3) << "the action runs once per line while the signal stands";
  // The signal stands until it is forgotten, so it is cleared here, or later jobs would still see
  // it.
  ForgetEmergency();
  SetEmergencyAction(nullptr);
}

}  // namespace
