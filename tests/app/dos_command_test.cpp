// Tests of the DOS command dialog and of running stored and typed commands, with a stand-in
// SHELL that records how it was started (each start "run" and its arguments, every one
// ended by a NUL).
#include "app/dos_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dos_command_dialog.h"
#include "app_test_support.h"
#include "editor/editor_core.h"
#include "fake_shell_fixture.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

using TList = std::vector<std::string>;

// Tests drive the app through RunCommandScript, which issues a command and runs the given steps
// while that command is at work. Steps inject keys or copy what the screen shows into locals. What
// was run is then read back from Log and from files in Dir, and list changes from the app's
// options.
class DosCommandTest : public TFakeShellTest {
 protected:
  // The input line of an open DOS command dialog, below its label.
  std::string InputRow() const {
    // Stops one row early, because the row below the label is read as well.
    for (int y = 0; y + 1 < Term.Height(); ++y) {
      const size_t x = Term.Text(y).find("Commando:");
      if (x != std::string::npos) {
        // The same width, 51 columns, is what the empty-list test compares with blanks.
        return Term.Text(y + 1).substr(x, 51);
      }
    }
    // Neither 51 blanks nor a command, so a missing dialog fails the checks on the row.
    return "no dialog";
  }
  // The options are raw lines of the options file, each ended by \r\n, and are put after noClock.
  std::unique_ptr<TEditorApp> Start(const std::string& options) {
    auto app = StartApp(Term, Dir, noClock + options);
    Settle(*app);
    return app;
  }
  void Type(const std::string& text) {
    for (char c : text) {
      // Where char is signed, a byte above 0x7F would otherwise be widened to a negative key code.
      Term.InjectKey(static_cast<uint8_t>(c));
    }
  }
};

// ---- the dialog's own actions ----

struct TStates {
  // The case table fills these by position, so {true, true, true, true, false} means that only
  // Down is disabled.
  bool Run, Add, Delete, Up, Down;
  bool operator==(const TStates&) const = default;
};

// Command states belong to TView as a whole and not to one dialog, so they have to be read while
// the dialog under test still determines them.
TStates StatesNow() {
  return {TView::CommandEnabled(cmRunDos), TView::CommandEnabled(cmAddCommand),
          TView::CommandEnabled(cmDeleteCommand), TView::CommandEnabled(cmCommandUp),
          TView::CommandEnabled(cmCommandDown)};
}

// Each row gets a new dialog over its own list and handles one event. The record carries the
// list's address, so edits appear in the list at once, without reading data back from the dialog.
TEST_F(DosCommandTest, DialogActionsChangeTheListItselfAndTheButtonStates) {
  struct TCase {
    const char* Name;
    TList Before;
    std::string Input;
    int Focus;
    bool ListFocused;  // the key goes to the list (Ins and Del that no control takes)
    TEvent Action;
    TList After;
    int FocusAfter;
    std::string InputAfter;
    TStates States;
  };
  // Up and Down swap the focused entry with its neighbour and the focus follows it: "up" turns a,
  // b, c with focus 2 into a, c, b with focus 1, where both directions stay possible. Run and Add
  // depend on the input text, Delete on the list: after "delete the only" the text "a" remains, so
  // only Delete goes off.
  const TCase cases[] = {
      {"add typed",
       {"a"},
       "b",
       0,
       false,
       TEvent::Command(cmAddCommand),
       {"a", "b"},
       1,
       "b",
       {true, true, true, true, false}},
      {"add empty as a blank",
       {"a"},
       "",
       0,
       false,
       TEvent::Command(cmAddCommand),
       {"a", " "},
       1,
       " ",
       {true, true, true, true, false}},
      {"add to an empty list",
       {},
       "x",
       0,
       false,
       TEvent::Command(cmAddCommand),
       {"x"},
       0,
       "x",
       {true, true, true, false, false}},
      {"delete the last",
       {"a", "b"},
       "b",
       1,
       false,
       TEvent::Command(cmDeleteCommand),
       {"a"},
       0,
       "a",
       {true, true, true, false, false}},
      {"delete the only",
       {"a"},
       "a",
       0,
       false,
       TEvent::Command(cmDeleteCommand),
       {},
       0,
       "a",
       {true, true, false, false, false}},
      {"delete in an empty list",
       {},
       "",
       0,
       false,
       TEvent::Command(cmDeleteCommand),
       {},
       0,
       "",
       {false, false, false, false, false}},
      {"up at 0",
       {"a", "b"},
       "a",
       0,
       false,
       TEvent::Command(cmCommandUp),
       {"a", "b"},
       0,
       "a",
       {true, true, true, false, true}},
      {"up",
       {"a", "b", "c"},
       "c",
       2,
       false,
       TEvent::Command(cmCommandUp),
       {"a", "c", "b"},
       1,
       "c",
       {true, true, true, true, true}},
      {"down at the end",
       {"a", "b"},
       "b",
       1,
       false,
       TEvent::Command(cmCommandDown),
       {"a", "b"},
       1,
       "b",
       {true, true, true, true, false}},
      {"down",
       {"a", "b"},
       "a",
       0,
       false,
       TEvent::Command(cmCommandDown),
       {"b", "a"},
       1,
       "a",
       {true, true, true, true, false}},
      // Focusing the list copies its focused entry into the input line.
      {"Ins in an empty list",
       {},
       "",
       0,
       true,
       TEvent::Key(kbIns),
       {" "},
       0,
       "",
       {false, false, true, false, false}},
      {"Ins in the list",
       {"a"},
       "",
       0,
       true,
       TEvent::Key(kbIns),
       {"a", "a"},
       1,
       "a",
       {true, true, true, true, false}},
      {"Del in the list",
       {"a", "b"},
       "",
       0,
       true,
       TEvent::Key(kbDel),
       {"b"},
       0,
       "a",
       {true, true, true, false, false}},
      {"Del in the input line edits the text",
       {"a"},
       "xy",
       0,
       false,
       TEvent::Key(kbDel),
       {"a"},
       0,
       "",
       {false, false, true, false, false}},
  };
  auto app = Start("");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A copy, since the dialog edits the list in place and the cases are const.
    TList list = c.Before;
    auto owned = std::make_unique<TDosCommandDialog>();
    // The desktop takes over ownership, so this plain pointer is kept for the checks up to Remove.
    TDosCommandDialog* dialog = owned.get();
    app->Desktop->Insert(std::move(owned));
    TDosCommandRecord record{c.Input, {&list, c.Focus}, 0};
    dialog->SetData(&record);
    // Selecting has to follow SetData, as it replaces the input text: in "Ins in the list" the
    // empty input becomes "a", and Ins then adds that as the second "a".
    if (c.ListFocused) {
      dialog->List->Select();
    }
    TEvent event = c.Action;
    dialog->HandleEvent(event);
    EXPECT_EQ(list, c.After);
    EXPECT_EQ(dialog->List->Focused, c.FocusAfter);
    EXPECT_EQ(dialog->CommandLine->Data, c.InputAfter);
    EXPECT_EQ(StatesNow(), c.States);
    // The list ends with this round and the dialog was given its address, so the dialog leaves the
    // desktop first.
    app->Desktop->Remove(dialog);
  }
}

