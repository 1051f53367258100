// app_color_groups.h: the groups the colour dialog shows for this program's views.
#pragma once

#include <vector>

#include "framework/color_items.h"

// Edit, read (only while read-only windows are grey), clipboard and help windows, dialogs,
// menus and the desktop.
std::vector<TColorGroup> AppColorGroups(bool greyReadOnly);
