/*
 * Opens message boxes on an 80-column screen, reads whole rows back while a box is up, then
 * presses a key to close it. The command that the box call returned is checked after Run, together
 * with the saved rows. Expected columns are worked out from the box size, so a change to its
 * layout shifts the numbers here too.
 */
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "os/cp437.h"
#include "support/ui_driver.h"

namespace {

class MessageBoxTest : public UiDriverTest {};

TEST_F(MessageBoxTest, ShowsTitleTextAndButtonsAndReturnsTheChosenCommand) {
  struct TCase {
    uint16_t Key;
    uint16_t Want;
  };
  const TCase cases[] = {{kbEsc, cmCancel}, {kbEnter, cmOK}, {kbTab, cmCancel}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    uint16_t result = 0;
    std::string title, line1, line2, buttons;
    Run(
        [&] {
          // The %s parts are filled from the list in order, \r starts a new line and \x03 centres
          // the line it begins.
          result = MessageBox("\x03%s\r\x03%s", {"Eerste", "b.txt"}, mfConfirmation | mfOKCancel);
        },
        {[&] {
          // Desktop rows 1..23: the 45 x 9 box starts at column 17, row 1 + 7.
          title = Row(8);
          line1 = Row(10);
          line2 = Row(11);
          buttons = Row(14);
          if (c.Key == kbTab) {
            // OK has the focus when the box opens, so Enter alone would give cmOK.
            Press(kbTab);  // to Annuleren
            Press(kbEnter);
          } else {
            Press(c.Key);
          }
        }});
    EXPECT_EQ(result, c.Want);
    EXPECT_NE(title.find("Bevestig"), std::string::npos) << title;
    // Centred in the text area, columns 3 to 43 of the box.
    EXPECT_EQ(line1.find("Eerste"), 17u + 3 + (40 - 6) / 2) << line1;
    EXPECT_EQ(line2.find("b.txt"), 17u + 3 + (40 - 5) / 2) << line2;
    // OK at box column 9, Annuleren at 23, 13 wide each.
    const size_t ok = buttons.find("OK");
    const size_t cancel = buttons.find("Annuleren");
    ASSERT_NE(ok, std::string::npos) << buttons;
    ASSERT_NE(cancel, std::string::npos) << buttons;
    EXPECT_GE(ok, 17u + 9);
    EXPECT_LT(ok, 17u + 9 + 13);
    EXPECT_GE(cancel, 17u + 23);
    EXPECT_LT(cancel, 17u + 23 + 13);
  }
}

TEST_F(MessageBoxTest, ShorthandsUseWarningAndErrorTitlesWithOneOK) {
  std::string warning, error;
  uint16_t a = 0, b = 0;
  // The boxes open one after the other: the first step's Enter ends WarningBox, and that lets
  // ErrorBox open for the second step.
  Run(
      [&] {
        a = WarningBox("Let op 100%% zeker");
        b = ErrorBox("Mis");
      },
      {[&] {
         warning = Row(8) + Row(10) + Row(14);
         Press(kbEnter);
       },
       [&] {
         error = Row(8) + Row(14);
         Press(kbEnter);
       }});
  EXPECT_EQ(a, cmOK);
  EXPECT_EQ(b, cmOK);
  EXPECT_NE(warning.find("Waarschuwing"), std::string::npos);
  EXPECT_NE(warning.find("Let op 100% zeker"), std::string::npos);
  EXPECT_NE(error.find("Fout"), std::string::npos);
  // The single OK button starts at column 16 of the box.
  const std::string buttons = error.substr(80);
  const size_t ok = buttons.find("OK");
  EXPECT_GE(ok, 17u + 16);
  EXPECT_LT(ok, 17u + 16 + 13);
}

}  // namespace
