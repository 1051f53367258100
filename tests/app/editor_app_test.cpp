// Tests of the application object on a virtual terminal: what the menu bar and the status
// line show, the menus, command enabling while idle, the clock, the all-read-only mode,
// the 43/50-line mode, the palettes and the options file written at exit.
#include "app/editor_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_menu_bar.h"
#include "app/app_status_line.h"
#include "app/option_setters.h"
#include "app_test_support.h"
#include "editor/default_word_chars.h"
#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "os/key_codes.h"
#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/history_store.h"
#include "ui/menu_bar.h"
#include "ui/palette.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace {

// Texts at the right edge are checked by their distance from this width, and the status line is
// row 24, the last of the 25.
constexpr int screenWidth = 80;
constexpr int screenHeight = 25;

// Where `text` starts in `row`, or -1.
int Find(const std::string& row, const std::string& text, size_t from = 0) {
  // The result is an int so that -1 can be compared directly. Passing the previous hit as `from`
  // lets callers check that texts appear in a given order.
  const size_t at = row.find(text, from);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

class EditorAppTest : public ::testing::Test {
 protected:
  // The directory and the terminal belong to the fixture, so they outlive the application that
  // each test body creates on top of them.
  TScratchDir Dir;
  TVirtualTerminal Term{screenWidth, screenHeight};

  std::string Row(int row) const { return Term.Text(row); }
  std::string Last() const { return Term.Text(screenHeight - 1); }
};

// A failure that escapes a handler is shown in a box in the user's language and appended to
// the log beside the options file; the program then carries on.
TEST_F(EditorAppTest, AnUnexpectedFailureIsShownAndLogged) {
  struct TThrowing : TView {
    // The view has to be selectable to become the current one in its window, since typed keys go
    // to the current view.
    explicit TThrowing(const TRect& bounds) : TView(bounds) { Options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evKeyDown && event.KeyDown.CharCode == 'x') {
        throw std::runtime_error("kapot");
      }
      TView::HandleEvent(event);
    }
  };
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  auto window = std::make_unique<TWindow>(TRect(0, 0, 30, 8), "T", wnNoNumber);
  window->Insert(std::make_unique<TThrowing>(TRect(1, 1, 29, 7)));
  ASSERT_NE(app->InsertWindow(std::move(window)), nullptr);
  Settle(*app);
  Term.InjectKey('x');
  std::string shown;
  // The callback collects the whole screen while the box is still waiting. It repaints first,
  // because the rows are read from the terminal and not from the views.
  app->RunUntilIdle([&] {
    app->Repaint();
    for (int y = 0; y < screenHeight; ++y) {
      shown += Row(y) + "\n";
    }
    return false;
  });
  EXPECT_NE(shown.find("Onverwachte fout:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("kapot"), std::string::npos) << shown;
  const std::string log = Dir.Read("zarno.LOG");
  // Six characters are "kapot" and its line feed, so the failure's own text closes the log entry.
  EXPECT_EQ(log.substr(log.size() - 6), "kapot\n") << log;
  // The box is gone and the program still takes commands.
  Settle(*app);
  for (int y = 0; y < screenHeight; ++y) {
    EXPECT_EQ(Find(Row(y), "kapot"), -1) << y;
  }
  Term.InjectKey('x');
  app->RunUntilIdle();
  // The second failure adds an entry as long as the first. A log that was overwritten would keep
  // its old size, and a failure that was not caught again would leave it unchanged too.
  EXPECT_EQ(Dir.Read("zarno.LOG").size(), 2 * log.size());
}

TEST_F(EditorAppTest, MenuBarShowsTheMenusAndTheTitleBeforeTheRightEdge) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  const std::string top = Row(0);
  int at = 0;
  for (const char* title : {"Bestand", "Bewerken", "Zoeken", "Opties", "Venster", "Help"}) {
    SCOPED_TRACE(title);
    // The search goes on from the previous hit, so the titles must stand in this order. The
    // assertion stops the test before a -1 could be converted to a huge start position.
    at = Find(top, title, static_cast<size_t>(at));
    ASSERT_GE(at, 0);
  }
  // The title is 9 characters long: it fills columns 70 to 78 and leaves column 79 blank.
  EXPECT_EQ(top.substr(screenWidth - 10, 9), "ZARNO 4.1");
  EXPECT_EQ(top[screenWidth - 1], ' ');
  // The title takes the colour of disabled menu items.
  EXPECT_EQ(static_cast<uint8_t>(Term.Attrs(0)[screenWidth - 10]), app->MenuBar->MapColor(2));

  // A 32-character title starts at width - 33.
  app->SetTitle(std::string(32, 'x'));
  app->Repaint();
  // With 80 columns the long title covers 47 to 78, so column 46 must still belong to something
  // else.
  EXPECT_EQ(Row(0).substr(screenWidth - 33, 32), std::string(32, 'x'));
  EXPECT_NE(Row(0)[screenWidth - 34], 'x');
}

TEST(EditorAppSmallScreenTest, TitleAndIndicatorsFitWhatIsThere) {
  // At 20 columns the title fits in columns 10 to 18. The 6 and 1 column screens are too narrow
  // for it, and the test asks there that starting, drawing and building the menu work at all.
  for (const TPoint size : {TPoint{20, 5}, TPoint{6, 3}, TPoint{1, 2}}) {
    SCOPED_TRACE(size.X);
    TScratchDir dir;
    TVirtualTerminal term(size.X, size.Y);
    auto app = StartApp(term, dir, noClock);
    Settle(*app);
    const std::string top = term.Text(0);
    ASSERT_EQ(static_cast<int>(top.size()), size.X);
    // The guard also keeps `size.X - 10` from going negative, which as a size_t would make substr
    // throw.
    if (size.X > 10) {
      EXPECT_EQ(top.substr(static_cast<size_t>(size.X - 10), 9), "ZARNO 4.1");
      EXPECT_EQ(term.Text(size.Y - 1).substr(static_cast<size_t>(size.X - 5), 4), "Edit");
    }
    // The local menu box is taller than these screens, yet it must still be built rather than
    // refused.
    std::unique_ptr<TMenuBox> box = app->BuildLocalMenu(0, 0);
    EXPECT_NE(box, nullptr);
  }
}

TEST_F(EditorAppTest, StatusLineShowsTheDesktopKeys) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  const std::string last = Last();
  int at = 0;
  for (const char* item : {"Alt+X=Exit", "F1=Help", "F2=Opslaan", "F8=Commando"}) {
    SCOPED_TRACE(item);
    at = Find(last, item, static_cast<size_t>(at));
    ASSERT_GE(at, 0);
  }
  EXPECT_EQ(last.substr(screenWidth - 5, 4), "Edit");
  // The backup indicator is absent because nothing here turns backups on.
  EXPECT_EQ(Find(last, "Bak"), -1);
}

