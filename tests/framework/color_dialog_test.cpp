// Tests of the colour dialog: the selector keys, the layout by the Dutch metrics, the way a
// change reaches the palette copy, the monochrome attributes, the mouse, and the indexes
// remembered from one run to the next.
#include "framework/color_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/color_controls.h"
#include "support/ui_driver.h"
#include "ui/button.h"

namespace {

// The expected values follow from blocks of four to a row, numbered from 0, with 15 or 7 as the
// last colour. Left and Right step by one and wrap at the ends. Up and Down move by four, but off
// the edge they also shift a column: Up from 2 of 15 (row 0, column 2) lands on 13 (row 3, column
// 1), and Down from 13 comes back to 2.
TEST(TColorSelector, CursorKeysWrapAroundTheBlocks) {
  struct Case {
    uint16_t key;
    int from, max, want;
  };
  const Case cases[] = {
      {kbLeft, 0, 15, 15},  {kbDown, 15, 15, 0}, {kbUp, 2, 15, 13}, {kbUp, 2, 7, 5},
      {kbRight, 15, 15, 0}, {kbRight, 7, 7, 0},  {kbUp, 0, 15, 15}, {kbUp, 6, 15, 2},
      {kbDown, 13, 15, 2},  {kbDown, 5, 7, 2},   {kbDown, 1, 7, 5}, {kbLeft, 9, 15, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " from " << c.from << " of " << c.max);
    EXPECT_EQ(TColorSelector::Step(c.key, c.from, c.max), c.want);
  }
}

// The number with each item is its palette entry, counted from 1, so item f with 6 is byte 5 of
// the string. Together the two groups cover a palette of exactly six bytes.
std::vector<TColorGroup> TwoGroups() {
  return {{"Een", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}}, {"Twee", {{"e", 5}, {"f", 6}}}};
}

class ColorDialogTest : public UiDriverTest {
 protected:
  // The remembered indexes outlive a dialog, so without this reset a test could start on the group
  // and item that an earlier test left focused.
  void SetUp() override { RememberedColorIndexes() = {}; }

  // Runs the dialog over `palette` with `steps`; the result and the palette after it.
  uint16_t RunDialog(std::string& palette, std::vector<std::function<void()>> steps,
                     std::vector<TColorGroup> groups = TwoGroups(), bool mono = false) {
    uint16_t result = 0;
    // The first lambda blocks in the modal dialog while the steps drive it from inside. A later
    // step sees the dialog after the keys of the step before it have been handled.
    Run(
        [&] {
          auto dialog = std::make_unique<TColorDialog>(std::move(groups), mono);
          // The raw pointer is taken before ownership moves into ExecuteDialog. Steps may use it
          // while the dialog is open, but not after RunDialog has returned.
          Dialog = dialog.get();
          // Each string handed to Apply is kept, so a test can tell what was applied along the way
          // from what OK writes into `palette`.
          dialog->Apply = [&](const std::string& bytes) { Applied.push_back(bytes); };
          // Byte 1E has foreground E and background 1, which sets it apart from the 17 that the
          // tests start with.
          dialog->Defaults = [] { return std::string(6, '\x1E'); };
          result = App->ExecuteDialog(std::move(dialog), &palette);
        },
        std::move(steps));
    return result;
  }

  TColorDialog* Dialog = nullptr;
  std::vector<std::string> Applied;
};

