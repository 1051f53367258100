// The file and directory dialogs laid out from the Dutch dialog metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dir_dialog.h"
#include "framework/file_dialog.h"
#include "framework/file_history.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"

namespace {

// Every control of a dialog by what it is (the caption of a button or label, else its kind),
// top to bottom.
std::map<std::string, std::vector<TRect>> Controls(TGroup& dialog) {
  // Captions keep their tildes in the keys, so the expected maps check the shortcut letters as
  // well. A key can hold several rectangles, such as the two input lines of the file dialog.
  std::map<std::string, std::vector<TRect>> out;
  dialog.ForEach([&](TView* v) {
    std::string key;
    if (auto* b = dynamic_cast<TButton*>(v)) {
      key = b->Title;
    } else if (auto* l = dynamic_cast<TLabel*>(v)) {
      key = l->Text;
    } else if (dynamic_cast<TFileHistory*>(v) != nullptr) {
      key = "history";
    } else if (dynamic_cast<TScrollBar*>(v) != nullptr) {
      key = "scroll bar";
    } else if (dynamic_cast<TCheckBoxes*>(v) != nullptr) {
      key = "check box";
    } else if (dynamic_cast<TListViewer*>(v) != nullptr) {
      key = "list";
    } else if (dynamic_cast<TInputLine*>(v) != nullptr) {
      key = "input";
    } else {
      return;  // the frame
    }
    out[key].push_back(v->GetBounds());
  });
  // ForEach yields the views in the order the group keeps them. Sorting by row and then by column
  // makes the lists independent of that: the name field at row 2 comes before the extension field
  // at row 4.
  for (auto& [key, rects] : out) {
    std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) {
      return a.A.Y != b.A.Y ? a.A.Y < b.A.Y : a.A.X < b.A.X;
    });
  }
  return out;
}

TEST(DialogLayout, FileDialogFollowsTheMetrics) {
  // W 65, B 13: the button column runs from 49 to 62, the check box from 50.
  TFileDialog dialog("*.*", "Open bestand", "~N~aam",
                     fdOpenButton | fdReplaceButton | fdHelpButton | fdReadCheck, 2, 4, 1102, "");
  EXPECT_EQ(dialog.Size, TPoint(65, 21));
  // The whole map is compared, so a control too many fails the test just as a missing or misplaced
  // one does. The right and lower edges are exclusive: the list takes rows 6 to 15 and its scroll
  // bar lies directly below on row 16. The buttons are 13 columns wide, the B of the metrics.
  const std::map<std::string, std::vector<TRect>> want = {
      {"~N~aam", {TRect(2, 1, 47, 2)}},
      {"~E~xtensie", {TRect(2, 3, 33, 4)}},
      {"~B~estanden", {TRect(2, 5, 47, 6)}},
      {"input", {TRect(3, 2, 47, 3), TRect(3, 4, 8, 5)}},
      {"history", {TRect(46, 2, 47, 3), TRect(8, 4, 9, 5)}},
      {"list", {TRect(3, 6, 47, 16)}},
      {"scroll bar", {TRect(3, 16, 47, 17)}},
      {"~O~pen", {TRect(49, 2, 62, 4)}},
      {"~V~ervang", {TRect(49, 4, 62, 6)}},
      {"Annuleren", {TRect(49, 6, 62, 8)}},
      {"Help", {TRect(49, 8, 62, 10)}},
      {"check box", {TRect(50, 16, 62, 17)}},
  };
  EXPECT_EQ(Controls(dialog), want);
  // The information pane is a plain view: checked on its own.
  EXPECT_EQ(dialog.InfoPane->GetBounds(), TRect(1, 18, 64, 20));
}

// Without Openen and Vervang the remaining buttons move up instead of leaving gaps: Annuleren goes
// from row 6 to 4 and Help from row 8 to 6. The check box is not part of that column flow and
// stays on row 16.
TEST(DialogLayout, SaveDialogButtonsCloseUp) {
  TFileDialog dialog("*.*", "Opslaan als", "~N~aam",
                     fdOKButton | fdHelpButton | fdAskOverwrite | fdUnixCheck, 3, 4, 1115, "");
  const std::map<std::string, std::vector<TRect>> got = Controls(dialog);
  // at() throws when the key is missing, so an absent button fails the test instead of comparing
  // equal to an empty list.
  EXPECT_EQ(got.at("O~K~"), std::vector<TRect>{TRect(49, 2, 62, 4)});
  EXPECT_EQ(got.at("Annuleren"), std::vector<TRect>{TRect(49, 4, 62, 6)});
  EXPECT_EQ(got.at("Help"), std::vector<TRect>{TRect(49, 6, 62, 8)});
  EXPECT_EQ(got.count("~O~pen"), 0u);
  EXPECT_EQ(got.at("check box"), std::vector<TRect>{TRect(50, 16, 62, 17)});
}

TEST(DialogLayout, DirDialogFollowsTheMetrics) {
  // W 52, B 14: the buttons run from column 35 to 49, three rows apart.
  TDirDialog dialog(cdHelpButton | cdSortSubdirs | cdNoLoadDir, 1, 1257);
  EXPECT_EQ(dialog.Size, TPoint(52, 21));
  // Each button is 14 columns wide and two rows high, with one row free between them: 2, 5, 8, 11
  // and 14. Here the scroll bar is vertical, in the column just right of the list and over the
  // same rows. The history button likewise starts at column 32, where the input line ends.
  const std::map<std::string, std::vector<TRect>> want = {
      {"Directory ~n~aam", {TRect(2, 1, 32, 2)}},
      {"Directory ~s~tructuur", {TRect(2, 4, 32, 5)}},
      {"input", {TRect(3, 2, 32, 3)}},
      {"history", {TRect(32, 2, 33, 3)}},
      {"list", {TRect(3, 5, 32, 19)}},
      {"scroll bar", {TRect(32, 5, 33, 19)}},
      {"O~K~", {TRect(35, 2, 49, 4)}},
      {"~W~ijzig", {TRect(35, 5, 49, 7)}},
      {"Annuleren", {TRect(35, 8, 49, 10)}},
      {"~H~erstellen", {TRect(35, 11, 49, 13)}},
      {"Help", {TRect(35, 14, 49, 16)}},
  };
  EXPECT_EQ(Controls(dialog), want);
}

}  // namespace
