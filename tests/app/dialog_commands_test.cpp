// The program's information and utility dialogs as the menus and keys reach them: the
// hidden Ctrl+F1 of the about dialog, F4 in a text, and the help context that F1 and the
// Help button of every such dialog pass on.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/option_setters.h"
#include "app/program_paths.h"
#include "app/show_help.h"
#include "app_test_support.h"
#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "framework/dialog_help.h"
#include "os/key_codes.h"
#include "os/screen_writer.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "support/english_catalogue.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/palette.h"
#include "ui/view_constants.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

std::vector<uint16_t> helpShown;
void RecordHelp(uint16_t context) { helpShown.push_back(context); }

class DialogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    helpShown.clear();
    ShowHelpHook = RecordHelp;
    LinkHidingAllowed = false;
  }
  void TearDown() override {
    ShowHelpHook = nullptr;
    LinkHidingAllowed = false;
  }

  std::unique_ptr<TEditorApp> Start(const std::string& text = "") {
    Dir.Write("a.txt", text);
    TCommandLine line;
    line.Actions.push_back({TCommandLineAction::TKind::OpenFile, Dir.Path("a.txt")});
    auto app = StartApp(Term, Dir, noClock, line);
    Settle(*app);
    return app;
  }

  // Sends `command` (nothing for 0); each time the program waits for input the next step
  // runs.
  void Script(TEditorApp& app, uint16_t command, const std::vector<std::function<void()>>& steps) {
    if (command != 0) {
      app.PutEvent(TEvent::Command(command));
    }
    RunSteps(app, steps);
  }

  int RowOf(const std::string& text) const {
    for (int y = 0; y < Term.Height(); ++y) {
      if (Term.Text(y).find(text) != std::string::npos) {
        return y;
      }
    }
    return -1;
  }

  // Clicks the button with `command` (Help by default) of the modal dialog in front.
  void ClickHelp(uint16_t command = cmHelp) {
    auto* dialog = dynamic_cast<TGroup*>(TProgram::Application->TopView());
    ASSERT_NE(dialog, nullptr);
    for (TView* v : dialog->BackToFront()) {
      auto* button = dynamic_cast<TButton*>(v);
      if (button != nullptr && button->Command == command) {
        const TPoint at = button->MakeGlobal({2, 0});
        Term.InjectMouse(TInputKind::MouseDown, at.X, at.Y, mbLeftButton);
        Term.InjectMouse(TInputKind::MouseUp, at.X, at.Y, 0);
        return;
      }
    }
    ADD_FAILURE() << "no button for command " << command;
  }

  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};
};

TEST_F(DialogCommandsTest, CtrlF1InTheAboutDialogFlipsTheLinkHiding) {
  auto app = Start();
  std::string marks;
  const auto mark = [&] {
    const int top = RowOf("Over dit programma");
    marks += Term.Text(top + 1).substr((80 - 39) / 2 + 19, 1);
  };
  Script(*app, cmAbout,
         {[&] {
            mark();
            Term.InjectKey(kbCtrlF1);
          },
          [&] {
            mark();
            Term.InjectKey(kbCtrlF1);
          },
          [&] {
            mark();
            Term.InjectKey(kbCtrlF1);
          },
          [&] { Term.InjectKey(kbEnter); }});
  EXPECT_EQ(marks, " * ");
  EXPECT_TRUE(LinkHidingAllowed);
  EXPECT_EQ(RowOf("Over dit programma"), -1);
  // Outside the dialog the key does nothing.
  Term.InjectKey(kbCtrlF1);
  Settle(*app);
  EXPECT_TRUE(LinkHidingAllowed);
}

TEST_F(DialogCommandsTest, F4GoesToALineOfTheFrontText) {
  std::string text;
  for (int i = 1; i <= 20; ++i) {
    text += "regel " + std::to_string(i) + "\r\n";
  }
  auto app = Start(text);
  Script(*app, 0,
         {[&] { Term.InjectKey(kbF4); },
          [&] {
            EXPECT_NE(RowOf("Aantal regels    21"), -1);
            for (char c : std::string("25")) {
              Term.InjectKey(static_cast<uint8_t>(c));
            }
            Term.InjectKey(kbEnter);
          }});
  TDocEditor* editor = FrontDocWindow()->DocEditor();
  EXPECT_EQ(editor->CursorPos.Y, 20);  // the empty line after the last line break
  EXPECT_EQ(editor->CursorPos.X, 0);
}

