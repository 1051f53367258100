// Menus: the bar and its boxes by keyboard and mouse, item keys from anywhere, disabled
// items, check marks, submenus and a box run on its own.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "support/ui_driver.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"

namespace {

// Each item has its own number, so the recorded commands tell exactly which item was chosen.
constexpr uint16_t cmNewFile = 100;
constexpr uint16_t cmOpenFile = 101;
constexpr uint16_t cmReadOnlyMode = 102;
constexpr uint16_t cmNever = 103;
constexpr uint16_t cmCutText = 110;
constexpr uint16_t cmDeep = 111;
constexpr uint16_t cmDeeper = 112;
constexpr uint16_t cmFirst = 120;
constexpr uint16_t cmSecond = 121;

// Colour palette: menu normal 0x70, disabled 0x78, shortcut 0x74, selected 0x20,
// selected disabled 0x28, selected shortcut 0x24.
constexpr uint8_t normalAttr = 0x70;
constexpr uint8_t disabledAttr = 0x78;
constexpr uint8_t shortcutAttr = 0x74;
constexpr uint8_t selectedAttr = 0x20;
constexpr uint8_t selectedShortcutAttr = 0x24;

// The tests depend on this layout: they click fixed screen cells, count arrow presses and reach
// the Window menu as the third entry. Changing a label, its key text or the order of items shifts
// those positions.
std::unique_ptr<TMenu> TestMenu() {
  auto readOnly = NewItem("~R~ead only", "", kbNoKey, cmReadOnlyMode);
  readOnly->Marked = true;
  return NewMenu(
      NewSubMenu("~F~ile", hcNoContext,
                 NewMenu(NewItem("~N~ew", "", kbNoKey, cmNewFile),
                         NewItem("~O~pen...", "F3", kbF3, cmOpenFile), NewLine(),
                         std::move(readOnly), NewItem("~D~isabled", "", kbNoKey, cmNever),
                         NewItem("E~x~it", "Alt+X", kbAltX, cmQuit))),
      NewSubMenu("~E~dit", hcNoContext,
                 NewMenu(NewItem("~C~ut", "Shift+Del", kbShiftDel, cmCutText),
                         NewSubMenu("~M~ore", hcNoContext,
                                    NewMenu(NewItem("~D~eep", "", kbNoKey, cmDeep),
                                            NewItem("D~e~eper", "", kbNoKey, cmDeeper))))),
      NewSubMenu("~W~indow", hcNoContext,
                 NewMenu(NewItem("~T~ile", "", kbNoKey, cmFirst),
                         NewItem("~C~ascade", "", kbNoKey, cmSecond))));
}

// Starts a program with the test menu on a 60 by 15 screen and leaves it idle with no box open.
// The tests queue keys or mouse events, let the program run and then look at the screen and at the
// recorded commands.
class MenuTest : public testing::Test {
 protected:
  // Enabled commands are kept by TView itself and not by the program under test, so the state is
  // set explicitly before the start. cmNever is disabled once the program is up, and the Run after
  // it gives the menus an idle pass to notice.
  void SetUp() override {
    TView::EnableCommands({cmNever});
    D.App->MakeMenu = TestMenu;
    D.Start();
    TView::DisableCommand(cmNever);
    D.Run();
  }
  // Undoes what this fixture and the F3 test disable, since that state outlives the test;
  // otherwise F3 would stay dead in a later one.
  void TearDown() override { TView::EnableCommands({cmNever, cmOpenFile}); }
  // Returned by reference so that a test can clear the list between its parts.
  std::vector<uint16_t>& Commands() { return D.App->Commands; }

