// One dialog holding every control type, driven by keys and mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/history.h"
#include "ui/history_store.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/radio_buttons.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/validator.h"

namespace {

constexpr uint8_t nameHistory = 42;

// Refuses digits while typing and the word "bad" when the field is checked.
class TNoDigits : public TValidator {
 public:
  // Borrows the counter; it must outlive the dialog that owns the validator.
  explicit TNoDigits(int* errors) : Errors(errors) {}
  bool IsValidInput(std::string& text, bool) override {
    return text.find_first_of("0123456789") == std::string::npos;
  }
  bool IsValid(const std::string& text) override { return text != "bad"; }
  // Counts the calls instead of showing a message, so no box takes the keys meant for the dialog.
  void Error() override { ++*Errors; }

 private:
  int* Errors;
};

#pragma pack(push, 1)
// Mirrors the data-bearing controls in the order Build inserts them. Name has room for the line's
// 30 characters and a terminating null, and packing puts Checks right behind it at offset 31
// instead of at an aligned 32.
struct TRecord {
  char Name[31];
  uint16_t Checks;
  uint16_t Radio;
  TListBoxRec List;
};
#pragma pack(pop)

class DialogControlsTest : public UiDriverTest {
 protected:
  // The dialog sits at the desktop's top-left corner: dialog row y is screen row y + 1.
  std::unique_ptr<TDialog> Build() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 60, 20), "Test");
    // The members are borrowed pointers into the dialog, which Run takes over, so they hold just
    // while it lives. Tests copy what they check into locals inside the steps. A further Build
    // points the members at the new dialog.
    Dialog = dialog.get();
    // Insertion order is the Tab order: Name, Checks, Radio, List, Ok, Cancel.
    Name = dialog->Insert(
        std::make_unique<TInputLine>(TRect(3, 2, 15, 3), 30, std::make_unique<TNoDigits>(&Errors)));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 1, 12, 2), "~N~ame", Name));
    dialog->Insert(std::make_unique<THistory>(TRect(15, 2, 18, 3), Name, nameHistory));
    Checks = dialog->Insert(std::make_unique<TCheckBoxes>(
        TRect(3, 4, 25, 7), std::vector<std::string>{"~R~ead only", "~B~ackup", "~U~nix"}));
    // The mask has one bit per item: 0x2 disables item 1, Backup. For the radio buttons below, 0x4
    // disables item 2, Third.
    Checks->SetButtonState(0x2, false);
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 3, 12, 4), "~O~ptions", Checks));
    Radio = dialog->Insert(std::make_unique<TRadioButtons>(
        TRect(30, 4, 50, 7), std::vector<std::string>{"~F~irst", "~S~econd", "~T~hird"}));
    Radio->SetButtonState(0x4, false);
    // Inserted before the list because the list's constructor takes the bar.
    auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(25, 9, 26, 14)));
    List = dialog->Insert(std::make_unique<TListBox>(TRect(3, 9, 25, 14), 1, bar));
    std::vector<std::string> items;
    for (int i = 0; i < 30; ++i) {
      items.push_back("item" + std::to_string(i));
    }
    List->SetItems(items);
    Ok = dialog->Insert(std::make_unique<TButton>(TRect(38, 15, 48, 17), "O~K~", cmOK, bfDefault));
    Cancel = dialog->Insert(
        std::make_unique<TButton>(TRect(48, 15, 59, 17), "~C~ancel", cmCancel, bfNormal));
    return dialog;
  }

  TDialog* Dialog = nullptr;
  TInputLine* Name = nullptr;
  TCheckBoxes* Checks = nullptr;
  TRadioButtons* Radio = nullptr;
  TListBox* List = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  int Errors = 0;
};

TEST_F(DialogControlsTest, TabAndShiftTabFollowInsertionOrder) {
  std::vector<TView*> forward;
  std::vector<TView*> backward;
  // Each lambda is one step of the run: what the keys sent in one step do is read in the step
  // after it. Six Tabs visit the six controls that take the focus and so return to Name; labels,
  // scroll bar and history button are passed over.
  Run(Build(), nullptr,
      {[&] {
         forward.push_back(Dialog->Current);
         for (int i = 0; i < 6; ++i) {
           Key(kbTab);
         }
       },
       [&] {
         forward.push_back(Dialog->Current);
         Key(kbShiftTab);
       },
       [&] { backward.push_back(Dialog->Current); }});
  EXPECT_EQ(forward, (std::vector<TView*>{Name, Name}));
  EXPECT_EQ(backward, (std::vector<TView*>{Cancel}));
}