TEST_F(DialogCommandsTest, HelpButtonAndF1ShowTheDialogsOwnHelp) {
  struct Case {
    uint16_t command;
    std::string title;
    uint16_t context;
    std::vector<uint16_t> then = {};  // buttons pressed once the first dialog is open
  };
  const Case cases[] = {
      {cmGotoLine, "Ga naar regel", 1171},
      {cmInsertChar, "Karakter invoegen", 1035},
      {cmPrefWordChars, "Woordkarakters", 1056},
      {cmPrefDisplayMode, "Kleurweergave", 1198},
      {cmPrefColors, "Kleuren", 1205},
      {cmPrefMouse, "Muis opties", 1217},
      {cmPrefGeneral, "Algemene voorkeuren", 1176},
      {cmPrefDirectories, "Directory", 1262},
      {cmDosCommand, "DOS commando", 1136},
      {cmPrefDirectories, "Kies directory", 1269, {cmBrowseDirOpen}},
      {cmPrint, "Afdrukken", 1221},
      {cmPageLayout, "Pagina indeling", 1236},
  };
  auto app = Start("abc");
  // The recording hook stands in for the viewer: what it does without a help file (report
  // the missing file) is the viewer's concern. Without one only the desktop's help is off;
  // inside every dialog F1 and the Help button must still reach it. Whether the file is
  // there is settled at start-up; the run without it comes first, as in a program that
  // never had one.
  TView::WithholdCommands(TCommandSet::Empty());
  for (const bool present : {false, true}) {
    HelpFilePresent = present;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.title + (present ? " with" : " without") + " a help file");
      helpShown.clear();
      bool opened = false;
      std::vector<std::function<void()>> steps;
      for (const uint16_t command : c.then) {
        steps.push_back([this, command] { ClickHelp(command); });
      }
      steps.push_back([&] {
        opened = RowOf(c.title) != -1;
        Term.InjectKey(kbF1);
      });
      steps.push_back([this] { ClickHelp(); });
      for (std::size_t i = 0; i <= c.then.size(); ++i) {
        steps.push_back([this] { Term.InjectKey(kbEsc); });
      }
      Script(*app, c.command, steps);
      EXPECT_TRUE(opened);
      EXPECT_EQ(helpShown, (std::vector<uint16_t>{c.context, c.context}));
    }
  }
  HelpFilePresent = false;
}

// Every dialog, and the directory chooser opened from one, must show the missing-file report
// in front of itself: a report that opens behind the dialog holds the keyboard unseen.
TEST_F(DialogCommandsTest, WithoutAHelpFileEveryDialogShowsTheMissingFileInFront) {
  struct Case {
    uint16_t command;
    std::string title;
    std::vector<uint16_t> then;  // buttons pressed once the first dialog is open
  };
  const Case cases[] = {
      {cmGotoLine, "Ga naar regel", {}},
      {cmPrefGeneral, "Algemene voorkeuren", {}},
      {cmDosCommand, "DOS commando", {}},
      {cmPrint, "Afdrukken", {}},
      {cmPageLayout, "Pagina indeling", {}},
      {cmPrefDirectories, "Kies directory", {cmBrowseDirOpen}},
  };
  auto app = Start("abc");
  TView::WithholdCommands(TCommandSet::Empty());
  ShowHelpHook = ShowHelp;
  HelpFilePresent = false;
  const std::string savedName = HelpFileName;
  HelpFileName = Dir.Path("ZARNONL.HLP");
  const auto reported = [&] { return RowOf("Kan helpbestand niet openen") != -1; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    bool opened = false;
    bool afterF1 = false;
    bool afterButton = false;
    std::vector<std::function<void()>> steps;
    for (const uint16_t command : c.then) {
      steps.push_back([this, command] { ClickHelp(command); });
    }
    steps.push_back([&] {
      opened = RowOf(c.title) != -1;
      Term.InjectKey(kbF1);
    });
    steps.push_back([&] {
      afterF1 = reported();
      Term.InjectKey(kbEnter);
    });
    steps.push_back([this] { ClickHelp(); });
    steps.push_back([&] {
      afterButton = reported();
      Term.InjectKey(kbEnter);
    });
    Script(*app, c.command, steps);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(afterF1);
    EXPECT_TRUE(afterButton);
  }
  HelpFileName = savedName;
}

TEST_F(DialogCommandsTest, TheHelpFileErrorIsTheCatalogues) {
  auto app = Start();
  const TEnglishCatalogue english;
  ShowHelpHook = ShowHelp;
  HelpFilePresent = false;
  bool reported = false;
  Script(*app, cmHelp, {[&] {
    reported = RowOf("Cannot open help file") != -1;
    Term.InjectKey(kbEnter);
  }});
  EXPECT_TRUE(reported);
}

TEST_F(DialogCommandsTest, AnEmptyListSaysSoInDutch) {
  auto app = Start();
  bool dutch = false;
  bool english = true;
  Script(*app, cmDosCommand, {[&] {
    dutch = RowOf("<leeg>") != -1;
    english = RowOf("<empty>") != -1;
  }});
  EXPECT_TRUE(dutch);
  EXPECT_FALSE(english);
}

TEST_F(DialogCommandsTest, ChoosingTheActiveDisplayKindChangesNothing) {
  auto app = Start();
  const int invalidated = Term.InvalidateCalls();
  Script(*app, cmPrefDisplayMode, {[&] { Term.InjectKey(kbEnter); }});
  EXPECT_EQ(app->ScreenMode, smCO80);
  EXPECT_EQ(Term.InvalidateCalls(), invalidated);
}

