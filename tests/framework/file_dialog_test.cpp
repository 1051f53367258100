/*
 * Drives TFileDialog by keystrokes over a real temporary directory and reads the outcome from the
 * screen, the dialog's fields and the returned TFileDialogRec. Run gets a function that executes
 * the dialog and a list of steps that press keys while it is open; a later step reads what the
 * keys of an earlier one brought about. Ownership moves into ExecuteDialog, so the tests keep a
 * raw pointer, use it only inside steps and compare copied values after Run. The current directory
 * and the histories outlive a dialog: the fixture restores the one, and the history tests clear
 * the other.
 */
#include "framework/file_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <utime.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog_help.h"
#include "os/fault_injection.h"
#include "os/file_system.h"
#include "os/path.h"
#include "support/ui_driver.h"
#include "ui/history_store.h"
#include "ui/program.h"

namespace {

class FileDialogTest : public UiDriverTest {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "zarno-fd-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    // The dialog changes the current directory of the whole process, so the old one is saved
    // before a test can open a dialog.
    auto cwd = CurrentDirectory();
    ASSERT_TRUE(cwd.IsOk());
    Before = cwd.Get();
    // The names are made out of order, in mixed case and with one hidden, so that a listing shows
    // sorting, case-blind matching and skipping at work.
    Touch("B.TXT");
    Touch("A.TXT");
    Touch("notes.txt");
    Touch("prog.PAS");
    Touch(".hidden.txt");
    std::filesystem::create_directory(Dir + "/ZZ");
    // A.TXT: 7 March 2024, 14:05 local time.
    struct tm when {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    when.tm_year = 124;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 14;
    when.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving applies, which keeps the hour
    // at 14 in any time zone.
    when.tm_isdst = -1;
    const time_t stamp = mktime(&when);
    const struct utimbuf times = {stamp, stamp};
    ASSERT_EQ(::utime((Dir + "/A.TXT").c_str(), &times), 0);
    ListOptions = fdDirsFirst;
  }
  // The process must leave Dir before it is removed, since a test may end with the current
  // directory inside it. The error_code overload keeps a failed removal from throwing.
  void TearDown() override {
    (void)ChangeDirectory(Before);
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  // Writes exactly one byte, which is the size 1 that the information pane shows.
  void Touch(const std::string& name) { std::ofstream(Dir + "/" + name) << "x"; }

  // ListOptions is read at the moment of the call, so a test sets it before opening. The 4 is the
  // history of the extension field and 1102 the help context; tests below depend on both.
  std::unique_ptr<TFileDialog> OpenDialog() {
    return std::make_unique<TFileDialog>(
        "*.*", "Open bestand", "~N~aam",
        fdOpenButton | fdReplaceButton | fdHelpButton | fdReadCheck | ListOptions, 2, 4, 1102, Dir);
  }
  // Differs from OpenDialog in asking before it overwrites, and shares extension history 4 with
  // it.
  std::unique_ptr<TFileDialog> SaveDialog() {
    return std::make_unique<TFileDialog>(
        "*.*", "Opslaan als", "~N~aam",
        fdOKButton | fdHelpButton | fdAskOverwrite | fdUnixCheck | ListOptions, 3, 4, 1115, Dir);
  }

  // The list as the screen shows it, column by column.
  std::vector<std::string> ListOnScreen(const TFileList* list) {
    std::vector<std::string> out;
    // The list has three columns, each taking a third of the width plus one for the divider. A
    // width of 45 gives 16, so the names start at 1, 17 and 33.
    const int colWidth = list->Size.X / 3 + 1;
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < list->Size.Y; ++row) {
        std::string cell = TextAt(list, col * colWidth + 1, row, colWidth - 1);
        // In a blank cell find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
        // cell is erased and then skipped below.
        cell.erase(cell.find_last_not_of(" \xB3") + 1);  // blanks and the column divider
        if (!cell.empty()) {
          out.push_back(cell);
        }
      }
    }
    return out;
  }