  TUiDriver D{60, 15};
};

TEST_F(MenuTest, BarShowsTopLevelLabels) {
  // Each label has a blank on both sides, and the bar itself starts with one. This puts "F" in
  // column 2, "E" in column 8 and "W" in column 14, the cells that the mouse tests aim at.
  EXPECT_EQ(D.Utf8(0, 0, 22), "  File  Edit  Window  ");
  EXPECT_EQ(D.AttrAt(2, 0), shortcutAttr);  // F
  EXPECT_EQ(D.AttrAt(3, 0), normalAttr);
}

TEST_F(MenuTest, KeyboardOpensBoxWithKeysMarksAndDimItems) {
  D.Term.InjectKey(kbF10);
  // The checks run while the menu is still active. By the time RunAndInspect returns the menu has
  // been closed without a command, so a later check has to open it again.
  D.RunAndInspect([&] {
    EXPECT_EQ(D.AttrAt(3, 0), selectedAttr) << D.Dump();  // File highlighted, box not open
    EXPECT_EQ(D.Utf8(1, 2, 3), "▒▒▒");
  });
  D.Term.InjectKey(kbF10);
  D.Term.InjectKey(kbDown);
  D.RunAndInspect([&] {
    // The rows include the blank column on each side of the frame, so the box takes 17 cells from
    // column 1. The bullet sits in the blank before "Read only" and does not shift the label.
    const char* rows[] = {
        " ┌─────────────┐ ", " │ New         │ ", " │ Open...  F3 │ ", " ├─────────────┤ ",
        " │•Read only   │ ", " │ Disabled    │ ", " │ Exit  Alt+X │ ", " └─────────────┘ ",
    };
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(D.Utf8(1, 1 + i, 17), rows[i]) << D.Dump();
    }
    EXPECT_EQ(D.AttrAt(5, 2), selectedAttr);          // "New" is current
    EXPECT_EQ(D.AttrAt(4, 2), selectedShortcutAttr);  // its hot letter
    EXPECT_EQ(D.AttrAt(5, 6), disabledAttr);          // "Disabled"
    EXPECT_EQ(D.AttrAt(19, 3), 0x08);                 // the box casts a shadow
  });
  EXPECT_EQ(D.Utf8(1, 2, 3), "▒▒▒");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, EnterAndHotLettersChooseCommands) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    uint16_t want;
  };
  // F10 only activates the bar, so the first Down opens the box on its first item; Alt with a
  // letter opens it at once. Hence three Downs after F10 go to New, Open and, past the line, Read
  // only. In the Edit menu Down reaches More, Enter opens its box on Deep, and another Down
  // reaches Deeper.
  const Case cases[] = {
      {"enter on the first item", {kbF10, kbDown, kbEnter}, cmNewFile},
      {"arrows skip the separator", {kbF10, kbDown, kbDown, kbDown, kbEnter}, cmReadOnlyMode},
      {"hot letter inside the box", {kbAltF, 'o'}, cmOpenFile},
      {"right moves to the next menu", {kbAltF, kbRight, kbEnter}, cmCutText},
      {"up wraps to the last item", {kbAltW, kbUp, kbEnter}, cmSecond},
      {"alt letter of another menu switches", {kbAltF, kbAltW, 't'}, cmFirst},
      {"submenu by enter", {kbAltE, kbDown, kbEnter, kbDown, kbEnter}, cmDeeper},
      {"submenu by hot letters", {kbAltE, 'm', 'd'}, cmDeep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one program, so commands left from the previous case would spoil the
    // comparison.
    Commands().clear();
    for (uint16_t k : c.keys) {
      D.Term.InjectKey(k);
    }
    D.Run();
    EXPECT_EQ(Commands(), std::vector<uint16_t>{c.want});
    EXPECT_EQ(D.Utf8(1, 2, 3), "▒▒▒") << D.Dump();  // every box closed again
  }
}

