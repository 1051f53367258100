// Windows on the desktop: frame look, moving and resizing by keyboard and mouse, zoom,
// close, selection by number, shadows, tiling and cascading.
#include "ui/window.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"

namespace {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { D.Start(); }
  TWindow* Open(const TRect& r, const std::string& title, int number) {
    TWindow* w = D.App->InsertWindow(MakeTestWindow(r, title, number));
    D.Run();
    return w;
  }
  // Screen rectangle of a window (the desktop starts on row 1).
  static TRect OnScreen(const TWindow* w) {
    return TRect(w->MakeGlobal({0, 0}), w->MakeGlobal(w->Size));
  }

  TUiDriver D{60, 15};
};

TEST_F(WindowTest, ActiveFrameIsDoubleWithIconsAndPassiveFrameSingle) {
  Open(TRect(0, 0, 24, 6), "One", 1);
  Open(TRect(30, 0, 54, 6), "Two", 2);
  // The new window is active: double line, close icon, title, number, zoom icon.
  EXPECT_EQ(D.Utf8(30, 1, 24), "╔═[■]════ Two ═══2═[↑]═╗") << D.Dump();
  EXPECT_EQ(D.Utf8(30, 6, 24), "╚═════════════════════─┘");
  // The other one is passive: single line, no icons.
  EXPECT_EQ(D.Utf8(0, 1, 24), "┌──────── One ───1─────┐");
  EXPECT_EQ(D.Utf8(0, 6, 24), "└──────────────────────┘");
}

TEST_F(WindowTest, ShadowDarkensTwoColumnsRightAndOneRowBelow) {
  Open(TRect(2, 2, 20, 7), "S", 1);
  // Window occupies screen columns 2..19 and rows 3..7.
  for (int y = 4; y <= 7; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(D.AttrAt(20, y), 0x08);
    EXPECT_EQ(D.AttrAt(21, y), 0x08);
    EXPECT_NE(D.AttrAt(22, y), 0x08);
  }
  EXPECT_NE(D.AttrAt(20, 3), 0x08);  // the row beside the title casts none
  for (int x = 4; x <= 21; ++x) {
    EXPECT_EQ(D.AttrAt(x, 8), 0x08) << x;
  }
  EXPECT_NE(D.AttrAt(3, 8), 0x08);
  EXPECT_EQ(D.CharAt(20, 5), 0xB1);  // the pattern still shows through the shadow
}

// Each window kind and each dialog kind draws from its own part of the application
// palette, in the roles the colour settings name: window frame passive, frame active,
// frame icons, scroll bar page, scroll bar icons, normal text and selected text at base
// 8, 16 or 24; dialog frame and background, static text, buttons and input lines at base
// 32 (grey), 64 (blue) or 96 (cyan).
TEST_F(WindowTest, WindowAndDialogKindsDrawFromTheirPartOfTheApplicationPalette) {
  // Normal text on its first row, selected text on its second.
  struct TText : TView {
    explicit TText(const TRect& r) : TView(r) {}
    const TPalette* GetPalette() const override {
      static const TPalette palette{6, 7};
      return &palette;
    }
    void Draw() override {
      TDrawBuffer b;
      for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, 'x', MapColor(y == 1 ? 2 : 1), Size.X);
        WriteLine(0, y, Size.X, 1, b);
      }
    }
  };
  const TPalette& app = D.App->AppPalette(apColor);
  const struct {
    int kind;
    uint8_t base;
  } windows[] = {{wpBlueWindow, 8}, {wpCyanWindow, 16}, {wpGrayWindow, 24}};
  for (const auto& k : windows) {
    SCOPED_TRACE(k.base);
    auto made = MakeTestWindow(TRect(0, 0, 30, 8), "Kind", 1);
    made->Palette = k.kind;
    made->StandardScrollBar(sbVertical);
    made->Insert(std::make_unique<TText>(TRect(1, 1, 29, 7)));
    TWindow* w = D.App->InsertWindow(std::move(made));
    D.Run();
    // Screen row = desktop row + 1.
    EXPECT_EQ(D.AttrAt(0, 1), app[k.base + 1]) << "frame active";
    EXPECT_EQ(D.AttrAt(3, 1), app[k.base + 2]) << "frame icons";
    EXPECT_EQ(D.AttrAt(29, 2), app[k.base + 4]) << "scroll bar icons";
    EXPECT_EQ(D.AttrAt(29, 4), app[k.base + 3]) << "scroll bar page";
    EXPECT_EQ(D.AttrAt(5, 2), app[k.base + 5]) << "normal text";
    EXPECT_EQ(D.AttrAt(5, 3), app[k.base + 6]) << "selected text";
    TWindow* other = Open(TRect(40, 0, 60, 6), "Other", 2);
    EXPECT_EQ(D.AttrAt(0, 1), app[k.base]) << "frame passive";
    w->Close();
    other->Close();
    D.Run();
  }
  const struct {
    int kind;
    uint8_t base;
  } dialogs[] = {{dpGrayDialog, 32}, {dpBlueDialog, 64}, {dpCyanDialog, 96}};
  for (const auto& k : dialogs) {
    SCOPED_TRACE(k.base);
    auto made = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Kind");
    EXPECT_EQ(made->Palette, dpGrayDialog) << "dialogs start grey";
    made->Palette = k.kind;
    made->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 20));
    made->Insert(std::make_unique<TStaticText>(TRect(2, 4, 20, 5), "Static"));
    made->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "Button", cmYes, bfNormal));
    TDialog* d = static_cast<TDialog*>(D.App->InsertWindow(std::move(made)));
    D.Run();
    EXPECT_EQ(D.AttrAt(0, 1), app[k.base + 1]) << "frame active";
    EXPECT_EQ(D.AttrAt(30, 2), app[k.base + 1]) << "background";
    EXPECT_EQ(D.AttrAt(3, 5), app[k.base + 5]) << "static text";
    EXPECT_EQ(D.AttrAt(3, 3), app[k.base + 18]) << "input line with the focus";
    EXPECT_EQ(D.AttrAt(4, 7), app[k.base + 9]) << "button";
    EXPECT_EQ(D.AttrAt(11, 7), app[k.base + 14]) << "button shadow";
    EXPECT_EQ(D.CharAt(11, 7), 0xDC);
    d->Close();
    D.Run();
  }
}

