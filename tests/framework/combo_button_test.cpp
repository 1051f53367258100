/*
 * Runs a dialog with an input line and its combo button through scripted keys and checks what ends
 * up in the line. One part covers completion, where typed characters pick a choice and the cursor
 * marks how much was typed. Another covers the drop-down list, which becomes the dialog's current
 * view while it is open and writes to the line only when a choice is accepted. The list's prefix
 * search and the sorted collection that ignores case are checked separately.
 */
#include "framework/combo_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/buffer_alloc.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/program.h"

namespace {

class ComboButtonTest : public UiDriverTest {
 public:
  // For the key scripts of the table.
  using UiDriverTest::Press;
  using UiDriverTest::Term;
  using UiDriverTest::Type;

 protected:
  // A dialog with the device field (focused), its completing combo button and an OK button.
  std::unique_ptr<TDialog> MakeDialog(std::vector<std::string> choices,
                                      uint8_t options = cbComplete | cbNoTransfer) {
    // The caller owns the dialog and the dialog owns its controls, so `Line` and `Combo` are valid
    // only as long as the returned pointer is kept. A further call points them at the new dialog's
    // controls.
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "Combo");
    dialog->Options |= ofCentered;
    Line = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 2, 15, 3), 10));
    Combo = dialog->Insert(
        std::make_unique<TComboButton>(TRect(15, 2, 16, 3), Line, options, std::move(choices)));
    dialog->Insert(std::make_unique<TButton>(TRect(20, 8, 30, 10), "O~K~", cmOK, bfDefault));
    // The button inserted last must not keep the focus: the scripts send their keys to whatever is
    // current, and they are meant for the line.
    Line->Select();
    return dialog;
  }

  TInputLine* Line = nullptr;
  TComboButton* Combo = nullptr;
};

// The choices are passed as LPT2, LPT1, LPT3, yet "l" must show LPT1, so completion follows the
// sorted order. A character that no choice continues is refused and the cursor stays: "lpx" ends
// at 2 and the pasted "lpt9" at 3. Backspace after "lpt3" shortens the prefix to "lpt", whose
// first match is LPT1 again.
TEST_F(ComboButtonTest, CompletionKeystrokes) {
  struct Case {
    const char* what;
    const char* start;
    std::function<void(ComboButtonTest&)> keys;
    const char* text;
    int cursor;
  };
  auto typed = [](const char* s) { return [s](ComboButtonTest& t) { t.Type(s); }; };
  const Case cases[] = {
      {"l p t 2", "", typed("lpt2"), "LPT2", 4},
      {"l shows the first choice", "", typed("l"), "LPT1", 1},
      {"x is refused", "", typed("x"), "", 0},
      {"a letter no choice continues", "", typed("lpx"), "LPT1", 2},
      {"l p t 3 Backspace", "",
       [](ComboButtonTest& t) {
         t.Type("lpt3");
         t.Press(kbBack);
       },
       "LPT1", 3},
      {"Space steps on", "LPT2", [](ComboButtonTest& t) { t.Press(kbSpace); }, "LPT3", 0},
      {"Space wraps", "LPT3", [](ComboButtonTest& t) { t.Press(kbSpace); }, "LPT1", 0},
      {"Shift+Space wraps back", "LPT1", [](ComboButtonTest& t) { t.Press(kbSpace, kbLeftShift); },
       "LPT3", 0},
      {"Space on a text not listed", "COM1", [](ComboButtonTest& t) { t.Press(kbSpace); }, "LPT1",
       0},
      {"inert keys", "",
       [](ComboButtonTest& t) {
         t.Type("lp");
         for (uint16_t key : {kbRight, kbEnd, kbIns, kbDel}) {
           t.Press(key);
         }
       },
       "LPT1", 2},
      {"Home goes back to the first choice", "",
       [](ComboButtonTest& t) {
         t.Type("lpt3");
         t.Press(kbHome);
       },
       "LPT1", 0},
      {"a paste completes character by character", "",
       [](ComboButtonTest& t) { t.Term.InjectPaste("lpt9"); }, "LPT1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = MakeDialog({"LPT2", "LPT1", "LPT3"});
    Line->SetText(c.start);
    // The rows with a starting text expect the cursor at 0 after Space, so it must begin there,
    // wherever SetText leaves it.
    Line->CurPos = 0;
    std::string text;
    // The starting values of `cursor` and `selection` match no expected result, so a reading step
    // that never ran fails the test.
    int cursor = -1;
    bool selection = true;
    // ExecView gets a plain pointer, so the dialog stays with the test. The line is read in a
    // second step, after the keys have been handled and before Esc closes the dialog.
    Run([&] { TProgram::Desktop->ExecView(dialog.get()); }, {[&] { c.keys(*this); },
                                                             [&] {
                                                               text = Line->Data;
                                                               cursor = Line->CurPos;
                                                               selection =
                                                                   Line->SelStart != Line->SelEnd;
                                                               Press(kbEsc);
                                                             }});
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(cursor, c.cursor);
    EXPECT_FALSE(selection);
  }
}

// Ten choices drop down as a list of seven rows, opened on the one that matches the text, index 4.
// The first visit moves to choice5 and leaves with Esc, which must keep choice4. The second makes
// the same move but ends with Enter and takes choice5.
TEST_F(ComboButtonTest, DownDropsTheListAndEscLeavesTheText) {
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back("choice" + std::to_string(i));
  }
  auto dialog = MakeDialog(ten, cbNoTransfer);
  Line->SetText("choice4");
  int rows = 0;
  int range = 0;
  int focused = -1;
  Run([&] { TProgram::Desktop->ExecView(dialog.get()); },
      {[&] { Press(kbDown); },
       [&] {
         auto* popup = dynamic_cast<TComboPopup*>(dialog->Current);
         // The lines below use the pointer, so a list that did not open must end this step here.
         ASSERT_NE(popup, nullptr);
         rows = popup->List->Size.Y;
         range = popup->List->Range;
         focused = popup->List->Focused;
         Press(kbDown);
         Press(kbEsc);
       },
       [&] {
         EXPECT_EQ(Line->Data, "choice4");
         Press(kbDown);
       },
       [&] {
         Press(kbDown);
         Press(kbEnter);
       },
       [&] { Press(kbEsc); }});
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(range, 10);
  EXPECT_EQ(focused, 4);
  EXPECT_EQ(Line->Data, "choice5");
}

