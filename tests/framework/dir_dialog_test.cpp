/*
 * Drives the directory dialog against real directories in a temporary place and compares its input
 * line, its tree and the current directory of the process. Choosing a row in the tree with Wijzig
 * only fills the line and rebuilds the tree. OK then either changes the current directory or, in
 * select mode, only checks the one given. Because the current directory is shared by the whole
 * process, the fixture saves it before each test and goes back to it afterwards.
 */
#include "framework/dir_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "os/file_system.h"
#include "support/ui_driver.h"
#include "ui/program.h"

namespace {

class DirDialogTest : public UiDriverTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real name afterwards.
    std::string pattern = testing::TempDir() + "zarno-dd-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    Before = CurrentDirectory().Get();
    // The parent comes first because create_directory makes one level only. A and b differ in case
    // to exercise the sorting, and .hid is there to be left out of the tree.
    for (const char* name : {"sub", "sub/b", "sub/A", "sub/.hid"}) {
      std::filesystem::create_directory(Dir + "/" + name);
    }
    ASSERT_TRUE(ChangeDirectory(Dir + "/sub").IsOk());
  }
  void TearDown() override {
    (void)ChangeDirectory(Before);
    // With an error code remove_all reports a failure without throwing, so cleaning up cannot fail
    // a test that has already passed.
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }

  std::string Dir;
  std::string Before;
};

TEST_F(DirDialogTest, TreeShowsThePathAndSortedSubdirectories) {
  TDirDialog* d = nullptr;
  std::string stations, self, a, b, field, changed;
  Run(
      [&] {
        auto dialog = std::make_unique<TDirDialog>(cdHelpButton | cdSortSubdirs, 1, 1257);
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         // The tree ends with the current directory and its subdirectories, so counting from the
         // end avoids depending on how deep the temporary directory lies. The row at n - 3 is sub
         // itself, which leaves room for just A and b below it.
         const int n = d->DirList->Range;
         stations = TextAt(d->DirList, 1, 0, 8);
         self = d->DirList->GetText(n - 3, 80);
         a = TextAt(d->DirList, 1, n - 2, 28);
         b = TextAt(d->DirList, 1, n - 1, 28);
         field = d->DirLine->Data;
         Press(kbTab);   // to the tree, whose default button is now Wijzig
         Press(kbDown);  // A
         Press(kbEnter);
       },
       [&] {
         changed = d->DirLine->Data;
         Press(kbEsc);
       }});
  EXPECT_EQ(stations, "Stations");
  // Six bytes: three for the branch and three for the name.
  EXPECT_EQ(self.substr(self.size() - 6), "\xC0\xC4\xC2sub");
  // Cuts the indentation before the branch and the blanks that pad the row. The expected literal
  // is split before the A, since a hex escape takes in every hex digit that follows; the b below
  // needs the same.
  EXPECT_EQ(a.substr(0, a.find_last_not_of(' ') + 1).substr(a.find('\xC0')),
            "\xC0\xC2\xC4"
            "A");
  EXPECT_EQ(b.substr(0, b.find_last_not_of(' ') + 1).substr(b.find('\xC0')),
            "\xC0\xC4"
            "b");
  EXPECT_EQ(field, Dir + "/sub");
  EXPECT_EQ(changed, Dir + "/sub/A");
  EXPECT_EQ(CurrentDirectory().Get(), Dir + "/sub");  // Wijzig alone changes nothing
}

TEST_F(DirDialogTest, SelectModeChecksButLeavesTheCurrentDirectory) {
  // The test keeps the dialog and runs it with ExecView, because Directory() is still needed after
  // it has closed.
  auto dialog = std::make_unique<TDirDialog>(cdHelpButton | cdSortSubdirs | cdSelectMode, 5, 1269);
  bool titled = false, errorShown = false;
  uint16_t result = 0;
  Run([&] { result = TProgram::Desktop->ExecView(dialog.get()); },
      {[&] {
         titled = ScreenHas("Kies directory");
         // Ctrl+Y clears the line first; otherwise the typed path would be mixed with the
         // directory already shown there.
         Press(kbCtrlY);
         Type("/no/such/place");
         Press(kbEnter);
       },
       [&] {
         // A directory that fails the check leaves the dialog open behind the message. Enter
         // closes the message, and the next step can type another path.
         errorShown = ScreenHas("Directory ongeldig");
         Press(kbEnter);
       },
       [&] {
         Press(kbCtrlY);
         Type(Dir);
         Press(kbEnter);
       },
       [&] {}});
  EXPECT_TRUE(titled);
  EXPECT_TRUE(errorShown);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(dialog->Directory(), Dir);  // what was checked, not the tree it started with
  EXPECT_EQ(CurrentDirectory().Get(), Dir + "/sub");
}