TEST_F(WindowTest, KeyboardMoveResizeAndCancel) {
  TWindow* w = Open(TRect(5, 2, 25, 8), "K", 1);
  struct Case {
    const char* name;
    std::vector<std::pair<uint16_t, uint16_t>> keys;  // key, shift state
    TRect want;                                       // desktop coordinates
  };
  const Case cases[] = {
      {"move right and down",
       {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}},
       TRect(7, 3, 27, 9)},
      {"grow with shift",
       {{kbRight, kbShift}, {kbDown, kbLeftShift}, {kbEnter, 0}},
       TRect(5, 2, 26, 9)},
      {"shrink stops at the minimum size",
       {{kbLeft, kbShift},
        {kbLeft, kbShift},
        {kbLeft, kbShift},
        {kbLeft, kbShift},
        {kbLeft, kbShift},
        {kbLeft, kbShift},
        {kbUp, kbShift},
        {kbEnter, 0}},
       TRect(5, 2, 21, 8)},
      {"escape restores",
       {{kbRight, 0}, {kbDown, 0}, {kbRight, kbShift}, {kbEsc, 0}},
       TRect(5, 2, 25, 8)},
      {"cannot leave the top of the desktop",
       {{kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbEnter, 0}},
       TRect(5, 0, 25, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->Locate(TRect(5, 2, 25, 8));
    D.Term.InjectKey(kbCtrlF5);
    for (auto [key, shift] : c.keys) {
      D.Term.InjectKey(key, shift);
    }
    D.Run();
    EXPECT_EQ(w->GetBounds(), c.want);
    // What the screen shows follows the bounds.
    TRect s = OnScreen(w);
    EXPECT_EQ(D.Utf8(s.A.X, s.A.Y, 1), "╔") << D.Dump();
    EXPECT_EQ(D.Utf8(s.B.X - 1, s.B.Y - 1, 1), "┘");
  }
}

TEST_F(WindowTest, FrameShowsDraggingLookWhileMovedByKeyboard) {
  TWindow* w = Open(TRect(5, 2, 25, 8), "K", 1);
  bool sawDragging = false;
  D.Term.InjectKey(kbCtrlF5);
  D.Term.InjectKey(kbRight);
  D.App->RunUntilIdle([&] {
    if (!sawDragging) {
      sawDragging = true;
      TRect s = OnScreen(w);
      EXPECT_EQ(D.Utf8(s.A.X, s.A.Y, 1), "┌") << D.Dump();  // single line while dragging
      D.Term.InjectKey(kbEnter);
      return true;
    }
    return false;
  });
  EXPECT_TRUE(sawDragging);
  EXPECT_EQ(D.Utf8(6, 3, 1), "╔");
}

TEST_F(WindowTest, MouseDragsTitleAndCorner) {
  TWindow* w = Open(TRect(5, 2, 25, 8), "M", 1);
  // Title row is screen row 3; grab it at column 10 and move 4 right, 2 down.
  D.Drag(10, 3, 14, 5);
  EXPECT_EQ(w->GetBounds(), TRect(9, 4, 29, 10)) << D.Dump();
  EXPECT_EQ(D.Utf8(9, 5, 1), "╔");
  // Bottom-right corner is at screen (28, 10); pull it 3 right and 1 down.
  D.Drag(28, 10, 31, 11);
  EXPECT_EQ(w->GetBounds(), TRect(9, 4, 32, 11)) << D.Dump();
  // Pulling it far up-left stops at the minimum size.
  D.Drag(31, 11, 2, 2);
  EXPECT_EQ(w->GetBounds(), TRect(9, 4, 9 + MinWinSize.X, 4 + MinWinSize.Y));
}

TEST_F(WindowTest, BottomLeftCornerResizesLeftwardsAndKeepsTheRightEdge) {
  TWindow* w = Open(TRect(20, 2, 40, 8), "L", 1);
  // Bottom-left corner at screen (20, 8): pull it 5 left and 2 down.
  D.Drag(20, 8, 15, 10);
  EXPECT_EQ(w->GetBounds(), TRect(15, 2, 40, 10)) << D.Dump();
  EXPECT_EQ(D.Utf8(15, 3, 1), "╔");
  EXPECT_EQ(D.Utf8(15, 10, 1), "╚");
  // Far right and up: the minimum size, still against the same right edge.
  D.Drag(16, 10, 58, 1);
  EXPECT_EQ(w->GetBounds(), TRect(40 - MinWinSize.X, 2, 40, 2 + MinWinSize.Y)) << D.Dump();
  // Out to the screen's left edge.
  D.Drag(40 - MinWinSize.X, 2 + MinWinSize.Y, 0, 2 + MinWinSize.Y);
  EXPECT_EQ(w->GetBounds(), TRect(0, 2, 40, 2 + MinWinSize.Y)) << D.Dump();
  // A window that cannot grow ignores its corners.
  w->Flags &= static_cast<uint8_t>(~wfGrow);
  const TRect before = w->GetBounds();
  D.Drag(0, before.B.Y, 5, before.B.Y + 1);
  EXPECT_EQ(w->GetBounds(), before);
}

TEST_F(WindowTest, FirstClickOnInactiveWindowSelectsAndDrags) {
  TWindow* a = Open(TRect(0, 0, 20, 6), "A", 1);
  TWindow* b = Open(TRect(30, 0, 50, 6), "B", 2);
  EXPECT_EQ(D.App->Desktop->Current, b);
  D.Drag(8, 1, 9, 2);
  EXPECT_EQ(D.App->Desktop->Current, a);
  EXPECT_EQ(a->GetBounds(), TRect(1, 1, 21, 7));
  EXPECT_EQ(D.Utf8(1, 2, 1), "╔");
  EXPECT_EQ(D.Utf8(30, 1, 1), "┌");
}

TEST_F(WindowTest, ZoomByKeyIconAndDoubleClick) {
  TWindow* w = Open(TRect(5, 2, 25, 8), "Z", 1);
  D.Press(kbF5);  // the default status line maps F5 to cmZoom
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 60, 13));
  EXPECT_EQ(D.Utf8(55, 1, 3), "[↕]") << D.Dump();
  D.Click(56, 1);  // the zoom icon restores
  EXPECT_EQ(w->GetBounds(), TRect(5, 2, 25, 8));
  EXPECT_EQ(D.Utf8(20, 3, 3), "[↑]") << D.Dump();
  D.DoubleClick(12, 3);  // a double click on the title zooms
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 60, 13));
}

