/*
 * Drives the page layout and print dialogs with simulated keys, and checks which messages they
 * show and what they store in the global print settings. Run starts an action that may open a box
 * and plays key steps meanwhile; tests copy what a step sees into locals and compare it after Run
 * returns. The fixture puts the settings back before and after each test, since the commands write
 * to them. One test prints to fake spoolers and unusable files to see the failure messages, and
 * another checks messages in English.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/file_editor.h"
#include "framework/num_input_line.h"
#include "print/page_layout_dialog.h"
#include "print/print_dialog.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "print/print_range.h"
#include "print/print_settings.h"
#include "program/option_settings.h"
#include "support/english_catalogue.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"
#include "support/ui_driver.h"
#include "ui/check_boxes.h"
#include "ui/program.h"

namespace {

// The boxes wrap their texts; the start of each tells them apart.
const char* const horizontalText = "Som horizontale marges groter dan";
const char* const verticalText = "Som verticale marges groter dan";

class PrintDialogsTest : public UiDriverTest {
 protected:
  PrintDialogsTest() {
    ResetOptionSettings();
    PrintCopies = 1;
    PrintLineNumbers = false;
  }
  ~PrintDialogsTest() override {
    ResetOptionSettings();
    PrintCopies = 1;
    PrintLineNumbers = false;
  }

  // Runs `check` (which may show message boxes) and returns the messages it showed, in
  // order, out of `known`; each box is closed with Enter.
  std::vector<std::string> MessagesOf(const std::function<void()>& check,
                                      const std::vector<std::string>& known) {
    std::vector<std::string> seen;
    // Each step looks at the screen before closing the box, and three steps allow for up to three
    // boxes. Texts found together in one box are recorded in the order of `known`, so callers must
    // list them in the order they expect.
    auto step = [&] {
      for (const std::string& text : known) {
        if (ScreenHas(text)) {
          seen.push_back(text);
        }
      }
      Press(kbEnter);
    };
    Run(check, {step, step, step});
    return seen;
  }

  TPrintDialog* FrontPrintDialog() {
    // The cast gives null when another view is in front, which the tests check before they use the
    // dialog.
    return dynamic_cast<TPrintDialog*>(TProgram::Desktop->Current);
  }
};

TEST_F(PrintDialogsTest, PageLayoutChecksTheMargins) {
  struct Case {
    const char* what;
    int32_t left, right, cpl, top, bottom, hdr, ftr, lpp;
    std::vector<std::string> messages;
  };
  // The margins must add up to less than the page: 40 + 40 = 80 is refused at 80 columns, 39 + 40
  // = 79 is accepted. Vertically 2 + 2 + 1 + 1 uses up all 6 lines and is refused, while 2 + 2 + 1
  // + 0 leaves one line for text.
  const Case cases[] = {
      {"40+40 at 80", 40, 40, 80, 2, 2, 1, 1, 59, {horizontalText}},
      {"39+40 at 80", 39, 40, 80, 2, 2, 1, 1, 59, {}},
      {"2+2+1+1 at 6", 2, 2, 80, 2, 2, 1, 1, 6, {verticalText}},
      {"2+2+1+0 at 6", 2, 2, 80, 2, 2, 1, 0, 6, {}},
      {"0 switches both checks off", 99, 99, 0, 99, 99, 99, 99, 0, {}},
      {"both, one after the other", 50, 50, 80, 30, 30, 0, 0, 59, {horizontalText, verticalText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPageLayoutDialog dialog;
    PageLayoutData d = PageLayoutFromSettings();
    d.PrnLeft = c.left;
    d.PrnRight = c.right;
    d.PrnCPL = c.cpl;
    d.PrnTop = c.top;
    d.PrnBottom = c.bottom;
    d.PrnHdrSkip = c.hdr;
    d.PrnFtrSkip = c.ftr;
    d.PrnLPP = c.lpp;
    dialog.SetData(&d);
    bool valid = false;
    const std::vector<std::string> seen =
        MessagesOf([&] { valid = dialog.Valid(cmOK); }, {horizontalText, verticalText});
    EXPECT_EQ(seen, c.messages);
    EXPECT_EQ(valid, c.messages.empty());
    // Cancelling has to work even when the margins are wrong, so this asks again with the same
    // data.
    EXPECT_TRUE(dialog.Valid(cmCancel));
  }
}

TEST_F(PrintDialogsTest, PageLayoutStoresAnEmptiedLineCountAsZero) {
  PrintLineNumbers = false;
  Run([] { PageLayoutCommand(); }, {[&] {
        // Four Tabs reach the line count, Ctrl+Y empties it, and Alt+O leads to the options, where
        // the space bar switches line numbers on. The unchanged PrnCPL of 80 confirms that the
        // column count was not the field emptied.
        for (int i = 0; i < 4; ++i) {
          Press(kbTab);
        }
        Press(kbCtrlY);
        Press(kbAltO);
        Press(kbSpace);  // line numbers on
        Press(kbEnter);
      }});
  EXPECT_EQ(PrnLPP, 0);
  EXPECT_TRUE(PrintLineNumbers);
  EXPECT_EQ(PrnCPL, 80);
}

TEST_F(PrintDialogsTest, PageLayoutShowsDamagedSettingsInRange) {
  // Values outside a field's range are brought to its nearest limit on the way into the dialog: -5
  // becomes 0, 32767 becomes 99, overflow 7 becomes 2, and 300 header characters are cut to 115.
  PrnLeft = -5;
  PrnLPP = 32767;
  PrnOverflow = 7;
  PrnHeader = std::string(300, 'h');
  const PageLayoutData d = PageLayoutFromSettings();
  EXPECT_EQ(d.PrnLeft, 0);
  EXPECT_EQ(d.PrnLPP, 99);
  EXPECT_EQ(d.Overflow, 2);
  EXPECT_EQ(d.Header.size(), 115u);
}

TEST_F(PrintDialogsTest, PrintDialogChecksOnlyWhenPrinting) {
  const char* const order = "Laatste pagina komt voor eerste pagina";
  const char* const noFile = "Geef bestand op of kies \"Printer\"";
  const char* const noDevice = "Geef printer op of kies \"Bestand\"";
  struct Case {
    const char* what;
    uint16_t range;
    int32_t from, to;
    uint16_t destination;
    const char* device;
    const char* file;
    uint16_t command;
    std::vector<std::string> messages;
  };
  // cmYes prints and is checked; cmNo only closes and stores, so it accepts the same bad values.
  // The page order counts only for prPages, and 0 to 0 is in order. Destination 1 is a file and 0
  // a printer, and just the chosen one has to be filled in.
  const Case cases[] = {
      {"pages 3 to 2", prPages, 3, 2, 1, "", "x.prn", cmYes, {order}},
      {"pages 3 to 2 outside a page range", prAll, 3, 2, 1, "", "x.prn", cmYes, {}},
      {"pages 0 to 0", prPages, 0, 0, 1, "", "x.prn", cmYes, {}},
      {"no file", prAll, 1, 999, 1, "LPT1", "", cmYes, {noFile}},
      {"no device", prAll, 1, 999, 0, "", "x.prn", cmYes, {noDevice}},
      {"Sluiten without a file", prAll, 1, 999, 1, "", "", cmNo, {}},
      {"Sluiten with pages 3 to 2", prPages, 3, 2, 0, "", "", cmNo, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPrintDialog dialog;
    PrintDialogData d;
    d.Range = c.range;
    d.FromPage = c.from;
    d.ToPage = c.to;
    d.Destination = c.destination;
    d.Device = c.device;
    d.FileName = c.file;
    dialog.SetData(&d);
    bool valid = false;
    const std::vector<std::string> seen =
        MessagesOf([&] { valid = dialog.Valid(c.command); }, {order, noFile, noDevice});
    EXPECT_EQ(seen, c.messages);
    EXPECT_EQ(valid, c.messages.empty());
  }
}

TEST_F(PrintDialogsTest, PrintTextOpensTheDialogWithItsStartingValues) {
  struct Case {
    const char* what;
    bool selection;
  };
  for (const Case& c : {Case{"no selection", false}, Case{"a selection", true}}) {
    SCOPED_TRACE(c.what);
    // The 5 copies stand for an earlier print and must not come back: the dialog starts at 1, and
    // the setting is 1 once it is closed. The device and file settings do carry over.
    PrintCopies = 5;
    PrnDevice = "LPT3";
    PrnToFile = true;
    PrnFileName = "old.prn";
    TTestEditor editor("some text");
    if (c.selection) {
      editor.SetSelection(0, 4, false);
    }
    int16_t from = 3;
    int16_t to = 7;
    PrintDialogData shown;
    bool selectionEnabled = false;
    Run([&] { PrintText(editor, from, to); }, {[&] {
          TPrintDialog* dialog = FrontPrintDialog();
          ASSERT_NE(dialog, nullptr);
          dialog->GetData(&shown);
          selectionEnabled = dialog->RangeButtons->ButtonState(prSelection);
          Press(kbAltS);  // Sluiten: stored, not printed
        }});
    EXPECT_EQ(shown.Copies, 1);
    EXPECT_EQ(shown.Range, c.selection ? prSelection : prAll);
    EXPECT_EQ(selectionEnabled, c.selection);
    EXPECT_EQ(shown.FromPage, 3);
    EXPECT_EQ(shown.ToPage, 7);
    EXPECT_EQ(shown.Device, "LPT3");
    EXPECT_EQ(shown.Destination, 1);
    EXPECT_EQ(shown.FileName, "old.prn");
    EXPECT_EQ(PrintCopies, 1);
  }
}

TEST_F(PrintDialogsTest, SluitenStoresWhatTheDialogHolds) {
  TTestEditor editor("text");
  PrnDevice = "LPT1";
  int16_t from = 1;
  int16_t to = 999;
  Run([&] { PrintText(editor, from, to); }, {[&] {
        TPrintDialog* dialog = FrontPrintDialog();
        ASSERT_NE(dialog, nullptr);
        // The record is read first, so that the fields not changed below keep their values when it
        // is written back as a whole.
        PrintDialogData d;
        dialog->GetData(&d);
        d.Device = "LPT2XYZ";  // longer than a device name, as a typed field might be
        d.Destination = 1;
        d.FileName = "";
        d.FromPage = 4;
        d.ToPage = 2;
        dialog->SetData(&d);
        Press(kbAltS);
      }});
  // The device name is cut to four characters, and the page numbers come back in the variables
  // given to PrintText. Pages 4 to 2 and the empty file name are stored too, although they would
  // stop a print.
  EXPECT_EQ(PrnDevice, "LPT2");
  EXPECT_TRUE(PrnToFile);
  EXPECT_EQ(PrnFileName, "");
  EXPECT_EQ(from, 4);
  EXPECT_EQ(to, 2);
}

TEST_F(PrintDialogsTest, AnEmptyTextOpensNoDialog) {
  TTestEditor editor("");
  int16_t from = 1;
  int16_t to = 999;
  bool shown = false;
  Run([&] { PrintText(editor, from, to); }, {[&] {
        // The step looks while PrintText is running, and the Esc after it would close a dialog
        // that did open.
        shown = FrontPrintDialog() != nullptr;
        Press(kbEsc);
      }});
  EXPECT_FALSE(shown);
}

TEST_F(PrintDialogsTest, PrintRangeTellsWhyNothingWasPrinted) {
  const char* const openFailed = "Afdrukbestemming kan niet worden geopend";
  const char* const writeFailed = "Fout bij schrijven naar afdrukbestemming";
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  std::filesystem::create_directory(dir.Path("bin"));
  std::filesystem::create_directory(dir.Path("dev"));
  // With PATH reduced to one directory no real spooler can be found, which is why the scripts call
  // /bin/cat by its full path. The device directory stays empty, so the LPT rows depend on lpr.
  const TScopedEnv path("PATH", dir.Path("bin").c_str());
  SetPrinterDeviceDirectory(dir.Path("dev"));
  struct Case {
    const char* what;
    bool toFile;
    bool append;
    std::string destination;
    const char* lpr;  // the fake spooler's script; nullptr: none
    const char* message;
  };
  // COM1 gets a spooler that would succeed, so its failure comes from the name alone.
  const Case cases[] = {
      {"append to a missing file", true, true, dir.Path("missing.prn"), nullptr, openFailed},
      {"a file in no directory", true, false, dir.Path("no/dir.prn"), nullptr, openFailed},
      {"no spooler", false, false, "LPT1", nullptr, openFailed},
      {"no such device", false, false, "COM1", "/bin/cat > /dev/null", openFailed},
      {"spooler exits 1", false, false, "LPT2", "/bin/cat > /dev/null; exit 1", writeFailed},
      {"spooler reads nothing", false, false, "LPT3", "exit 0", writeFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script of the row before must go first, or a row without a spooler would still find one.
    // Removing a missing file is no error.
    std::filesystem::remove(dir.Path("bin/lpr"));
    if (c.lpr != nullptr) {
      dir.Write("bin/lpr", std::string("#!/bin/sh\n") + c.lpr + "\n", 0755);
    }
    PrnToFile = c.toFile;
    PrnAppend = c.append;
    (c.toFile ? PrnFileName : PrnDevice) = c.destination;
    // Far more than a pipe holds, so that a spooler which reads nothing is noticed.
    PrintCopies = 20;
    // 1200 lines of 52 bytes are 62,400 bytes a copy, so the 20 copies come to more than a
    // megabyte.
    std::string text;
    for (int i = 0; i < 1200; ++i) {
      text += std::string(50, 'x') + "\r\n";
    }
    TTestEditor editor(text);
    bool printed = true;
    // A device is named below the message; a file's long path may not fit the box.
    std::vector<std::string> want{c.message};
    if (!c.toFile) {
      want.push_back(c.destination);
    }
    // Both failure messages are searched for, so a wrong one shows up in `seen`. The device name
    // goes last because MessagesOf records the texts of one box in this order.
    std::vector<std::string> known{openFailed, writeFailed};
    known.insert(known.end(), want.begin() + 1, want.end());
    const std::vector<std::string> seen = MessagesOf(
        [&] { printed = PrintRange(editor, 0, editor.TextLength, 1, noLastPage); }, known);
    EXPECT_FALSE(printed);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(editor.LockCount, 0) << "the editor is unlocked again";
  }
  SetPrinterDeviceDirectory("");
}

// The checks' and the print run's messages are the catalogue's, in the language installed.
TEST_F(PrintDialogsTest, PrintMessagesComeFromTheCatalogue) {
  const TEnglishCatalogue english;
  const std::string margins = "Left and right margins exceed";
  const std::string order = "Last page comes before first page";
  const std::string openFailed = "Cannot open the print destination";
  TPageLayoutDialog layout;
  PageLayoutData d = PageLayoutFromSettings();
  d.PrnLeft = 40;
  d.PrnRight = 40;
  d.PrnCPL = 80;
  layout.SetData(&d);
  EXPECT_EQ(MessagesOf([&] { (void)layout.Valid(cmOK); }, {margins}),
            std::vector<std::string>{margins});
  TPrintDialog dialog;
  PrintDialogData p;
  p.Range = prPages;
  p.FromPage = 3;
  p.ToPage = 2;
  p.Destination = 1;
  p.FileName = "x.prn";
  dialog.SetData(&p);
  EXPECT_EQ(MessagesOf([&] { (void)dialog.Valid(cmYes); }, {order}),
            std::vector<std::string>{order});
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  PrnToFile = true;
  PrnAppend = true;
  PrnFileName = dir.Path("missing.prn");
  // The hook is a lambda without captures, so it cannot reach an ordinary local. A static list
  // outlives the test and is therefore cleared before use. The empty text expected at the end
  // shows that the status is wiped even when the destination cannot be opened.
  static std::vector<std::string> statuses;
  statuses.clear();
  EditorStatusHook = [](std::string_view text) { statuses.emplace_back(text); };
  TTestEditor editor("text\r\n");
  EXPECT_EQ(MessagesOf([&] { (void)PrintRange(editor, 0, editor.TextLength, 1, noLastPage); },
                       {openFailed}),
            std::vector<std::string>{openFailed});
  EditorStatusHook = nullptr;
  EXPECT_EQ(statuses, (std::vector<std::string>{"Printing...", ""}));
}

}  // namespace