  std::string Dir;
  uint16_t ListOptions = 0;  // what the program passes from DirsFirst and Hours24
  std::string Before;
};

TEST_F(FileDialogTest, ListsDirectoriesFirstAndShowsTheFocusedEntry) {
  TFileDialog* d = nullptr;
  std::vector<std::string> first, last;
  std::string info, nameField, path;
  std::string cwdInside;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        TFileDialogRec rec;
        rec.FileName = "*.*";
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), &rec);
      },
      {[&] {
         // Read before any key is pressed, so this is the list as the dialog first shows it.
         first = ListOnScreen(d->FileList);
         cwdInside = CurrentDirectory().Get();
         Press(kbTab);
         Press(kbTab);  // to the list
         // The focus starts on "../", so two steps down pass "ZZ/" and reach A.TXT.
         Press(kbDown);
         Press(kbDown);  // A.TXT
       },
       [&] {
         info = TextAt(d->InfoPane, 0, 1, 45);
         path = TextAt(d->InfoPane, 1, 0, static_cast<int>(Dir.size()) + 4);
         nameField = d->NameLine->Data;
         Press(kbEsc);
       }});
  const std::vector<std::string> want = {"../", "ZZ/", "A.TXT", "B.TXT", "notes.txt", "prog.PAS"};
  EXPECT_EQ(first, want);
  // The 12-hour form turns 14:05 into 2:05 with the Dutch afternoon suffix "nm".
  EXPECT_EQ(info, " A.TXT        1         mrt  7, 2024   2:05nm");
  EXPECT_EQ(path, Dir + "/*.*");
  EXPECT_EQ(nameField, "A.TXT");
  // The start directory holds while the dialog is open and is left afterwards.
  EXPECT_EQ(cwdInside, Dir);
  EXPECT_EQ(CurrentDirectory().Get(), Before);

  // Replacing the options drops fdDirsFirst as well as adding fdHours24. The files now come first,
  // so A.TXT has the focus at once and its line can be read without moving.
  ListOptions = fdHours24;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
        last = ListOnScreen(d->FileList);
        info = TextAt(d->InfoPane, 0, 1, 45);
        Press(kbEsc);
      }});
  const std::vector<std::string> wantLast = {"A.TXT",    "B.TXT", "notes.txt",
                                             "prog.PAS", "ZZ/",   "../"};
  EXPECT_EQ(last, wantLast);
  EXPECT_EQ(info, " A.TXT        1         mrt  7, 2024  14:05  ");
}

