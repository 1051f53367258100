// The application's menus and status-line definitions item by item: every label, key text,
// key code and command number, as code page 437 bytes, and the menus as they appear when
// the user walks through them with F10 and the arrow keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor_app.h"
#include "app_test_support.h"
#include "os/cp437.h"
#include "os/key_codes.h"
#include "ui/menu.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"
#include "ui/status_line.h"

namespace {

// One menu line: a command item, a separator (empty label) or a submenu (command 0 with
// the submenu's own rows).
struct TRow {
  // The tildes enclose the highlighted letter and are part of the compared name.
  std::string_view Label;
  std::string_view KeyText;
  // Zero where the item has no key code of its own, even if a key text is shown: "Ctrl+K,P" stands
  // beside 0.
  uint16_t Key;
  uint16_t Command;
};
// Its command is 0 as well, so code that reads the rows must test for the empty label before it
// takes command 0 as a submenu.
constexpr TRow separator = {"", "", 0, 0};

// One title of the menu bar with the rows of the box that opens under it.
struct TSubMenu {
  std::string_view Title;
  std::vector<TRow> Rows;
};

// Built on the first call and then shared by the tests that use it. The order of the entries
// matters: the index of a menu is also the number of steps to the right from the first title.
const std::vector<TSubMenu>& ExpectedTree() {
  static const std::vector<TSubMenu> tree = {
      {"~B~estand"_cp,
       {
           {"~N~ieuw"_cp, "", 0, 30},
           {"~O~pen..."_cp, "F3", 0x3D00, 31},
           {"~L~ees..."_cp, "Shift+F3", 0x5600, 100},
           {"O~p~slaan"_cp, "F2", 0x3C00, 32},
           {"Opslaan ~a~ls..."_cp, "Shift+F2", 0x5500, 33},
           {"A~l~les opslaan"_cp, "", 0, 34},
           separator,
           {"Pa~g~ina indeling..."_cp, "", 0, 102},
           {"~A~fdrukken..."_cp, "Ctrl+K,P", 0, 86},
           {"~W~ijzig directory..."_cp, "", 0, 35},
           {"~D~OS prompt"_cp, "F7", 0x4100, 101},
           {"DOS ~c~ommando..."_cp, "F8", 0x4200, 103},
           separator,
           {"E~x~it"_cp, "Alt+X", 0x2D00, 1},
       }},
      {"B~e~werken"_cp,
       {
           {"~H~erstellen"_cp, "Alt+BS", 0x0800, 23},
           separator,
           {"~K~nippen"_cp, "Shift+Del", 0x0700, 20},
           {"K~o~piëren"_cp, "Ctrl+Ins", 0x0400, 21},
           {"~P~lakken"_cp, "Shift+Ins", 0x0500, 22},
           {"~W~issen"_cp, "Del", 0, 24},
           separator,
           {"K~n~ippen naar..."_cp, "", 0, 27},
           {"Ko~p~ieren naar..."_cp, "Ctrl+K,W", 0, 28},
           {"P~l~akken uit..."_cp, "Ctrl+K,R", 0, 29},
           separator,
           {"Van/naar hoo~f~dletters"_cp, "Ctrl+^", 0x071E, 113},
           {"Karakter ~i~nvoegen..."_cp, "Alt+I", 0x1700, 112},
           {"~A~lles selecteren"_cp, "Alt+A", 0x1E00, 110},
           {"~T~oon klembord"_cp, "Alt+0", 0x8100, 111},
       }},
      {"~Z~oeken"_cp,
       {
           {"~Z~oek tekst..."_cp, "Ctrl+Q,F", 0, 82},
           {"~V~ervang..."_cp, "Ctrl+Q,A", 0, 83},
           {"Zoek/Vervang ~o~pnieuw"_cp, "Ctrl+L", 0, 84},
           separator,
           {"~N~aar regel.."_cp, "Ctrl+Q,G", 0x3E00, 87},
           {"Zoek haakje ~L~inks"_cp, "Ctrl+[", 0x1A1B, 88},
           {"Zoek haakje ~R~echts"_cp, "Ctrl+]", 0x1B1D, 89},
       }},
      {"~O~pties"_cp,
       {
           {"Alleen ~L~ezen"_cp, "", 0, 85},
           {"Li~n~eaal"_cp, "Ctrl+O,A", 0, 92},
           {"~R~egelnummers"_cp, "Ctrl+O,B", 0, 93},
           {"~S~tuurkarakters"_cp, "Ctrl+O,D", 0, 91},
           {"~I~nspringen"_cp, "Ctrl+Q,I", 0, 90},
           separator,
           {"~A~lles alleen lezen"_cp, "", 0, 137},
           {"~E~GA regels"_cp, "", 0, 130},
           {"Wis bestands~h~istorie"_cp, "", 0, 131},
           separator,
           {"~V~oorkeuren..."_cp, "", 0, 0},
       }},
      {"~V~enster"_cp,
       {
           {"Stapel ~v~ertikaal"_cp, "", 0, 140},
           {"Stapel ~h~orizontaal"_cp, "", 0, 141},
           {"~W~aterval"_cp, "", 0, 26},
           separator,
           {"A~f~meting/Verplaatsen"_cp, "Ctrl+F5", 0x6200, 6},
           {"~I~nzoomen"_cp, "F5", 0x3F00, 5},
           {"~V~olgende"_cp, "F6", 0x4000, 7},
           {"V~o~rige"_cp, "Shift+F6", 0x5900, 8},
           separator,
           {"~S~luiten"_cp, "Ctrl+F4", 0x6100, 4},
           {"~A~lles sluiten"_cp, "", 0, 37},
       }},
      {"~H~elp"_cp,
       {
           {"~U~itleg"_cp, "F1", 0x3B00, 9},
           separator,
           {"~G~eheugengebruik"_cp, "", 0, 150},
           {"~T~ekstgrootte"_cp, "", 0, 151},
           {"~O~ver dit programma"_cp, "", 0, 153},
       }},
  };
  return tree;
}

// The rows behind the preferences line of the options menu, which has command 0 in the tree above.
// They are compared through the `sub` argument of ExpectMenu.
const std::vector<TRow> preferencesRows = {
    {"~A~lgemeen..."_cp, "F9", 0x4300, 135},
    {"~W~oordkarakters..."_cp, "", 0, 132},
    {"~M~uis..."_cp, "", 0, 134},
    {"K~l~eurenweergave..."_cp, "", 0, 136},
    {"~K~leuren..."_cp, "", 0, 133},
    {"~D~irectory's..."_cp, "", 0, 138},
};

// These labels carry no tildes, but each command has the same number, key text and key code as in
// the menu bar. A command renumbered in one table must be changed in the other too.
const std::vector<TRow> localRows = {
    {"Alleen Lezen"_cp, "", 0, 85},
    {"Ongedaan maken"_cp, "Alt+BS", 0x0800, 23},
    separator,
    {"Knippen"_cp, "Shift+Del", 0x0700, 20},
    {"Kopiëren"_cp, "Ctrl+Ins", 0x0400, 21},
    {"Plakken"_cp, "Shift+Ins", 0x0500, 22},
    separator,
    {"Karakter invoegen"_cp, "Alt+I", 0x1700, 112},
    {"Alles selecteren"_cp, "Alt+A", 0x1E00, 110},
    separator,
    {"Zoek tekst..."_cp, "Ctrl+Q,F", 0, 82},
    {"Vervang..."_cp, "Ctrl+Q,A", 0, 83},
    {"Zoek/Vervang opnieuw"_cp, "Ctrl+L", 0, 84},
};

// Compares a built menu with its rows; `sub` checks a submenu row's own menu.
void ExpectMenu(const TMenu& menu, const std::vector<TRow>& rows,
                const std::function<void(const TMenu&)>& sub = {}) {
  // The sizes must agree before items are indexed by row. A failed ASSERT leaves only this
  // function, so the calling test goes on with its next menu.
  ASSERT_EQ(menu.Items.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TMenuItem& item = *menu.Items[i];
    const TRow& row = rows[i];
    // The label is converted only to make the failure message readable; the comparison below works
    // on the raw code page 437 bytes.
    SCOPED_TRACE(testing::Message() << "item " << i << " " << Cp437ToUtf8(std::string(row.Label)));
    EXPECT_EQ(item.Name, row.Label);
    EXPECT_EQ(item.HelpCtx, 0);
    EXPECT_FALSE(item.Marked);
    // Tested before the command, because a separator also has command 0 and would otherwise be
    // expected to have a submenu.
    if (row.Label.empty()) {
      EXPECT_TRUE(item.IsSeparator());
      continue;
    }
    if (row.Command == 0) {
      // Must hold before SubMenu is dereferenced. The key text and key code of a submenu row are
      // not compared.
      ASSERT_TRUE(item.IsSubMenu());
      // An empty function means that the caller has no rows for the submenu, so only its presence
      // is checked.
      if (sub) {
        sub(*item.SubMenu);
      }
      continue;
    }
    EXPECT_FALSE(item.IsSubMenu());
    EXPECT_EQ(item.Param, row.KeyText);
    EXPECT_EQ(item.KeyCode, row.Key);
    EXPECT_EQ(item.Command, row.Command);
  }
}

class MenuTreeTest : public ::testing::Test {
 protected:
  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};
};

