// Document windows in the running application: numbering, titles in the Window menu, the
// read-only switch, the save questions, close all, the clipboard window, the file history
// across a restart, and block transfer to and from files.
#include "windows/doc_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_menu_bar.h"
#include "app/app_test_support.h"
#include "app/option_setters.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/file_name_record.h"
#include "editor/standard_editor_dialog.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/key_codes.h"
#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/event.h"
#include "ui/menu.h"
#include "ui/menu_bar.h"
#include "ui/program.h"
#include "windows/doc_windows.h"
#include "windows/menu_item_list.h"
#include "windows/short_path.h"

namespace {

// The event carries just the address of the name, so the string must live until the loop has
// handled the command. The tests pass a local variable and call Run, which does not return before
// that.
constexpr uint16_t cmTestOpen = 9001;  // InfoPtr: std::string name, InfoInt: read-only

// The application with one extra command, so that a test can open a window from inside the
// event loop, where the message boxes it may show can be answered.
class TTestApp : public TEditorApp {
 public:
  using TEditorApp::TEditorApp;
  // The test command is taken before the base class sees it and is cleared once the window has
  // been opened, so that no other view acts on it. Everything else goes through the normal
  // handling.
  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand && event.Message.Command == cmTestOpen) {
      OpenWindow(*static_cast<std::string*>(event.Message.InfoPtr), event.Message.InfoInt != 0);
      ClearEvent(event);
      return;
    }
    TEditorApp::HandleEvent(event);
  }
};

// With ShowPath off, titles and menu entries are bare file names, which lets the tests compare
// with "~1~ a.txt" whatever the scratch directory is called.
const std::string options = noClock + "ShowPath=0\r\n";

// Gives each test a running application on a virtual terminal with its own scratch directory.
// Tests open windows directly through Open, or post commands through Run, RunWithName and Command,
// which also answer the boxes that come up and keep their screens in Boxes. Boxes grows over a
// whole test, so a test that counts boxes per case clears it first.
class DocWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { App = StartApp<TTestApp>(Term, Dir, options); }
  void TearDown() override {
    App.reset();
    // The switch is a global that outlives the application, and left on it would reach the windows
    // of the next test.
    AllReadOnly = false;
  }

  void Restart() {
    // The first application must be gone before the second is built. A plain assignment would
    // construct the new one while the old one still lived, and the two would overlap on the same
    // terminal and directory.
    App.reset();
    App = StartApp<TTestApp>(Term, Dir, "");
  }

  // Opens `name` in the scratch directory (created with `bytes` unless empty).
  TDocWindow* Open(const std::string& name, const std::string& bytes = "x") {
    // With empty bytes nothing is written, so OpenWindow meets a name that does not exist yet, or
    // a file left as an earlier step made it.
    if (!bytes.empty()) {
      Dir.Write(name, bytes);
    }
    return OpenWindow(Dir.Path(name), false);
  }

  // Posts `event` and runs until the program waits. Each time it waits inside a box or
  // dialog, the screen is kept in Boxes and the next of `answers` is typed.
  void Run(const TEvent& event, std::vector<uint16_t> answers = {}) {
    App->PutEvent(event);
    std::size_t next = 0;
    // The callback runs each time the program has no more input. Returning true after a key keeps
    // the loop going; returning false ends it, either because no box is open (the application
    // itself is then the top view) or because the answers are used up. A box beyond the last
    // answer is therefore neither answered nor kept in Boxes.
    App->RunUntilIdle([&] {
      TView* top = App->TopView();
      if (top == nullptr || top == App.get() || next >= answers.size()) {
        return false;
      }
      Boxes.push_back(ScreenText());
      Term.InjectKey(answers[next++]);
      return true;
    });
    // Fails when fewer boxes came up than there were answers, for instance when a question
    // expected by the test was not asked.
    EXPECT_EQ(next, answers.size()) << "boxes answered";
  }
  // Posts `event`; in the first dialog that waits, pastes `name` into its focused input
  // line and presses Enter. The dialog's screen is kept in Boxes.
  void RunWithName(const TEvent& event, const std::string& name) {
    App->PutEvent(event);
    int step = 0;
    // The paste and the Enter go in at two separate waits, so the name has arrived in the input
    // line before the dialog is accepted. After these two steps the callback stops, which means a
    // further box would stay unanswered.
    App->RunUntilIdle([&] {
      TView* top = App->TopView();
      if (top == nullptr || top == App.get() || step >= 2) {
        return false;
      }
      if (step++ == 0) {
        Boxes.push_back(ScreenText());
        Term.InjectPaste(name);
      } else {
        Term.InjectKey(kbEnter);
      }
      return true;
    });
  }
  void Command(uint16_t command, std::vector<uint16_t> answers = {}) {
    Run(TEvent::Command(command), std::move(answers));
  }

  // The line break after each row keeps a search from matching text that runs from the end of one
  // row into the next.
  std::string ScreenText() const {
    std::string text;
    for (int row = 0; row < Term.Height(); ++row) {
      text += Term.Text(row) + "\n";
    }
    return text;
  }

  // The lists belong to the menu bar of the current application, so a reference obtained here must
  // not be kept across Restart.
  TMenuLists& Lists() { return App->AppMenuBar()->Lists; }
  std::vector<std::string> WindowList() {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < Lists().Count(mlWindowList); ++i) {
      entries.push_back(Lists().EntryText(mlWindowList, i));
    }
    return entries;
  }
  std::vector<std::string> History() {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < Lists().Count(mlFileHistory); ++i) {
      entries.push_back(Lists().EntryText(mlFileHistory, i));
    }
    return entries;
  }

  // Inserts at the cursor, which stands at the start of a freshly opened text: "new " typed into
  // "x" gives "new x". The assertion leaves just this helper when it fails; the test itself goes
  // on.
  static void Type(TDocEditor* editor, std::string_view text) {
    ASSERT_TRUE(editor->InsertText(text, false));
  }

  // Members are destroyed in reverse order, so the terminal and the directory, declared before the
  // application, outlive it.
  TVirtualTerminal Term;
  TScratchDir Dir;
  std::unique_ptr<TTestApp> App;
  std::vector<std::string> Boxes;
};