TEST_F(FileDialogTest, WildCardAndExtensionFilterReadTheListAgain) {
  TFileDialog* d = nullptr;
  std::vector<std::string> pas, txt;
  std::string ext, path, error;
  uint16_t result = 0;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        result = TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         Type("*.pas");
         Press(kbEnter);
       },
       [&] {
         pas = ListOnScreen(d->FileList);
         // Enter may have left the focus elsewhere; selecting the name field first makes one Tab
         // enough to reach the extension.
         d->NameLine->Select();
         Press(kbTab);  // to the extension field
         Type("txt");
         Press(kbEnter);
       },
       [&] {
         txt = ListOnScreen(d->FileList);
         ext = d->ExtLine->Data;
         path = TextAt(d->InfoPane, 1, 0, static_cast<int>(Dir.size()) + 6);
         d->NameLine->Select();
         // Clears the line, so that the path is not added to what the field already holds.
         Press(kbCtrlY);
         Type("/no/such/dir/*.txt");
         Press(kbEnter);
       },
       [&] {
         // The box names the refused directory on the row below its message.
         error = Row(RowOf("Station of directory ongeldig") + 1);
         Press(kbEnter);  // close the error box
       },
       [&] { Press(kbEsc); }});
  // The filter applies to files only: both directories stay listed, and "*.pas" finds prog.PAS
  // because case is ignored.
  const std::vector<std::string> wantPas = {"../", "ZZ/", "prog.PAS"};
  const std::vector<std::string> wantTxt = {"../", "ZZ/", "A.TXT", "B.TXT", "notes.txt"};
  EXPECT_EQ(pas, wantPas);
  EXPECT_EQ(txt, wantTxt);
  EXPECT_EQ(ext, "TXT");
  EXPECT_EQ(path, Dir + "/*.TXT");
  EXPECT_NE(error.find("/no/such/dir"), std::string::npos) << error;
  EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, ExistingFileAsksBeforeOverwriting) {
  TFileDialog* d = nullptr;
  TFileDialogRec rec;
  bool asked = false, stillOpen = false;
  uint16_t result = 0;
  Run(
      [&] {
        auto dialog = SaveDialog();
        d = dialog.get();
        result = TProgram::Application->ExecuteDialog(std::move(dialog), &rec);
      },
      {[&] {
         Press(kbCtrlY);
         Type("A.TXT");
         Press(kbEnter);
       },
       [&] {
         asked = ScreenHas("Bestand bestaat reeds:") && ScreenHas("Overschrijven?");
         // Cancelling the question must lead back to the dialog and not end it; the next step
         // checks this through sfModal before it confirms the same name again.
         Press(kbEsc);  // Annuleren
       },
       [&] {
         stillOpen = d->GetState(sfModal);
         Press(kbEnter);
       },
       [&] { Press(kbEnter); }});  // OK in the confirmation
  EXPECT_TRUE(asked);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, cmFileOpen);
  // Only a bare name was typed, but the record returns it with the full directory.
  EXPECT_EQ(rec.FileName, Dir + "/A.TXT");
  EXPECT_EQ(rec.CheckBox, 0);
}

TEST_F(FileDialogTest, NewNameTakesTheFilterExtensionAndNeedsNoConfirmation) {
  TFileDialogRec rec;
  rec.Ext = "TXT";
  uint16_t result = 0;
  Run([&] { result = TProgram::Application->ExecuteDialog(SaveDialog(), &rec); }, {[&] {
        Press(kbCtrlY);
        Type("nieuw");
        Press(kbEnter);
      }});
  EXPECT_EQ(result, cmFileOpen);
  // The added extension is in lower case, while the filter itself comes back as "TXT".
  EXPECT_EQ(rec.FileName, Dir + "/nieuw.txt");
  EXPECT_EQ(rec.Ext, "TXT");
}

}  // namespace

namespace {

TEST_F(FileDialogTest, NameOutsideTheCodePageIsShownWithAMarkAndOpenedAsItIs) {
  Touch("caf\xE2\x82\xAC.txt");  // a euro sign: code page 437 has none
  TFileDialogRec rec;
  std::string shown;
  uint16_t result = 0;
  Run([&] { result = TProgram::Application->ExecuteDialog(OpenDialog(), &rec); },
      {[&] {
         Press(kbTab);
         Press(kbTab);
         Type("caf");  // incremental search in the list
       },
       [&] {
         shown = Row(RowOf("caf?.txt"));
         // Toggles the check box, which is why CheckBox comes back as 1 below.
         Press(kbAltL);  // "~L~ezen"
         Press(kbEnter);
       }});
  EXPECT_NE(shown.find("caf?.txt"), std::string::npos);
  EXPECT_EQ(result, cmFileOpen);
  // The result must hold the bytes of the name on disk. A path built from the shown text would be
  // "caf?.txt", which is a different file.
  EXPECT_EQ(rec.FileName, Dir + "/caf\xE2\x82\xAC.txt");
  EXPECT_EQ(rec.CheckBox, 1);
}

TEST_F(FileDialogTest, ExtensionFieldCannotBeLeftHalfFilled) {
  TFileDialog* d = nullptr;
  bool refused = false, kept = false, left = false;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         Press(kbTab);
         // Two characters leave the extension incomplete, so the Tab that follows brings up the
         // error box instead of moving on.
         Type("tx");
         Press(kbTab);
       },
       [&] {
         refused = ScreenHas("Invoer voldoet niet aan formaat:") && ScreenHas(" !!!");
         Press(kbEnter);
       },
       [&] {
         kept = d->ExtLine->GetState(sfSelected);
         // The refused "tx" is still in the field, so one more letter completes it and the next
         // Tab reaches the list.
         Type("t");
         Press(kbTab);
       },
       [&] {
         left = d->FileList->GetState(sfSelected);
         Press(kbEsc);
       }});
  EXPECT_TRUE(refused);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(left);
}

