// List viewers and scroll bars inside a dialog: keys, wheel, scroll bar, columns and
// the item-selected broadcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"

namespace {

// Counts the item-selected broadcasts its lists send.
class TCountingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // Counts the broadcast without clearing it, so the base class still gets to see the event.
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected) {
      ++Selected;
    }
    TDialog::HandleEvent(event);
  }
  int Selected = 0;
};

std::vector<std::string> Items(int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) {
    items.push_back("item" + std::to_string(i));
  }
  return items;
}

// Build gives the dialog away and keeps plain pointers into it. They must not be used after Run,
// so the tests copy what they need into locals inside the steps and check those afterwards.
class ListViewerTest : public UiDriverTest {
 protected:
  // A list of `count` items, 5 rows high at dialog (3,2), with a vertical bar to its right.
  std::unique_ptr<TDialog> Build(int count, int numCols = 1, int width = 20) {
    // The clicks in the tests rely on this dialog standing at screen column 0, row 1: a screen row
    // is the dialog row plus one, while columns are equal.
    auto dialog = std::make_unique<TCountingDialog>(TRect(0, 0, 60, 12), "Lists");
    Dialog = dialog.get();
    // The bar is made first because the list takes a pointer to it in its constructor.
    Bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(3 + width, 2, 4 + width, 7)));
    List = dialog->Insert(std::make_unique<TListBox>(TRect(3, 2, 3 + width, 7), numCols, Bar));
    List->SetItems(Items(count));
    dialog->Insert(std::make_unique<TButton>(TRect(40, 8, 50, 10), "O~K~", cmOK, bfDefault));
    return dialog;
  }

  TCountingDialog* Dialog = nullptr;
  TScrollBar* Bar = nullptr;
  TListBox* List = nullptr;
};