using Texts = std::vector<std::string>;

TEST_F(DocWindowTest, WindowsAreNumberedByDepthAndRenumberedOnClose) {
  TDocWindow* a = Open("a.txt");
  TDocWindow* b = Open("b.txt");
  TDocWindow* c = Open("c.txt");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(App->WindowCount, 3);
  EXPECT_EQ(a->Number, 1);
  EXPECT_EQ(b->Number, 2);
  EXPECT_EQ(c->Number, 3);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt", "~2~ b.txt", "~3~ c.txt"}));
  EXPECT_EQ(FrontDocWindow(), c);

  // Selecting b brings it to the front, which makes it the target of cmClose. The order from the
  // back is then a, c, b, and closing b leaves a as 1 and c as 2.
  b->Select();
  Command(cmClose);
  EXPECT_EQ(App->WindowCount, 2);
  // The middle one went; by depth the front window (c) is now 2 and the back one 1.
  EXPECT_EQ(c->Number, 2);
  EXPECT_EQ(a->Number, 1);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt", "~2~ c.txt"}));
  Command(cmClose);
  EXPECT_EQ(a->Number, 1);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt"}));
}

TEST_F(DocWindowTest, TenthWindowHasNoHotKeyAndTheEleventhNoEntry) {
  std::vector<TDocWindow*> windows;
  // Opens eleven windows, a to k, so index 9 is the tenth window (j.txt) and index 10 the eleventh
  // (k.txt).
  for (char name = 'a'; name <= 'k'; ++name) {
    windows.push_back(Open(std::string(1, name) + ".txt"));
    ASSERT_NE(windows.back(), nullptr);
  }
  EXPECT_EQ(windows[9]->Number, 10);
  EXPECT_EQ(windows[9]->NumberedTitle(31), "10 j.txt");
  EXPECT_EQ(Lists().Count(mlWindowList), 10u);
  EXPECT_EQ(Lists().EntryText(mlWindowList, 9), "10 j.txt");
  Settle(*App);
  // The frame shows numbers 1 to 9 only: the front window (11) shows none.
  const std::string frame = Term.Text(windows[10]->Origin.Y + 1);
  EXPECT_NE(frame.find("k.txt"), std::string::npos) << frame;
  EXPECT_EQ(frame.find("11"), std::string::npos) << frame;
  // A window's Origin counts from the top of the desktop, which starts below the menu bar; adding
  // 1 gives the screen row of its top frame line.
  const std::string ninth = Term.Text(windows[8]->Origin.Y + 1);
  EXPECT_NE(ninth.find('9'), std::string::npos) << ninth;
}

TEST_F(DocWindowTest, UnknownNameIsCreatedEmptyAndImpossibleNameReported) {
  // The empty second argument keeps Open from writing the file, so its existence afterwards is the
  // work of OpenWindow.
  TDocWindow* window = Open("nieuw.txt", "");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(FileExists(Dir.Path("nieuw.txt")));
  EXPECT_EQ(Dir.Read("nieuw.txt"), "");
  EXPECT_EQ(window->Editor->TextLength, 0);
  EXPECT_EQ(window->GetTitle(80), "nieuw.txt");
  EXPECT_EQ(History(), (Texts{Dir.Path("nieuw.txt")}));

  // The parent directory does not exist, so the file cannot be created. The name goes through
  // cmTestOpen because the error box needs a running loop to be answered.
  std::string impossible = Dir.Path("no-such-dir/x.txt");
  Run(TEvent::Command(cmTestOpen, evCommand, &impossible), {kbEnter});
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("Kan bestand niet aanmaken"), std::string::npos);
  EXPECT_EQ(App->WindowCount, 1);
  // A directory is an impossible target as well. Run's own check demands that one box was
  // answered, and the window count shows that nothing was opened.
  std::string directory = Dir.Path("");
  Run(TEvent::Command(cmTestOpen, evCommand, &directory), {kbEnter});
  EXPECT_EQ(App->WindowCount, 1);
}

TEST_F(DocWindowTest, ReadOnlySwitchRefusesModifiedTextUnlessAllowed) {
  // With this on, a read-only window turns grey, so the palette tells along with the ReadOnly flag
  // whether a switch took place.
  GreyReadOnly = true;
  TDocWindow* window = Open("a.txt");
  Type(window->DocEditor(), "changed ");
  Command(cmReadOnly, {kbEnter});
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("Kan niet op alleen lezen overgaan voor"), std::string::npos);
  EXPECT_NE(Boxes[0].find("Tekst is gewijzigd"), std::string::npos);
  EXPECT_FALSE(window->Editor->ReadOnly);
  EXPECT_EQ(window->Palette, wpBlueWindow);

  ROifModified = true;
  Command(cmReadOnly);
  EXPECT_TRUE(window->Editor->ReadOnly);
  EXPECT_EQ(window->Palette, wpGrayWindow);
  Command(cmReadOnly);
  EXPECT_FALSE(window->Editor->ReadOnly);
  EXPECT_EQ(window->Palette, wpBlueWindow);
}

