// Find, replace, search again and bracket matching in a document window of the running
// application: the Zoeken menu items and their keys reach the window's editor, the program's
// dialog hook shows the dialogs and the messages, and the bracket items follow the
// character at the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "os/key_codes.h"
#include "program/program_commands.h"
#include "ui/event.h"
#include "ui/view.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

class DocSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = StartApp(Term, Dir, noClock);
    FindText.clear();
    ReplaceText.clear();
  }
  void TearDown() override {
    App.reset();
    FindText.clear();
    ReplaceText.clear();
  }

  TDocEditor* Open(const std::string& bytes) {
    Dir.Write("t.txt", bytes);
    TDocWindow* window = OpenWindow(Dir.Path("t.txt"), false);
    EXPECT_NE(window, nullptr);
    Settle(*App);
    return window == nullptr ? nullptr : window->DocEditor();
  }

  // Types `keys` into the running program, one step each: a step is a key code, or a text
  // (a paste) when it is not empty. The screen seen before each step is kept in Screens.
  struct TStep {
    TStep(uint16_t key, uint16_t shift = 0) : Key(key), Shift(shift) {}
    TStep(const char* paste) : Paste(paste) {}
    uint16_t Key = 0;
    uint16_t Shift = 0;
    std::string Paste;
  };
  void Keys(const std::vector<TStep>& steps) {
    std::size_t next = 0;
    // Inside a menu, dialog or box the program asks for more input when it runs out; at the
    // top level it returns and the next step starts a new run.
    auto feed = [&] {
      if (next >= steps.size()) {
        return false;
      }
      Screens.push_back(ScreenText());
      const TStep& step = steps[next++];
      if (!step.Paste.empty()) {
        Term.InjectPaste(step.Paste);
      } else {
        Term.InjectKey(step.Key, step.Shift);
      }
      return true;
    };
    while (feed()) {
      App->RunUntilIdle(feed);
      Settle(*App);
    }
  }

  std::string ScreenText() const {
    std::string text;
    for (int row = 0; row < Term.Height(); ++row) {
      text += Term.Text(row) + "\n";
    }
    return text;
  }

  TVirtualTerminal Term;
  TScratchDir Dir;
  std::unique_ptr<TEditorApp> App;
  std::vector<std::string> Screens;
};

TEST_F(DocSearchTest, BracketItemsAndTheirKeysFollowTheCharacterAtTheCursor) {
  TDocEditor* editor = Open("f(a[1]) x");
  ASSERT_NE(editor, nullptr);
  struct TCase {
    uint16_t Cursor;
    bool LeftEnabled;
    bool RightEnabled;
  };
  for (const TCase& c : {TCase{0, false, false}, TCase{1, false, true}, TCase{3, false, true},
                         TCase{5, true, false}, TCase{6, true, false}}) {
    SCOPED_TRACE(c.Cursor);
    editor->SetSelection(c.Cursor, c.Cursor, false);
    Settle(*App);
    EXPECT_EQ(TView::CommandEnabled(cmBracketLeft), c.LeftEnabled);
    EXPECT_EQ(TView::CommandEnabled(cmBracketRight), c.RightEnabled);
  }
  // Off a bracket the keys do nothing (and type nothing).
  editor->SetSelection(0, 0, false);
  Settle(*App);
  Keys({{kbCtrlRightBracket}, {kbCtrlLeftBracket}});
  EXPECT_EQ(editor->Text(), "f(a[1]) x");
  EXPECT_EQ(editor->CursorOffset, 0);
  // The menu keys Ctrl+] and Ctrl+[ go to the partner and back, Shift held selects.
  editor->SetSelection(1, 1, false);
  Settle(*App);
  Keys({{kbCtrlRightBracket}});
  EXPECT_EQ(editor->CursorOffset, 6);
  Keys({{kbCtrlLeftBracket}});
  EXPECT_EQ(editor->CursorOffset, 1);
  Keys({{kbCtrlRightBracket, kbShift}});
  EXPECT_EQ(editor->SelectionStart, 1);
  EXPECT_EQ(editor->SelectionEnd, 7);
  // Through the menu: Zoeken, Zoek haakje Links from the closing bracket.
  editor->SetSelection(5, 5, false);
  Settle(*App);
  Keys({{kbAltZ}, {'l'}});
  EXPECT_EQ(editor->CursorOffset, 3);
}

TEST_F(DocSearchTest, ZoekenMenuFindsReplacesAndSearchesAgain) {
  TDocEditor* editor = Open("foo bar\r\nbar foo bar\r\n");
  ASSERT_NE(editor, nullptr);
  // Zoek tekst: the dialog takes the text; the first "bar" is selected.
  Keys({{kbAltZ}, {'z'}, "bar", {kbEnter}});
  EXPECT_NE(Screens[2].find("Zoek tekst"), std::string::npos) << Screens[2];
  EXPECT_EQ(FindText, "bar");
  EXPECT_EQ(editor->SelectionStart, 4);
  EXPECT_EQ(editor->SelectionEnd, 7);
  // Zoek/Vervang opnieuw through the menu, then through Ctrl+L.
  Keys({{kbAltZ}, {'o'}});
  EXPECT_EQ(editor->SelectionStart, 9);
  Keys({{kbCtrlL}});
  EXPECT_EQ(editor->SelectionStart, 17);
  // Nothing more: the program's message names the text.
  Keys({{kbCtrlL}, {kbEnter}});
  const std::string failed = Screens.back();
  EXPECT_NE(failed.find("Zoektekst niet gevonden:"), std::string::npos) << failed;
  EXPECT_NE(failed.find("\"bar\""), std::string::npos) << failed;
  EXPECT_EQ(editor->SelectionStart, 17) << "the last match stays selected";
  // Vervang: replace all over the entire text, without questions.
  Keys({{kbAltZ}, {'v'}, {kbTab}, "baz", {kbAltG}, {kbAltV}, {kbEnter}});
  EXPECT_NE(Screens.back().find("Vervang door"), std::string::npos) << Screens.back();
  EXPECT_EQ(editor->Text(), "foo baz\r\nbaz foo baz\r\n");
  EXPECT_EQ(ReplaceText, "baz");
  EXPECT_TRUE(editor->Modified);
  EXPECT_EQ(App->TopView(), App.get()) << "no box left open";
}

TEST_F(DocSearchTest, CtrlQChordsOpenTheDialogsAndTheQuestionAnswersEachMatch) {
  TDocEditor* editor = Open("a1 a2 a3\r\n");
  ASSERT_NE(editor, nullptr);
  // Ctrl+Q,A with "Bevestig wijziging" and "Vervang alles": Ja, Nee, Ja.
  Keys({{kbCtrlQ},
        {'a'},
        "a",
        {kbTab},
        "b",
        {kbAltB},
        {kbAltV},
        {kbEnter},
        {kbAltJ},
        {kbAltN},
        {kbAltJ}});
  EXPECT_NE(Screens[8].find("Vervang deze tekst?"), std::string::npos) << Screens[8];
  EXPECT_EQ(editor->Text(), "b1 a2 b3\r\n");
  EXPECT_EQ(App->TopView(), App.get());
  // Ctrl+Q,F opens the find dialog with the last search text; over the entire text it
  // finds the "a" that was kept.
  Keys({{kbCtrlQ}, {'f'}, {kbAltG}, {kbEnter}});
  EXPECT_NE(Screens.back().find("Zoek tekst"), std::string::npos) << Screens.back();
  EXPECT_EQ(editor->SelectionStart, 3);
  EXPECT_EQ(editor->SelectionEnd, 4);
}

}  // namespace