TEST_F(MenuTreeTest, EveryMenuItemAsTheTablesGiveIt) {
  auto app = StartApp(Term, Dir, noClock);
  // The caller owns this tree, so the comparison does not depend on the menu the running
  // application displays.
  const std::unique_ptr<TMenu> tree = app->BuildMenuTree();
  const std::vector<TSubMenu>& expected = ExpectedTree();
  ASSERT_EQ(tree->Items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TMenuItem& title = *tree->Items[i];
    SCOPED_TRACE(std::string(expected[i].Title));
    EXPECT_EQ(title.Name, expected[i].Title);
    EXPECT_EQ(title.HelpCtx, 0);
    ASSERT_TRUE(title.IsSubMenu());
    // The same callback goes along with every menu but is called only for a row with command 0,
    // which only the options menu has.
    ExpectMenu(*title.SubMenu, expected[i].Rows,
               [](const TMenu& prefs) { ExpectMenu(prefs, preferencesRows); });
  }
}

TEST_F(MenuTreeTest, LocalMenuItems) {
  auto app = StartApp(Term, Dir, noClock);
  const std::unique_ptr<TMenuBox> box = app->BuildLocalMenu(3, 3);
  ASSERT_NE(box->Menu, nullptr);
  ExpectMenu(*box->Menu, localRows);
}