// The error box of a refused extension takes the focus from the field; the history must
// not take that refused text in as the focus goes.
TEST_F(FileDialogTest, ExtensionHistoryTakesOnlyTextTheFieldAccepted) {
  struct Case {
    const char* name;
    const char* typed;
    const char* correction;  // typed after the error box, or nullptr to cancel there
    std::vector<std::string> history;
  };
  const Case cases[] = {{"accepted", "txt", nullptr, {"TXT"}},
                        {"rejected then corrected", "tx", "t", {"TXT"}},
                        {"rejected then cancelled", "tx", nullptr, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The histories outlive a dialog, so without this a case would also find the entries of the
    // one before.
    ClearHistory();
    // Mirrors the field's rule that an extension has three characters: "txt" passes, "tx" brings
    // up the error box and needs a step to close it.
    const bool refused = std::string(c.typed).size() < 3;
    // The steps capture by reference. This holds because Run uses them within the same pass of the
    // loop, while c and refused are still alive.
    std::vector<std::function<void()>> steps = {[&] {
      Press(kbTab);
      Type(c.typed);
      Press(kbTab);
    }};
    if (refused) {
      steps.push_back([&] { Press(kbEnter); });  // the error box
      // Without a correction the Esc below cancels the dialog with "tx" still in the field, and
      // the history must stay empty.
      if (c.correction != nullptr) {
        steps.push_back([&] {
          Type(c.correction);
          Press(kbTab);
        });
      }
    }
    steps.push_back([&] { Press(kbEsc); });
    Run([&] { (void)TProgram::Application->ExecuteDialog(OpenDialog(), nullptr); }, steps);
    std::vector<std::string> history;
    for (int i = 0; i < HistoryCount(4); ++i) {
      history.push_back(HistoryStr(4, i));
    }
    EXPECT_EQ(history, c.history);
  }
}

TEST_F(FileDialogTest, HistoryButtonsAndInformationPaneUseTheirColours) {
  TFileDialog* d = nullptr;
  TCell arrow{}, pane{};
  uint8_t wantArrow = 0, wantPane = 0;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
        // The arrow sits in the last column of the name field; MakeGlobal turns view coordinates
        // into the screen coordinates that CellAt needs.
        const TPoint a = d->NameLine->MakeGlobal({d->NameLine->Size.X - 1, 0});
        arrow = Term.CellAt(a.X, a.Y);
        const TPoint p = d->InfoPane->MakeGlobal({0, 0});
        pane = Term.CellAt(p.X, p.Y);
        // The expected colours are looked up in the application palette, so a change of palette
        // entries needs no change here.
        const TPalette& app = DefaultAppPalette(apColor);
        wantArrow = app[apGrayDialog + 21];  // history button
        wantPane = app[apGrayDialog + 29];   // information pane
        Press(kbEsc);
      }});
  EXPECT_EQ(arrow.Char, 31);
  EXPECT_EQ(arrow.Attr, wantArrow);
  EXPECT_EQ(pane.Attr, wantPane);
}

}  // namespace