TEST_F(WindowTest, CloseIconDestroysWindowAndRevealsTheOneBelow) {
  Open(TRect(0, 0, 24, 6), "Under", 1);
  Open(TRect(2, 1, 26, 7), "Over", 2);
  EXPECT_EQ(D.App->Desktop->ViewCount(), 3u);
  D.Click(5, 2);  // [■] of the front window: columns 4..6 on screen row 2
  EXPECT_EQ(D.App->Desktop->ViewCount(), 2u) << D.Dump();
  EXPECT_EQ(D.Utf8(0, 1, 24), "╔═[■]═══ Under ══1═[↑]═╗");
  EXPECT_EQ(D.Utf8(0, 3, 24), "║                      ║");
  EXPECT_EQ(D.Utf8(24, 3, 2), "▒▒");
}

TEST_F(WindowTest, ClickOnTheHiddenIconsOfAnInactiveWindowOnlySelectsIt) {
  TWindow* a = Open(TRect(0, 0, 24, 6), "A", 1);
  Open(TRect(30, 0, 54, 6), "B", 2);
  D.Click(3, 1);  // where A's close icon would be
  EXPECT_EQ(D.App->Desktop->ViewCount(), 3u);
  EXPECT_EQ(D.App->Desktop->Current, a);
  D.Click(3, 1);  // now it shows: this one closes
  EXPECT_EQ(D.App->Desktop->ViewCount(), 2u);
}

