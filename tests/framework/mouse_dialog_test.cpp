// Tests of the mouse dialog: its layout, the speed bar acting at once on the double-click
// test (with a fake clock), Annuleren putting the old delay back, stored delays outside the
// range, and the swap in the data record.
#include "framework/mouse_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/scroll_bar.h"

namespace {

class MouseDialogTest : public UiDriverTest {
 protected:
  MouseDialogTest() {
    // Time stands still unless a test changes Now, so the gap between two clicks is exact.
    App->NowMs = [this] { return Now; };
  }
  // Both settings are globals that the dialog changes, so they are reset before and after each
  // test.
  void SetUp() override {
    DblClickDelay = 8;
    MouseReverse = false;
  }
  void TearDown() override {
    DblClickDelay = 8;
    MouseReverse = false;
  }

  // Null when the current desktop view is not a mouse dialog; the steps use the result unchecked,
  // so they must run while it is open.
  TMouseDialog* Front() { return dynamic_cast<TMouseDialog*>(App->Desktop->Current); }
  void Click(TView* view, uint8_t button = mbLeftButton) {
    // The third column of the view's top row, turned into screen coordinates.
    const TPoint at = view->MakeGlobal({2, 0});
    Term.InjectMouse(TInputKind::MouseDown, at.X, at.Y, button);
    Term.InjectMouse(TInputKind::MouseUp, at.X, at.Y, 0);
  }

  // Stays empty when the dialog is cancelled.
  std::optional<TMouseSettings> Result;
  void RunDialog(std::vector<std::function<void()>> steps) {
    Run([&] { Result = RunMouseDialog(); }, std::move(steps));
  }

  int64_t Now = 100000;
};

TEST_F(MouseDialogTest, LaidOutByTheDutchMetrics) {
  TMouseDialog dialog;
  EXPECT_EQ(dialog.Size.X, 39);
  EXPECT_EQ(dialog.Size.Y, 11);
  EXPECT_EQ(dialog.SpeedBar->GetBounds(), TRect(3, 4, 21, 5));
  EXPECT_EQ(dialog.Tester->GetBounds(), TRect(3, 5, 21, 6));
  EXPECT_EQ(dialog.Swap->GetBounds(), TRect(3, 8, 36, 9));
  std::vector<TRect> buttons;
  for (TView* v : dialog.BackToFront()) {
    if (dynamic_cast<TButton*>(v) != nullptr) {
      buttons.push_back(v->GetBounds());
    }
  }
  // Compares the order as well as the places: three buttons, 13 wide and 2 high, stacked without
  // gaps from row 2 to row 8.
  EXPECT_EQ(buttons,
            (std::vector<TRect>{TRect(23, 2, 36, 4), TRect(23, 4, 36, 6), TRect(23, 6, 36, 8)}));
}

TEST_F(MouseDialogTest, ClicksSixHundredMsApartAreADoubleClickOnlyAtTheSlowSpeed) {
  struct Case {
    int rights;  // steps of the speed bar from 8
    bool highlighted;
  };
  const Case cases[] = {{8, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rights);
    DblClickDelay = 8;
    // Starts as the opposite of the wanted value, so the check fails if the last step never runs.
    bool highlighted = !c.highlighted;
    int delayDuring = 0;
    RunDialog({[&] {
                 for (int i = 0; i < c.rights; ++i) {
                   Press(kbRight);
                 }
                 Click(Front()->Tester);
               },
               [&] {
                 // The clock moves in a step of its own, after the first click has been handled.
                 // At delay 8 + 8 = 16 the 600 ms still count as a double-click, at 8 they do not.
                 Now += 600;
                 Click(Front()->Tester);
               },
               [&] {
                 highlighted = Front()->Tester->Highlighted;
                 // Read before Esc, because cancelling puts 8 back.
                 delayDuring = DblClickDelay;
                 Press(kbEsc);
               }});
    EXPECT_EQ(highlighted, c.highlighted);
    EXPECT_EQ(delayDuring, 8 + c.rights);
    EXPECT_EQ(DblClickDelay, 8);  // Annuleren put the old delay back
    EXPECT_FALSE(Result.has_value());
    // Keeps the first click of the next case from pairing with the last one of this case.
    Now += 10000;
  }
}

TEST_F(MouseDialogTest, OkGivesTheSpeedAndTheSwap) {
  RunDialog({[&] {
    Press(kbLeft);
    Press(kbLeft);
    Press(kbAltV);  // Verwissel knoppen
    Press(kbEnter);
  }});
  ASSERT_TRUE(Result.has_value());
  EXPECT_EQ(Result->DblClickDelay, 6);
  EXPECT_TRUE(Result->Reverse);
}

TEST_F(MouseDialogTest, StoredDelaysOutsideTheRangeShowClampedAndCancelKeepsThem) {
  for (int16_t stored : {int16_t{-3}, int16_t{500}}) {
    SCOPED_TRACE(stored);
    DblClickDelay = stored;
    int shown = 0;
    RunDialog({[&] {
      shown = Front()->SpeedBar->Value;
      Press(kbEsc);
    }});
    // The bar runs from 1 to 16, so -3 shows as 1 and 500 as 16.
    EXPECT_EQ(shown, stored < 0 ? 1 : 16);
    // Cancelling must restore the stored number itself, not the clamped one on the bar.
    EXPECT_EQ(DblClickDelay, stored);
  }
}

}  // namespace