// Runs queued keys; `look` sees the screen while the menu or box they opened is still up.
void WhileModalIsUp(TEditorApp& app, const std::function<void()>& look) {
  bool looked = false;
  app.RunUntilIdle([&] {
    if (!looked) {
      app.Repaint();
      look();
      looked = true;
    }
    return false;
  });
  ASSERT_TRUE(looked);
}

TEST_F(EditorAppTest, FileMenuShowsKeyTextsAndDisabledItems) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  Term.InjectKey(kbAltB);
  WhileModalIsUp(*app, [&] {
    int openRow = -1;
    int saveRow = -1;
    int newRow = -1;
    // Row 0 and the last row are skipped: the status line also holds "Opslaan" and "Exit" and
    // would be mistaken for menu items.
    for (int y = 1; y < screenHeight - 1; ++y) {
      const std::string row = Row(y);
      if (Find(row, "Open...") >= 0) {
        openRow = y;
        // The key text stands to the right of the label, not merely somewhere in the same row.
        EXPECT_GT(Find(row, "F3"), Find(row, "Open..."));
      }
      if (Find(row, "Lees...") >= 0) {
        EXPECT_GE(Find(row, "Shift+F3"), 0);
      }
      if (Find(row, "Exit") >= 0) {
        EXPECT_GE(Find(row, "Alt+X"), 0);
      }
      // Several items contain "Opslaan"; rows with "als" or "Alles" are ruled out so that the
      // plain save item remains.
      if (Find(row, "Opslaan") >= 0 && Find(row, "als") < 0 && Find(row, "Alles") < 0) {
        saveRow = y;
      }
      if (Find(row, "Nieuw") >= 0) {
        newRow = y;
      }
    }
    // These assertions leave the lambda before the rows are used as indexes, where a -1 would read
    // outside the screen.
    ASSERT_GE(openRow, 0);
    ASSERT_GE(saveRow, 0);
    ASSERT_GE(newRow, 0);
    // No window is open: Opslaan is drawn disabled, Nieuw is not.
    const uint8_t disabled = app->MenuBar->MapColor(2);
    const int saveX = Find(Row(saveRow), "Opslaan");
    const int newX = Find(Row(newRow), "Nieuw");
    EXPECT_EQ(static_cast<uint8_t>(Term.Attrs(saveRow)[static_cast<size_t>(saveX + 1)]), disabled);
    EXPECT_NE(static_cast<uint8_t>(Term.Attrs(newRow)[static_cast<size_t>(newX + 1)]), disabled);
  });
}

TEST_F(EditorAppTest, ReadOnlySwitchMarksTheMenuItemAndShowsLees) {
  TCommandLine line;
  line.Actions.push_back({TCommandLineAction::TKind::AllReadOnly, {}});
  auto app = StartApp(Term, Dir, noClock + "InitialWin=1\r\n", line);
  Settle(*app);
  EXPECT_TRUE(AllReadOnly);
  EXPECT_TRUE(app->ItemMarked(cmAllReadOnly));
  // The mode text fills columns 75 to 78. It says "Lees" although no document window is open,
  // because the run-wide switch decides in that case.
  EXPECT_EQ(Last().substr(screenWidth - 5, 4), "Lees");

  Term.InjectKey(kbAltO);
  WhileModalIsUp(*app, [&] {
    bool found = false;
    for (int y = 1; y < screenHeight - 1; ++y) {
      const std::string row = Row(y);
      const int at = Find(row, "Alles alleen lezen");
      // The mark, character 7, is looked for in the two columns before the label, so a label
      // nearer than two columns to the edge cannot be examined. The "EGA regels" item serves as
      // the unmarked counterpart.
      if (at >= 2) {
        found = true;
        EXPECT_NE(row.substr(static_cast<size_t>(at - 2), 2).find('\x07'), std::string::npos)
            << row;
      }
      const int ega = Find(row, "EGA regels");
      if (ega >= 2) {
        EXPECT_EQ(row.substr(static_cast<size_t>(ega - 2), 2).find('\x07'), std::string::npos);
      }
    }
    EXPECT_TRUE(found);
  });
}

