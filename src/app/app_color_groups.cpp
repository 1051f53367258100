// app_color_groups.cpp: the colour groups of the program.
#include "app/app_color_groups.h"

// Builds the list afresh on each call, in a fixed order. The read-window group is added only when
// greyReadOnly is true, so the groups after it move up one position without it.
std::vector<TColorGroup> AppColorGroups(bool greyReadOnly) {
  std::vector<TColorGroup> groups;
  groups.push_back({"Edit venster", EditWindowColorItems(ckBlue)});
  if (greyReadOnly) {
    groups.push_back({"Lees venster", EditWindowColorItems(ckGray)});
  }
  groups.push_back({"Klembord", EditWindowColorItems(ckCyan)});
  groups.push_back({"Help venster", HelpWindowColorItems()});
  groups.push_back({"Dialogen", DialogColorItems(ckGray)});
  groups.push_back({"Menu's", MenuColorItems()});
  groups.push_back({"Bureaublad", DesktopColorItems()});
  return groups;
}