TEST_F(DocWindowTest, CommandStatesOfTheFrontEditor) {
  TDocWindow* window = Open("b.txt", "(x)");
  TDocEditor* editor = window->DocEditor();
  Settle(*App);
  ASSERT_TRUE(editor->GetState(sfActive));
  struct Case {
    uint16_t cursor;
    bool left;
    bool right;
  };
  // In "(x)" the cursor at 0 stands on the opening bracket, whose partner lies to the right; at 1
  // it is on the x and neither direction applies; at 2 it is on the closing bracket, whose partner
  // lies to the left.
  const Case cases[] = {{0, false, true}, {1, false, false}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    editor->SetSelection(c.cursor, c.cursor, false);
    editor->UpdateCommandStates();
    EXPECT_EQ(TView::CommandEnabled(cmBracketLeft), c.left);
    EXPECT_EQ(TView::CommandEnabled(cmBracketRight), c.right);
  }
  EXPECT_TRUE(TView::CommandEnabled(cmReadOnly));
  // The insertion marks the text as modified, which disables the read-only command as long as
  // ROifModified is off. Switching that option on below enables it again without any change to the
  // text.
  Type(editor, "y");
  editor->UpdateCommandStates();
  EXPECT_FALSE(TView::CommandEnabled(cmReadOnly));
  // Nothing changed since: no command is turned off and on again on the way.
  TView::CommandSetChanged = false;
  editor->UpdateCommandStates();
  EXPECT_FALSE(TView::CommandSetChanged);
  ROifModified = true;
  editor->UpdateCommandStates();
  EXPECT_TRUE(TView::CommandEnabled(cmReadOnly));
  window->SwitchReadOnly(true);
  editor->UpdateCommandStates();
  EXPECT_TRUE(App->ItemMarked(cmReadOnly));
}

TEST_F(DocWindowTest, ModeMarksFollowTheEditorWhateverBecameOfTheMenus) {
  TDocEditor* editor = Open("a.txt")->DocEditor();
  Settle(*App);
  auto* bar = static_cast<TMenuBar*>(TProgram::MenuBar);
  // Set to the opposite of the present mark, so the update has something to change whichever way
  // the option started.
  editor->AutoIndent = !App->ItemMarked(cmIndentMode);
  editor->UpdateCommandStates();
  EXPECT_EQ(App->ItemMarked(cmIndentMode), editor->AutoIndent);
  // A mark changed from elsewhere is put right by the next pass.
  App->SetItemMarked(cmIndentMode, !editor->AutoIndent);
  editor->UpdateCommandStates();
  EXPECT_EQ(App->ItemMarked(cmIndentMode), editor->AutoIndent);
  // A new tree gets the marks on its own items.
  std::unique_ptr<TMenu> old = std::move(bar->OwnedMenu);
  bar->OwnedMenu = NewMenu(NewItem("~I~nspringen", "", kbNoKey, cmIndentMode, 0));
  // Menu is a plain pointer to the tree that OwnedMenu holds. It does not follow when the owner is
  // exchanged and has to be set again each time, here and when the old tree returns.
  bar->Menu = bar->OwnedMenu.get();
  editor->UpdateCommandStates();
  EXPECT_EQ(bar->ItemMarked(cmIndentMode), editor->AutoIndent);
  // Turned over once more, so the new tree is checked in both positions and not just in the one
  // its item may have had by chance.
  editor->AutoIndent = !editor->AutoIndent;
  editor->UpdateCommandStates();
  EXPECT_EQ(bar->ItemMarked(cmIndentMode), editor->AutoIndent);
  // The program's own tree goes back before it ends: other parts hold on to its menus.
  bar->OwnedMenu = std::move(old);
  bar->Menu = bar->OwnedMenu.get();
}

TEST_F(DocWindowTest, AllReadOnlyReportsEachModifiedWindowOnce) {
  TDocWindow* clean = Open("a.txt");
  TDocWindow* modified = Open("b.txt");
  TDocWindow* modified2 = Open("c.txt");
  Type(modified->DocEditor(), "1");
  Type(modified2->DocEditor(), "2");
  // One Enter for each of the two modified windows; the unmodified one switches without a
  // question.
  Command(cmAllReadOnly, {kbEnter, kbEnter});
  EXPECT_EQ(Boxes.size(), 2u);
  // The program-wide switch goes on even though two windows refused it, and they stay writable.
  EXPECT_TRUE(AllReadOnly);
  EXPECT_TRUE(clean->Editor->ReadOnly);
  EXPECT_FALSE(modified->Editor->ReadOnly);
  EXPECT_FALSE(modified2->Editor->ReadOnly);
  Command(cmAllReadOnly);
  EXPECT_FALSE(clean->Editor->ReadOnly);
}

TEST_F(DocWindowTest, ReadOnlyFileOpensAsReadWindow) {
  Dir.Write("ro.txt", "locked");
  ASSERT_EQ(::chmod(Dir.Path("ro.txt").c_str(), 0444), 0);
  // The argument false asks for a writable window, so it is the missing write permission of the
  // file that makes this one read-only. The next window is read-only because true is passed for
  // it.
  TDocWindow* window = OpenWindow(Dir.Path("ro.txt"), false);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Editor->ReadOnly);
  EXPECT_TRUE(OpenWindow(Dir.Path("a.txt"), true)->Editor->ReadOnly);
}

TEST_F(DocWindowTest, SaveQuestionOnClose) {
  struct Case {
    const char* name;
    uint16_t answer;
    bool closed;
    const char* onDisk;
  };
  // Esc cancels and keeps both window and file as they were, Alt+N closes and drops the change,
  // and Enter takes "Ja", which writes "new x" before closing.
  const Case cases[] = {
      {"Annuleren", kbEsc, false, "x"},
      {"Nee", GetAltCode('N'), true, "x"},
      {"Ja", kbEnter, true, "new x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes.clear();
    Dir.Write("a.txt", "x");
    TDocWindow* window = Open("a.txt");
    Type(window->DocEditor(), "new ");
    Command(cmClose, {c.answer});
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("gewijzigd. Opslaan?"), std::string::npos) << Boxes[0];
    // After a close the pointer may no longer be used, so it is compared here and followed further
    // down only in the case that kept the window.
    EXPECT_EQ(FrontDocWindow() != window, c.closed);
    EXPECT_EQ(App->WindowCount, c.closed ? 0 : 1);
    EXPECT_EQ(Dir.Read("a.txt"), c.onDisk);
    if (!c.closed) {
      // The cancelled case leaves a modified window behind. Clearing the flag lets the second
      // close go through without the question, so each case starts with no windows.
      window->Editor->Modified = false;
      Command(cmClose);
    }
    EXPECT_EQ(App->WindowCount, 0);
  }
}