namespace {

// RecordHelp is a plain function without captures, so it can hand the context to a test only
// through a variable at this level.
uint16_t helpShown = 0;
void RecordHelp(uint16_t context) { helpShown = context; }

TEST_F(FileDialogTest, ExtensionHistoryForgetsWithDelAndFiltersWhenChosen) {
  ClearHistory();
  // Added oldest first, because the history window lists the newest on top.
  HistoryAdd(4, "PAS");
  HistoryAdd(4, "TXT");
  HistoryAdd(4, "CPP");
  TFileDialog* d = nullptr;
  std::vector<std::string> listed;
  std::string ext;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         Press(kbTab);
         Press(kbDown);  // opens the history, newest first: CPP, TXT, PAS
       },
       [&] {
         Press(kbDel);   // forgets CPP
         Press(kbDown);  // from TXT to PAS
         // Choosing an entry both fills the field and reads the list again, so no further Enter is
         // needed to filter.
         Press(kbEnter);
       },
       [&] {
         listed = ListOnScreen(d->FileList);
         ext = d->ExtLine->Data;
         Press(kbEsc);
       }});
  // Asserted, not just expected, because the two lines below index the history. They check only
  // that CPP is gone, not how the other two are ordered.
  ASSERT_EQ(HistoryCount(4), 2);
  EXPECT_NE(HistoryStr(4, 0), "CPP");
  EXPECT_NE(HistoryStr(4, 1), "CPP");
  EXPECT_EQ(ext, "PAS");
  const std::vector<std::string> want = {"../", "ZZ/", "prog.PAS"};
  EXPECT_EQ(listed, want);
}

TEST_F(FileDialogTest, HelpButtonShowsTheDialogsContext) {
  // The hook is global, so it is reset after Run to keep later tests from calling RecordHelp.
  ShowHelpHook = RecordHelp;
  helpShown = 0;
  Run([&] { (void)TProgram::Application->ExecuteDialog(OpenDialog(), nullptr); },
      {[&] {
         // Six Tabs from the name field, through the stops named below, end on Help; a button
         // added before it changes this count.
         for (int i = 0; i < 6; ++i) {
           Press(kbTab);  // name, extension, list, Open, Vervang, Annuleren, Help
         }
         Press(kbSpace);
       },
       [&] { Press(kbEsc); }});
  ShowHelpHook = nullptr;
  EXPECT_EQ(helpShown, 1102);
}

}  // namespace

namespace {

TEST_F(FileDialogTest, UnreadableDirectoryIsRefusedAndTheOldOneStays) {
  TFileDialog* d = nullptr;
  bool refused = false;
  std::string dirAfter;
  Run(
      [&] {
        auto dialog = OpenDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
      },
      {[&] {
         // Set only once the dialog is open, so that its first reading of Dir succeeds. ZZ exists
         // and would normally be entered, so the refusal comes from the injected error.
         FailFrom(TFaultOp::Open, 1, EACCES);
         Press(kbCtrlY);
         Type("ZZ/");
         Press(kbEnter);
       },
       [&] {
         // Cleared before the dialog goes on, so that later opens work again.
         ClearFaults();
         refused = ScreenHas("Station of directory ongeldig");
         Press(kbEnter);
       },
       [&] {
         dirAfter = d->Directory;
         Press(kbEsc);
       }});
  // Repeated in case the run ended before the step that clears the faults.
  ClearFaults();
  EXPECT_TRUE(refused);
  EXPECT_EQ(dirAfter, Dir + "/");
}

}  // namespace