TEST_F(MenuTest, DisabledItemCannotBeChosen) {
  D.Term.InjectKey(kbAltF);
  D.Term.InjectKey('d');  // its hot letter is ignored
  for (int i = 0; i < 3; ++i) {
    D.Term.InjectKey(kbDown);  // New -> Open -> Read only -> Disabled
  }
  D.Term.InjectKey(kbEnter);
  bool checked = false;
  // The checks must see the menu as it is when the input first runs out, before it is closed. The
  // flag keeps a later call from checking a screen where the box is gone, and false says that no
  // more input follows.
  D.App->RunUntilIdle([&] {
    if (!checked) {
      checked = true;
      EXPECT_EQ(D.AttrAt(5, 6), 0x28) << D.Dump();  // current but disabled
      EXPECT_EQ(D.Utf8(4, 6, 8), "Disabled");       // the box is still open
    }
    return false;
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, EscClosesBoxThenBar) {
  D.Term.InjectKey(kbAltF);
  D.RunAndInspect([&] { EXPECT_EQ(D.Utf8(4, 2, 3), "New") << D.Dump(); });
  // The previous inspection closed the menu, so each stage starts again from Alt+F and sends one
  // Esc more.
  D.Term.InjectKey(kbAltF);
  D.Term.InjectKey(kbEsc);
  D.RunAndInspect([&] {
    EXPECT_EQ(D.Utf8(1, 2, 3), "▒▒▒") << D.Dump();  // box gone
    EXPECT_EQ(D.AttrAt(3, 0), selectedAttr);        // bar still active
  });
  D.Term.InjectKey(kbAltF);
  D.Term.InjectKey(kbEsc);
  D.Term.InjectKey(kbEsc);
  D.RunAndInspect([&] { EXPECT_EQ(D.AttrAt(3, 0), normalAttr) << D.Dump(); });
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, ItemKeysWorkFromAnywhereWhileEnabled) {
  // The keys are pressed with a window on the desktop and no menu open, so they have to reach the
  // menu items from outside the menu.
  D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "W", 1));
  D.Press(kbF3);
  D.Press(kbShiftDel);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmOpenFile, cmCutText}));
  Commands().clear();
  TView::DisableCommand(cmOpenFile);
  D.Run();  // the idle pass tells the menus
  D.Press(kbF3);
  EXPECT_TRUE(Commands().empty());
  D.Term.InjectKey(kbAltF);
  D.RunAndInspect([&] { EXPECT_EQ(D.AttrAt(5, 3), disabledAttr) << D.Dump(); });  // dim
}

TEST_F(MenuTest, ItemKeysFollowItemsAddedAndRemovedLater) {
  D.App->InsertWindow(MakeTestWindow(TRect(0, 0, 30, 8), "W", 1));
  D.Press(kbF3);  // the keys are looked up once before the menu changes
  // Index 2 is the Window menu. Its items are changed directly, with no call that tells the bar,
  // so the key lookup has to notice by itself.
  TMenu& window = *TProgram::MenuBar->Menu->Items[2]->SubMenu;
  window.Items.push_back(NewItem("~N~ext", "F7", kbF7, cmSecond));
  window.Items.push_back(NewItem("~O~ther open", "F3", kbF3, cmFirst));  // F3 stays File's
  D.Press(kbF7);
  D.Press(kbF3);
  // F3 is now on two items; the one in File wins because it comes earlier in the menu.
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmOpenFile, cmSecond, cmOpenFile}));
  Commands().clear();
  // Keeps Tile and Cascade and destroys the two items added above. F7 must then do nothing, even
  // though it was found a moment ago.
  window.Items.erase(window.Items.begin() + 2, window.Items.end());
  D.Press(kbF7);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, MouseOpensMenusAndChoosesItems) {
  D.Term.InjectMouse(TInputKind::MouseDown, 9, 0, mbLeftButton);  // "Edit"
  D.Term.InjectMouse(TInputKind::MouseUp, 9, 0, 0);
  D.RunAndInspect([&] { EXPECT_EQ(D.Utf8(7, 2, 20), " │ Cut  Shift+Del │ ") << D.Dump(); });
  // Opened afresh, because the inspection above closed the box.
  D.Term.InjectMouse(TInputKind::MouseDown, 9, 0, mbLeftButton);
  D.Term.InjectMouse(TInputKind::MouseUp, 9, 0, 0);
  // Row 2 is the first item row: the bar is row 0 and the frame row 1.
  D.Click(10, 2);  // "Cut"
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmCutText});
  EXPECT_EQ(D.Utf8(7, 2, 3), "▒▒▒");

  Commands().clear();
  D.Term.InjectMouse(TInputKind::MouseDown, 3, 0, mbLeftButton);  // File
  D.Term.InjectMouse(TInputKind::MouseUp, 3, 0, 0);
  D.Click(40, 10);  // outside every menu: closes without a command
  EXPECT_EQ(D.Utf8(1, 2, 3), "▒▒▒") << D.Dump();
  EXPECT_TRUE(Commands().empty());

  // Press on the bar, drag into the box, release on an item.
  D.Term.InjectMouse(TInputKind::MouseDown, 3, 0, mbLeftButton);
  // The drag passes over "New" on row 2 and ends on "Open..." on row 3. The item under the release
  // counts, not the first one touched.
  D.Term.InjectMouse(TInputKind::MouseMove, 3, 2, mbLeftButton);
  D.Term.InjectMouse(TInputKind::MouseMove, 4, 3, mbLeftButton);
  D.Term.InjectMouse(TInputKind::MouseUp, 4, 3, 0);
  D.Run();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmOpenFile});
}