TEST_F(DocWindowTest, CloseAllStopsAtRefusal) {
  TDocWindow* back = Open("a.txt");
  TDocWindow* middle = Open("b.txt");
  Open("c.txt");
  Type(middle->DocEditor(), "keep");
  // Closing goes from front to back: c is unmodified and disappears, b asks and gets Esc, and a is
  // not reached although it could have closed without a question.
  Command(cmCloseAll, {kbEsc});
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(App->WindowCount, 2);
  EXPECT_EQ(FrontDocWindow(), middle);
  EXPECT_EQ(middle->Number, 2);
  EXPECT_EQ(back->Number, 1);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt", "~2~ b.txt"}));
}

TEST_F(DocWindowTest, SaveAllSavesWritableTitledWindows) {
  TDocWindow* a = Open("a.txt", "a");
  TDocWindow* b = Open("b.txt", "b");
  Type(a->DocEditor(), "1");
  Type(b->DocEditor(), "2");
  // Lets b become read-only while it holds an unsaved change. That makes it modified but not
  // writable, so its file must still read "b" after saving all, while a's becomes "1a".
  ROifModified = true;
  b->SwitchReadOnly(true);
  Command(cmSaveAll);
  EXPECT_EQ(Dir.Read("a.txt"), "1a");
  EXPECT_EQ(Dir.Read("b.txt"), "b");
}

TEST_F(DocWindowTest, ClipboardWindowShowsInWindowListAndHidesOnClose) {
  ASSERT_NE(App->ClipboardWindow, nullptr);
  // The clipboard window exists from the start but is hidden. It appears in the window list as
  // number 0 while shown, and does not count in WindowCount.
  EXPECT_FALSE(App->ClipboardWindow->GetState(sfVisible));
  auto* clipboard = static_cast<TDocWindow*>(App->ClipboardWindow);
  EXPECT_EQ(ClipboardEditor, clipboard->Editor);
  EXPECT_FALSE(ClipboardEditor->CanUndo);
  EXPECT_EQ(clipboard->Palette, wpCyanWindow);

  Open("a.txt");
  Command(cmShowClipboard);
  EXPECT_TRUE(App->ClipboardShown);
  EXPECT_TRUE(clipboard->GetState(sfVisible));
  EXPECT_EQ(WindowList(), (Texts{std::string("~0~ Klembord"_cp), "~1~ a.txt"}));
  EXPECT_EQ(FrontDocWindow(), clipboard);

  // For the clipboard, closing only hides the window. Its editor must survive, since
  // ClipboardEditor still points to it.
  Command(cmClose);
  EXPECT_FALSE(App->ClipboardShown);
  EXPECT_FALSE(clipboard->GetState(sfVisible));
  EXPECT_EQ(ClipboardEditor, clipboard->Editor);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt"}));
  EXPECT_EQ(App->WindowCount, 1);
  // The hidden clipboard no longer stands in front of the window the user works in.
  EXPECT_NE(FrontDocWindow(), clipboard);
}

TEST_F(DocWindowTest, FileHistoryKeepsSevenAndSurvivesRestart) {
  for (int i = 1; i <= 8; ++i) {
    ASSERT_NE(Open("f" + std::to_string(i) + ".txt"), nullptr);
  }
  Texts expected;
  // The newest name comes first, so opening f1 to f8 gives f8 down to f2. The eighth name pushed
  // f1 out.
  for (int i = 8; i >= 2; --i) {
    expected.push_back(Dir.Path("f" + std::to_string(i) + ".txt"));
  }
  EXPECT_EQ(History(), expected);
  Restart();
  EXPECT_EQ(History(), expected);
  // The File menu shows them after its static items, numbered from 1100.
  TMenuItem* item = FindItemByCommand(App->AppMenuBar()->Menu, cmFileHistoryFirst);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->Name.find("f8.txt"), std::string::npos);

  // The list starts f8, f7, f6, so index 2 opens f6, and opening it moves it to the top.
  Command(cmFileHistoryFirst + 2);
  ASSERT_NE(FrontDocWindow(), nullptr);
  EXPECT_EQ(FrontDocWindow()->Editor->FileName, Dir.Path("f6.txt"));
  EXPECT_EQ(History()[0], Dir.Path("f6.txt"));

  // The order is now f6, f8, f7, f5, which puts f5 at index 3. A file from the history that has
  // gone is reported; it is not created anew as an unknown name passed to OpenWindow would be.
  ASSERT_EQ(::unlink(Dir.Path("f5.txt").c_str()), 0);
  Command(cmFileHistoryFirst + 3, {kbEnter});
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("Bestand niet gevonden"), std::string::npos);
  EXPECT_EQ(App->WindowCount, 1);
}

TEST_F(DocWindowTest, ShowPathAndGreyReadOnlySettersReachEveryWindow) {
  TDocWindow* window = Open("a.txt");
  // The setters must reach windows that are already open and the entries in the Window menu. The
  // title with room for 80 characters shows the whole path, while the menu entry shows it
  // shortened to 27.
  SetShowPath(true);
  EXPECT_EQ(window->GetTitle(80), Dir.Path("a.txt"));
  EXPECT_EQ(WindowList(), (Texts{"~1~ " + ShortenPath(Dir.Path("a.txt"), 27)}));
  SetShowPath(false);
  EXPECT_EQ(WindowList(), (Texts{"~1~ a.txt"}));

  SetGreyReadOnly(false);
  // With grey switched off a read-only window stays blue. Turning the option on afterwards has to
  // recolour it although its own state does not change, and the clipboard keeps its cyan
  // throughout.
  window->SwitchReadOnly(true);
  EXPECT_EQ(window->Palette, wpBlueWindow);
  SetGreyReadOnly(true);
  EXPECT_EQ(window->Palette, wpGrayWindow);
  EXPECT_EQ(static_cast<TDocWindow*>(App->ClipboardWindow)->Palette, wpCyanWindow);
}