TEST_F(DirDialogTest, SelectModeKeepsACurrentDirectoryThatCannotBeGoneBackTo) {
  // The current directory is removed under the program: changing away from it could not
  // come back, so the check must not leave it at all.
  std::filesystem::create_directory(Dir + "/gone");
  ASSERT_TRUE(ChangeDirectory(Dir + "/gone").IsOk());
  // POSIX systems let a directory be removed while a process is in it. From then on its path
  // cannot be determined, which is why CurrentDirectory fails at the end.
  std::filesystem::remove(Dir + "/gone");
  auto dialog = std::make_unique<TDirDialog>(cdSelectMode | cdNoLoadDir, 5, 1269);
  uint16_t result = 0;
  Run([&] { result = TProgram::Desktop->ExecView(dialog.get()); }, {[&] {
                                                                      Press(kbCtrlY);
                                                                      Type(Dir + "/sub");
                                                                      Press(kbEnter);
                                                                    },
                                                                    [&] {}});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(dialog->Directory(), Dir + "/sub");
  EXPECT_FALSE(CurrentDirectory().IsOk()) << "still in the removed directory, not elsewhere";
}

TEST_F(DirDialogTest, ChangeModeOkChangesTheCurrentDirectory) {
  uint16_t result = 0;
  Run(
      [&] {
        result = TProgram::Application->ExecuteDialog(
            std::make_unique<TDirDialog>(cdSortSubdirs, 1, 1257), nullptr);
      },
      {[&] {
        Press(kbCtrlY);
        // A relative path counts from the current directory, sub, and may end in a slash.
        Type("b/");
        Press(kbEnter);
      }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(CurrentDirectory().Get(), Dir + "/sub/b");
}

}  // namespace

namespace {

// Choosing the top row empties the line and reduces the tree to two rows, the heading at 0 and the
// root at 1. Choosing that root then puts "/" in the line.
TEST_F(DirDialogTest, StationsListsTheSingleRoot) {
  TDirDialog* d = nullptr;
  int range = 0;
  std::string root, field, rootField;
  Run(
      [&] {
        auto dialog = std::make_unique<TDirDialog>(cdSortSubdirs, 1, 1257);
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         Press(kbTab);
         Press(kbCtrlPgUp);  // "Stations"
         Press(kbEnter);
       },
       [&] {
         range = d->DirList->Range;
         root = d->DirList->GetText(1, 80);
         field = d->DirLine->Data;
         Press(kbDown);
         Press(kbEnter);  // the root itself
       },
       [&] {
         rootField = d->DirLine->Data;
         Press(kbEsc);
       }});
  EXPECT_EQ(range, 2);
  EXPECT_EQ(root, "\xC0\xC4\xC4/");
  EXPECT_EQ(field, "");
  EXPECT_EQ(rootField, "/");
}

}  // namespace

namespace {

TEST_F(DirDialogTest, WijzigOnAVanishedDirectoryChangesNothing) {
  TDirDialog* d = nullptr;
  std::string field;
  size_t entriesBefore = 0, entriesAfter = 0;
  Run(
      [&] {
        auto dialog = std::make_unique<TDirDialog>(cdSortSubdirs, 1, 1257);
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         entriesBefore = d->DirList->Tree.Entries.size();
         // Removed only after the dialog has read the tree, so the row for A is still there to
         // choose. A rebuilt tree would have one entry fewer, which is what the two counts would
         // reveal.
         std::filesystem::remove(Dir + "/sub/A");
         Press(kbTab);
         Press(kbDown);  // A, gone by now
         Press(kbEnter);
       },
       [&] {
         field = d->DirLine->Data;
         entriesAfter = d->DirList->Tree.Entries.size();
         Press(kbEsc);
       }});
  EXPECT_EQ(field, Dir + "/sub");
  EXPECT_EQ(entriesAfter, entriesBefore);  // the tree was not rebuilt either
}

}  // namespace

namespace {

// The line can show only "prijs?", and no directory of that name exists. OK must therefore go by
// the real name behind the chosen row and not by the text; reading the text as a path would bring
// up the error message.
TEST_F(DirDialogTest, DirectoryOutsideTheCodePageIsShownWithAMarkAndStillEntered) {
  const std::string euro = Dir + "/sub/prijs\xE2\x82\xAC";  // the code page has no euro sign
  std::filesystem::create_directory(euro);
  TDirDialog* d = nullptr;
  std::string field;
  bool refused = true;
  uint16_t result = 0;
  Run(
      [&] {
        auto dialog = std::make_unique<TDirDialog>(cdSortSubdirs, 1, 1257);
        d = dialog.get();
        result = TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         Press(kbTab);
         Press(kbCtrlPgDn);  // the last subdirectory: prijs?
         Press(kbEnter);     // Wijzig
       },
       [&] {
         field = d->DirLine->Data;
         // In the tree Enter means Wijzig, so the focus has to go back to the line before Enter
         // can mean OK.
         d->DirLine->Select();
         Press(kbEnter);  // OK on the directory as shown
       },
       [&] {
         refused = ScreenHas("Directory ongeldig");
         // Enter is needed only to close an error message. When the directory was accepted the
         // dialog has already ended.
         if (refused) {
           Press(kbEnter);
         }
       }});
  EXPECT_EQ(field, Dir + "/sub/prijs?");
  EXPECT_FALSE(refused);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(CurrentDirectory().Get(), euro);
}

}  // namespace
