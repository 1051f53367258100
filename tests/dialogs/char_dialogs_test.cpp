// Tests of the character table and its two dialogs: the cells, the height rule, inserting
// a character as typed text, and marking word characters with Standaard and Annuleren.
#include "dialogs/char_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/char_table.h"
#include "editor/core_fixture.h"
#include "editor/default_word_chars.h"
#include "support/ui_driver.h"
#include "ui/button.h"

namespace {

TEST(TCharTable, CellsShowTheCodeAndTheCharacterAndMarkWithATriangle) {
  // A full cell has six characters: triangle or blank, three digits, a blank and the character
  // itself.
  TCharTable table(TRect(0, 0, 75, 16), nullptr, tmToggleMarks);
  table.Marks.set('A');
  EXPECT_EQ(table.GetText(7, 11), std::string(" 007 \x07"));
  // The literal is split because the digits of "065" would otherwise be read as part of the hex
  // escape.
  EXPECT_EQ(table.GetText(65, 11), std::string("\x10"
                                               "065 A"));
  // The explicit length 6 keeps the zero character, where a plain literal would end before it.
  EXPECT_EQ(table.GetText(0, 11), std::string(" 000 \0", 6));
  // The second argument limits the length: the cell for 255 is cut after three characters, its
  // leading blank included.
  EXPECT_EQ(table.GetText(255, 3), " 25");
  EXPECT_TRUE(table.IsSelected(65));
  EXPECT_FALSE(table.IsSelected(66));
  EXPECT_EQ(table.Range, 256);
}

TEST(CharDialogHeight, WholeBlocksOfSixteenRowsAndAtLeastOneRow) {
  struct Case {
    int desktop;
    int want;
  };
  // 25-, 43- and 50-line screens, then terminals too low for a block of 16.
  const Case cases[] = {{23, 22}, {41, 38}, {48, 38}, {22, 22}, {18, 18}, {4, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    EXPECT_EQ(CharDialogHeight(c.desktop), c.want);
  }
}

class CharDialogsTest : public UiDriverTest {
 protected:
  // WordChars is global, so a test that stores its own marks would otherwise change what later
  // tests see as a word.
  void TearDown() override { WordChars = DefaultWordChars(); }

  // Gives null when the desktop's current view is not a character table dialog, for example after
  // it has closed.
  TCharTableDialog* Front() { return dynamic_cast<TCharTableDialog*>(App->Desktop->Current); }
};

TEST_F(CharDialogsTest, ButtonsEndAtColumn78TwoApart) {
  std::vector<int> insertLefts;
  std::vector<int> wordLefts;
  const auto lefts = [](TGroup& dialog, std::vector<int>& out) {
    // The lists are compared in order, so the buttons must also lie from left to right in the
    // back-to-front order.
    for (TView* v : dialog.BackToFront()) {
      if (auto* b = dynamic_cast<TButton*>(v)) {
        out.push_back(b->GetBounds().A.X);
        EXPECT_EQ(b->GetBounds().B.X - b->GetBounds().A.X, 13);
        EXPECT_EQ(b->GetBounds().A.Y, 22 - 3);
      }
    }
  };
  TCharTableDialog insert(tmPickOne, 22);
  TCharTableDialog words(tmToggleMarks, 22);
  lefts(insert, insertLefts);
  lefts(words, wordLefts);
  // Counted back from column 78: 78 - 13 = 65, and each further button starts 13 + 2 = 15 columns
  // earlier.
  EXPECT_EQ(insertLefts, (std::vector<int>{35, 50, 65}));
  EXPECT_EQ(wordLefts, (std::vector<int>{20, 35, 50, 65}));
  EXPECT_EQ(insert.Table->GetBounds(), TRect(2, 2, 77, 18));
}

TEST_F(CharDialogsTest, InsertsThePickedCodeAsTypedText) {
  struct Case {
    std::string text;
    uint16_t selStart, selEnd;
    std::vector<uint16_t> keys;  // Enter, Space or OK end the dialog
    std::string want;
  };
  // The table opens on code 0. Down moves one code, so three presses give 3; Right moves 16, so
  // two presses give 32, the blank.
  const Case cases[] = {
      {"ab", 1, 1, {kbEnter}, std::string("a\0b", 3)},                  // code 0
      {"abcdefgh", 1, 6, {kbDown, kbDown, kbDown, ' '}, "a\x03gh"},     // replaces five by one
      {"", 0, 0, {kbRight, kbRight, kbEnter}, std::string(1, '\x20')},  // a column is 16 codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TTestEditor editor(c.text);
    editor.SetSelection(c.selStart, c.selEnd, false);
    Run([&] { RunInsertCharDialog(editor); }, {[&] {
          for (uint16_t key : c.keys) {
            Press(key);
          }
        }});
    EXPECT_EQ(editor.Text(), c.want);
    EXPECT_FALSE(editor.HasSelection());
    // A single undo must bring back both the replaced selection and the text around it, so removal
    // and insertion count as one step.
    editor.Undo();
    EXPECT_EQ(editor.Text(), c.text);
  }
}

TEST_F(CharDialogsTest, CancelAndReadOnlyInsertNothing) {
  TTestEditor editor("ab");
  Run([&] { RunInsertCharDialog(editor); }, {[&] { Press(kbEsc); }});
  EXPECT_EQ(editor.Text(), "ab");
  editor.ReadOnly = true;
  // Stays false if the step never runs, and also if it runs without the dialog's title on the
  // screen.
  bool opened = false;
  Run([&] { RunInsertCharDialog(editor); }, {[&] {
        opened = ScreenHas("Karakter invoegen");
        Press(kbEnter);
      }});
  EXPECT_FALSE(opened);
  EXPECT_EQ(editor.Text(), "ab");
}

TEST_F(CharDialogsTest, ANarrowLowTerminalClipsTheDialogAndItStillWorks) {
  Term.SetSize(60, 20);
  Run([] {});  // the program takes the new size
  TTestEditor editor("");
  // Filled in while the dialog is open; a 0 left at the end would show that the step never ran.
  int tableRows = 0;
  Run([&] { RunInsertCharDialog(editor); }, {[&] {
        tableRows = Front()->Table->Size.Y;
        EXPECT_EQ(Front()->Size.Y, 18);  // the desktop's height: no block of 16 fits
        Press(kbDown);
        Press(kbEnter);
      }});
  // 18 lines less the six around the table.
  EXPECT_EQ(tableRows, 12);
  EXPECT_EQ(editor.Text(), "\x01");
}

TEST_F(CharDialogsTest, SpaceTogglesAMarkAndOkMakesTheMarksTheWordCharacters) {
  WordChars = DefaultWordChars();
  bool markedShown = false;
  // The triangle is looked for in a second step, after the keys of the first.
  Run([&] { RunWordCharsDialog(); }, {[&] {
                                        Press(' ');  // code 0 becomes a word character
                                        Press(kbDown);
                                        Press(' ');
                                        Press(' ');  // code 1 on and off again
                                      },
                                      [&] {
                                        markedShown =
                                            ScreenHas(std::string("\x10"
                                                                  "000"));
                                        Press(kbEnter);
                                      }});
  EXPECT_TRUE(markedShown);
  // Only code 0 is added: code 1 was toggled twice and ends as it began.
  TCharSet want = DefaultWordChars();
  want.set(0);
  EXPECT_EQ(WordChars, want);
}

TEST_F(CharDialogsTest, StandaardRestoresTheDefaultsWithoutClosing) {
  TCharSet own;
  // A set of just the hyphen differs from the defaults, so restored marks cannot be mistaken for
  // the stored ones.
  own.set('-');
  WordChars = own;
  bool stayed = false;
  Run([&] { RunWordCharsDialog(); }, {[&] { Press(kbAltS); },
                                      [&] {
                                        // The null check comes first because Front gives null if
                                        // Standaard closed the dialog.
                                        stayed = Front() != nullptr &&
                                                 Front()->Table->Marks == DefaultWordChars();
                                        Press(kbEsc);
                                      }});
  EXPECT_TRUE(stayed);
  EXPECT_EQ(WordChars, own);  // Annuleren keeps what was stored

  // With Enter instead of Esc, the restored defaults are stored.
  Run([&] { RunWordCharsDialog(); }, {[&] {
        Press(kbAltS);
        Press(kbEnter);
      }});
  EXPECT_EQ(WordChars, DefaultWordChars());
}

}  // namespace