TEST_F(EditorAppTest, StartUpPutsTheRunWideSwitchesBack) {
  // These globals outlive an application, so they are first set to the opposite of what start-up
  // must produce. Without that, the checks could pass on values that were right beforehand.
  LinkHidingAllowed = true;
  AllReadOnly = true;
  EditOptions = 0;
  WordChars.reset();
  auto app = StartApp(Term, Dir, noClock + "Backup=1\r\nFindCurWord=1\r\n");
  EXPECT_FALSE(LinkHidingAllowed);
  EXPECT_FALSE(AllReadOnly);
  EXPECT_EQ(EditOptions, 0x0700 | eoBackup | eoFindCurWord);
  EXPECT_EQ(WordChars, DefaultWordChars());
}

TEST_F(EditorAppTest, CommandsFollowTheNumberOfWindows) {
  auto app = StartApp(Term, Dir, noClock);
  // With no window and no clipboard shown, all of these must be off. Otherwise their state belongs
  // to the editors, which is why the loop below checks them in that one case.
  const std::vector<uint16_t> textCommands = {
      cmCut,       cmCopy,        cmPaste,         cmUndo,       cmClear,
      cmCutToFile, cmCopyToFile,  cmPasteFromFile, cmSave,       cmSaveAs,
      cmFind,      cmReplace,     cmSearchAgain,   cmReadOnly,   cmPrint,
      cmGotoLine,  cmBracketLeft, cmBracketRight,  cmIndentMode, cmControlChars,
      cmRuler,     cmLineNumbers, cmSelectAll,     cmInsertChar, cmToggleCase};
  const std::vector<uint16_t> oneWindow = {cmClose,        cmCascade,        cmSaveAll, cmCloseAll,
                                           cmTileVertical, cmTileHorizontal, cmTextSize};
  // Both marks are set beforehand so that the first case, with no window, can show that idle
  // clears them.
  app->SetItemMarked(cmRuler, true);
  app->SetItemMarked(cmReadOnly, true);

  struct TCase {
    const char* Name;
    int16_t Windows;
    bool Clipboard;
    bool One;
    bool Two;
  };
  // The shown clipboard counts as a window. One in total enables the window commands; cmNext and
  // cmPrev need two, so one window plus the clipboard is enough for them.
  const TCase cases[] = {
      {"no window", 0, false, false, false},
      {"one window", 1, false, true, false},
      {"clipboard alone counts as one", 0, true, true, false},
      {"two windows", 2, false, true, true},
      {"window and clipboard", 1, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The counters are set directly and no real windows exist, so nothing but Idle can be changing
    // the command set here.
    app->WindowCount = c.Windows;
    app->ClipboardShown = c.Clipboard;
    app->Idle();
    for (uint16_t command : oneWindow) {
      EXPECT_EQ(TView::CommandEnabled(command), c.One) << command;
    }
    EXPECT_EQ(TView::CommandEnabled(cmNext), c.Two);
    EXPECT_EQ(TView::CommandEnabled(cmPrev), c.Two);
    if (c.Windows == 0 && !c.Clipboard) {
      for (uint16_t command : textCommands) {
        EXPECT_FALSE(TView::CommandEnabled(command)) << command;
      }
      EXPECT_FALSE(app->ItemMarked(cmRuler));
      EXPECT_FALSE(app->ItemMarked(cmReadOnly));
    }
  }

  // A window's editor enables its own commands; with windows open idle leaves them be.
  app->WindowCount = 1;
  app->ClipboardShown = false;
  TView::EnableCommand(cmSave);
  app->Idle();
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
  // With nothing changed idle may leave the set alone, but not a window command that
  // someone turned off in between.
  TView::DisableCommands({cmCascade, cmClearFileHistory});
  // Idle must compare against the commands themselves and not just remember the last window count:
  // the count is still 1, yet cmCascade has to come back. The history command stays off because
  // its list is empty.
  app->Idle();
  EXPECT_TRUE(TView::CommandEnabled(cmCascade));
  EXPECT_FALSE(TView::CommandEnabled(cmClearFileHistory));
  TView::EnableCommand(cmClearFileHistory);
  app->Idle();
  EXPECT_FALSE(TView::CommandEnabled(cmClearFileHistory));
  // Going from one window to none does switch the editor commands off again, including the cmSave
  // enabled by hand above.
  app->WindowCount = 0;
  app->Idle();
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
}

TEST_F(EditorAppTest, HistoryAndHelpCommandsFollowWhatExists) {
  auto app = StartApp(Term, Dir, noClock);
  TView::WithholdCommands(TCommandSet::Empty());  // the rule as it holds once help is built
  app->Idle();
  EXPECT_FALSE(TView::CommandEnabled(cmClearFileHistory));
  EXPECT_FALSE(TView::CommandEnabled(cmHelp));  // no help file

  // The entry is just a name in the list; one entry is enough to enable the clear command.
  app->AppMenuBar()->Lists.AddFront(mlFileHistory, "/tmp/a.txt", nullptr);
  HelpFilePresent = true;
  app->Idle();
  EXPECT_TRUE(TView::CommandEnabled(cmClearFileHistory));
  EXPECT_TRUE(TView::CommandEnabled(cmHelp));

  TEvent clear = TEvent::Command(cmClearFileHistory);
  app->HandleEvent(clear);
  // A cleared event means the application handled the command. The list is empty at once, but the
  // command is not checked as disabled until the next idle pass.
  EXPECT_EQ(clear.What, evNothing);
  EXPECT_EQ(app->AppMenuBar()->Lists.Count(mlFileHistory), 0u);
  app->Idle();
  EXPECT_FALSE(TView::CommandEnabled(cmClearFileHistory));
  // The flag is global, so it is put back for the tests that follow.
  HelpFilePresent = false;
}

TEST_F(EditorAppTest, ClockReplacesTheTitleWithinOneIdlePass) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  EXPECT_EQ(Row(0).substr(screenWidth - 10, 9), "ZARNO 4.1");

  ShowClock = true;
  // Assigning the flag draws nothing by itself; the idle pass has to notice the change and swap
  // the title for the clock.
  app->Idle();
  app->Repaint();
  // Seven characters, in columns 72 to 78. This is the twelve-hour form of the time read below as
  // 14:07: 14 - 12 gives 02, with "nm" after it.
  EXPECT_EQ(Row(0).substr(screenWidth - 8, 7), "02:07nm");

  // The setters show the change at once, without waiting for idle.
  SetShowClock(false);
  app->Repaint();
  EXPECT_EQ(Row(0).substr(screenWidth - 10, 9), "ZARNO 4.1");
  SetHours24(true);
  SetShowClock(true);
  app->Repaint();
  EXPECT_EQ(Row(0).substr(screenWidth - 6, 5), "14:07");
  SetHours24(false);
}