TEST_F(DocWindowTest, ReadingAndSavingShowTheirMessage) {
  ASSERT_NE(EditorStatusHook, nullptr);
  // The load and the save run outside the event loop: the terminal must show the message
  // before they start, not on the next pass of the loop.
  EditorStatusHook("Lezen..."_cp);
  EXPECT_EQ(App->AppStatusLine()->Message(), "Lezen...");
  // The terminal is read without a Settle in between, so the text can be there only if the hook
  // itself brought it to the screen. The status line is the last row.
  EXPECT_NE(Term.Text(App->Size.Y - 1).find("Lezen..."), std::string::npos);
  EditorStatusHook("");
  EXPECT_EQ(App->AppStatusLine()->Message(), "");
  EXPECT_EQ(Term.Text(App->Size.Y - 1).find("Lezen..."), std::string::npos);
}

TEST_F(DocWindowTest, WindowListEntrySelectsItsWindow) {
  TDocWindow* a = Open("a.txt");
  Open("b.txt");
  // The first entry is a, the window at the back. Coming to the front does not renumber it: the
  // mark for the front window is then found on that same first entry.
  Command(cmWindowListFirst);
  EXPECT_EQ(FrontDocWindow(), a);
  Settle(*App);
  EXPECT_TRUE(App->ItemMarked(cmWindowListFirst));
  EXPECT_FALSE(App->ItemMarked(cmWindowListFirst + 1));
}

// A hook that answers the file-name dialogs with a scripted record.
TFileNameRecord scriptedRecord;
// The kind of the latest request. A test sets it to 0 beforehand to prove that a command asked
// nothing.
uint16_t scriptedKind = 0;
// The hook is a plain function pointer, so the answers come from variables outside it. The record
// is written only for the three kinds whose info is a file-name record; any other request gets
// cmCancel and its info is left alone.
uint16_t ScriptedHook(uint16_t kind, void* info) {
  scriptedKind = kind;
  if (kind == dhCutToFile || kind == dhCopyToFile || kind == dhSaveAs) {
    *static_cast<TFileNameRecord*>(info) = scriptedRecord;
    return cmOK;
  }
  return cmCancel;
}

class BlockTransferTest : public DocWindowTest {
 protected:
  void SetUp() override {
    // The application has to start first, because the hook to be saved is the one in use while it
    // runs. TearDown goes the other way round and restores that hook before the application ends.
    DocWindowTest::SetUp();
    SavedHook = EditorDialogHook;
    EditorDialogHook = ScriptedHook;
  }
  void TearDown() override {
    EditorDialogHook = SavedHook;
    DocWindowTest::TearDown();
  }
  TEditorDialogFunc SavedHook = nullptr;
};

TEST_F(BlockTransferTest, CopyToFileWritesTheSelectionWithChosenLineEnds) {
  struct Case {
    bool unixBox;
    bool backwards;
    const char* expected;
  };
  // Offsets 1 to 5 of "xa\r\nby" hold "a\r\nb". With the box set the line end is written as "\n",
  // otherwise as "\r\n". The third case selects the same range backwards and must give the same
  // bytes.
  const Case cases[] = {
      {true, false, "a\nb"},
      {false, false, "a\r\nb"},
      {false, true, "a\r\nb"},
  };
  TDocWindow* window = Open("src.txt", "xa\r\nby");
  TDocEditor* editor = window->DocEditor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    editor->SetSelection(1, 5, c.backwards);
    scriptedRecord = {Dir.Path("block.txt"), "TXT", static_cast<uint16_t>(c.unixBox ? 1 : 0)};
    Command(cmCopyToFile);
    EXPECT_EQ(scriptedKind, dhCopyToFile);
    EXPECT_EQ(Dir.Read("block.txt"), c.expected);
    EXPECT_EQ(editor->Text(), "xa\r\nby");
    EXPECT_FALSE(editor->Modified);
    // The second field of the answered record becomes the remembered mask.
    EXPECT_EQ(ExtMask, "TXT");
  }
}

TEST_F(BlockTransferTest, CutToFileDeletesAndUndoBringsItBack) {
  TDocWindow* window = Open("src.txt", "one two");
  TDocEditor* editor = window->DocEditor();
  // Covers "one " including the space, so the file gets those four characters and "two" remains.
  editor->SetSelection(0, 4, false);
  scriptedRecord = {Dir.Path("cut.txt"), "", 0};
  Command(cmCutToFile);
  EXPECT_EQ(Dir.Read("cut.txt"), "one ");
  EXPECT_EQ(editor->Text(), "two");
  Command(cmUndo);
  EXPECT_EQ(editor->Text(), "one two");

  // Read-only: nothing is asked and nothing written.
  editor->SetSelection(0, 3, false);
  scriptedKind = 0;
  ROifModified = true;  // the text is modified; no refusal box here
  window->SwitchReadOnly(true);
  Command(cmCutToFile);
  EXPECT_EQ(scriptedKind, 0);
  EXPECT_EQ(editor->Text(), "one two");

  // An impossible target keeps the selection.
  window->SwitchReadOnly(false);
  EditorDialogHook = SavedHook;
  editor->SetSelection(0, 3, false);
  EditorDialogHook = ScriptedHook;
  // The directory "missing" does not exist, so the block cannot be written. The cut must then
  // leave the text alone, or the block would be lost from both places.
  scriptedRecord = {Dir.Path("missing/cut.txt"), "", 0};
  Command(cmCutToFile);
  EXPECT_EQ(editor->Text(), "one two");
}

