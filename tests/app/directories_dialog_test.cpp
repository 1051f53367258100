// Tests of the directories dialog: the directory check, Zoek, and the paths kept whole from
// one run to the next.
#include "app/directories_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app_test_support.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/input_line.h"

namespace {

namespace fs = std::filesystem;

// Runs each test with the scratch directory as the process's current directory, so that relative
// names such as "sub" and "file.txt/" mean the entries SetUp creates. The tests call the check
// directly, drive the dialog with keys through a running application, or put a dialog on the
// desktop themselves. The current directory and the options belong to the whole process, so
// TearDown puts both back.
class DirectoriesTest : public testing::Test {
 protected:
  void SetUp() override {
    Before = fs::current_path();
    fs::create_directories(Dir.Path("sub/deeper"));
    Dir.Write("file.txt", "x");
    fs::current_path(Dir.Path(""));
  }
  void TearDown() override {
    // The error_code overload does not throw, so the options are still reset when the old
    // directory can no longer be entered.
    std::error_code error;
    fs::current_path(Before, error);
    ResetOptionSettings();
  }

  fs::path Before;
  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};
};

TEST_F(DirectoriesTest, CheckAcceptsExactlyTheReachableDirectories) {
  struct TCase {
    std::string Path;
    bool Usable;
  };
  // The name of 1000 characters is longer than the 255 that common file systems allow for one
  // name, and "file.txt/" shows that a trailing slash does not make a file pass as a directory.
  // The last path is built with an explicit length of 5 to keep its zero byte: cut off at that
  // byte it would read "sub" and be accepted.
  const TCase cases[] = {
      {"", true},
      {"/", true},
      {"sub", true},
      {"sub/", true},
      {"sub/deeper/..", true},
      {Dir.Path("sub/deeper/"), true},
      {"file.txt", false},
      {"file.txt/", false},
      {"missing", false},
      {"/nonexistent/dir", false},
      {std::string(1000, 'd'), false},
      {std::string("sub\0x", 5), false},
  };
  const fs::path here = fs::current_path();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(IsUsableDirectory(c.Path), c.Usable);
    EXPECT_EQ(fs::current_path(), here) << "the check never changes directory";
  }
}

// Enter on the bad path must leave the dialog open behind the message, because the same dialog
// then gets the Tab that has to raise the message a second time. Each step runs when the program
// next waits for input, so the screen it reads is the result of the step before.
TEST_F(DirectoriesTest, OkRefusesAnInvalidLineAndLeavingItShowsTheMessage) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  bool messageOnOk = false;
  bool messageOnTab = false;
  RunCommandScript(*app, cmPrefDirectories,
                   {[&] {
                      for (char c : std::string("missing")) {
                        Term.InjectKey(static_cast<uint8_t>(c));
                      }
                      Term.InjectKey(kbEnter);
                    },
                    [&] {
                      for (int y = 0; y < 25; ++y) {
                        messageOnOk |= Term.Text(y).find("Directory ongeldig") != std::string::npos;
                      }
                      Term.InjectKey(kbEnter);  // the message box's OK
                      Term.InjectKey(kbTab);
                    },
                    [&] {
                      for (int y = 0; y < 25; ++y) {
                        messageOnTab |=
                            Term.Text(y).find("Directory ongeldig") != std::string::npos;
                      }
                      Term.InjectKey(kbEnter);
                      Term.InjectKey(kbEsc);
                    }});
  EXPECT_TRUE(messageOnOk);
  EXPECT_TRUE(messageOnTab);
  EXPECT_EQ(DirOpen, "") << "cancelled: nothing changes";
}

// Zoek with the chooser answered by the test.
class TChoosingDialog final : public TDirectoriesDialog {
 public:
  std::optional<std::string> ChooseDirectory() override { return Answer; }
  std::optional<std::string> Answer;
};

TEST_F(DirectoriesTest, ZoekReplacesItsOwnRowAndKeepsWhatWasTypedInTheOthers) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  auto owned = std::make_unique<TChoosingDialog>();
  // The desktop takes ownership at Insert, so a plain pointer is kept for the steps after it.
  TChoosingDialog* dialog = owned.get();
  TDirectoriesRecord record;
  record.Dirs = {"/", "", "sub", ""};
  dialog->SetData(&record);
  app->Desktop->Insert(std::move(owned));
  // Set after SetData, so this text exists in the line alone: a Zoek that filled all rows again
  // from the record would lose it.
  dialog->Lines[1]->SetText("typed");
  dialog->Answer = Dir.Path("sub/deeper");
  TEvent browse = TEvent::Command(cmBrowseDirOpen);
  dialog->HandleEvent(browse);
  EXPECT_EQ(browse.What, evNothing);
  dialog->Answer = std::nullopt;  // cancelled: the row stays
  TEvent cancelled = TEvent::Command(cmBrowseDirSave);
  dialog->HandleEvent(cancelled);
  TDirectoriesRecord after;
  dialog->GetData(&after);
  EXPECT_EQ(after.Dirs[0], Dir.Path("sub/deeper"));
  EXPECT_EQ(after.Dirs[1], "typed");
  EXPECT_EQ(after.Dirs[2], "sub");
  EXPECT_EQ(after.Dirs[3], "");
}

TEST_F(DirectoriesTest, ZoekTakesTheDirectoryTheChooserAccepted) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  const fs::path here = fs::current_path();
  bool chooserShown = false;
  RunCommandScript(*app, cmPrefDirectories,
                   {[&] {
                      Term.InjectKey(kbTab);  // to the first Zoek
                      Term.InjectKey(' ');
                    },
                    [&] {
                      for (int y = 0; y < 25; ++y) {
                        chooserShown |= Term.Text(y).find("Kies directory") != std::string::npos;
                      }
                      Term.InjectKey(kbCtrlY);
                      for (char c : std::string("sub/deeper/")) {
                        Term.InjectKey(static_cast<uint8_t>(c));
                      }
                      Term.InjectKey(kbEnter);
                    },
                    [&] {
                      Term.InjectKey(kbAltK);  // the last line, then OK
                      Term.InjectKey(kbEnter);
                    }});
  EXPECT_TRUE(chooserShown);
  EXPECT_EQ(DirOpen, Dir.Path("sub/deeper")) << "a full path, its trailing / gone";
  EXPECT_EQ(fs::current_path(), here) << "select mode changes nothing";
}

TEST_F(DirectoriesTest, ALongDirectorySurvivesARestartWhole) {
  std::string longDir = Dir.Path("");
  // Each round adds 41 characters, a slash and a name of 40. One name thus stays below the usual
  // limit of 255 while the whole path grows past it.
  while (longDir.size() < 300) {
    longDir += "/" + std::string(40, 'n');
  }
  fs::create_directories(longDir);
  {
    auto app = StartApp(Term, Dir, noClock);
    Settle(*app);
    RunCommandScript(*app, cmPrefDirectories, {[&] {
      Term.InjectKey(kbTab);  // past Zoek to the second line
      Term.InjectKey(kbTab);
      for (char c : longDir) {
        Term.InjectKey(static_cast<uint8_t>(c));
      }
      Term.InjectKey(kbEnter);
    }});
    EXPECT_EQ(DirPaste, longDir);
    app->ShutDown();
  }
  // The global would still hold the path from the first run. Emptied, it can match again only if
  // the second start reads back what the first one stored.
  DirPaste.clear();
  auto again = StartApp(Term, Dir, "");
  EXPECT_EQ(DirPaste, longDir);
}

}  // namespace
