/*
 * Checks the geometry, title and button commands that LayoutMessageBox works out from the option
 * bits and the screen size. Nothing is drawn; the metrics follow the installed language, so the
 * English test switches it and puts Dutch back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/catalogue.h"
#include "framework/message_box.h"

namespace {

TEST(LayoutMessageBox, FollowsTheDutchMetrics) {
  struct TCase {
    uint16_t Options;
    TMessageId Title;
    std::vector<int> Columns;
    std::vector<uint16_t> Commands;
  };
  // The 45 by 9 box is centred: (80 - 45) / 2 gives 17 and (23 - 9) / 2 gives 7. Buttons are 13
  // wide with one column between, so two take 27 and start at (45 - 27) / 2 = 9.
  const TCase cases[] = {
      {mfWarning | mfOKButton, msgWarningTitle, {16}, {10}},
      {mfError | mfOKButton, msgErrorTitle, {16}, {10}},
      {mfInformation | mfOKCancel, msgInformationTitle, {9, 23}, {10, 11}},
      {mfConfirmation | mfYesNoCancel, msgConfirmTitle, {2, 16, 30}, {12, 13, 11}},
      {mfWarning, msgWarningTitle, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Options);
    const TMessageBoxLayout layout = LayoutMessageBox(c.Options, {80, 23});
    EXPECT_EQ(layout.Box, TRect(17, 7, 62, 16));
    EXPECT_EQ(layout.TextArea, TRect(3, 2, 43, 6));
    EXPECT_EQ(layout.Title, c.Title);
    ASSERT_EQ(layout.Buttons.size(), c.Columns.size());
    for (size_t i = 0; i < c.Columns.size(); ++i) {
      EXPECT_EQ(layout.Buttons[i].Bounds, TRect(c.Columns[i], 6, c.Columns[i] + 13, 8));
      EXPECT_EQ(layout.Buttons[i].Command, c.Commands[i]);
    }
  }
}

TEST(LayoutMessageBox, EnglishMetricsGiveNarrowerButtonsFartherApart) {
  InstallEnglish();
  const TMessageBoxLayout layout = LayoutMessageBox(mfOKCancel, {80, 25});
  // Restored before the checks, because a failing ASSERT would leave the test with English still
  // installed.
  InstallDutch();
  EXPECT_EQ(layout.Box.Width(), 40);
  ASSERT_EQ(layout.Buttons.size(), 2u);
  EXPECT_EQ(layout.Buttons[0].Bounds.Width(), 10);
  EXPECT_EQ(layout.Buttons[1].Bounds.A.X - layout.Buttons[0].Bounds.B.X, 2);
}

}  // namespace
