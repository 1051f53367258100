// Tests of the shell escape on a virtual terminal, with a stand-in SHELL that records how it
// was started: the notice, the terminal handed over and taken back, AutoSave, and the
// messages of a shell that cannot be started.
#include "app/dos_shell.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app_test_support.h"
#include "editor/editor_core.h"
#include "fake_shell_fixture.h"
#include "os/fault_injection.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

// The stand-in prints a line of its own and ends with a failing status, which the editor
// does not look at.
class DosShellTest : public TFakeShellTest {
 protected:
  DosShellTest() : TFakeShellTest("FAKE-SHELL", 7) {}
};

TEST_F(DosShellTest, F7WritesTheNoticeThenRunsTheShellWithoutArguments) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  {
    // The inner block ends the capture before the file is read back, so the checks below see the
    // finished output.
    TCapturedStdout capture(Dir.Path("stdout"));
    RunCommandScript(*app, cmDosPrompt, {});
  }
  // The length is spelled out because the literal holds a NUL: built from the bare literal, the
  // string would stop after the three letters of "run".
  EXPECT_EQ(Dir.Read("log"), std::string("run\0", 4));
  EXPECT_EQ(Dir.Read("stdout"), "Type EXIT om terug te keren...\nFAKE-SHELL\n");
  EXPECT_EQ(Term.SuspendCalls(), 1);
  EXPECT_EQ(Term.ResumeCalls(), 1);
  EXPECT_FALSE(Term.IsSuspended());
  EXPECT_FALSE(ScreenHas("Fout")) << "the shell's own exit status is not looked at";
  EXPECT_NE(Term.Text(0).find("Bestand"), std::string::npos) << "repainted";
}

TEST_F(DosShellTest, TheDesktopTakesTheSizeTheTerminalHasAfterTheShell) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  // The size changes while the terminal is handed over, so the editor has to ask for it again when
  // it takes the terminal back.
  Term.WhileSuspended = [this] { Term.SetSize(100, 30); };
  {
    TCapturedStdout capture(Dir.Path("stdout"));
    RunCommandScript(*app, cmDosPrompt, {});
  }
  Settle(*app);
  EXPECT_EQ(Term.Width(), 100);
  // With 30 rows the status line belongs in row 29; at the old size it stood in row 24.
  EXPECT_NE(Term.Text(29).find("Alt+X=Exit"), std::string::npos) << Term.Text(29);
  EXPECT_NE(Term.Text(0).find("ZARNO 4.1"), std::string::npos) << Term.Text(0);
  EXPECT_EQ(Term.Text(0).size(), 100u);
}

TEST_F(DosShellTest, AutoSaveWritesEveryChangedTextBeforeTheShellStarts) {
  auto app = StartApp(Term, Dir, noClock + "AutoSave=1\r\n");
  Dir.Write("t.txt", "old\r\n");
  TDocWindow* window = OpenWindow(Dir.Path("t.txt"), false);
  ASSERT_NE(window, nullptr);
  // The insertion lands in front of the text on disk, so the file says "old" until a save turns it
  // into "new old".
  ASSERT_TRUE(window->DocEditor()->InsertText("new ", false));
  Settle(*app);
  ::setenv("FAKESH_COPY", Dir.Path("t.txt").c_str(), 1);
  {
    TCapturedStdout capture(Dir.Path("stdout"));
    RunCommandScript(*app, cmDosPrompt, {});
  }
  // The 13 bytes are 4 for "run" with its NUL and 9 for "new old" with CR LF. A save made after
  // the shell had started would leave "old" in this log.
  EXPECT_EQ(Dir.Read("log"), std::string("run\0new old\r\n", 13));
}

TEST_F(DosShellTest, AShellThatCannotStartIsReportedByItsDosCode) {
  // Two ways to fail at starting an existing file: "plain" lacks the execute bit, while "script"
  // has it but carries no interpreter line, which the system rejects as a format error.
  Dir.Write("plain", "text");
  Dir.Write("script", "echo no interpreter line\n");
  ::chmod(Dir.Path("script").c_str(), 0755);
  struct TCase {
    std::string Shell;
    int FailErrno;  // for the fault seam, 0 for none
    std::string Message;
  };
  const TCase cases[] = {
      {Dir.Path("missing"), 0, "Bestand niet gevonden"},
      {Dir.Path("plain/sh"), 0, "Directorypad bestaand niet"},
      {Dir.Path(""), 0, "Toegang geweigerd"},
      {Dir.Path("plain"), 0, "Toegang geweigerd"},
      {Dir.Path("script"), 0, "Ongeldig formaat"},
      {"/bin/sh", ENOMEM, "Onvoldoende geheugen"},
      {"/bin/sh", E2BIG, "Ongeldige omgeving"},
      {"/bin/sh", EIO, "Toegang geweigerd"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Shell + " " + c.Message);
    ::setenv("SHELL", c.Shell.c_str(), 1);
    // Declared inside the loop and before the application, so the application is destroyed first
    // and a planned failure does not reach the next case.
    TFaultScope faults;
    if (c.FailErrno != 0) {
      FailNth(TFaultOp::Spawn, 1, c.FailErrno);
    }
    auto app = StartApp(Term, Dir, noClock);
    Settle(*app);
    std::string shown;
    TCapturedStdout capture(Dir.Path("stdout"));
    // The callback reads the screen while the box is up. The message stands two rows below the
    // title "Fout"; without a box `shown` stays empty and the check fails.
    RunCommandScript(*app, cmDosPrompt, {[&] {
      for (int y = 0; y < Term.Height(); ++y) {
        if (Term.Text(y).find("Fout") != std::string::npos) {
          shown = Term.Text(y + 2);
        }
      }
    }});
    EXPECT_NE(shown.find(c.Message), std::string::npos) << shown;
    EXPECT_FALSE(Term.IsSuspended());
  }
}

// The codes without a text sit around and between the known ones: 0, 1, 4 and 19 give an empty
// string, so a lookup that is off by one shows up here.
TEST(DosErrorText, EightCodesHaveTextsAndNoOtherDoes) {
  struct TCase {
    int Code;
    std::string Text;
  };
  const TCase cases[] = {
      {0, ""},
      {1, ""},
      {2, "Bestand niet gevonden"},
      {3, "Directorypad bestaand niet"},
      {4, ""},
      {5, "Toegang geweigerd"},
      {6, "Ongeldige handle"},
      {8, "Onvoldoende geheugen"},
      {10, "Ongeldige omgeving"},
      {11, "Ongeldig formaat"},
      {18, "Geen bestanden meer"},
      {19, ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(DosErrorText(c.Code), c.Text) << c.Code;
  }
}

}  // namespace