TEST_F(EditorAppTest, ClockIsShownFromTheStartByDefault) {
  auto app = StartApp(Term, Dir, "");
  Settle(*app);
  // The options text is empty here, without the line that the other tests use to turn the clock
  // off, so the default decides.
  EXPECT_EQ(Find(Row(0), "ZARNO 4.1"), -1);
  EXPECT_GE(Find(Row(0), ":"), 0);
}

// Reports a fake front document window to the status line.
class TFakeDocApp : public TEditorApp {
 public:
  using TEditorApp::TEditorApp;
  // The status line gets its window state through this call. An empty optional stands for no
  // document window, and a test changes the answer by assigning Front before drawing.
  std::optional<TDocIndicators> FrontDocIndicators() override { return Front; }
  std::optional<TDocIndicators> Front;
};

TEST_F(EditorAppTest, StatusIndicatorsFollowTheFrontWindowAndOptions) {
  auto app = StartApp<TFakeDocApp>(Term, Dir, noClock);
  struct TCase {
    const char* Name;
    std::optional<TDocIndicators> Front;
    bool Unix;
    bool Backup;
    bool AllReadOnly;
    // Expected text at, R-5 ("" for none).
    std::vector<std::string> Shown;
  };
  // Every indicator is on in this one, so the cases that use it show which ones the run-wide
  // options can still suppress.
  TDocIndicators all;
  all.HideLinks = true;
  all.UnixFlag = true;
  all.AutoIndent = true;
  all.ControlCharMode = 1;
  all.ReadOnly = true;
  TDocIndicators plain;
  // Left at its defaults, it still shows "^Lit": the control character field has a text for each
  // mode, with 1 shown as " ^x " and 2 as "^Uit".
  TDocIndicators hidden;
  hidden.ControlCharMode = 2;
  hidden.IsHiddenClipboard = true;
  // Differs from `hidden` in ReadOnly alone, and must still show "Edit" when the run-wide switch
  // is off.
  TDocIndicators hiddenReadOnly = hidden;
  hiddenReadOnly.ReadOnly = true;
  // "Unix" needs both the option and the window's flag, while "Bak" needs just the option. The
  // mode follows AllReadOnly without a window or with the hidden clipboard; an ordinary window
  // uses its own ReadOnly, so a plain one shows "Edit" even under all read-only.
  const TCase cases[] = {
      {"no window", std::nullopt, true, false, false, {"", "", "", "", "", "Edit"}},
      {"no window, all read-only", std::nullopt, true, false, true, {"", "", "", "", "", "Lees"}},
      {"backup", std::nullopt, false, true, false, {"", "", "Bak", "", "", "Edit"}},
      {"everything", all, true, true, false, {"Help", "Unix", "Bak", "Ind", " ^x ", "Lees"}},
      {"unix option off", all, false, false, false, {"Help", "", "", "Ind", " ^x ", "Lees"}},
      {"plain window under all read-only",
       plain,
       true,
       false,
       true,
       {"", "", "", "", "^Lit", "Edit"}},
      {"hidden clipboard follows all read-only",
       hidden,
       true,
       false,
       true,
       {"", "", "", "", "^Uit", "Lees"}},
      {"hidden clipboard ignores its own flag",
       hiddenReadOnly,
       true,
       false,
       false,
       {"", "", "", "", "^Uit", "Edit"}},
  };
  // Distances from the right edge, in the order of Shown. At 80 columns they are columns 52, 57,
  // 62, 66, 70 and 75.
  const int columns[] = {28, 23, 18, 14, 10, 5};
  // What must be missing when a field is expected empty. The "^" covers the three control
  // character texts at once.
  const char* texts[] = {"Help", "Unix", "Bak", "Ind", "^", "Lees"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    app->Front = c.Front;
    UnixLineEnds = c.Unix;
    SetBackup(c.Backup);
    AllReadOnly = c.AllReadOnly;
    // The options are assigned without notifying the status line, so it is drawn by hand before
    // the screen is read.
    app->StatusLine->DrawView();
    app->Repaint();
    const std::string last = Last();
    for (size_t i = 0; i < 6; ++i) {
      const std::string cell = last.substr(static_cast<size_t>(screenWidth - columns[i]), 4);
      if (c.Shown[i].empty()) {
        EXPECT_EQ(cell.find(texts[i]), std::string::npos) << columns[i] << ": " << cell;
      } else {
        EXPECT_EQ(cell.substr(0, c.Shown[i].size()), c.Shown[i]) << columns[i];
        // The attribute is read from a visible character: " ^x " starts with a blank, so the
        // column moves one to the right, from 70 to 71.
        EXPECT_EQ(static_cast<uint8_t>(Term.Attrs(
                      screenHeight -
                      1)[static_cast<size_t>(screenWidth - columns[i] + (c.Shown[i][0] == ' '))]),
                  app->StatusLine->MapColor(2));
      }
    }
  }
  // Both settings are global and would carry over into later tests.
  SetBackup(false);
  AllReadOnly = false;
}