TEST_F(DialogCommandsTest, MonochromeKeepsTheLineModeAndDrawsWithoutColours) {
  auto app = Start();
  app->ToggleEgaLines();
  Settle(*app);
  Script(*app, cmPrefDisplayMode, {[&] {
    Term.InjectKey(kbAltM);
    Term.InjectKey(kbEnter);
  }});
  Settle(*app);
  EXPECT_EQ(app->ScreenMode, smMono | smFont8x8);
  EXPECT_EQ(DisplayMode, 2);
  EXPECT_EQ(Term.DisplayMode(), TDisplayMode::Monochrome);
  // The window frame and everything else go out as bold, underline and reverse only.
  TScreenWriter writer(Term.Width(), Term.Height());
  std::string bytes;
  int styles = 0;
  writer.Render(Term.Screen(), Term.Cursor(), TDisplayMode::Monochrome, bytes);
  for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const size_t end = bytes.find_first_of("ABCDEFGHJKSTfhlmqtu", at + 2);
    ASSERT_NE(end, std::string::npos);
    if (bytes[end] != 'm') {
      continue;
    }
    const std::string params = bytes.substr(at + 2, end - at - 2);
    ++styles;
    size_t from = 0;
    while (from <= params.size()) {
      const size_t semi = std::min(params.find(';', from), params.size());
      int p = 0;
      std::from_chars(params.data() + from, params.data() + semi, p);
      EXPECT_FALSE((p >= 30 && p <= 49) || (p >= 90 && p <= 107)) << "SGR " << params;
      from = semi + 1;
    }
  }
  EXPECT_GT(styles, 2);  // the frame, the text and the bars do set styles
}

TEST_F(DialogCommandsTest, AnUnknownStoredDisplayModeShowsAsAKindAndCancelKeepsIt) {
  Dir.Write("zarno.OPT", noClock + "DisplayMode=7\r\n");
  auto app = StartApp(Term, Dir, "");
  Settle(*app);
  std::string marked;
  Script(*app, cmPrefDisplayMode, {[&] {
    const int row = RowOf("Kleur ");
    marked = row < 0 ? "" : Term.Text(row).substr(Term.Text(row).find("Kleur ") - 4, 3);
    Term.InjectKey(kbEsc);
  }});
  EXPECT_EQ(marked, "(\x07)");
  EXPECT_EQ(DisplayMode, 0);
  EXPECT_EQ(app->ScreenMode, smCO80);
}

TEST_F(DialogCommandsTest, ColoursAppliedStayAfterAnnulerenAndStandaardAloneChangesNothing) {
  auto app = Start();
  const std::string original = app->AppPalette(apColor).Bytes();
  // The first item is the edit window's passive frame, entry 8.
  Script(*app, cmPrefColors,
         {[&] {
            Term.InjectKey(kbAltV);
            Term.InjectKey(kbRight);
            Term.InjectKey(kbAltT);
          },
          [&] { Term.InjectKey(kbEsc); }});
  std::string applied = original;
  applied[7] = static_cast<char>((original[7] & 0xF0) | ((original[7] + 1) & 0x0F));
  EXPECT_EQ(app->AppPalette(apColor).Bytes(), applied);

  Script(*app, cmPrefColors, {[&] {
    Term.InjectKey(kbAltS);
    Term.InjectKey(kbEsc);
  }});
  EXPECT_EQ(app->AppPalette(apColor).Bytes(), applied);

  Script(*app, cmPrefColors, {[&] {
    Term.InjectKey(kbAltS);
    Term.InjectKey(kbEnter);
  }});
  EXPECT_EQ(app->AppPalette(apColor).Bytes(), original);
}

TEST_F(DialogCommandsTest, MouseOptionsSwapTheButtonsSoARightClickActsAsTheLeft) {
  auto app = Start("abc\r\ndef\r\n");
  Script(*app, cmPrefMouse, {[&] {
    Term.InjectKey(kbAltV);
    Term.InjectKey(kbEnter);
  }});
  EXPECT_TRUE(MouseReverse);
  bool localMenu = true;
  Script(*app, 0,
         {[&] {
            // Line 2, column 3 of the text; without the swap this would open the local menu.
            Term.InjectMouse(TInputKind::MouseDown, 3, 3, mbRightButton);
            Term.InjectMouse(TInputKind::MouseUp, 3, 3, 0);
          },
          [&] {
            localMenu = RowOf("Karakter invoegen") != -1;
            Term.InjectKey(kbEsc);
          }});
  EXPECT_FALSE(localMenu);
  const TEditPoint want{2, 1};
  EXPECT_EQ(FrontDocWindow()->DocEditor()->CursorPos, want);
  SetMouseReverse(false);
}

}  // namespace