TEST_F(DocWindowTest, PasteFromFileInsertsWithCrLf) {
  Dir.Write("lf.txt", "one\ntwo\n");
  TDocWindow* window = Open("dest.txt", "[]");
  TDocEditor* editor = window->DocEditor();
  // Puts the cursor between the brackets. The file's two lines grow from 8 to 10 characters as
  // each "\n" becomes "\r\n", so the cursor ends at 1 + 10 = 11, just before the closing bracket.
  editor->SetSelection(1, 1, false);
  // The dialog opens on "*.*" in the name field; a paste replaces it with the name.
  RunWithName(TEvent::Command(cmPasteFromFile), Dir.Path("lf.txt"));
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find("Plakken uit"), std::string::npos);
  EXPECT_EQ(editor->Text(), "[one\r\ntwo\r\n]");
  EXPECT_FALSE(editor->HasSelection());
  EXPECT_EQ(editor->CursorOffset, 11);
  // One undo takes back the whole inserted file, not just its last line.
  Command(cmUndo);
  EXPECT_EQ(editor->Text(), "[]");
}

TEST_F(DocWindowTest, ReadCommandOpensAReadWindowThroughTheOpenDialog) {
  Dir.Write("r.txt", "text");
  RunWithName(TEvent::Command(cmReadFile), Dir.Path("r.txt"));
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find("Open bestand"), std::string::npos);
  TDocWindow* window = FrontDocWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Editor->FileName, Dir.Path("r.txt"));
  EXPECT_TRUE(window->Editor->ReadOnly);

  Boxes.clear();
  ExtMask = "TXT";
  // Opening the same file again gives a second, writable window; the read-only one is neither
  // reused nor switched.
  RunWithName(TEvent::Command(cmOpen), Dir.Path("r.txt"));
  ASSERT_NE(FrontDocWindow(), window);
  EXPECT_FALSE(FrontDocWindow()->Editor->ReadOnly);
  EXPECT_EQ(App->WindowCount, 2);
}

TEST_F(DocWindowTest, SaveAsThroughTheProgramsDialogRenamesAndRecordsTheName) {
  EXPECT_EQ(EditorDialogHook, &StandardEditorDialog);
  Command(cmNew);
  TDocWindow* window = FrontDocWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(80), std::string("Naamloos"_cp));
  Type(window->DocEditor(), "saved\r\n");
  // The window has no file name yet, so a plain save leads to the "Opslaan als" dialog. The chosen
  // name then appears in the title, the Window menu and the history.
  RunWithName(TEvent::Command(cmSave), Dir.Path("named.txt"));
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find("Opslaan als"), std::string::npos);
  EXPECT_EQ(Dir.Read("named.txt"), "saved\r\n");
  EXPECT_EQ(window->GetTitle(80), "named.txt");
  EXPECT_EQ(WindowList(), (Texts{"~1~ named.txt"}));
  EXPECT_EQ(History(), (Texts{Dir.Path("named.txt")}));
}

TEST_F(BlockTransferTest, ClipboardSaveAsKeepsItsTitle) {
  auto* clipboard = static_cast<TDocWindow*>(App->ClipboardWindow);
  ASSERT_TRUE(ClipboardEditor->InsertText("clip", false));
  scriptedRecord = {Dir.Path("clip.txt"), "", 0};
  // Called directly, outside the event loop. That works here because the scripted hook answers at
  // once and shows no dialog that would wait for keys.
  ASSERT_TRUE(clipboard->DocEditor()->SaveAs());
  EXPECT_EQ(Dir.Read("clip.txt"), "clip");
  EXPECT_EQ(clipboard->GetTitle(80), std::string("Klembord"_cp));
  // Saving writes a copy: the clipboard does not take over the name and stays untitled, although
  // the history does record the file.
  EXPECT_TRUE(ClipboardEditor->FileName.empty());
  EXPECT_EQ(History(), (Texts{Dir.Path("clip.txt")}));
}

TEST_F(DocWindowTest, RightButtonOpensTheLocalMenuWithTheReadOnlyMark) {
  TDocWindow* window = Open("a.txt");
  Settle(*App);
  // Only the press is sent. The menu opens on it and can then be worked with the keyboard, with no
  // release needed.
  Term.InjectMouse(TInputKind::MouseDown, 10, 5, mbRightButton);
  std::size_t presses = 0;
  App->RunUntilIdle([&] {
    TView* top = App->TopView();
    if (top == nullptr || top == App.get() || presses > 0) {
      return false;
    }
    Boxes.push_back(ScreenText());
    Term.InjectKey(kbEnter);  // the first item: "Alleen Lezen"
    ++presses;
    return true;
  });
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("Alleen Lezen"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find("Zoek/Vervang opnieuw"), std::string::npos);
  EXPECT_TRUE(window->Editor->ReadOnly);
  EXPECT_EQ(window->Editor->Text(), "x");
}