TEST_F(ComboButtonTest, TheMemoryCheckCanRefuseTheDropDown) {
  auto dialog = MakeDialog({"LPT1", "LPT2"}, cbNoTransfer);
  Line->SetText("LPT2");
  // Starts as true so that the test cannot pass when the step that looks for the list never runs.
  bool opened = true;
  // Refuses a buffer of whatever size. The hook is set through a free function and not held by the
  // fixture, so it has to be cleared again once Run is over.
  SetBufferRefusal([](size_t) { return true; });
  Run([&] { TProgram::Desktop->ExecView(dialog.get()); },
      {[&] { Press(kbDown); },
       [&] {
         opened = dynamic_cast<TComboPopup*>(dialog->Current) != nullptr;
         Press(kbEsc);
       }});
  SetBufferRefusal({});
  EXPECT_FALSE(opened);
  EXPECT_EQ(App->OutOfMemoryCount, 1);
  EXPECT_EQ(Line->Data, "LPT2");
}

TEST_F(ComboButtonTest, ListSearchFollowsTypedPrefix) {
  auto dialog = MakeDialog({"apple", "apricot", "banana", "blueberry"}, cbNoTransfer);
  std::vector<int> focus;
  Run([&] { TProgram::Desktop->ExecView(dialog.get()); },
      {[&] { Press(kbDown); },
       [&] {
         auto* popup = dynamic_cast<TComboPopup*>(dialog->Current);
         ASSERT_NE(popup, nullptr);
         TComboList* list = popup->List;
         // The keys go straight to the list's handler instead of through the driver, so the focus
         // can be recorded after each one within a single step. '\b' only marks where Backspace is
         // due and is sent as kbBack.
         for (const char* keys : {"b", "l", "x", "\b", "\b", "a", "p", "r"}) {
           if (keys[0] == '\b') {
             TEvent e = TEvent::Key(kbBack);
             list->HandleEvent(e);
           } else {
             TEvent e = TEvent::Key(static_cast<uint8_t>(keys[0]));
             list->HandleEvent(e);
           }
           focus.push_back(list->Focused);
         }
         Press(kbEsc);
       },
       [&] { Press(kbEsc); }});
  // b: banana; l: blueberry; x refused; Backspace searches "b" again (banana), and once
  // more "" (apple); a p r: apricot.
  EXPECT_EQ(focus, (std::vector<int>{2, 3, 3, 2, 0, 0, 0, 1}));
}

// Lpt2 differs from lpt2 only in case, so it is refused and the first spelling stays, leaving four
// of the five strings. A string that begins another sorts before it: lp, LPT1, LPT10.
TEST(NoCaseStringCollection, SortsAndRefusesCaseDuplicates) {
  TNoCaseStringCollection list;
  for (const char* s : {"lpt2", "LPT1", "Lpt2", "lp", "LPT10"}) {
    list.Insert(s);
  }
  std::vector<std::string> order(list.begin(), list.end());
  EXPECT_EQ(order, (std::vector<std::string>{"lp", "LPT1", "LPT10", "lpt2"}));
}

}  // namespace