// Narrower than the line was laid out for, the key labels stay whole: an indicator that
// would cover one is left out, and the edit mode keeps its place at the right edge.
TEST(EditorAppNarrowTest, StatusIndicatorsGiveWayToTheKeys) {
  // Indicators keep their distance from the right edge. At 60 columns the keys end at column 44;
  // "Ind" starts at 46 and stays, but "Bak" would start at 42 and is dropped. At 40 columns " ^x "
  // would start at 30, on top of "F2=Opslaan". Keys that no longer fit are left out whole as well.
  const struct {
    int Width;
    const char* Shown;
  } cases[] = {
      {80, " Alt+X=Exit  F1=Help  F2=Opslaan  F8=Commando       Help Unix Bak Ind  ^x  Lees "},
      {60, " Alt+X=Exit  F1=Help  F2=Opslaan  F8=Commando Ind  ^x  Lees "},
      {40, " Alt+X=Exit  F1=Help  F2=Opslaan   Lees "},
      {20, " Alt+X=Exit    Lees "},
  };
  TDocIndicators all;
  all.HideLinks = true;
  all.UnixFlag = true;
  all.AutoIndent = true;
  all.ControlCharMode = 1;
  all.ReadOnly = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    TScratchDir dir;
    TVirtualTerminal term(c.Width, screenHeight);
    auto app = StartApp<TFakeDocApp>(term, dir, noClock);
    // Front is set before the first drawing, so all six indicators compete for room from the
    // start.
    app->Front = all;
    UnixLineEnds = true;
    SetBackup(true);
    Settle(*app);
    app->StatusLine->DrawView();
    app->Repaint();
    EXPECT_EQ(term.Text(screenHeight - 1), c.Shown);
  }
  SetBackup(false);
}

TEST_F(EditorAppTest, StatusMessageIsCutAndShownAfterTheKeys) {
  auto app = StartApp(Term, Dir, noClock);
  app->SetMessage("Opslaan...");
  Settle(*app);
  EXPECT_GT(Find(Last(), "Opslaan..."), Find(Last(), "F8=Commando"));
  // The message takes the place of the hint that belongs to a help context, here an arbitrary one.
  EXPECT_EQ(app->AppStatusLine()->Hint(1234), "Opslaan...");
  app->SetMessage("abcdefghijklmnopqrstuvwxyz");
  // Twenty characters are kept: of the 26 letters, "t" is the last.
  EXPECT_EQ(app->AppStatusLine()->Message(), "abcdefghijklmnopqrst");
  // An empty message removes the text from the line again.
  app->SetMessage("");
  app->Repaint();
  EXPECT_EQ(Find(Last(), "Opslaan..."), -1);
}

// The box is 13 wide and 12 high, placed 20 columns right of X and one row below Y. A box that
// sticks out is moved and not shrunk: X = 70 would give columns 90 to 103, so it shifts left until
// it ends at 79.
TEST_F(EditorAppTest, LocalMenuBoundsMoveIntoTheArea) {
  const TRect area(1, 1, 79, 22);
  struct TCase {
    const char* Name;
    int Y;
    int X;
    TRect Want;
  };
  // Y comes before X in these cases, as in the function's parameters, whereas TRect takes X first.
  const TCase cases[] = {
      {"room everywhere", 5, 10, TRect(30, 6, 43, 18)},
      {"right edge", 5, 70, TRect(66, 6, 79, 18)},
      {"bottom edge", 20, 10, TRect(30, 10, 43, 22)},
      {"left of the area", 5, -30, TRect(1, 6, 14, 18)},
      {"above the area", -5, 10, TRect(30, 1, 43, 13)},
      {"lower right corner", 21, 77, TRect(66, 10, 79, 22)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LocalMenuBounds(c.Y, c.X, area), c.Want);
  }
}