TEST_F(ColorDialogTest, LaidOutByTheDutchMetrics) {
  TColorDialog dialog(TwoGroups(), false);
  EXPECT_EQ(dialog.Size.X, 76);
  EXPECT_EQ(dialog.Size.Y, 14);
  EXPECT_EQ(dialog.GroupList->GetBounds(), TRect(2, 2, 16, 13));
  EXPECT_EQ(dialog.ItemList->GetBounds(), TRect(18, 2, 39, 13));
  EXPECT_EQ(dialog.Foreground->GetBounds(), TRect(43, 2, 55, 6));
  EXPECT_EQ(dialog.Background->GetBounds(), TRect(43, 8, 55, 10));
  EXPECT_EQ(dialog.Sample->GetBounds(), TRect(42, 11, 56, 13));
  // The metrics give 41 to 57; "Onderstreept" needs one column more.
  EXPECT_EQ(dialog.Mono->GetBounds(), TRect(41, 2, 58, 6));
  std::vector<std::string> captions;
  // The walk from back to front meets the buttons in their order down the column, so one pass
  // checks both captions and places.
  for (TView* v : dialog.BackToFront()) {
    if (auto* b = dynamic_cast<TButton*>(v)) {
      captions.push_back(b->Title);
      EXPECT_EQ(b->GetBounds().A.X, 60);
      EXPECT_EQ(b->GetBounds().B.X, 73);
      // The caption has already been pushed, so the count starts at 1 and the buttons stand on
      // rows 2, 4, 6, 8 and 10.
      EXPECT_EQ(b->GetBounds().A.Y, 2 * static_cast<int>(captions.size()));
    }
  }
  EXPECT_EQ(captions,
            (std::vector<std::string>{"O~K~", "Annuleren", "~T~oepassen", "~S~tandaard", "Help"}));
  EXPECT_TRUE(dialog.Foreground->GetState(sfVisible));
  EXPECT_FALSE(dialog.Mono->GetState(sfVisible));
}

