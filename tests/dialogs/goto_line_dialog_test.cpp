// Tests of the go-to-line dialog: the figures it shows, the move on OK, and the range check
// that keeps the dialog open.
#include "dialogs/goto_line_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/core_fixture.h"
#include "editor/editor_globals.h"
#include "support/ui_driver.h"
#include "ui/input_line.h"

namespace {

// `count` lines "line01" ...; every line 8 bytes with its line break.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    // The zero before 1 to 9 keeps each line at six characters, so line n starts at offset (n - 1)
    // * 8. This holds up to 99 lines; "line100" would be a byte longer and shift what follows.
    text += (i < 10 ? "line0" : "line") + std::to_string(i);
    if (i < count) {
      text += "\r\n";
    }
  }
  return text;
}

class GotoLineDialogTest : public UiDriverTest {
 protected:
  // Runs after the member Editor has been built with its text, so offset 72 exists.
  GotoLineDialogTest() { Editor.Goto(9 * 8); }  // line 10

  void RunDialog(std::vector<std::function<void()>> steps) {
    Run([&] { RunGotoLineDialog(Editor); }, std::move(steps));
  }

  TTestEditor Editor{Lines(20)};
};

TEST_F(GotoLineDialogTest, ShowsTheCursorLineAndTheCountWithAnEmptyField) {
  std::string current;
  std::string count;
  std::string field;
  RunDialog({[&] {
    const int top = RowOf("Ga naar regel");
    // The dialog is 44 wide and centred on 80 columns, so it starts at column 18.
    const int left = (80 - 44) / 2;
    current = Row(top + 4).substr(left + 12, 19);
    count = Row(top + 5).substr(left + 12, 19);
    // Six cells: the four digits and a blank on either side.
    field = Row(top + 2).substr(left + 9 + 17, 6);
  }});
  EXPECT_EQ(current, "Huidige regel    10");
  EXPECT_EQ(count, "Aantal regels    20");
  EXPECT_EQ(field, "      ");
}

TEST_F(GotoLineDialogTest, OkGoesToTheLineTyped) {
  struct Case {
    std::string typed;
    int wantLine;
  };
  // The field takes four digits; a fifth is not typed.
  const Case cases[] = {{"3", 3}, {"25", 20}, {"0", 1}, {"99999", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Editor.Goto(9 * 8);
    RunDialog({[&] {
      Type(c.typed);
      Press(kbEnter);
    }});
    EXPECT_EQ(Editor.CursorOffset, (c.wantLine - 1) * 8);
  }
}

// With big texts the field and the figures take nine digits.
TEST_F(GotoLineDialogTest, BigTextsWidenTheFieldToNineDigits) {
  BigTextsAllowed = true;
  std::string field;
  std::string count;
  // The tenth digit is not taken, which leaves 123456789 for the second step to read.
  RunDialog({[&] { Type("1234567890"); },
             [&] {
               const int top = RowOf("Ga naar regel");
               const int left = (80 - 44) / 2;
               // Five cells more than the 19 of the narrow dialog, for nine digits instead of
               // four.
               count = Row(top + 5).substr(left + 12, 24);
               field = Row(top + 2).substr(left + 9 + 17, 11);
               Press(kbEnter);
             }});
  // The flag is global, so it is put back before other tests run.
  BigTextsAllowed = false;
  EXPECT_EQ(count, "Aantal regels         20");
  EXPECT_EQ(field, " 123456789 ");
  EXPECT_EQ(Editor.CursorOffset, 19 * 8) << "past the last line: the last line";
}

TEST_F(GotoLineDialogTest, CancelLeavesTheCursor) {
  RunDialog({[&] {
    Type("3");
    Press(kbEsc);
  }});
  EXPECT_EQ(Editor.CursorOffset, 9 * 8);
}

TEST_F(GotoLineDialogTest, TextOutsideTheRangeGetsTheRangeMessageAndTheDialogStays) {
  struct Case {
    std::string typed;    // keys the filter refuses leave the field empty
    std::string inField;  // text that reached the field another way
  };
  const Case cases[] = {{"abc", ""}, {"", "-5"}, {"", "+-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + c.inField);
    bool messageShown = false;
    bool dialogStayed = false;
    RunDialog({[&] {
                 if (!c.inField.empty()) {
                   // SetText goes around the key filter, so "-5" and "+-1" reach the check made on
                   // Enter.
                   auto* dialog = dynamic_cast<TGotoLineDialog*>(App->Desktop->Current);
                   ASSERT_NE(dialog, nullptr);
                   dialog->NumberLine->SetText(c.inField);
                 }
                 Type(c.typed);
                 Press(kbEnter);
               },
               [&] {
                 messageShown =
                     ScreenHas("Waarde buiten toegestane bereik 0 tot") && ScreenHas("  9999  ");
                 // This Enter answers the message; the next step then looks for the dialog itself
                 // and leaves it with Esc.
                 Press(kbEnter);
               },
               [&] {
                 dialogStayed = ScreenHas("Ga naar regel");
                 Press(kbEsc);
               }});
    // Both flags start false, so a step that never ran fails here too.
    EXPECT_TRUE(messageShown);
    EXPECT_TRUE(dialogStayed);
    EXPECT_EQ(Editor.CursorOffset, 9 * 8);
  }
}

}  // namespace