TEST_F(EditorAppTest, LocalMenuBoxLiesInsideTheDesktop) {
  auto app = StartApp(Term, Dir, noClock);
  TRect inside = app->Desktop->GetExtent();
  // The desktop is reduced by one cell on every side, the area in which the menu must stay.
  inside.Grow(-1, -1);
  struct TCase {
    const char* Name;
    int Y;
    int X;
  };
  const TCase cases[] = {{"middle", 5, 10}, {"lower right corner", 21, 78}, {"top left", 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TMenuBox> box = app->BuildLocalMenu(c.Y, c.X);
    const TRect r = box->GetBounds();
    // The finished box is larger than the 13 by 12 of LocalMenuBounds: its items need more width,
    // and it is 15 rows high.
    EXPECT_GT(r.Width(), 13);
    EXPECT_EQ(r.Height(), 15);
    EXPECT_GE(r.A.X, inside.A.X);
    EXPECT_GE(r.A.Y, inside.A.Y);
    EXPECT_LE(r.B.X, inside.B.X);
    EXPECT_LE(r.B.Y, inside.B.Y);
    if (std::string(c.Name) == "middle") {
      // The lower right corner is the one LocalMenuBounds gives for 5, 10. The extra size
      // therefore goes up and to the left: with 15 rows the top moves from 6 to 3.
      EXPECT_EQ(r.B, (TPoint{43, 18}));
    }
  }
}

// Records what the commands of later parts would start.
class TRecordingApp : public TEditorApp {
 public:
  TRecordingApp(TTerminal& terminal, const TCommandLine& line) : TEditorApp(terminal, line) {
    // The recorded handlers stand in for the features not built yet: none is withheld.
    WithholdCommands(TCommandSet::Empty());
  }
  std::vector<std::string> Calls;

 protected:
  // The overrides write down the call and its arguments instead of acting, so a test can compare
  // routing without windows, dialogs or a shell.
  void OpenDocument(const std::string& name, bool readOnly) override {
    Calls.push_back("document " + name + (readOnly ? " ro" : " rw"));
  }
  void RunOpenDialog(const std::string& wildcard, bool readOnly) override {
    Calls.push_back("dialog " + wildcard + (readOnly ? " ro" : " rw"));
  }
  void ShowHelp(uint16_t context) override { Calls.push_back("help " + std::to_string(context)); }
  void RunStoredDosCommand(int index) override { Calls.push_back("dos " + std::to_string(index)); }
  void OpenFileHistoryEntry(int index) override {
    Calls.push_back("history " + std::to_string(index));
  }
  void SelectWindowListEntry(int index) override {
    Calls.push_back("window " + std::to_string(index));
  }
  void ShowClipboard() override { Calls.push_back("clipboard"); }
  void RunDosShell() override { Calls.push_back("shell"); }
  void RunGeneralPreferences() override { Calls.push_back("general"); }
  void RunDisplayModeDialog() override { Calls.push_back("display mode"); }
};

TEST_F(EditorAppTest, CommandsReachTheirHandlers) {
  auto app = StartApp<TRecordingApp>(Term, Dir, noClock);
  struct TCase {
    uint16_t Command;
    std::string Call;
  };
  // Numbered commands arrive as an index from 0, so the tenth stored command is 9. The first and
  // last of each range are tried, to catch a bound that is off by one. "document  rw" has two
  // spaces because a new document has an empty name.
  const TCase cases[] = {
      {cmNew, "document  rw"},           {cmOpen, "dialog *.* rw"},
      {cmReadFile, "dialog *.* ro"},     {cmHelp, "help 0"},
      {cmShowClipboard, "clipboard"},    {cmDosPrompt, "shell"},
      {cmPrefGeneral, "general"},        {cmPrefDisplayMode, "display mode"},
      {cmRunCommand1, "dos 0"},          {cmRunCommand10, "dos 9"},
      {cmFileHistoryFirst, "history 0"}, {cmFileHistoryLast, "history 6"},
      {cmWindowListFirst, "window 0"},   {cmWindowListLast, "window 9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Call);
    app->Calls.clear();
    TEvent event = TEvent::Command(c.Command);
    app->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
    // The whole list is compared, so a command that reached two handlers would fail as well.
    EXPECT_EQ(app->Calls, std::vector<std::string>{c.Call});
  }
  // Commands of windows and editors pass through untouched.
  for (uint16_t command : {cmSave, cmFind, cmReadOnly, static_cast<uint16_t>(1107)}) {
    // The event must keep both its kind and its command, because the views that receive it next
    // still have to act on it. The cast on 1107 gives the list a single element type.
    TEvent event = TEvent::Command(command);
    app->HandleEvent(event);
    EXPECT_EQ(event.What, evCommand) << command;
    EXPECT_EQ(event.Message.Command, command);
  }
}

TEST_F(EditorAppTest, UnlabelledStatusKeysRunTheStoredCommands) {
  auto app = StartApp<TRecordingApp>(Term, Dir, noClock);
  Settle(*app);
  // These keys have no label on the status line, yet they must work: Alt+F1 gives index 0 and
  // Alt+F10 index 9, in the order typed.
  Term.InjectKey(kbAltF1);
  Term.InjectKey(kbAltF10);
  app->RunUntilIdle();
  EXPECT_EQ(app->Calls, (std::vector<std::string>{"dos 0", "dos 9"}));
}

TEST_F(EditorAppTest, HelpWindowContextShowsItsKeysAndNoIndicators) {
  auto app = StartApp(Term, Dir, noClock);
  auto window = std::make_unique<TWindow>(TRect(5, 3, 40, 15), "Help", wnNoNumber);
  // The context is set before the window is inserted and selected, so the status line finds it as
  // soon as the window becomes the current one.
  window->HelpCtx = hcHelpWindow;
  app->Desktop->Insert(std::move(window))->Select();
  Settle(*app);
  const std::string last = Last();
  EXPECT_GE(Find(last, "F1=Help over Help"), 0);
  EXPECT_GE(Find(last, "Esc=Sluiten"), 0);
  // Neither mode text may appear: they describe a document, and the front window is a help window.
  EXPECT_EQ(Find(last, "Edit"), -1);
  EXPECT_EQ(Find(last, "Lees"), -1);
}

// Records the broadcasts that reach the desktop's views.
class TProbe final : public TView {
 public:
  // Broadcasts are added to the event mask because a view that does not ask for them would not be
  // sent any. The view's size and place do not matter for this.
  TProbe() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
  // The event is recorded but not cleared, so other views on the desktop can still receive it.
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast) {
      Seen.emplace_back(event.Message.Command, event.Message.InfoInt);
    }
  }
  std::vector<std::pair<uint16_t, int64_t>> Seen;
};