TEST_F(MenuTreeTest, FiveStatusLineDefinitions) {
  auto app = StartApp(Term, Dir, noClock);
  struct TItem {
    std::string_view Text;
    uint16_t Key;
    uint16_t Command;
  };
  struct TDef {
    uint16_t Min;
    uint16_t Max;
    std::vector<TItem> Items;
  };
  // Items with an empty text have a key and a command but no label; they are compared like the
  // others.
  std::vector<TItem> desktop = {
      {"~Alt+X~=Exit", 0x2D00, 1},    {"~F1~=Help", 0x3B00, 9}, {"~F2~=Opslaan", 0x3C00, 32},
      {"~F8~=Commando", 0x4200, 103}, {"", 0x4400, 3},
  };
  // Ten more keys without a label, running in step with their commands: i = 0 gives 0x6800 and
  // 220, i = 9 gives 0x7100 and 229.
  for (uint16_t i = 0; i < 10; ++i) {
    desktop.push_back(
        {"", static_cast<uint16_t>(0x6800 + 0x100 * i), static_cast<uint16_t>(220 + i)});
  }
  // Min and Max are inclusive bounds. The ranges do not overlap, and contexts 1 to 999 belong to
  // none of them. The definition for 1001 is present but has no items, so it must not be left out.
  const std::vector<TDef> expected = {
      {0, 0, desktop},
      {1000,
       1000,
       {{"~F1~=Help over Help", 0x3B00, 155},
        {"~Ctrl+Home~=Index", 0x7700, 154},
        {"~Ctrl+PgUp~=Terug", 0x8400, 16},
        {"~Esc~=Sluiten", 0x011B, 15},
        {"", 0x6100, 4}}},
      {1001, 1001, {}},
      {1002, 1002, {{"", 0x5E00, 230}}},
      {1003, 65535, {{"~F1~=Help", 0x3B00, 9}, {"~Esc~=Annuleren", 0x011B, 11}}},
  };
  const std::vector<TStatusDef> defs = app->BuildStatusDefs();
  ASSERT_EQ(defs.size(), expected.size());
  for (size_t d = 0; d < expected.size(); ++d) {
    SCOPED_TRACE(testing::Message() << "definition " << expected[d].Min);
    EXPECT_EQ(defs[d].Min, expected[d].Min);
    EXPECT_EQ(defs[d].Max, expected[d].Max);
    // Stops the test before the loop could index past the shorter list.
    ASSERT_EQ(defs[d].Items.size(), expected[d].Items.size());
    for (size_t i = 0; i < expected[d].Items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(defs[d].Items[i].Text, expected[d].Items[i].Text);
      EXPECT_EQ(defs[d].Items[i].KeyCode, expected[d].Items[i].Key);
      EXPECT_EQ(defs[d].Items[i].Command, expected[d].Items[i].Command);
    }
  }
}