// An attribute byte holds the background in its high nibble and the foreground in its low one.
// Entry 2 starts as 17; foreground 7 to 6 gives 16, then background 1 to 2 gives 26. The other
// five bytes must stay as they were.
TEST_F(ColorDialogTest, SelectorKeysChangeTheFocusedItemsEntryOfTheCopy) {
  std::string palette = "\x17\x17\x17\x17\x17\x17";
  const uint16_t result = RunDialog(palette, {[&] {
                                      Press(kbTab);    // from the groups to the items
                                      Press(kbDown);   // item b: entry 2
                                      Press(kbAltV);   // foreground selector
                                      Press(kbLeft);   // 7 -> 6
                                      Press(kbAltA);   // background selector
                                      Press(kbRight);  // 1 -> 2
                                      Press(kbEnter);
                                    }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(palette, std::string("\x17\x26\x17\x17\x17\x17"));
  // OK hands the result over through the record alone and does not call Apply.
  EXPECT_TRUE(Applied.empty());
}

TEST_F(ColorDialogTest, ToepassenAppliesTheCopyAndStandaardLoadsTheDefaults) {
  std::string palette = "\x17\x17\x17\x17\x17\x17";
  std::string sample;
  const uint16_t result = RunDialog(palette, {[&] {
                                                Press(kbAltV);
                                                Press(kbRight);  // entry 1: 0x18
                                                Press(kbAltT);
                                                Press(kbAltS);  // the copy becomes the defaults
                                              },
                                              [&] {
                                                // This is a step of its own because the selectors
                                                // and the sample can show the defaults only after
                                                // Alt+S has been handled.
                                                sample = TextAt(Dialog->Sample, 0, 0, 7);
                                                EXPECT_EQ(Dialog->Foreground->Color, 0xE);
                                                EXPECT_EQ(Dialog->Background->Color, 0x1);
                                                Press(kbEsc);
                                              }});
  EXPECT_EQ(result, cmCancel);
  // One entry only: Toepassen passed on the whole copy with 18 in front, while loading the
  // defaults afterwards applied nothing by itself.
  EXPECT_EQ(Applied, (std::vector<std::string>{"\x18\x17\x17\x17\x17\x17"}));
  EXPECT_EQ(sample, " Tekst ");
  EXPECT_EQ(palette, std::string(6, '\x17'));  // cancelled: the record is untouched
}

// With `mono` true the attribute choice takes the place of the two colour selectors. Three steps
// down from Normaal reach Invers, which turns 07 into 70. The second byte belongs to no item and
// must come out unchanged.
TEST_F(ColorDialogTest, MonochromeShowsTheAttributesAndSetsBothNibbles) {
  std::string palette = "\x07\x07";
  RunDialog(palette, {[&] {
              EXPECT_FALSE(Dialog->Foreground->GetState(sfVisible));
              EXPECT_TRUE(Dialog->Mono->GetState(sfVisible));
              EXPECT_EQ(Dialog->Mono->Value, 0U);  // 07 is Normaal
              Press(kbAltA);                       // the attribute choice
              Press(kbDown);
              Press(kbDown);
              Press(kbDown);  // Invers
              Press(kbEnter);
            }},
            {{"Een", {{"a", 1}}}}, true);
  EXPECT_EQ(palette, std::string("\x70\x07"));
}

TEST_F(ColorDialogTest, TheAttributeChoicesShowTheirNamesWhole) {
  std::string palette = "\x07";
  std::vector<std::string> rows;
  int right = 0;
  RunDialog(palette, {[&] {
              for (int row = 0; row < 4; ++row) {
                // The control is 17 columns wide and its captions start at column 5, which leaves
                // 12, just the length of "Onderstreept". Shorter names come back padded with
                // spaces.
                rows.push_back(TextAt(Dialog->Mono, 5, row, 12));
              }
              right = Dialog->Mono->GetBounds().B.X;
              Press(kbEsc);
            }},
            {{"Een", {{"a", 1}}}}, true);
  EXPECT_EQ(rows, (std::vector<std::string>{"Normaal     ", "Oplichtend  ", "Onderstreept",
                                            "Invers      "}));
  EXPECT_LE(right, 60);  // clear of the button column
}

TEST_F(ColorDialogTest, ThePointerPicksAColourAndOutsideKeepsTheOldOne) {
  std::string palette = "\x17";
  RunDialog(palette, {[&] {
              // A colour block is three columns wide, so column 7 is the middle of the third
              // block, and row 1 adds four: colour 6.
              const TPoint at = Dialog->Foreground->MakeGlobal({2 * 3 + 1, 1});  // colour 6
              Term.InjectMouse(TInputKind::MouseDown, at.X, at.Y, mbLeftButton);
              Term.InjectMouse(TInputKind::MouseUp, at.X, at.Y, 0);
              // The press lands on background 0, but the drag ends 40 columns further, outside the
              // selector. Background 1 must therefore survive, and with the new foreground the
              // byte becomes 16.
              const TPoint out = Dialog->Background->MakeGlobal({1, 0});
              Term.InjectMouse(TInputKind::MouseDown, out.X, out.Y, mbLeftButton);
              Term.InjectMouse(TInputKind::MouseMove, out.X + 40, out.Y, mbLeftButton);
              Term.InjectMouse(TInputKind::MouseUp, out.X + 40, out.Y, 0);
              Press(kbEnter);
            }},
            {{"Een", {{"a", 1}}}});
  EXPECT_EQ(palette, std::string("\x16"));
}

// Three runs share the remembered indexes. The first leaves group 1 and item 1 focused, the second
// must open there, and the third gets a different list of groups and must start from 0 and 0
// again.
TEST_F(ColorDialogTest, RemembersGroupAndItemUntilTheGroupsChange) {
  std::string palette(6, '\x17');
  RunDialog(palette, {[&] {
              Press(kbDown);  // group Twee
              Press(kbTab);
              Press(kbDown);  // its item f
              Press(kbEnter);
            }});
  int group = -1;
  int item = -1;
  RunDialog(palette, {[&] {
              group = Dialog->GroupList->Focused;
              item = Dialog->ItemList->Focused;
              // The sample points straight into the dialog's own copy of the palette. Item f is
              // entry 6, hence index 5.
              EXPECT_EQ(Dialog->Sample->Color, reinterpret_cast<uint8_t*>(&Dialog->Palette[5]));
              Press(kbEsc);
            }});
  EXPECT_EQ(group, 1);
  EXPECT_EQ(item, 1);
  std::vector<TColorGroup> three = TwoGroups();
  // The first two groups stay the same, so the old indexes would still be in range; they must be
  // dropped all the same.
  three.push_back({"Drie", {{"g", 1}}});
  RunDialog(palette, {[&] {
              group = Dialog->GroupList->Focused;
              item = Dialog->ItemList->Focused;
              Press(kbEsc);
            }},
            three);
  EXPECT_EQ(group, 0);
  EXPECT_EQ(item, 0);
}

// Item c refers to byte 2 of a string that has only byte 0. Changing its colour must neither alter
// that byte nor make the string longer, and the comparison at the end covers both.
TEST_F(ColorDialogTest, AShortPaletteIsEditedSafely) {
  std::string palette = "\x17";  // damaged: entries 2 to 6 missing
  RunDialog(palette, {[&] {
              Press(kbTab);
              Press(kbDown);
              Press(kbDown);  // item c, entry 3
              Press(kbAltV);
              Press(kbRight);
              Press(kbEnter);
            }});
  EXPECT_EQ(palette, "\x17");
}

}  // namespace