TEST_F(EditorAppTest, SaveAllCloseAllAndAllReadOnlyGoToTheWindows) {
  auto app = StartApp(Term, Dir, noClock);
  auto* probe = app->Desktop->Insert(std::make_unique<TProbe>());
  // The record is emptied first, so each check sees what this one command caused. The command
  // itself ends at the application and travels on to the windows as a broadcast with the same
  // number.
  const auto send = [&](uint16_t command) {
    probe->Seen.clear();
    TEvent event = TEvent::Command(command);
    app->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
  };
  using TSeen = std::vector<std::pair<uint16_t, int64_t>>;
  send(cmSaveAll);
  EXPECT_EQ(probe->Seen, (TSeen{{cmSaveAll, 0}}));
  send(cmCloseAll);
  EXPECT_EQ(probe->Seen, (TSeen{{cmCloseAll, 0}}));

  send(cmAllReadOnly);
  // The number sent along is the new state, 1 for on and 0 for off, so a window need not read the
  // global.
  EXPECT_EQ(probe->Seen, (TSeen{{cmAllReadOnly, 1}}));
  EXPECT_TRUE(AllReadOnly);
  EXPECT_TRUE(app->ItemMarked(cmAllReadOnly));
  // Repaint without a manual DrawView or an idle pass: the command has to update the status line
  // itself.
  app->Repaint();
  EXPECT_EQ(Last().substr(screenWidth - 5, 4), "Lees");
  // The second call checks the way back and also leaves the global switch off for later tests.
  send(cmAllReadOnly);
  EXPECT_EQ(probe->Seen, (TSeen{{cmAllReadOnly, 0}}));
  EXPECT_FALSE(AllReadOnly);
  EXPECT_FALSE(app->ItemMarked(cmAllReadOnly));
  app->Repaint();
  EXPECT_EQ(Last().substr(screenWidth - 5, 4), "Edit");
}

TEST_F(EditorAppTest, TileAndCascadeArrangeTheWindows) {
  auto app = StartApp(Term, Dir, noClock);
  std::vector<TWindow*> windows;
  for (int i = 0; i < 2; ++i) {
    auto window = std::make_unique<TWindow>(TRect(5, 3, 40, 15), "w", i + 1);
    // Tiling and cascading arrange windows that carry this option. Both start with the same
    // bounds, so a command that moved nothing would leave them overlapping.
    window->Options |= ofTileable;
    windows.push_back(app->Desktop->Insert(std::move(window)));
  }
  app->WindowCount = 2;
  const auto send = [&](uint16_t command) {
    TEvent event = TEvent::Command(command);
    app->HandleEvent(event);
  };
  const auto overlap = [&] {
    TRect a = windows[0]->GetBounds();
    return !a.Intersect(windows[1]->GetBounds()).IsEmpty();
  };
  send(cmTileVertical);
  // The command sets the desktop's direction before tiling: false for vertical, true for
  // horizontal.
  EXPECT_FALSE(app->Desktop->TileColumnsFirst);
  EXPECT_FALSE(overlap());
  const TRect vertical = windows[0]->GetBounds();
  send(cmTileHorizontal);
  EXPECT_TRUE(app->Desktop->TileColumnsFirst);
  EXPECT_FALSE(overlap());
  // Not overlapping is true of both layouts, so the first window's bounds must also differ between
  // them.
  EXPECT_NE(windows[0]->GetBounds(), vertical);
  send(cmCascade);
  EXPECT_TRUE(overlap());
  // Cascaded windows overlap, but each keeps an origin of its own; the same origin would mean they
  // had not been moved from the start position.
  EXPECT_NE(windows[0]->Origin, windows[1]->Origin);
}

TEST_F(EditorAppTest, EgaLinesAskForFiftyRowsAndBack) {
  auto app = StartApp(Term, Dir, noClock);
  TEvent event = TEvent::Command(cmEgaLines);
  app->HandleEvent(event);
  EXPECT_TRUE(app->ItemMarked(cmEgaLines));
  // The mode bit, the menu mark and the request to the terminal have to change together.
  EXPECT_NE(app->ScreenMode & smFont8x8, 0);
  EXPECT_EQ(Term.RowRequests(), std::vector<int>{50});
  event = TEvent::Command(cmEgaLines);
  app->HandleEvent(event);
  EXPECT_FALSE(app->ItemMarked(cmEgaLines));
  EXPECT_EQ(app->ScreenMode & smFont8x8, 0);
  // The terminal records the requests in order: 50 when the mode goes on and 25, the normal
  // height, when it goes off.
  EXPECT_EQ(Term.RowRequests(), (std::vector<int>{50, 25}));
}

TEST_F(EditorAppTest, PalettesComeFromTheOptionsFileAndGoBack) {
  std::string block = "ColorAttr0=\r\n";
  // Three lines of 45 entries make the 135 of a full palette. The first entry alone is 4E, which
  // shows where counting starts.
  for (int line = 0; line < 3; ++line) {
    std::string hex;
    for (int i = 0; i < 45; ++i) {
      hex += line == 0 && i == 0 ? "4E" : "17";
    }
    block += hex + "\r\n";
  }
  auto app = StartApp(Term, Dir, noClock + block);
  const TPalette* palette = app->GetPalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->Size(), 135u);
  // Palette entries are numbered from 1, so 135 is the last valid one.
  EXPECT_EQ((*palette)[1], 0x4E);
  EXPECT_EQ((*palette)[135], 0x17);
  // Destroying the application writes the options file. The palette pointer taken above must not
  // be used after this.
  app.reset();
  const std::string saved = Dir.Read("zarno.OPT");
  EXPECT_NE(saved.find("ColorAttr0=\r\n4E1717"), std::string::npos);
  // Palettes equal to the standard ones are not written, so just the changed block appears.
  EXPECT_EQ(saved.find("ColorAttr1"), std::string::npos);
}