// A menu runs modally over the desktop; afterwards a click on a window behind the front
// one must still bring that window to the front, however the menu was left.
TEST_F(MenuTest, WindowsStillTakeClicksAfterAMenuClosed) {
  // Each case leaves the menu in a different way, so it brings its own function instead of a list
  // of keys.
  struct Case {
    const char* name;
    std::function<void()> useMenu;
  };
  const Case cases[] = {{"Esc from a box, Esc from the bar",
                         [&] {
                           D.Term.InjectKey(kbAltW);
                           D.Term.InjectKey(kbEsc);
                           D.Term.InjectKey(kbEsc);
                           D.Run();
                         }},
                        {"command chosen by keyboard",
                         [&] {
                           D.Term.InjectKey(kbAltE);
                           D.Term.InjectKey(kbEnter);
                           D.Run();
                         }},
                        {"submenu and command by mouse",
                         [&] {
                           // Edit, More, then Deep in the submenu to the right.
                           for (TPoint p : {TPoint{9, 0}, TPoint{10, 3}, TPoint{28, 4}}) {
                             // With Edit's box starting at column 7, row 3 is "More". Its submenu
                             // opens to the right, and the third click lands on that box's first
                             // item.
                             D.Term.InjectMouse(TInputKind::MouseDown, p.X, p.Y, mbLeftButton);
                             D.Term.InjectMouse(TInputKind::MouseUp, p.X, p.Y, 0);
                           }
                           D.Run();
                         }},
                        {"box closed by a click outside", [&] {
                           D.Term.InjectMouse(TInputKind::MouseDown, 3, 0, mbLeftButton);
                           D.Term.InjectMouse(TInputKind::MouseUp, 3, 0, 0);
                           // This cell lies below the File box and left of both windows, so the
                           // click does nothing except close the menu.
                           D.Click(20, 12);
                         }}};
  // The windows overlap, and the one inserted last is in front.
  TWindow* back = D.App->InsertWindow(MakeTestWindow(TRect(30, 1, 50, 9), "Back", 1));
  TWindow* front = D.App->InsertWindow(MakeTestWindow(TRect(34, 3, 56, 12), "Front", 2));
  D.Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.useMenu();
    ASSERT_EQ(D.Utf8(7, 2, 3), "▒▒▒") << D.Dump();  // no box left open
    // Click on a part of the window behind that shows.
    TPoint backSpot = back->MakeGlobal({1, 1});
    // Back's upper left cell is free, but when Front is behind, its own is covered by Back; the
    // cell near the lower right corner is used then. Contains works in the owner's coordinates, so
    // the screen position is converted first.
    if (front->GetBounds().Contains(back->Owner->MakeLocal(backSpot))) {
      backSpot = back->MakeGlobal(back->Size - TPoint{2, 2});
    }
    D.Click(backSpot.X, backSpot.Y);
    EXPECT_EQ(TProgram::Desktop->Current, back) << D.Dump();
    EXPECT_EQ(D.Utf8(back->MakeGlobal({0, 0}).X, back->MakeGlobal({0, 0}).Y, 3), "╔═[") << D.Dump();
    // The click has just raised the window behind, so the names change places and the next case
    // again clicks the one at the back.
    std::swap(back, front);
  }
  // Two of the cases choose a command. The two that leave the menu without choosing must add
  // nothing.
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmCutText, cmDeep}));
}

