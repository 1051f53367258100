// Tests of the information dialogs: the text-size counts and their dialog, the memory
// text with figures beyond 32 bits, the about dialog's texts and its link-hiding switch.
#include "dialogs/info_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/default_word_chars.h"
#include "editor/editor_globals.h"
#include "program/program_commands.h"
#include "support/ui_driver.h"
#include "ui/program.h"

namespace {

TEST(CountText, CountsCharactersWordsAndLines) {
  struct Case {
    std::string text;
    TTextCounts want;
  };
  const Case cases[] = {
      {"abc\r\ndef", {8, 2, 2}},  {"abc\r\n", {5, 1, 1}},    {"", {0, 0, 0}},
      {" abc", {4, 2, 1}},  // the leading blank is a step of its own
      {"well-known", {10, 2, 1}}, {"a\r\n\r\nb", {6, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    TTestEditor editor(c.text);
    EXPECT_EQ(CountText(editor), c.want);
  }
}

TEST(CountText, FollowsTheWordCharacters) {
  WordChars.set('-');
  TTestEditor editor("well-known");
  const TTextCounts counts = CountText(editor);
  WordChars = DefaultWordChars();
  EXPECT_EQ(counts.Words, 1);
}

TEST(MemoryText, NamesTheSystemAndPrintsEveryDigit) {
  const uint64_t big = (uint64_t{1} << 32) + 5;  // would turn negative in 32 bits
  EXPECT_EQ(MemoryText("Linux x86_64", big, 1234),
            "\x03Linux x86_64\rVrij geheugen : 4294967301 byte\rGrootste blok :      1234 byte");
}

class InfoDialogTest : public UiDriverTest {
 protected:
  // What the hidden status-line key sends while the about dialog is up.
  static void Toggle(TView* dialog) {
    TEvent event = TEvent::Command(cmToggleLinkMode);
    dialog->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
  }
};

TEST_F(InfoDialogTest, TextSizeShowsTheFiguresRightAligned) {
  TTextCounts counts{8, 2, 2};
  std::vector<std::string> rows;
  Run([&] { static_cast<void>(App->ExecuteDialog(MakeTextSizeDialog(counts), nullptr)); }, {[&] {
        const int top = RowOf("Tekstgrootte");
        for (int y = top; y >= 0 && y < top + 9; ++y) {
          rows.push_back(Row(y).substr(25, 30));  // the dialog: 30 wide, centred
        }
      }});
  ASSERT_EQ(rows.size(), 9U);
  EXPECT_EQ(rows[2].substr(4, 22), "        8 karakters   ");
  EXPECT_EQ(rows[3].substr(4, 22), "        2 woorden     ");
  EXPECT_EQ(rows[4].substr(4, 22), "        2 regels      ");
  // OK at (w div 2 - 5, h - 3), 10 wide: the caption centred left of the shadow column.
  EXPECT_EQ(rows[6].substr(10, 10).find("OK"), 3U);
}

TEST_F(InfoDialogTest, MemoryDialogCentresTheSystemLine) {
  std::string systemRow;
  std::string freeRow;
  Run(
      [&] {
        static_cast<void>(App->ExecuteDialog(
            MakeMemoryDialog("Linux x86_64", uint64_t{6} << 30, uint64_t{6} << 30), nullptr));
      },
      {[&] {
        const int top = RowOf("Geheugengebruik");
        systemRow = Row(top + 2).substr(20 + 4, 32);  // the text's columns 4 to 36
        freeRow = Row(top + 3).substr(20 + 4, 32);
      }});
  EXPECT_EQ(systemRow, "          Linux x86_64          ");
  EXPECT_EQ(freeRow, "Vrij geheugen : 6442450944 byte ");
}

TEST_F(InfoDialogTest, MemoryDialogWidensForFiguresOfTwelveDigitsAndMore) {
  EXPECT_EQ(MakeMemoryDialog("Linux x86_64", 99999999999, 1)->Size.X, 40);
  EXPECT_EQ(MakeMemoryDialog("Linux x86_64", 100000000000, 1)->Size.X, 41);
}

TEST_F(InfoDialogTest, AboutSwitchFlipsTheLinkHidingAndOutlivesTheDialog) {
  LinkHidingAllowed = false;
  TAboutDialog* dialog = nullptr;
  std::string marks;
  const auto mark = [&] { marks += TextAt(dialog, 19, 1, 1); };
  Run(
      [&] {
        auto owned = std::make_unique<TAboutDialog>("4.1");
        dialog = owned.get();
        static_cast<void>(App->ExecuteDialog(std::move(owned), nullptr));
      },
      {[&] {
         mark();
         EXPECT_TRUE(ScreenHas("ZARNO"));
         EXPECT_TRUE(ScreenHas("Versie 4.1"));
         EXPECT_TRUE(ScreenHas("Teksteditor met vensters"));
         EXPECT_TRUE(ScreenHas("voor Linux-terminals"));
         Toggle(dialog);
       },
       [&] {
         mark();
         Toggle(dialog);
       },
       [&] {
         mark();
         Toggle(dialog);
       }});
  EXPECT_EQ(marks, " * ");
  EXPECT_TRUE(LinkHidingAllowed);  // the third flip stays after the dialog closed
  LinkHidingAllowed = false;
}

}  // namespace