TEST_F(WindowTest, CloseRefusedByValidKeepsWindow) {
  class TStubborn : public TWindow {
   public:
    using TWindow::TWindow;
    bool Valid(uint16_t command) override { return command != cmClose; }
  };
  auto w = std::make_unique<TStubborn>(TRect(0, 0, 20, 6), "S", 1);
  D.App->InsertWindow(std::move(w));
  D.Run();
  D.Click(3, 1);
  EXPECT_EQ(D.App->Desktop->ViewCount(), 2u);
}

TEST_F(WindowTest, AltNumberSelectsWindow) {
  TWindow* one = Open(TRect(0, 0, 20, 6), "One", 1);
  TWindow* two = Open(TRect(5, 2, 25, 8), "Two", 2);
  Open(TRect(10, 4, 30, 10), "Three", 3);
  D.Press(kbAlt2);
  EXPECT_EQ(D.App->Desktop->Current, two);
  EXPECT_EQ(D.App->Desktop->First(), two);  // brought to the front
  EXPECT_EQ(D.Utf8(5, 3, 1), "╔");
  D.Press(kbAlt1);
  EXPECT_EQ(D.App->Desktop->Current, one);
  D.Press(kbAlt9);  // no such window: nothing changes
  EXPECT_EQ(D.App->Desktop->Current, one);
}

TEST_F(WindowTest, NextAndPrevCycleThroughWindows) {
  TWindow* a = Open(TRect(0, 0, 20, 6), "A", 1);
  TWindow* b = Open(TRect(5, 2, 25, 8), "B", 2);
  TWindow* c = Open(TRect(10, 4, 30, 10), "C", 3);
  D.Press(kbF6);  // cmNext: the backmost comes forward
  EXPECT_EQ(D.App->Desktop->Current, a);
  D.Press(kbF6);
  EXPECT_EQ(D.App->Desktop->Current, b);
  D.App->PutEvent(TEvent::Command(cmPrev));
  D.Run();  // the front window goes to the back
  EXPECT_EQ(D.App->Desktop->Current, a);
  EXPECT_EQ(D.App->Desktop->BackToFront()[1], b);
  (void)c;
}

TEST_F(WindowTest, TileRowsFirstAndColumnsFirst) {
  TWindow* a = Open(TRect(0, 0, 20, 6), "A", 1);
  TWindow* b = Open(TRect(1, 1, 21, 7), "B", 2);
  // Desktop is 60 x 13. Rows first: two windows stacked.
  D.App->Desktop->TileColumnsFirst = false;
  D.App->PutEvent(TEvent::Command(cmTile));
  D.Run();
  EXPECT_EQ(b->GetBounds(), TRect(0, 0, 60, 6));  // the front window gets the first tile
  EXPECT_EQ(a->GetBounds(), TRect(0, 6, 60, 13));
  EXPECT_EQ(D.Utf8(0, 7, 1), "┌") << D.Dump();
  D.App->Desktop->TileColumnsFirst = true;
  D.App->PutEvent(TEvent::Command(cmTile));
  D.Run();
  EXPECT_EQ(b->GetBounds(), TRect(0, 0, 30, 13));
  EXPECT_EQ(a->GetBounds(), TRect(30, 0, 60, 13));
  EXPECT_EQ(D.Utf8(30, 1, 1), "┌") << D.Dump();
}