TEST_F(MenuTest, CheckMarksFollowSetItemMarked) {
  TMenuBar* bar = TProgram::MenuBar;
  EXPECT_TRUE(bar->ItemMarked(cmReadOnlyMode));
  bar->SetItemMarked(cmReadOnlyMode, false);
  // The search by command goes down into nested menus: Deeper sits two levels below the bar. A
  // number that no item carries gives a null pointer.
  bar->SetItemMarked(cmDeeper, true);  // deep in a submenu
  EXPECT_FALSE(bar->ItemMarked(cmReadOnlyMode));
  EXPECT_TRUE(bar->ItemMarked(cmDeeper));
  EXPECT_EQ(bar->ItemByCommand(cmDeep)->Name, "~D~eep");
  EXPECT_EQ(bar->ItemByCommand(999), nullptr);
  D.Term.InjectKey(kbAltF);
  D.RunAndInspect([&] { EXPECT_EQ(D.Utf8(1, 5, 14), " │ Read only  ") << D.Dump(); });
}

TEST(MenuBoxGeometry, SizesToItemsAndKeepsFarEdgesWhenSqueezed) {
  auto menu =
      NewMenu(NewItem("Alpha", "Ctrl+Q,F", kbNoKey, 1), NewLine(), NewItem("Be", "", kbNoKey, 2));
  // Width: "Alpha" 5 + 6 + "Ctrl+Q,F" 8 + 2 = 21; height: 3 items + 2.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(10, 5, 60, 20), menu.get()), TRect(10, 5, 31, 10));
  // The space is 13 by 3, but the box needs 21 by 5. The right and bottom edges stay at 23 and 8,
  // and the near edges move out to 23 - 21 = 2 and 8 - 5 = 3.
  EXPECT_EQ(TMenuBox::BoxRect(TRect(10, 5, 23, 8), menu.get()), TRect(2, 3, 23, 8));
}

TEST_F(MenuTest, StandaloneBoxRunsOnTheDesktop) {
  // The box gets a plain pointer to this menu, so the menu is declared out here, where it outlives
  // both runs.
  auto local = NewMenu(NewItem("One", "", kbNoKey, 301), NewItem("Two", "Alt+A", kbAltA, 302));
  uint16_t result = 0;
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TMenuBox box(TRect(5, 3, 50, 20), local.get(), nullptr);
    // ExecView returns when the box ends, so a box on the stack is enough. The result is the
    // chosen item's command, or 0 if the box was cancelled.
    result = TProgram::Desktop->ExecView(&box);
    return true;
  };
  // The command is queued ahead of the key, so the box is already running when Down arrives and
  // moves from "One" to "Two".
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey(kbDown);
  D.RunAndInspect([&] {
    // Desktop row 3 is screen row 4: frame, "One", then "Two" on row 6.
    EXPECT_EQ(D.Utf8(5, 6, 16), " │ Two  Alt+A │ ") << D.Dump();
    EXPECT_EQ(D.AttrAt(8, 6), selectedAttr);
  });
  EXPECT_EQ(result, 0);  // cancelled
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey(kbDown);
  D.Term.InjectKey(kbEnter);
  D.Run();
  EXPECT_EQ(result, 302);
  EXPECT_EQ(D.Utf8(5, 6, 3), "▒▒▒");
}

}  // namespace
