/*
 * Drives numeric input fields inside real dialogs: keys or pasted text go in during one step, and
 * the next step reads the field or the error box once that input has been handled. Filtering works
 * per character while typing, whereas the range is checked on leaving the field or closing the
 * dialog. That is why an out-of-range number can stand in the field until Tab or Enter brings up
 * the box. The last test gets the same range message from a plain input line with a validator.
 */
#include "framework/num_input_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/range_validator.h"
#include "os/cp437.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/label.h"
#include "ui/program.h"

namespace {

// Field and Other point into the dialog last made by MakeDialog. The caller owns that dialog and
// must keep it alive as long as the pointers are used.
class NumInputLineTest : public UiDriverTest {
 protected:
  // A dialog with the numeric field (focused) and a second field behind it.
  std::unique_ptr<TDialog> MakeDialog(int32_t min, int32_t max, uint16_t options) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 8), "Afdrukken");
    dialog->Options |= ofCentered;
    Field =
        dialog->Insert(std::make_unique<TNumInputLine>(TRect(25, 2, 32, 3), 5, min, max, options));
    // The tildes mark the hot key and do not show; the error box quotes this label as "Aantal
    // afdrukken".
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 24, 3), "Aa~n~tal afdrukken", Field));
    Other = dialog->Insert(std::make_unique<TInputLine>(TRect(25, 4, 32, 5), 5));
    // Selected last, so that the keys of the first step go to this field whatever the insertions
    // made current.
    Field->Select();
    return dialog;
  }

  TNumInputLine* Field = nullptr;
  TInputLine* Other = nullptr;
};

TEST_F(NumInputLineTest, TabOutOfRangeNamesTheLabelAndKeepsTheFocus) {
  auto dialog = MakeDialog(1, 999, 0);
  std::string caption, range, rest;
  bool focusKept = false;
  Run([&] { TProgram::Desktop->ExecView(dialog.get()); },
      {[&] {
         // Clears the whole field, so the typed text does not join the initial 0.
         Press(kbCtrlY);
         Type("0");
         Press(kbTab);
       },
       [&] {
         const int row = RowOf("\"Aantal afdrukken\"");
         // A failed ASSERT leaves just this step, not the test; the Enter below is then not
         // pressed and the later steps still run.
         ASSERT_GE(row, 0);
         caption = Row(row);
         range = Row(row + 1);
         rest = Row(row + 2);
         Press(kbEnter);  // close the error box
       },
       [&] {
         // Checked after the box has closed: the refused Tab must not have moved on to the second
         // field.
         focusKept = Field->GetState(sfSelected) && !Other->GetState(sfSelected);
         Press(kbEsc);
       }});
  EXPECT_NE(caption.find("\"Aantal afdrukken\""), std::string::npos);
  // The 40-column text area wraps the range sentence after " tot ".
  EXPECT_NE(range.find("Waarde buiten toegestane bereik 1 tot"), std::string::npos) << range;
  EXPECT_NE(rest.find("999"), std::string::npos) << rest;
  EXPECT_TRUE(focusKept);
}

TEST_F(NumInputLineTest, FiltersKeysAndTransfersNumbers) {
  struct TCase {
    int32_t Min, Max;
    uint16_t Options;
    std::string Typed;
    std::string WantText;
    bool WantValid;
  };
  // WantText is what the filter leaves of the typed keys, WantValid whether that number lies in
  // the range. So "-51" goes in unchanged but fails against -50, and an emptied field with
  // nlEmptyIsZero reads "0", which is valid for 0..10 but not for 1..10.
  const TCase cases[] = {
      {0, 100, 0, "-5a7", "57", true},  // no "-" when the minimum is 0; letters dropped
      {-50, 50, 0, "-12", "-12", true},
      {-50, 50, 0, "1-2", "12", true},  // "-" only at the first position
      {-50, 50, 0, "-51", "-51", false},
      {0, 10, nlEmptyIsZero, "", "0", true},  // empty counts as 0
      {1, 10, nlEmptyIsZero, "", "0", false},
      {1, 10, 0, "", "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    auto dialog = MakeDialog(c.Min, c.Max, c.Options);
    std::string text;
    bool valid = false;
    int32_t value = -1;
    Run([&] { TProgram::Desktop->ExecView(dialog.get()); }, {[&] {
                                                               Press(kbCtrlY);
                                                               Type(c.Typed);
                                                             },
                                                             [&] {
                                                               valid = Field->IsValueValid();
                                                               text = Field->Data;
                                                               Field->GetData(&value);
                                                               Press(kbEsc);
                                                             }});
    EXPECT_EQ(text, c.WantText);
    EXPECT_EQ(valid, c.WantValid);
    // The number is compared just for valid fields; what GetData gives for the others is left
    // open.
    if (c.WantValid) {
      EXPECT_EQ(value, std::stoi(c.WantText));
    }
  }
}

TEST_F(NumInputLineTest, SetDataClampsAndNewFieldsStartAtZero) {
  // Four characters hold both "5000" and "-5", so the results below come from clamping and not
  // from cutting.
  TNumInputLine zero(TRect(0, 0, 8, 1), 4, -5, 5000, nlEmptyIsZero);
  EXPECT_EQ(zero.Data, "0");
  const int32_t big = 123456;
  zero.SetData(&big);
  EXPECT_EQ(zero.Data, "5000");
  const int32_t small = -9;
  zero.SetData(&small);
  EXPECT_EQ(zero.Data, "-5");
  TNumInputLine narrow(TRect(0, 0, 8, 1), 2, 0, 5000, 0);
  // Lies within 0..5000, so no clamping takes place and the length of 2 alone shortens it.
  const int32_t wide = 4321;
  narrow.SetData(&wide);
  EXPECT_EQ(narrow.Data, "43");  // cut to the field's length
}

}  // namespace

