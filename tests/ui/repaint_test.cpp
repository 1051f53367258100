// Partial repaints: whatever single view asks to be redrawn, the screen ends up as a
// repaint from scratch would leave it (every view paints its whole rectangle).
#include <gtest/gtest.h>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/param_text.h"
#include "ui/radio_buttons.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/window.h"

namespace {

void ForEachView(TGroup* g, const std::function<void(TView*)>& f) {
  for (TView* v : g->BackToFront()) {
    f(v);
    if (auto* sub = dynamic_cast<TGroup*>(v)) {
      ForEachView(sub, f);
    }
  }
}

// The list box shows `items`, which the caller keeps alive.
void BuildBusyScreen(TUiDriver& d, std::vector<std::string>& items) {
  d.Start();
  d.App->InsertWindow(MakeTestWindow(TRect(0, 0, 40, 12), "Behind", 1));
  auto dlg = std::make_unique<TDialog>(TRect(10, 2, 62, 19), "Dialog");
  auto* input = dlg->Insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 40));
  dlg->Insert(std::make_unique<TLabel>(TRect(2, 1, 20, 2), "~N~ame", input));
  dlg->Insert(std::make_unique<TStaticText>(TRect(3, 4, 30, 6), "Some static text\nover two"));
  dlg->Insert(std::make_unique<TParamText>(TRect(3, 6, 30, 7), "Count %d", 1));
  dlg->Insert(std::make_unique<TCheckBoxes>(TRect(3, 8, 24, 10),
                                            std::vector<std::string>{"~O~ne", "~T~wo"}));
  dlg->Insert(std::make_unique<TRadioButtons>(TRect(25, 8, 46, 10),
                                              std::vector<std::string>{"~A~", "~B~"}));
  auto* bar = dlg->Insert(std::make_unique<TScrollBar>(TRect(30, 11, 31, 15)));
  auto* list = dlg->Insert(std::make_unique<TListBox>(TRect(3, 11, 30, 15), 1, bar));
  items = {"alpha", "beta", "gamma"};
  list->NewList(&items);
  dlg->Insert(std::make_unique<TButton>(TRect(36, 2, 48, 4), "O~K~", cmOK, bfDefault));
  dlg->Insert(std::make_unique<TButton>(TRect(36, 4, 48, 6), "Cancel", cmCancel, bfNormal));
  TProgram::Desktop->Insert(std::move(dlg));
  d.Run();
}

void Scribble(TUiDriver& d, const TRect& r) {
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    for (int x = r.A.X; x < r.B.X; ++x) {
      d.App->Screen().At(x, y) = TCell{'?', 0x4F};
    }
  }
}

TEST(PartialRepaint, EveryViewAloneRepaintsLikeTheWholeScreen) {
  TUiDriver d(70, 22);
  std::vector<std::string> items;
  BuildBusyScreen(d, items);

  std::vector<TView*> views;
  ForEachView(d.App.get(), [&](TView* v) { views.push_back(v); });
  d.App->RedrawAll();
  d.App->Repaint();
  const std::vector<TCell> whole = d.Term.Screen().Data();
  for (TView* v : views) {
    SCOPED_TRACE(typeid(*v).name());
    d.App->RedrawAll();
    d.App->Repaint();
    // Overwrite the view's rectangle with junk, then repaint only that view.
    Scribble(d, v->VisibleRect());
    v->DrawView();
    d.App->Repaint();
    EXPECT_TRUE(d.Term.Screen().Data() == whole) << d.Dump();
  }
}

TEST(PartialRepaint, AreasApartAreRepaintedAloneAndOverlappingOnesTogether) {
  struct Case {
    const char* name;
    std::vector<TRect> areas;
    bool gapRepainted;  // the cell at (5, 12) lies in none of the areas
  };
  const Case cases[] = {
      {"two apart", {TRect(0, 0, 10, 2), TRect(0, 19, 70, 22)}, false},
      {"three apart", {TRect(0, 0, 10, 2), TRect(30, 8, 40, 9), TRect(0, 21, 70, 22)}, false},
      {"overlapping", {TRect(0, 0, 10, 8), TRect(8, 6, 20, 21)}, true},
      {"a chain that merges", {TRect(0, 0, 3, 3), TRect(2, 2, 4, 15), TRect(3, 14, 9, 22)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUiDriver d(70, 22);
    std::vector<std::string> items;
    BuildBusyScreen(d, items);
    d.App->RedrawAll();
    d.App->Repaint();
    const std::vector<TCell> whole = d.Term.Screen().Data();
    for (const TRect& r : c.areas) {
      Scribble(d, r);
    }
    d.App->Screen().At(5, 12) = TCell{'#', 0x4F};  // a mark outside the areas
    for (const TRect& r : c.areas) {
      d.App->InvalidateRect(r);
    }
    d.App->Repaint();
    for (const TRect& r : c.areas) {
      for (int y = r.A.Y; y < r.B.Y; ++y) {
        for (int x = r.A.X; x < r.B.X; ++x) {
          ASSERT_EQ(d.App->Screen().At(x, y), whole[static_cast<size_t>(y) * 70 + x])
              << x << "," << y << "\n"
              << d.Dump();
        }
      }
    }
    EXPECT_EQ(d.App->Screen().At(5, 12).Char == '#', !c.gapRepainted) << d.Dump();
  }
}

}  // namespace

// Each frame tells the terminal which rows may differ from the last one, so that its
// writer compares only those: whatever happens on the screen, no other row changed, and a
// key typed into a field marks no more than the rows that were painted.
TEST(PartialRepaint, EveryRowThatChangesIsMarkedAsPainted) {
  TUiDriver d(70, 22);
  std::vector<std::string> items;
  BuildBusyScreen(d, items);
  ASSERT_GT(d.Term.FramesPresented(), 0);
  d.Press('x');
  EXPECT_GE(d.Term.RowsMarkedChanged(), 1);
  EXPECT_LE(d.Term.RowsMarkedChanged(), 2) << "a key typed into the field";
  const uint16_t keys[] = {kbTab, kbTab, kbTab, 0x5000, 0x5000, kbShiftTab, 'y', 0x0E08};
  for (const uint16_t key : keys) {
    d.Press(key);
  }
  d.Drag(30, 2, 20, 6);  // the dialog moves by its title bar
  d.Click(2, 10);        // and the window behind it comes to the front
  d.App->RedrawAll();
  d.App->Repaint();
  EXPECT_EQ(d.Term.RowsMarkedChanged(), 22);
  EXPECT_EQ(d.Term.RowsChangedUnmarked(), 0) << d.Dump();
}