// ---- the dialog as the commands open it ----

TEST_F(DosCommandTest, F8OnAnEmptyListOpensWithEverythingButSluitenDisabled) {
  auto app = Start("");
  std::string input;
  bool shown = false;
  // Starts out equal to the expected result, so it is the shown flag and the input row that prove
  // the step ran.
  TStates states{};
  RunCommandScript(*app, cmDosCommand, {[&] {
    shown = ScreenHas("DOS commando");
    input = InputRow();
    states = StatesNow();
  }});
  EXPECT_TRUE(shown);
  EXPECT_EQ(input, std::string(51, ' '));
  EXPECT_EQ(states, (TStates{false, false, false, false, false}));
  EXPECT_TRUE(TView::CommandEnabled(cmCloseDosDialog));
  EXPECT_EQ(Dir.Read("log"), "") << "nothing ran";
}

TEST_F(DosCommandTest, AltF3WithTwoCommandsOpensTheDialogWithTheFirst) {
  auto app = Start("Command1=make all\r\nCommand2=ls\r\n");
  std::string input;
  // Asks for the third command where only two are stored, so there is nothing to run and the
  // dialog comes up instead.
  RunCommandScript(*app, cmRunCommand1 + 2, {[&] { input = InputRow(); }});
  EXPECT_NE(input.find("make all"), std::string::npos) << input;
  EXPECT_EQ(Dir.Read("log"), "") << "nothing ran";
}

TEST_F(DosCommandTest, SluitenKeepsTheListAndTakesRemainEscKeepsRemain) {
  auto app = Start("Command1=one\r\n");
  // Sluiten after adding with Blijf in DOS ticked: nothing runs, the entry and Remain stay.
  RunCommandScript(*app, cmDosCommand, {[&] {
    // The line opens holding "one"; clearing it first makes the added entry exactly "two".
    Term.InjectKey(kbCtrlY);
    Type("two");
    Term.InjectKey(kbAltT);
    Term.InjectKey(kbAltB);
    Term.InjectKey(kbAltS);
  }});
  EXPECT_EQ(app->Options().DosCommands(), (TList{"one", "two"}));
  EXPECT_TRUE(Remain);
  EXPECT_EQ(Dir.Read("log"), "");

  // Esc after deleting: the entry is gone, Remain is as it was.
  RunCommandScript(*app, cmDosCommand, {[&] {
    // Deletes the focused entry, the first one, "one". The list is edited directly, so Esc does
    // not bring it back, while the box toggled next is dropped.
    Term.InjectKey(kbAltV);
    Term.InjectKey(kbAltB);
    Term.InjectKey(kbEsc);
  }});
  EXPECT_EQ(app->Options().DosCommands(), (TList{"two"}));
  EXPECT_TRUE(Remain);
  // The options file is read only after shutting down; the remaining entry has moved up to
  // Command1.
  app->ShutDown();
  EXPECT_NE(Dir.Read("zarno.OPT").find("Command1=two\r\n"), std::string::npos);
  EXPECT_NE(Dir.Read("zarno.OPT").find("Remain=1\r\n"), std::string::npos);
}