TEST_F(EditorAppTest, AShortPaletteBlockChangesOnlyItsEntries) {
  // Entries 1 and 2 of the black-and-white palette; the rest stays the framework's.
  auto app = StartApp(Term, Dir, noClock + "ColorAttr1=\r\n4E\r\n\r\n17\r\n");
  TPalette want = DefaultAppPalette(apBlackWhite);
  want.At(1) = 0x4E;
  want.At(2) = 0x17;
  // The other two palettes are compared as well, since a block applied to the wrong kind would
  // otherwise go unnoticed.
  EXPECT_EQ(app->AppPalette(apBlackWhite), want);
  EXPECT_EQ(app->AppPalette(apColor), DefaultAppPalette(apColor));
  EXPECT_EQ(app->AppPalette(apMonochrome), DefaultAppPalette(apMonochrome));
  app.reset();
  const std::string saved = Dir.Read("zarno.OPT");
  EXPECT_EQ(saved.find("ColorAttr0"), std::string::npos);
  EXPECT_EQ(saved.find("ColorAttr2"), std::string::npos);
  const size_t block = saved.find("ColorAttr1=\r\n4E17");
  ASSERT_NE(block, std::string::npos);
  // The rest of the block is the framework's standard palette, entry 3 onwards.
  const uint8_t third = DefaultAppPalette(apBlackWhite)[3];
  const char digits[] = "0123456789ABCDEF";
  // The start is 17 characters into the block: 11 for "ColorAttr1=", 2 for CR LF and 4 for the two
  // entries before. The byte is written as two capital hex digits, high half first, so 0x1E would
  // read "1E".
  EXPECT_EQ(saved.substr(block + 17, 2), std::string({digits[third >> 4], digits[third & 15]}));
}

TEST_F(EditorAppTest, ExtensionHistoryReachesTheDialogsAndComesBack) {
  auto app = StartApp(Term, Dir, noClock + "FileExt1=TXT\r\nFileExt2=PAS\r\n");
  ASSERT_EQ(HistoryCount(4), 2);
  EXPECT_EQ(HistoryStr(4, 0), "TXT");
  EXPECT_EQ(HistoryStr(4, 1), "PAS");
  // The new entry goes behind the two loaded ones and is written as FileExt3. At exit the list is
  // collected from the history store, so what a dialog adds there is kept.
  HistoryAdd(4, "C");
  app.reset();
  const std::string saved = Dir.Read("zarno.OPT");
  EXPECT_NE(saved.find("FileExt1=TXT\r\nFileExt2=PAS\r\nFileExt3=C\r\n"), std::string::npos)
      << saved;
}

TEST_F(EditorAppTest, DisplayModeFromTheOptionsFileSwitchesThePalette) {
  auto app = StartApp(Term, Dir, noClock + "DisplayMode=2\r\n");
  EXPECT_EQ(app->AppPaletteKind, apMonochrome);
  EXPECT_EQ(DisplayMode, 2);
  // The addresses are compared: GetPalette must hand out the palette held by the application for
  // this kind, and not just one with equal contents.
  EXPECT_EQ(app->GetPalette(), &app->AppPalette(apMonochrome));
}

TEST_F(EditorAppTest, ExitWritesTheOptionsFile) {
  auto app = StartApp(Term, Dir, "");
  // The file is written by the shutdown itself, so it can be read while the application object
  // still exists.
  app->ShutDown();
  const std::string saved = Dir.Read("zarno.OPT");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.substr(0, 17), "* zarno options\r\n");
  int lines = 0;
  // Each step jumps past the CR LF just found, so every line end is counted once. The header line
  // is part of the 44, and an option that adds a line to the file changes this number.
  for (size_t at = saved.find("\r\n"); at != std::string::npos; at = saved.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 44);
  // Palettes and word characters are left out of the file as long as they have their default
  // values.
  EXPECT_EQ(saved.find("ColorAttr"), std::string::npos);
  EXPECT_EQ(saved.find("WordChars"), std::string::npos);
}

}  // namespace

namespace {

// Shuts down on F12, so that the warning box runs inside the test's event loop.
class TShutDownApp : public TEditorApp {
 public:
  using TEditorApp::TEditorApp;
  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF12) {
      // The key is cleared before ShutDown, which opens the warning box and runs its event loop
      // from inside this handler.
      ClearEvent(event);
      ShutDown();
      return;
    }
    TEditorApp::HandleEvent(event);
  }
};

TEST_F(EditorAppTest, FailedSaveAtExitShowsAWarningWithTheFileName) {
  auto app = StartApp<TShutDownApp>(Term, Dir, noClock);
  std::filesystem::remove(Dir.Path("zarno.OPT"));
  // A directory under the file's name makes the write fail whatever rights the user has, which
  // removing write permission would not do for root. It is put there after the start, when the
  // options have already been read.
  std::filesystem::create_directory(Dir.Path("zarno.OPT"));
  Settle(*app);
  Term.InjectKey(kbF12);
  bool warned = false;
  bool named = false;
  WhileModalIsUp(*app, [&] {
    for (int y = 0; y < screenHeight; ++y) {
      // The results are kept across rows because the sentence and the file name may stand on
      // different lines of the box.
      warned = warned || Find(Row(y), "Unable to save options to") >= 0;
      named = named || Find(Row(y), "zarno.OPT") >= 0;
    }
  });
  EXPECT_TRUE(warned);
  EXPECT_TRUE(named);
  // The failed save must leave what stood at that path in place.
  EXPECT_TRUE(std::filesystem::is_directory(Dir.Path("zarno.OPT")));
}

}  // namespace