// The local menu is moved to fit the desktop, so an item can come to lie under the pointer
// that opened it: the release of that press must not choose it, while a drag onto an item
// and a release there still does.
TEST_F(DocWindowTest, TheReleaseOfTheOpeningPressChoosesOnlyAfterADrag) {
  struct Case {
    const char* name;
    bool drag;
    std::string clipboard;
  };
  // The case that copies nothing comes first, because the clipboard is not emptied between the
  // cases and is expected to be empty there.
  const Case cases[] = {{"press and release at one point", false, ""},
                        {"press, drag away and onto Kopieren, release", true, "hello world"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDocWindow* window = Open("a.txt", "hello world");
    Settle(*App);
    // Gives "Kopiëren" something to copy, so a choice made by mistake would show up in the
    // clipboard.
    window->Editor->SelectAll();
    Settle(*App);
    const TPoint press{70, 13};
    Term.InjectMouse(TInputKind::MouseDown, press.X, press.Y, mbRightButton);
    if (!c.drag) {
      Term.InjectMouse(TInputKind::MouseUp, press.X, press.Y, 0);
    }
    int idles = 0;
    bool openAfterRelease = false;
    // Without a drag, the first wait still finds the menu open, notes that and closes it with Esc.
    // With a drag, the first wait sends the moves and the release. The choice closes the menu, so
    // the next wait finds the application on top and openAfterRelease stays false.
    App->RunUntilIdle([&] {
      TView* top = App->TopView();
      if (top == nullptr || top == App.get() || idles > 1) {
        return false;
      }
      if (idles++ == 0 && c.drag) {
        // Down to "Plakken", back up to "Kopiëren" (the item under the press, as it happens).
        const auto rowOf = [&](std::string_view text) {
          int row = 0;
          while (row < Term.Height() && Term.Text(row).find(text) == std::string::npos) {
            ++row;
          }
          return row;
        };
        const int copyRow = rowOf("Kopi"_cp);
        const int column = static_cast<int>(Term.Text(copyRow).find("Kopi"_cp));
        // Going to another item first makes this a real drag even when "Kopiëren" lies right under
        // the point of the press.
        Term.InjectMouse(TInputKind::MouseMove, column, rowOf("Plakken"), mbRightButton);
        Term.InjectMouse(TInputKind::MouseMove, column, copyRow, mbRightButton);
        Term.InjectMouse(TInputKind::MouseUp, column, copyRow, 0);
      } else {
        openAfterRelease = dynamic_cast<TMenuView*>(top) != nullptr;
        Term.InjectKey(kbEsc);
      }
      return true;
    });
    EXPECT_EQ(openAfterRelease, !c.drag);
    EXPECT_EQ(window->Editor->Text(), "hello world");
    EXPECT_EQ(ClipboardEditor->Text(), c.clipboard);
    EXPECT_EQ(App->TopView(), App.get());
    window->Close();
    Settle(*App);
  }
}

// Size changes with the open dialog up, a zoomed window in front and a cascaded one
// behind: every view stays inside the screen (a view at its minimum size may stand out to
// the right and below) and the cursor line stays in sight.
TEST_F(DocWindowTest, ResizesKeepEveryViewInsideAndTheCursorLineVisible) {
  std::string lines;
  for (int i = 1; i <= 30; ++i) {
    lines += "Regel " + std::to_string(100 + i) + "\r\n";
  }
  Open("b.txt");
  TDocWindow* zoomed = Open("a.txt", lines);
  ASSERT_NE(zoomed, nullptr);
  TTextEditor* editor = zoomed->Editor;
  editor->MoveCursorTo(4 * 11 + 2, 0);  // line 5, column 3
  zoomed->Zoom();
  Settle(*App);
  struct Size {
    int width, height;
  };
  // Grows once, then shrinks down to a screen smaller than any usable window, and ends at the
  // starting size, where the zoomed window must fill the desktop exactly as before.
  const Size sizes[] = {{100, 30}, {64, 20}, {30, 8}, {2, 2}, {80, 25}};
  std::size_t next = 0;
  std::vector<std::string> faults;
  const auto check = [&](const Size& s) {
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height) + ": ";
    TDesktop* desktop = TProgram::Desktop;
    for (TView* v : desktop->BackToFront()) {
      auto* w = dynamic_cast<TWindow*>(v);
      if (w == nullptr || !w->GetState(sfVisible)) {
        continue;
      }
      const TRect r = w->GetBounds();
      TPoint min, max;
      w->SizeLimits(min, max);
      // Standing out to the right is accepted only for a window that starts at column 0 and is
      // already at its minimum width, so it could neither move nor shrink further. The same holds
      // below for the height.
      const bool inX =
          r.A.X >= 0 && (r.B.X <= desktop->Size.X || (r.A.X == 0 && r.Width() == min.X));
      const bool inY =
          r.A.Y >= 0 && (r.B.Y <= desktop->Size.Y || (r.A.Y == 0 && r.Height() == min.Y));
      if (!inX || !inY) {
        faults.push_back(at + w->GetTitle(80) + " outside");
      }
    }
    // An editor squeezed to no rows at all cannot show its cursor line, so that size is left out
    // of this check.
    if (editor->Size.Y > 0 && !editor->CursorVisible()) {
      faults.push_back(at + "cursor line out of sight");
    }
    // A desktop lower than the window means the window has stopped at its minimum height, and
    // filling the desktop exactly is then impossible.
    if (desktop->Size.Y >= zoomed->Size.Y && !(zoomed->GetBounds() == desktop->GetExtent())) {
      faults.push_back(at + "zoomed window does not fill the desktop");
    }
  };
  App->PutEvent(TEvent::Command(cmOpen));
  App->RunUntilIdle([&] {
    TView* top = App->TopView();
    if (top == nullptr || top == App.get()) {
      return false;
    }
    // A size set in one call is checked in the next, when the program has handled the change and
    // waits again. The first call therefore has nothing to check, and the last size is checked in
    // the call that sends Esc.
    if (next > 0) {
      check(sizes[next - 1]);
    }
    if (next == std::size(sizes)) {
      Term.InjectKey(kbEsc);
      ++next;
      return true;
    }
    if (next > std::size(sizes)) {
      return false;
    }
    Term.SetSize(sizes[next].width, sizes[next].height);
    ++next;
    return true;
  });
  EXPECT_EQ(next, std::size(sizes) + 1);
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The screen of 25 rows less the menu bar and the status line leaves 23 for the desktop.
  EXPECT_EQ(zoomed->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(editor->CursorPos.Y, 4);
}

TEST_F(DocWindowTest, SwapWMoveTradesWordAndBoundaryMoves) {
  TDocEditor* editor = Open("w.txt", "alpha, beta")->DocEditor();
  struct Case {
    bool swap;
    uint16_t key;
    uint16_t cursor;
  };
  // In "alpha, beta" the word fills 0 to 4, the comma is at 5, the space at 6 and "beta" starts at
  // 7. The same key stops at 5 or at 7 depending on the option.
  const Case cases[] = {
      {false, kbCtrlRight, 5},  // the end of the word run
      {true, kbCtrlRight, 7},   // the start of the next word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swap);
    SwapWMove = c.swap;
    editor->SetSelection(0, 0, false);
    Run(TEvent::Key(c.key));
    EXPECT_EQ(editor->CursorOffset, c.cursor);
  }
}

TEST(DocWindowStartTest, CommandLineOpensFilesAndTheReadOnlySwitchReachesThem) {
  TVirtualTerminal term;
  TScratchDir dir;
  dir.Write("one.txt", "1");
  TCommandLine line;
  line.Actions.push_back({TCommandLineAction::TKind::OpenFile, dir.Path("one.txt")});
  line.Actions.push_back({TCommandLineAction::TKind::OpenFile, dir.Path("fresh.txt")});
  // The switch stands after both files on the command line and still applies to the windows they
  // opened.
  line.Actions.push_back({TCommandLineAction::TKind::AllReadOnly, ""});
  auto app = StartApp(term, dir, options + "InitialWin=1\r\n", line);
  // InitialWin adds no untitled window when files were given, so the count is two and not three.
  EXPECT_EQ(app->WindowCount, 2);
  EXPECT_TRUE(FileExists(dir.Path("fresh.txt")));
  TDocWindow* front = FrontDocWindow();
  ASSERT_NE(front, nullptr);
  EXPECT_TRUE(front->Editor->ReadOnly);
  EXPECT_TRUE(app->ItemMarked(cmAllReadOnly));
  // The application ends before the global is cleared and before the next start. Otherwise the
  // switch would carry over into a run whose command line does not ask for it.
  app.reset();
  AllReadOnly = false;

  // Without files InitialWin opens one untitled window; with the switch alone, none.
  app = StartApp(term, dir, options + "InitialWin=1\r\n");
  EXPECT_EQ(app->WindowCount, 1);
  ASSERT_NE(FrontDocWindow(), nullptr);
  EXPECT_TRUE(FrontDocWindow()->Editor->FileName.empty());
  app.reset();
  TCommandLine readOnly;
  readOnly.Actions.push_back({TCommandLineAction::TKind::AllReadOnly, ""});
  app = StartApp(term, dir, options + "InitialWin=1\r\n", readOnly);
  EXPECT_EQ(app->WindowCount, 0);
  app.reset();
  AllReadOnly = false;
}

}  // namespace