// ---- running ----

TEST_F(DosCommandTest, UitvoerenRunsTheTypedLineWithAndWithoutRemain) {
  auto app = Start("");
  {
    // The inner block ends the capture before the file is read.
    TCapturedStdout capture(Dir.Path("stdout"));
    RunCommandScript(*app, cmDosCommand, {[&] {
      Type("echo [&f]");
      Term.InjectKey(kbEnter);
    }});
  }
  // No window: the name expands to nothing; no notice before a command alone.
  EXPECT_EQ(Log(), "run|-c|echo []|");
  EXPECT_EQ(Dir.Read("stdout"), "");
  EXPECT_EQ(Term.SuspendCalls(), 1);
  EXPECT_EQ(Term.ResumeCalls(), 1);

  // Emptied so that the next check sees the second run alone.
  Dir.Write("log", "");
  {
    TCapturedStdout capture(Dir.Path("stdout"));
    RunCommandScript(*app, cmDosCommand, {[&] {
      Term.InjectKey(kbCtrlY);
      Type("ls");
      Term.InjectKey(kbAltB);
      Term.InjectKey(kbAltU);
    }});
  }
  EXPECT_TRUE(Remain);
  // Two starts: one with -c and the command, then one without arguments.
  EXPECT_EQ(Log(), "run|-c|ls|run|") << "the interactive shell follows";
  EXPECT_EQ(Dir.Read("stdout"), "Type EXIT om terug te keren...\n");
}

TEST_F(DosCommandTest, AStoredCommandRunsAtOnceWithTheFrontWindowsName) {
  auto app = Start("Command1=wc &f\r\nAutoSave=1\r\n");
  Dir.Write("a b.txt", "old\r\n");
  TDocWindow* window = OpenWindow(Dir.Path("a b.txt"), false);
  ASSERT_NE(window, nullptr);
  // Changes only the text in the editor; the file still holds "old" until the command is run.
  ASSERT_TRUE(window->DocEditor()->InsertText("new ", false));
  Settle(*app);
  ::setenv("FAKESH_COPY", Dir.Path("a b.txt").c_str(), 1);
  RunCommandScript(*app, cmRunCommand1, {});
  // AutoSave wrote the text before the shell read it.
  EXPECT_EQ(Log(), "run|-c|wc '" + Dir.Path("a b.txt") + "'|new old\r\n");
  EXPECT_FALSE(ScreenHas("DOS commando"));
}

TEST_F(DosCommandTest, ACommandLongerThanTheInputLineRunsWhole) {
  // Written by hand into the options file: neither reading it, nor the dialog's input
  // line, nor the key may shorten it into another command.
  const std::string longCommand = "rm " + std::string(300, 'r') + ".bak";
  auto app = Start("Command1=" + longCommand + "\r\n");
  RunCommandScript(*app, cmRunCommand1, {});
  EXPECT_EQ(Log(), "run|-c|" + longCommand + "|");

  Dir.Write("log", "");
  // Enter without typing runs the stored text by way of the input line, all 307 characters of it.
  RunCommandScript(*app, cmDosCommand, {[&] { Term.InjectKey(kbEnter); }});
  EXPECT_EQ(Log(), "run|-c|" + longCommand + "|") << "the dialog's input line cut it";
  EXPECT_EQ(app->Options().DosCommands(), (TList{longCommand}));
}

TEST_F(DosCommandTest, ANameFullOfShellSyntaxReachesTheRealShellAsItIs) {
  ::setenv("SHELL", "/bin/sh", 1);
  auto app = Start("Command1=printf %s &f >out.txt\r\n");
  // Holds both kinds of quotes, a separator, two forms of command substitution and a byte above
  // 0x7F. The backtick also ends the \xe9 escape, which would swallow a following hex digit.
  const std::string name = Dir.Path("x'; touch PWNED; $(touch PWNED) \"\xe9`touch PWNED`");
  // Dir.Write takes a name relative to Dir, so the part after the last slash is passed; the name
  // itself must not contain one.
  Dir.Write(name.substr(name.rfind('/') + 1), "");
  ASSERT_NE(OpenWindow(name, false), nullptr);
  Settle(*app);
  const std::string before = std::filesystem::current_path();
  // The command writes out.txt, and a stray touch would write PWNED, in the current directory.
  // That is process-wide state, hence the return to the old one after the run.
  std::filesystem::current_path(Dir.Path(""));
  RunCommandScript(*app, cmRunCommand1, {});
  std::filesystem::current_path(before);
  // printf %s adds no newline, so the file must equal the name byte for byte.
  EXPECT_EQ(Dir.Read("out.txt"), name);
  EXPECT_FALSE(std::filesystem::exists(Dir.Path("PWNED")));
}

}  // namespace