namespace {

TEST_F(FileDialogTest, EmptyNameShowsTheFilteredWildCardAndEnterKeepsTheFilter) {
  // As the cut-to-file request comes: no name, the remembered extension.
  TFileDialog* d = nullptr;
  TFileDialogRec rec;
  rec.Ext = "TXT";
  std::string field, afterEnter;
  std::vector<std::string> listed;
  Run(
      [&] {
        auto dialog = SaveDialog();
        d = dialog.get();
        (void)TProgram::Application->ExecuteDialog(std::move(dialog), &rec);
      },
      {[&] {
         field = d->NameLine->Data;
         // A wild card is not a file name: Enter reads the list again and leaves the dialog open
         // with the same filter.
         Press(kbEnter);
       },
       [&] {
         listed = ListOnScreen(d->FileList);
         afterEnter = TextAt(d->InfoPane, 1, 0, static_cast<int>(Dir.size()) + 6);
         Press(kbEsc);
       }});
  EXPECT_EQ(field, "*.TXT");
  const std::vector<std::string> want = {"../", "ZZ/", "A.TXT", "B.TXT", "notes.txt"};
  EXPECT_EQ(listed, want);
  EXPECT_EQ(afterEnter, Dir + "/*.TXT");
}

}  // namespace

namespace {

TEST_F(FileDialogTest, ValidityCheckEntersDirectoriesAndRefusesBadNames) {
  struct TCase {
    const char* Label;
    std::string Typed;
    const char* Message;  // the error box's first line, or nullptr for none
    std::string WantDir;  // the dialog's directory afterwards
  };
  // Names that lead to an existing directory enter it without a box. Refused ones leave the
  // directory alone, and the message depends on whether the text holds a wild card. The name of
  // 256 characters is one over the usual limit of 255 bytes for a file name.
  const TCase cases[] = {
      {"a directory", "ZZ", nullptr, Dir + "/ZZ/"},
      {"a directory with its slash", "ZZ/", nullptr, Dir + "/ZZ/"},
      {"the parent", "..", nullptr, WithTrailingSlash(DirectoryOf(Dir))},
      {"a missing directory", "nergens/x.txt", "Bestandsnaam ongeldig", Dir + "/"},
      {"a name too long", std::string(256, 'n'), "Bestandsnaam ongeldig", Dir + "/"},
      {"a wild card in a missing directory", "nergens/*.txt", "Station of directory ongeldig",
       Dir + "/"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TFileDialog* d = nullptr;
    bool boxShown = false, otherBox = false, open = false;
    std::string dirAfter;
    uint16_t result = 0;
    Run(
        [&] {
          auto dialog = SaveDialog();
          d = dialog.get();
          result = TProgram::Application->ExecuteDialog(std::move(dialog), nullptr);
        },
        {[&] {
           Press(kbCtrlY);
           Type(c.Typed);
           Press(kbEnter);
         },
         [&] {
           // ScreenHas is reached only with a real message. The title "Fout" is looked for
           // separately, so that a case expecting no box also notices an unexpected one.
           boxShown = c.Message != nullptr && ScreenHas(c.Message);
           otherBox = ScreenHas("Fout");
           // Without a box this Enter would go to the dialog itself and could act on the name
           // field.
           if (otherBox) {
             Press(kbEnter);
           }
         },
         [&] {
           // Entering a directory and refusing a name must both leave the dialog running; the Esc
           // below is what ends it.
           open = d->GetState(sfModal);
           dirAfter = d->Directory;
           Press(kbEsc);
         }});
    EXPECT_EQ(boxShown, c.Message != nullptr);
    EXPECT_EQ(otherBox, c.Message != nullptr);
    EXPECT_TRUE(open);
    EXPECT_EQ(dirAfter, c.WantDir);
    EXPECT_EQ(result, cmCancel);
  }
}

}  // namespace

namespace {

TEST_F(FileDialogTest, HiddenFileIsNotListedButItsNameIsStillConfirmed) {
  TFileDialogRec rec;
  rec.Ext = "TXT";
  bool asked = false;
  uint16_t result = 0;
  Run([&] { result = TProgram::Application->ExecuteDialog(SaveDialog(), &rec); },
      {[&] {
         Press(kbCtrlY);
         Type(".hidden");  // a leading dot is no extension: nothing is added
         Press(kbEnter);
       },
       [&] {
         asked = ScreenHas("Overschrijven?");
         Press(kbEnter);
       }});
  EXPECT_FALSE(asked);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(rec.FileName, Dir + "/.hidden");

  // Empties the name and extension left by the first run, which would otherwise be given to the
  // second dialog.
  rec = {};
  Run([&] { result = TProgram::Application->ExecuteDialog(SaveDialog(), &rec); },
      {[&] {
         Press(kbCtrlY);
         // SetUp made this file. The list does not show it, yet the question must come, so the
         // check for an existing file cannot rest on the list.
         Type(".hidden.txt");
         Press(kbEnter);
       },
       [&] {
         asked = ScreenHas("Overschrijven?");
         Press(kbEnter);
       }});
  EXPECT_TRUE(asked);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(rec.FileName, Dir + "/.hidden.txt");
}

}  // namespace

namespace {

TEST_F(FileDialogTest, GivenNameOutsideTheCodePageIsTakenAsItIs) {
  // Save as of a text whose path the code page cannot show: the field shows "?" marks,
  // and confirming it unchanged writes to the very same path.
  std::filesystem::create_directory(Dir + "/prijs\xE2\x82\xAC");
  Touch("caf\xE2\x82\xAC.txt");
  struct TCase {
    std::string Name;
    bool Exists;
  };
  // One name has the euro sign in an existing file, the other in the directory of a new file, so
  // only the first leads to the question.
  const TCase cases[] = {
      {Dir + "/caf\xE2\x82\xAC.txt", true},
      {Dir + "/prijs\xE2\x82\xAC/nieuw.txt", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFileDialogRec rec;
    rec.FileName = c.Name;
    std::string field;
    bool asked = false;
    uint16_t result = 0;
    TFileDialog* d = nullptr;
    Run(
        [&] {
          auto dialog = SaveDialog();
          d = dialog.get();
          result = TProgram::Application->ExecuteDialog(std::move(dialog), &rec);
        },
        {[&] {
           field = d->NameLine->Data;
           // Confirms the field untouched, with its "?" marks; the returned path must still be the
           // given one, byte for byte.
           Press(kbEnter);
         },
         [&] {
           asked = ScreenHas("Overschrijven?");
           Press(kbEnter);
         }});
    EXPECT_NE(field.find('?'), std::string::npos) << field;
    EXPECT_EQ(asked, c.Exists);
    EXPECT_EQ(result, cmFileOpen);
    EXPECT_EQ(rec.FileName, c.Name);
  }
}

}  // namespace

namespace {

TEST_F(FileDialogTest, StartDirectoryHoldsEvenWhenTheCurrentOneWasRemoved) {
  const std::string gone = Dir + "/weg";
  std::filesystem::create_directory(gone);
  ASSERT_TRUE(ChangeDirectory(gone).IsOk());
  // The process now stands in a directory that no longer has a path, so the dialog cannot lean on
  // the current directory and must use the one it was given.
  std::filesystem::remove(gone);
  std::string shown;
  {
    // The dialog is only constructed, not executed, since Directory is settled by then. The braces
    // destroy it before the test changes directory again.
    TFileDialog dialog("*.*", "Opslaan als", "~N~aam", fdOKButton, 3, 4, 1115, Dir);
    shown = dialog.Directory;
  }
  EXPECT_EQ(shown, Dir + "/");
  // A start directory that cannot be entered is passed over.
  ASSERT_TRUE(ChangeDirectory(Dir + "/ZZ").IsOk());
  {
    TFileDialog dialog("*.*", "Opslaan als", "~N~aam", fdOKButton, 3, 4, 1115, Dir + "/nergens");
    shown = dialog.Directory;
  }
  // With the start directory refused, the dialog falls back on the current one, and the process
  // stays there afterwards.
  EXPECT_EQ(shown, Dir + "/ZZ/");
  EXPECT_EQ(CurrentDirectory().Get(), Dir + "/ZZ");
}

}  // namespace