TEST_F(DialogControlsTest, HotKeysReachLabelsAndClusterItems) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    char focused;  // n name, c check boxes, r radio buttons
    // One bit per item, so Unix alone is 4, while the radio value below is the index of the chosen
    // item, so Second is 1.
    uint16_t checks;
    uint16_t radio;
  };
  const Case cases[] = {
      {"Alt+label focuses its link", {kbAltO}, 'c', 0, 0},
      {"Alt+item toggles from the input line", {kbAltU}, 'c', 4, 0},
      {"plain letter inside the focused cluster", {kbAltO, 'r'}, 'c', 1, 0},
      {"disabled item ignores its hot key", {kbAltO, kbAltB}, 'c', 0, 0},
      {"plain letter outside the cluster is typed", {'u'}, 'n', 0, 0},
      {"radio hot key", {kbAltS}, 'r', 0, 1},
      {"disabled radio item stays unchosen", {kbAltS, kbAltT}, 'r', 0, 1},
      {"space toggles the item under the cursor", {kbAltO, ' '}, 'c', 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TView* focused = nullptr;
    TView* want = nullptr;
    uint32_t checks = 0;
    uint32_t radio = 0;
    Run(Build(), nullptr,
        {[&] {
           for (uint16_t key : c.keys) {
             Key(key);
           }
         },
         [&] {
           focused = Dialog->Current;
           want = c.focused == 'n'   ? static_cast<TView*>(Name)
                  : c.focused == 'c' ? static_cast<TView*>(Checks)
                                     : Radio;
           checks = Checks->Value;
           radio = Radio->Value;
         }});
    EXPECT_EQ(focused, want);
    EXPECT_EQ(checks, c.checks);
    EXPECT_EQ(radio, c.radio);
  }
}

TEST_F(DialogControlsTest, ArrowsSkipDisabledItemsAndSpaceToggles) {
  uint32_t checks = 0;
  uint32_t radio = 0;
  Run(Build(), nullptr,
      {[&] {
         Key(kbAltO);
         Key(kbDown);  // item 1 is disabled: lands on item 2
         Key(' ');
         Key(kbTab);
         Key(kbDown);  // radio moves and chooses: Second
         Key(kbDown);  // Third is disabled: wraps to First
       },
       [&] {
         checks = Checks->Value;
         radio = Radio->Value;
       }});
  // Down only moved the cursor in the check boxes, so the space was needed to set bit 2. In the
  // radio buttons Down also chose, going from 0 to 1 and then past the disabled 2 back to 0.
  EXPECT_EQ(checks, 4u);
  EXPECT_EQ(radio, 0u);
}

TEST_F(DialogControlsTest, ClustersDrawMarksAndDimDisabledItems) {
  std::string row5;
  std::string attrs5;
  Run(Build(), nullptr, {[&] {
        Checks->Value = 1;
        // Value is written directly, so the view has to be redrawn before the row is read.
        Checks->DrawView();
        row5 = Row(6);  // dialog row 5: second item of each cluster
        attrs5 = Attrs(6);
      }});
  EXPECT_EQ(row5.substr(3, 13), " [ ] Backup  ");
  EXPECT_EQ(row5.substr(30, 12), " ( ) Second ");
  // The disabled check box item is drawn in another colour than the enabled radio item.
  EXPECT_NE(attrs5[5], attrs5[32]);
  std::string row4;
  Run(Build(), nullptr, {[&] {
        Checks->Value = 1;
        Checks->DrawView();
        row4 = Row(5);
      }});
  EXPECT_EQ(row4.substr(3, 16), " [X] Read only  ");
  EXPECT_EQ(row4.substr(30, 10), " (\x07) First");
}

TEST_F(DialogControlsTest, InputLineEditsSelectsAndScrolls) {
  std::string text;
  std::string screen;
  int cursor = -1;
  Run(Build(), nullptr,
      {[&] { Type("hello world"); },
       [&] {
         // The field shows 10 characters: the start has scrolled out, an arrow marks it.
         screen = Row(3).substr(3, 12);
         Key(kbHome);
         Key(kbRight, kbShift);
         Key(kbRight, kbShift);
         Type("J");  // replaces the selected "he"
         Key(kbEnd);
         Key(kbBack);
         Key(kbCtrlLeft);
         Key(kbDel);
       },
       [&] {
         text = Name->Data;
         cursor = Name->CurPos;
       }});
  // The literals are split because the e would otherwise be read as a further digit of the hex
  // escape. The twelve columns are the arrow, ten characters and a blank.
  EXPECT_EQ(screen, std::string("\x11") + "ello world ");
  // "Jllo world" loses its d to Backspace, Ctrl+Left goes to the start of "worl" at 5, and Del
  // takes the w.
  EXPECT_EQ(text, "Jllo orl");
  EXPECT_EQ(cursor, 5);
}