TEST_F(ListViewerTest, KeysMoveTheFocusAndScroll) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    int focused;
    int top;
  };
  // Five rows show at a time. Six downs reach item 6 and scroll just enough to keep it on the
  // bottom row, so the top is 2. Page down moves by five: 0 to 5 with top 1, then 10 with top 6.
  // Page up from 29 gives 24, which becomes the top row.
  const Case cases[] = {
      {"down past the bottom", {kbDown, kbDown, kbDown, kbDown, kbDown, kbDown}, 6, 2},
      {"up at the top stays", {kbUp}, 0, 0},
      {"page down", {kbPgDn}, 5, 1},
      {"page down twice", {kbPgDn, kbPgDn}, 10, 6},
      {"last item", {kbCtrlPgDn}, 29, 25},
      {"end of the page", {kbEnd}, 4, 0},
      {"home goes to the top row", {kbCtrlPgDn, kbUp, kbUp, kbHome}, 25, 25},
      {"first item", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
      {"page up from the end", {kbCtrlPgDn, kbPgUp}, 24, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No valid index is -1, so a step that never ran makes the checks fail.
    int focused = -1;
    int top = -1;
    int barValue = -1;
    Run(Build(30), nullptr,
        {[&] {
           // These calls only queue the keys. The results are read in the next step, which runs
           // once the queue is used up.
           for (uint16_t key : c.keys) {
             Key(key);
           }
         },
         [&] {
           focused = List->Focused;
           top = List->TopItem;
           barValue = Bar->Value;
         }});
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(barValue, c.focused) << "the scroll bar follows the focus";
  }
}

TEST_F(ListViewerTest, WheelAndScrollBarMoveTheList) {
  int afterWheel = -1;
  int afterArrow = -1;
  int afterPage = -1;
  int afterWheelUp = -1;
  std::string shown;
  Run(Build(30), nullptr,
      {[&] { Wheel(5, 4, 1); },
       [&] {
         afterWheel = List->Focused;
         Click(23, 7);  // the bar's down arrow: dialog (23,6)
       },
       [&] {
         afterArrow = List->Focused;
         Click(23, 6);  // page area below the thumb
       },
       [&] {
         afterPage = List->Focused;
         shown = Row(3);
         Wheel(5, 4, -2);
       },
       [&] { afterWheelUp = List->Focused; }});
  // One notch moves three items (0 to 3) and the arrow one (to 4). A click in the page area moves
  // four (to 8), one less than the five the page down key moves. Two notches back take off six,
  // leaving 2.
  EXPECT_EQ(afterWheel, 3);
  EXPECT_EQ(afterArrow, 4);
  EXPECT_EQ(afterPage, 8);
  // With item 8 on the bottom row, the five visible rows start at item 4. Column 3 is the blank
  // before the text.
  EXPECT_EQ(shown.substr(4, 5), "item4");
  EXPECT_EQ(afterWheelUp, 2);
}

TEST_F(ListViewerTest, DraggingTheThumbMovesTheFocus) {
  int atBottom = -1;
  int atMiddle = -1;
  Run(Build(30), nullptr,
      {[&] {
         // The thumb starts at the bar's second cell (dialog row 3, screen row 4).
         Term.InjectMouse(TInputKind::MouseDown, 23, 4, mbLeftButton);
         // The bar covers screen rows 3 to 7 with an arrow at each end, so the thumb can stand on
         // rows 4 to 6. Row 6 stands for the last item, 29, and row 5 for the middle, 14.5, which
         // comes out as 15.
         Term.InjectMouse(TInputKind::MouseMove, 23, 6, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseUp, 23, 6, 0);
       },
       [&] {
         atBottom = List->Focused;
         // The second drag has to grab the thumb where the first one left it.
         Term.InjectMouse(TInputKind::MouseDown, 23, 6, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseMove, 23, 5, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseUp, 23, 5, 0);
       },
       [&] { atMiddle = List->Focused; }});
  EXPECT_EQ(atBottom, 29);
  EXPECT_EQ(atMiddle, 15);
}

TEST_F(ListViewerTest, ColumnsFillTopToBottomThenLeftToRight) {
  std::vector<std::string> rows;
  int afterRight = -1;
  int afterLeft = -1;
  int topAfterRight = -1;
  Run(Build(20, 3, 30), nullptr,
      {[&] {
         for (int y = 3; y < 5; ++y) {
           rows.push_back(Row(y).substr(3, 30));
         }
         // Each Right moves by one column of five items: 0, 5, 10, 15. The three columns show
         // items 0 to 14, so the last press has to scroll.
         Key(kbRight);
         Key(kbRight);
         Key(kbRight);
       },
       [&] {
         afterRight = List->Focused;
         topAfterRight = List->TopItem;
         Key(kbLeft);
       },
       [&] { afterLeft = List->Focused; }});
  // Columns are 11 cells wide (30 / 3 + 1) with a divider in their last cell; the last
  // column is cut at the list's edge.
  EXPECT_EQ(rows[0], std::string(" item0    \xB3 item5    \xB3 item10 "));
  // Two full columns take 22 of the 30 cells, which leaves eight for the third and no room for its
  // divider.
  EXPECT_EQ(rows[1], std::string(" item1    \xB3 item6    \xB3 item11 "));
  EXPECT_EQ(afterRight, 15);
  EXPECT_EQ(topAfterRight, 5) << "scrolled by one whole column";
  EXPECT_EQ(afterLeft, 10);
}

TEST_F(ListViewerTest, SpaceAndDoubleClickSelectTheItem) {
  int selected = 0;
  int focused = -1;
  Run(Build(30), nullptr,
      {[&] { Key(' '); }, [&] { Click(6, 5, true); },  // dialog row 4: item 2
       [&] {
         selected = Dialog->Selected;
         focused = List->Focused;
       }});
  // Space counts once and the double click once; its first click on its own must not count.
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(focused, 2);
}

TEST_F(ListViewerTest, EmptyListSaysSo) {
  std::string row;
  int selected = -1;
  Run(Build(0), nullptr,
      {[&] { Key(' '); },
       [&] {
         row = Row(3);
         selected = Dialog->Selected;
       }});
  EXPECT_EQ(row.substr(4, 7), "<empty>");
  // Space on an empty list has no item to report, so no broadcast may go out.
  EXPECT_EQ(selected, 0);
}

TEST(TScrollBar, KeepsItsValueInRangeAndPlacesTheThumb) {
  TScrollBar bar(TRect(0, 0, 1, 10));
  // A value above the range is cut to the maximum: 500 becomes 100.
  bar.SetParams(500, 0, 100, 10, 1);
  EXPECT_EQ(bar.Value, 100);
  // When the maximum lies below the minimum it is raised to it, so the range shrinks to 20 and the
  // value follows.
  bar.SetParams(-5, 20, 10, 10, 1);
  EXPECT_EQ(bar.Min, 20);
  EXPECT_EQ(bar.Max, 20);
  EXPECT_EQ(bar.Value, 20);
  bar.SetParams(7, 0, 9, 3, 1);
  // ScrollStep returns a signed distance and SetValue clamps the sum: 7 + 3 is 10, cut to 9. The
  // up arrow then gives -1, hence 8.
  bar.SetValue(bar.Value + bar.ScrollStep(sbPageDown));
  EXPECT_EQ(bar.Value, 9);
  bar.SetValue(bar.Value + bar.ScrollStep(sbUpArrow));
  EXPECT_EQ(bar.Value, 8);
}

}  // namespace