// A drop-down menu runs as a borrowed modal view of the application; closing it must
// leave the desktop selected, or every later click is taken for a click that selects it.
TEST_F(DocWindowTest, TheMouseStillPlacesTheCursorAfterAMenuWasOpened) {
  TDocWindow* window = Open("a.txt", "0123456789");
  Settle(*App);
  // F10 enters the menu bar and Down opens a menu. One Esc closes that menu and the second leaves
  // the bar, so the text has the input again.
  Term.InjectKey(kbF10);
  Term.InjectKey(kbDown);
  Term.InjectKey(kbEsc);
  Term.InjectKey(kbEsc);
  Settle(*App);
  EXPECT_TRUE(TProgram::Desktop->GetState(sfSelected));
  // Row 0 is the menu bar and row 1 the window's frame, so row 2 is the first text line. Column 0
  // is the frame too, which makes column 6 the character at offset 5.
  Term.InjectMouse(TInputKind::MouseDown, 6, 2, mbLeftButton);
  Term.InjectMouse(TInputKind::MouseUp, 6, 2, 0);
  Settle(*App);
  EXPECT_EQ(window->Editor->CursorOffset, 5);
}

// The local menu shows the commands that cannot run as disabled: for a modified text with
// ROifModified off, "Alleen Lezen" is grey and choosing it does nothing.
TEST_F(DocWindowTest, TheLocalMenuGreysTheCommandsThatCannotRun) {
  TDocWindow* window = Open("a.txt");
  Settle(*App);
  ASSERT_TRUE(window->Editor->InsertText("Q", false));
  Settle(*App);
  Term.InjectMouse(TInputKind::MouseDown, 10, 5, mbRightButton);
  Term.InjectMouse(TInputKind::MouseUp, 10, 5, 0);
  std::size_t presses = 0;
  TMenuView* box = nullptr;
  std::vector<bool> disabled;
  App->RunUntilIdle([&] {
    TView* top = App->TopView();
    if (top == nullptr || top == App.get() || presses > 2) {
      return false;
    }
    if (box == nullptr) {
      box = dynamic_cast<TMenuView*>(top);
      if (box != nullptr) {
        // The states are copied while the menu is open; afterwards box is only tested for null,
        // since the menu may be gone. Read-only is disabled by the modified text and paste by the
        // empty clipboard, while undo has the inserted "Q" to take back and select all is
        // available.
        for (const uint16_t command : {cmReadOnly, cmUndo, cmPaste, cmSelectAll}) {
          const TMenuItem* item = FindItemByCommand(box->Menu, command);
          disabled.push_back(item != nullptr && item->Disabled);
        }
      }
    }
    Term.InjectKey(presses < 2 ? kbHome : kbEnter);  // Enter on "Alleen Lezen"
    ++presses;
    return true;
  });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(disabled, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(window->Editor->ReadOnly);
  EXPECT_EQ(App->TopView(), App.get());
}