TEST_F(DialogControlsTest, InputLineRespectsMaxLenOverwriteAndClear) {
  struct Case {
    const char* name;
    std::function<void(DialogControlsTest&)> keys;
    std::string want;
  };
  const Case cases[] = {
      {"max length", [](DialogControlsTest& t) { t.Type(std::string(40, 'a')); },
       std::string(30, 'a')},
      {"overwrite",
       [](DialogControlsTest& t) {
         t.Type("abc");
         t.Key(kbHome);
         t.Key(kbIns);
         t.Type("XY");
       },
       "XYc"},
      {"overwrite replaces a selection and nothing more",
       [](DialogControlsTest& t) {
         // The selected "ab" gives way to X. Were overwrite applied as well, c would go too and
         // leave "Xd".
         t.Type("abcd");
         t.Key(kbHome);
         t.Key(kbIns);
         t.Key(kbRight, kbLeftShift);
         t.Key(kbRight, kbLeftShift);
         t.Type("X");
       },
       "Xcd"},
      {"Ctrl+Y clears",
       [](DialogControlsTest& t) {
         t.Type("abc");
         t.Key(kbCtrlY);
       },
       ""},
      {"paste inserts the first line",
       [](DialogControlsTest& t) {
         // The cursor goes between the brackets, so text put at either end would show. The paste
         // stops at the line break and "two" is dropped.
         t.Type("<>");
         t.Key(kbLeft);
         t.Term.InjectPaste("one\r\ntwo");
       },
       "<one>"},
      {"validator refuses digits", [](DialogControlsTest& t) { t.Type("a1b2"); }, "ab"},
      {"validator refuses a pasted digit",
       [](DialogControlsTest& t) {
         t.Type("ab");
         // Refused as a whole: the x does not get in either, unlike typed text, where just the
         // digits are refused.
         t.Term.InjectPaste("x9");
       },
       "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    Run(Build(), nullptr, {[&] { c.keys(*this); }, [&] { text = Name->Data; }});
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(DialogControlsTest, EndsWithTheCommandOfTheButtonUsed) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    uint16_t want;
  };
  const Case cases[] = {
      {"Enter presses the default button", {kbEnter}, cmOK},
      {"Esc cancels", {kbEsc}, cmCancel},
      {"Alt+hot key of a button", {kbAltC}, cmCancel},
      {"a focused button takes over Enter", {kbShiftTab, kbEnter}, cmCancel},
      {"space presses the focused button", {kbShiftTab, kbShiftTab, ' '}, cmOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run returns the command that closed the dialog. From Name, Shift+Tab reaches Cancel and a
    // second one Ok, which the last two cases use.
    const uint16_t result = Run(Build(), nullptr, {[&] {
                                  for (uint16_t key : c.keys) {
                                    Key(key);
                                  }
                                }});
    EXPECT_EQ(result, c.want);
  }
}

TEST_F(DialogControlsTest, ClickOnButtonPressesIt) {
  // Cancel's face: dialog columns 48..57, rows 15..16; screen row = dialog row + 1.
  EXPECT_EQ(Run(Build(), nullptr, {[&] { Click(50, 16); }}), cmCancel);
}

TEST_F(DialogControlsTest, ValidatorKeepsTheDialogOpenUntilTheTextIsValid) {
  bool stillOpen = false;
  int errorsSeen = 0;
  const uint16_t result = Run(Build(), nullptr,
                              {[&] {
                                 Type("bad");
                                 // Leaves the field with the bad text in it: without ofValidate
                                 // the validator is asked when the dialog closes, not when the
                                 // focus moves.
                                 Key(kbTab);
                                 Key(kbEnter);
                               },
                               [&] {
                                 stillOpen = true;
                                 errorsSeen = Errors;
                                 EXPECT_EQ(Dialog->Current, Name)
                                     << "the field took the focus back";
                                 Type("!");
                                 Key(kbEnter);
                               }});
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(errorsSeen, 1);
  EXPECT_EQ(result, cmOK);
  // Esc never asks the validator.
  Errors = 0;
  EXPECT_EQ(Run(Build(), nullptr, {[&] {
                  Type("bad");
                  Key(kbEsc);
                }}),
            cmCancel);
  EXPECT_EQ(Errors, 0);
}

TEST_F(DialogControlsTest, ClosingAsksTheFieldsInTabOrder) {
  auto dialog = Build();
  // Added after Build, so it comes last in Tab order. Both fields hold "bad"; focus on Name and a
  // single error show that the first one ended the check.
  auto* second = dialog->Insert(
      std::make_unique<TInputLine>(TRect(30, 2, 40, 3), 10, std::make_unique<TNoDigits>(&Errors)));
  second->SetText("bad");
  TView* focused = nullptr;
  Run(std::move(dialog), nullptr,
      {[&] {
         Type("bad");
         Key(kbEnter);
       },
       [&] { focused = Dialog->Current; }});
  EXPECT_EQ(focused, Name);
  EXPECT_EQ(Errors, 1) << "the check stops at the first refusal";
}

TEST_F(DialogControlsTest, FieldMarkedForValidationKeepsTheFocusUntilValid) {
  std::vector<TView*> focus;
  int errorsSeen = 0;
  const uint16_t result = Run(Build(), nullptr,
                              {[&] {
                                 // Makes the validator run when the focus is about to leave the
                                 // field. Tab, the label's hot key and the mouse are tried in
                                 // turn, one refusal each, which gives the 3 errors.
                                 Name->Options |= ofValidate;
                                 Type("bad");
                                 Key(kbTab);
                               },
                               [&] {
                                 focus.push_back(Dialog->Current);
                                 Key(kbAltO);  // label of the check boxes
                               },
                               [&] {
                                 focus.push_back(Dialog->Current);
                                 Click(22, 6);  // on the check boxes
                               },
                               [&] {
                                 focus.push_back(Dialog->Current);
                                 errorsSeen = Errors;
                                 Click(50, 16);  // Cancel always works
                               }});
  EXPECT_EQ(focus, (std::vector<TView*>{Name, Name, Name}));
  EXPECT_EQ(errorsSeen, 3);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(DialogControlsTest, DataRecordRoundTrips) {
  std::vector<std::string> commands = {"ls", "make", "true"};
  TRecord in{};
  std::strcpy(in.Name, "abc");
  // Bits 0 and 2 give 5: Read only and Unix. Radio 1 is Second, and the list gets entry 2, "true".
  in.Checks = 5;
  in.Radio = 1;
  // The record carries a pointer to the caller's vector, so commands must outlive the run; the
  // same pointer is expected back below.
  in.List = {&commands, 2};
  TRecord out{};
  std::string nameRow;
  const uint16_t result = Run(Build(), &in, {[&] {
                                // Read before any key is sent, so the text can only come from the
                                // record.
                                nameRow = Row(3).substr(3, 5);
                                Dialog->GetData(&out);
                                Key(kbEnter);
                              }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(nameRow, " abc ");
  // Packed fields are copied out before comparing: references to them would be misaligned.
  const uint16_t checks = out.Checks;
  const uint16_t radio = out.Radio;
  const TListBoxRec list = out.List;
  const TListBoxRec listBack = in.List;
  EXPECT_STREQ(out.Name, "abc");
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(radio, 1);
  EXPECT_EQ(list.Items, &commands);
  EXPECT_EQ(list.Selection, 2);
  // ExecuteDialog read the record back after OK.
  EXPECT_STREQ(in.Name, "abc");
  EXPECT_EQ(listBack.Selection, 2);
}

TEST_F(DialogControlsTest, HistoryDropDownPutsTheChosenEntryIntoTheLine) {
  // The history store outlives a test, so entries left by another one are cleared first.
  ClearHistory();
  HistoryAdd(nameHistory, "alpha");
  HistoryAdd(nameHistory, "beta");
  std::string firstRow;
  std::string secondRow;
  std::string chosen;
  Run(Build(), nullptr,
      {[&] {
         Type("gamma");
         Key(kbDown);
       },
       [&] {
         // Newest first: the field's own text, then beta, then alpha.
         firstRow = Row(3);
         secondRow = Row(4);
         // One Down reaches the third entry, alpha, so the list opens on beta: the top entry just
         // repeats the field's own text.
         Key(kbDown);
         Key(kbEnter);
       },
       [&] {
         chosen = Name->Data;
         Key(kbEnter);
       }});
  EXPECT_NE(firstRow.find("gamma"), std::string::npos);
  EXPECT_NE(secondRow.find("beta"), std::string::npos);
  EXPECT_EQ(chosen, "alpha");
  // Choosing alpha again moved it instead of adding a second copy, so the count is 3 with gamma.
  // Index 0 is the oldest entry and 2 the newest.
  ASSERT_EQ(HistoryCount(nameHistory), 3);
  EXPECT_EQ(HistoryStr(nameHistory, 2), "alpha") << "OK recorded the chosen text as newest";
}

TEST_F(DialogControlsTest, HistoryDropDownClosesUnchangedOnEscOrAClickOutside) {
  struct Case {
    const char* name;
    std::function<void(DialogControlsTest&)> close;
  };
  const Case cases[] = {
      {"Esc", [](DialogControlsTest& t) { t.Key(kbEsc); }},
      {"click outside", [](DialogControlsTest& t) { t.Click(40, 15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearHistory();
    HistoryAdd(nameHistory, "alpha");
    std::string text;
    std::string listRow;
    bool dialogOnTop = false;
    Run(Build(), nullptr,
        {[&] {
           Type("own");
           Click(16, 3);  // the history button opens the list too
         },
         [&] {
           listRow = Row(4);
           c.close(*this);
         },
         [&] {
           text = Name->Data;
           dialogOnTop = Dialog->Current == Name;
         }});
    EXPECT_NE(listRow.find("alpha"), std::string::npos);
    EXPECT_EQ(text, "own");
    EXPECT_TRUE(dialogOnTop);
  }
}

TEST_F(DialogControlsTest, HistoryOfAnEmptyFieldOffersTheNewestEntry) {
  ClearHistory();
  HistoryAdd(nameHistory, "alpha");
  HistoryAdd(nameHistory, "beta");
  std::string chosen;
  Run(Build(), nullptr,
      {[&] {
         // An empty field adds no entry of its own, so the list opens on beta itself and Enter
         // takes it.
         Key(kbDown);
         Key(kbEnter);
       },
       [&] { chosen = Name->Data; }});
  EXPECT_EQ(chosen, "beta");
}

// A history whose list deletes the focused entry with Del: the hooks a program uses to
// change the drop-down.
class TDeletingViewer : public THistoryViewer {
 public:
  using THistoryViewer::THistoryViewer;
  // Handles Del before the base class sees it and clears the event so nothing else acts on the
  // key; the rest goes to the base class unchanged.
  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbDel) {
      RemoveItem(Focused);
      ClearEvent(event);
      return;
    }
    THistoryViewer::HandleEvent(event);
  }
};

class TDeletingWindow : public THistoryWindow {
 public:
  using THistoryWindow::THistoryWindow;
  // Shrinks the area by one cell on each side to keep the frame free, then puts the deleting
  // viewer where the standard one would go. Insert takes ownership; Viewer is a borrowed pointer.
  void InitViewer(uint8_t historyId) override {
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = Insert(std::make_unique<TDeletingViewer>(r, nullptr, v, historyId));
  }
};

class TDeletingHistory : public THistory {
 public:
  using THistory::THistory;
  // The entry point of the chain: the history button creates this window, and the window creates
  // the viewer that knows Del. HistoryId ties all three to one list.
  std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds) override {
    return std::make_unique<TDeletingWindow>(bounds, HistoryId);
  }
};

TEST_F(DialogControlsTest, DerivedHistoryListsCanRemoveEntries) {
  ClearHistory();
  for (const char* text : {"one", "two", "three"}) {
    HistoryAdd(nameHistory, text);
  }
  auto dialog = Build();
  // Sits on the same spot, line and list as the button from Build; the test relies on this later
  // one answering Down.
  dialog->Insert(std::make_unique<TDeletingHistory>(TRect(15, 2, 18, 3), Name, nameHistory));
  Run(std::move(dialog), nullptr, {[&] {
        Key(kbDown);  // empty field: "three" is focused
        Key(kbDel);
        Key(kbEsc);
      }});
  // Just "three" is gone, and the stored list itself changed, not only its view; the rest keep
  // their order with the oldest at 0.
  ASSERT_EQ(HistoryCount(nameHistory), 2);
  EXPECT_EQ(HistoryStr(nameHistory, 0), "one");
  EXPECT_EQ(HistoryStr(nameHistory, 1), "two");
}

TEST_F(DialogControlsTest, LabelLightsUpWhileItsLinkHasTheFocus) {
  std::string focusedAttrs;
  std::string unfocusedAttrs;
  Run(Build(), nullptr,
      {[&] { focusedAttrs = Attrs(2); }, [&] { Key(kbTab); }, [&] { unfocusedAttrs = Attrs(2); }});
  // Screen row 2 is the label's dialog row 1, and column 4 lies within the label.
  EXPECT_NE(focusedAttrs[4], unfocusedAttrs[4]);
}

}  // namespace