namespace {

TEST_F(NumInputLineTest, ClosingWithAValueOutOfRangeKeepsTheDialogOpen) {
  auto dialog = MakeDialog(1, 999, 0);
  // As the default button it answers Enter while the input field has the focus.
  dialog->Insert(std::make_unique<TButton>(TRect(35, 5, 45, 7), "O~K~", cmOK, bfDefault));
  // Needed again because the button was inserted after MakeDialog had selected the field.
  Field->Select();
  bool shown = false, back = false;
  uint16_t result = 0;
  int32_t value = 0;
  Run([&] { result = TProgram::Desktop->ExecView(dialog.get()); },
      {[&] {
         Press(kbCtrlY);
         Type("1000");  // cut to five characters would still be out of range
         Press(kbEnter);
       },
       [&] {
         shown = ScreenHas("Waarde buiten toegestane bereik 1 tot");
         Press(kbEnter);
       },
       [&] {
         // The refused text must come back fully selected. Backspace then removes all of "1000"
         // and typing gives "12"; without the selection, and with the cursor at the end, the field
         // would hold "10012".
         back = Field->GetState(sfSelected) && Field->SelStart == 0 &&
                Field->SelEnd == static_cast<int>(Field->Data.size());
         Press(kbBack);
         Type("12");
         Press(kbEnter);
       }});
  // The dialog object outlives its modal run, so the field can still be read here.
  Field->GetData(&value);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(back);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(value, 12);
}

}  // namespace

namespace {

TEST_F(NumInputLineTest, PastedTextIsFilteredLikeTypedKeys) {
  auto dialog = MakeDialog(-100, 100, 0);
  std::string text;
  Run([&] { TProgram::Desktop->ExecView(dialog.get()); }, {[&] {
                                                             Press(kbCtrlY);
                                                             // The x is dropped and the text ends at the line
                                                             // break. "-4299" would fit in the five characters,
                                                             // so the missing 99 is not due to the field's
                                                             // length.
                                                             Term.InjectPaste("-4x2\r\n99");
                                                           },
                                                           [&] {
                                                             text = Field->Data;
                                                             Press(kbEsc);
                                                           }});
  EXPECT_EQ(text, "-42");
}

}  // namespace

namespace {

TEST_F(NumInputLineTest, RangeValidatorExplainsTheRangeWhenTheDialogCloses) {
  // A plain input line with a range validator: the box holds the catalogue's sentence, the
  // minimum, the joiner and the maximum, and the dialog stays open.
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 8), "Getal");
  dialog->Options |= ofCentered;
  // The dialog owns the line and the line owns its validator; the pointer is valid as long as the
  // dialog exists.
  auto* line = dialog->Insert(std::make_unique<TInputLine>(
      TRect(3, 2, 12, 3), 6, std::make_unique<TRangeValidator>(0, 9999)));
  dialog->Insert(std::make_unique<TButton>(TRect(35, 5, 45, 7), "O~K~", cmOK, bfDefault));
  line->Select();
  std::string sentence, maximum, title;
  uint16_t result = 0;
  Run([&] { result = TProgram::Desktop->ExecView(dialog.get()); },
      {[&] {
         // Five digits fit in the length of 6, so the number arrives whole and fails on the range
         // alone.
         Type("10000");
         Press(kbEnter);
       },
       [&] {
         const int row = RowOf("Waarde buiten toegestane bereik");
         ASSERT_GE(row, 0);
         // The frame with the title is two rows above the first text row.
         title = Row(row - 2);
         sentence = Row(row);
         maximum = Row(row + 1);
         Press(kbEnter);
       },
       [&] {
         Press(kbCtrlY);
         // The maximum itself is in range, so this Enter closes the dialog with cmOK.
         Type("9999");
         Press(kbEnter);
       }});
  EXPECT_NE(title.find("Fout"), std::string::npos) << title;
  EXPECT_NE(sentence.find("Waarde buiten toegestane bereik 0 tot"), std::string::npos) << sentence;
  EXPECT_NE(maximum.find("9999"), std::string::npos) << maximum;
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(line->Data, "9999");
}

}  // namespace