// Gives the label as it stands on the screen, where the marks are not drawn: "O~p~slaan" becomes
// "Opslaan".
std::string WithoutMarks(std::string_view label) {
  std::string out;
  for (const char c : label) {
    if (c != '~') {
      out += c;
    }
  }
  return out;
}

// F10 and the arrow keys open each menu in turn; every label stands in the box with its
// key text to its right on the same row, and the menus that need a text are dimmed while
// no window is open.
TEST_F(MenuTreeTest, EveryMenuOpensWithItsLabelsAndKeyTexts) {
  auto app = StartApp(Term, Dir, noClock);
  // Idle processing has to run first, because it disables the commands that need a window and the
  // dimming check below relies on that.
  Settle(*app);
  const std::vector<TSubMenu>& expected = ExpectedTree();
  // The attribute is taken from the menu bar but compared with text in the boxes, so both must
  // draw disabled items in the same colour.
  const uint8_t disabled = app->MenuBar->MapColor(2);
  for (size_t m = 0; m < expected.size(); ++m) {
    SCOPED_TRACE(std::string(expected[m].Title));
    // All keys are queued before the application runs. For m = 2 they are F10, twice right and
    // down, which opens the third menu.
    Term.InjectKey(kbF10);
    for (size_t i = 0; i < m; ++i) {
      Term.InjectKey(kbRight);
    }
    Term.InjectKey(kbDown);
    // The callback may be called again after the check; the flag limits the work to the first
    // call.
    bool looked = false;
    app->RunUntilIdle([&] {
      if (looked) {
        return false;
      }
      looked = true;
      // The cells are read straight from the terminal, so the current state is drawn first.
      app->Repaint();
      for (const TRow& row : expected[m].Rows) {
        if (row.Label.empty()) {
          continue;
        }
        const std::string label = WithoutMarks(row.Label);
        SCOPED_TRACE(Cp437ToUtf8(label));
        int found = -1;
        // Row 0 holds the menu bar and row 24 the status line, which also contains "Opslaan", so
        // both are skipped. The search runs downwards and stops at the first hit, so "Opslaan"
        // finds its own row and not "Opslaan als..." below it.
        for (int y = 1; y < 24 && found < 0; ++y) {
          const std::string text = Term.Text(y);
          const size_t x = text.find(label);
          if (x == std::string::npos) {
            continue;
          }
          found = y;
          if (!row.KeyText.empty()) {
            // The search starts behind the label, so a key text to its left or inside it does not
            // count.
            EXPECT_NE(text.find(row.KeyText, x + label.size()), std::string::npos) << text;
          }
          // The label's last letter is dimmed exactly for the commands idle disables while
          // there is no window (and the help command without a help file). The first row
          // is highlighted and takes the selection colours.
          if (&row != &expected[m].Rows.front()) {
            const bool off = row.Command != 0 && !TView::CommandEnabled(row.Command);
            // The last character lies outside the tildes in every label, so the colour of the
            // marked letter cannot disturb the check. "Opslaan als..." has 14 characters; found at
            // column 3, it is tested at column 16.
            const uint8_t attr = static_cast<uint8_t>(Term.Attrs(y)[x + label.size() - 1]);
            // Checked both ways: a disabled command must be dimmed and an enabled one must not be.
            // A submenu row has command 0 and counts as enabled.
            EXPECT_EQ(attr == disabled, off) << text;
          }
        }
        // Still -1 when no row held the label. The loop then goes on, so one run reports each
        // missing label.
        EXPECT_GE(found, 1);
      }
      return false;
    });
    // Without this a callback that never ran would let the test pass with nothing compared.
    ASSERT_TRUE(looked);
  }
}

}  // namespace