TEST_F(WindowTest, TileFiveWindowsLeavesNoGapAndNoOverlap) {
  std::vector<TWindow*> ws;
  for (int i = 0; i < 5; ++i) {
    ws.push_back(Open(TRect(i, i, 20 + i, 6 + i), "W", i + 1));
  }
  TUiDriver big(120, 40);
  big.Start();
  std::vector<TWindow*> bw;
  for (int i = 0; i < 5; ++i) {
    bw.push_back(big.App->InsertWindow(MakeTestWindow(TRect(i, i, 20 + i, 6 + i), "W", i + 1)));
  }
  big.App->Tile();
  big.Run();
  int area = 0;
  for (size_t i = 0; i < bw.size(); ++i) {
    TRect r = bw[i]->GetBounds();
    area += r.Width() * r.Height();
    for (size_t j = i + 1; j < bw.size(); ++j) {
      TRect o = r;
      o.Intersect(bw[j]->GetBounds());
      EXPECT_TRUE(o.IsEmpty()) << i << " overlaps " << j;
    }
  }
  EXPECT_EQ(area, 120 * 38);
}

TEST_F(WindowTest, TileWithTilesBelowTheMinimumSizeStillArrangesEveryWindow) {
  // The desktop is 60 x 13: eight windows rows first make 4 rows of 3 lines, columns first
  // 4 columns of 15; both are below the 16 x 6 minimum.
  std::vector<TWindow*> ws;
  for (int i = 0; i < 8; ++i) {
    ws.push_back(Open(TRect(i, i % 4, 20 + i, 6 + i % 4), "W", i + 1));
  }
  for (bool columnsFirst : {false, true}) {
    SCOPED_TRACE(columnsFirst ? "columns first" : "rows first");
    D.App->Desktop->TileColumnsFirst = columnsFirst;
    for (TWindow* w : ws) {
      w->Locate(TRect(2, 2, 22, 8));  // all on one spot before
    }
    D.App->Tile();
    D.Run();
    const TRect desk = D.App->Desktop->GetExtent();
    std::set<std::pair<int, int>> origins;
    for (TWindow* w : ws) {
      const TRect r = w->GetBounds();
      TRect inside = r;
      inside.Intersect(desk);
      EXPECT_EQ(inside, r) << "sticks out of the desktop";
      EXPECT_GE(r.Width(), MinWinSize.X);
      EXPECT_GE(r.Height(), MinWinSize.Y);
      origins.insert({r.A.X, r.A.Y});
    }
    EXPECT_EQ(origins.size(), ws.size()) << "two windows on the same spot\n" << D.Dump();
    EXPECT_EQ(ws.back()->GetBounds().A, TPoint(0, 0));  // the front window's tile
  }
}

TEST_F(WindowTest, CascadeOffsetsEachWindowFromTheOneBehind) {
  TWindow* a = Open(TRect(10, 5, 30, 11), "A", 1);
  TWindow* b = Open(TRect(20, 2, 40, 8), "B", 2);
  TWindow* c = Open(TRect(0, 0, 20, 6), "C", 3);
  D.App->PutEvent(TEvent::Command(cmCascade));
  D.Run();
  EXPECT_EQ(a->GetBounds(), TRect(0, 0, 60, 13));
  EXPECT_EQ(b->GetBounds(), TRect(1, 1, 60, 13));
  EXPECT_EQ(c->GetBounds(), TRect(2, 2, 60, 13));
  EXPECT_EQ(D.Utf8(0, 1, 2), "┌─") << D.Dump();
  EXPECT_EQ(D.Utf8(0, 2, 3), "│┌─");
  EXPECT_EQ(D.Utf8(0, 3, 4), "││╔═");
}

TEST_F(WindowTest, HiddenAndUntileableWindowsAreLeftAlone) {
  TWindow* a = Open(TRect(0, 0, 20, 6), "A", 1);
  auto plain = std::make_unique<TWindow>(TRect(5, 5, 25, 11), "Plain", 2);
  TWindow* p = D.App->InsertWindow(std::move(plain));
  TWindow* h = Open(TRect(3, 3, 23, 9), "Hidden", 3);
  h->Hide();
  D.App->Tile();
  D.Run();
  EXPECT_EQ(a->GetBounds(), TRect(0, 0, 60, 13));
  EXPECT_EQ(p->GetBounds(), TRect(5, 5, 25, 11));
  EXPECT_EQ(h->GetBounds(), TRect(3, 3, 23, 9));
}

}  // namespace
