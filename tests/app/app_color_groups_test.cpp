// The colour groups of the program: the read-window group follows GreyReadOnly, and each
// window group ends with its editor's selection colour.
#include "app/app_color_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reduces the groups to their names in order, so one comparison checks both which groups exist and
// how they are sorted.
std::vector<std::string> Names(const std::vector<TColorGroup>& groups) {
  std::vector<std::string> names;
  for (const TColorGroup& g : groups) {
    names.push_back(g.Name);
  }
  return names;
}

// Only the second name differs between the two lists; without it the later groups each move up one
// index.
TEST(AppColorGroups, TheReadWindowGroupOnlyWithGreyReadOnly) {
  EXPECT_EQ(Names(AppColorGroups(true)),
            (std::vector<std::string>{"Edit venster", "Lees venster", "Klembord", "Help venster",
                                      "Dialogen", "Menu's", "Bureaublad"}));
  EXPECT_EQ(Names(AppColorGroups(false)),
            (std::vector<std::string>{"Edit venster", "Klembord", "Help venster", "Dialogen",
                                      "Menu's", "Bureaublad"}));
}

TEST(AppColorGroups, ItemsPointAtTheirPaletteEntries) {
  const std::vector<TColorGroup> groups = AppColorGroups(true);
  struct Case {
    size_t group;
    size_t item;
    std::string name;
    int index;
  };
  // The group numbers hold for AppColorGroups(true), where 1 is the read window. Item 6 has the
  // same name in the first three groups but index 14, 30 and 22, so a mix-up between windows is
  // caught.
  const Case cases[] = {
      {0, 0, "Frame passief", 8},
      {0, 6, "Tekst selectie", 14},
      {1, 6, "Tekst selectie", 30},
      {2, 6, "Tekst selectie", 22},
      {3, 7, "Trefwoord selectie", 135},
      {4, 0, "Frame/Achtergrond", 33},
      {4, 28, "Informatiegebied", 61},
      {5, 5, "Sneltoets selectie", 7},
      {6, 0, "Kleur", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be an ASSERT: the lines below index Items with the same number.
    ASSERT_LT(c.item, groups[c.group].Items.size());
    EXPECT_EQ(groups[c.group].Items[c.item].Name, c.name);
    EXPECT_EQ(groups[c.group].Items[c.item].Index, c.index);
  }
  // Item 28, checked above, is therefore the last one.
  EXPECT_EQ(groups[4].Items.size(), 29U);
}

}  // namespace
