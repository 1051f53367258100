// Random input, from a fixed seed, against an application with windows, menus and a
// modal view: nothing may crash, hang or leave the view tree inconsistent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support/ui_driver.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/window.h"

namespace {

// Commands for the menu built below; OnCommand acts on this one and on cmModal, and returns false
// for the rest.
constexpr uint16_t cmOpenWindow = 400;

// ZARNO_RANDOM_SEED and ZARNO_RANDOM_ROUNDS widen a local search; the suite uses one seed.
unsigned RandomSeed() {
  const char* s = std::getenv("ZARNO_RANDOM_SEED");
  // Text without a leading number parses as 0, which is then the seed.
  return s != nullptr ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 12345u;
}
int RandomRounds() {
  const char* s = std::getenv("ZARNO_RANDOM_ROUNDS");
  // A value that parses as 0 runs no rounds, and the check on opened at the end then fails.
  return s != nullptr ? static_cast<int>(std::strtol(s, nullptr, 10)) : 300;
}
constexpr uint16_t cmModal = 401;

// Every view's owner link matches the group that lists it, and Current is one of them.
void CheckTree(TGroup* g) {
  // A group may have no current view, so null passes.
  if (g->Current != nullptr) {
    EXPECT_GE(g->IndexOf(g->Current), 0);
  }
  for (TView* v : g->BackToFront()) {
    EXPECT_EQ(v->Owner, g);
    // The cast gives null for a view that is not a group, which ends the recursion there.
    if (auto* sub = dynamic_cast<TGroup*>(v)) {
      CheckTree(sub);
    }
  }
}

TEST(RandomInput, KeepsTheTreeConsistent) {
  TUiDriver d(70, 20);
  d.App->MakeMenu = [] {
    return NewMenu(
        NewSubMenu("~F~ile", hcNoContext,
                   NewMenu(NewItem("~N~ew", "F3", kbF3, cmOpenWindow),
                           NewItem("~M~odal", "F8", kbF8, cmModal), NewLine(),
                           NewSubMenu("~S~ub", hcNoContext,
                                      NewMenu(NewItem("~T~ile", "", kbNoKey, cmTile),
                                              NewItem("~C~ascade", "", kbNoKey, cmCascade))))),
        NewSubMenu(
            "~W~indow", hcNoContext,
            NewMenu(NewItem("~Z~oom", "F5", kbF5, cmZoom), NewItem("~C~lose", "", kbNoKey, cmClose),
                    NewItem("~N~ext", "F6", kbF6, cmNext))));
  };
  int opened = 0;
  d.App->OnCommand = [&](uint16_t command) {
    // With 8 views on the desktop the command falls through and returns false, so repeated F3
    // cannot pile up windows without end.
    if (command == cmOpenWindow && TProgram::Desktop->ViewCount() < 8) {
      ++opened;
      // Windows are 30 by 10 and cascade by the count: number 25 goes to column 5, row 7, and gets
      // window number 5.
      d.App->InsertWindow(
          MakeTestWindow(TRect(opened % 20, opened % 9, 30 + opened % 20, 10 + opened % 9),
                         "W" + std::to_string(opened), opened % 10));
      return true;
    }
    if (command == cmModal) {
      // The modal window lives on the stack, so ExecView must be finished with it when it returns.
      TWindow modal(TRect(5, 2, 45, 12), "Modal", wnNoNumber);
      TProgram::Desktop->ExecView(&modal);
      return true;
    }
    return false;
  };
  d.Start();
  // The standard fixes the sequence of mt19937, and plain % keeps library-specific distributions
  // out of the draws.
  std::mt19937 rng(RandomSeed());
  const uint16_t keys[] = {kbF3,    kbF8,    kbF10, kbAltF, kbAltW, kbDown,     kbUp,     kbLeft,
                           kbRight, kbEnter, kbEsc, kbTab,  kbF5,   kbF6,       kbCtrlF5, kbAlt1,
                           kbAlt2,  kbAltX,  'n',   'm',    's',    kbShiftTab, kbHome,   kbEnd};
  for (int round = 0; round < RandomRounds(); ++round) {
    int n = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < n; ++i) {
      // The range is -1 to 70 on a screen of columns 0 to 69, so some events land one cell
      // outside; rows do the same with -1 to 20.
      int x = static_cast<int>(rng() % 72) - 1;
      int y = static_cast<int>(rng() % 22) - 1;
      // Three draws in seven are keys. Presses, moves and releases are drawn independently, so a
      // press may lack its release and a release its press.
      switch (rng() % 7) {
        case 0:
        case 1:
        case 2:
          d.Term.InjectKey(keys[rng() % std::size(keys)], (rng() % 4 == 0) ? kbShift : 0);
          break;
        case 3:
          d.Term.InjectMouse(TInputKind::MouseDown, x, y,
                             rng() % 3 == 0 ? mbRightButton : mbLeftButton);
          break;
        case 4:
          d.Term.InjectMouse(TInputKind::MouseMove, x, y, mbLeftButton);
          break;
        case 5:
          d.Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
          break;
        default:
          // Resizes are rare, one in ten of this case, and give 20 to 99 columns by 5 to 34 rows;
          // otherwise text is pasted.
          if (rng() % 10 == 0) {
            d.Term.SetSize(20 + static_cast<int>(rng() % 80), 5 + static_cast<int>(rng() % 30));
          } else {
            d.Term.InjectPaste("pasted");
          }
          break;
      }
    }
    d.Run();
    d.App->EndState = 0;  // Alt+X may have asked to quit: carry on
    CheckTree(d.App.get());
    // What the partial repaints left on the screen equals a repaint from scratch.
    std::string partial = d.Dump();
    // A copy, taken before RedrawAll, because the full repaint overwrites the screen it is
    // compared with.
    std::vector<TCell> cells = d.Term.Screen().Data();
    TCursorState cursor = d.Term.Cursor();
    d.App->RedrawAll();
    d.App->Repaint();
    EXPECT_EQ(partial, d.Dump());
    EXPECT_TRUE(cells == d.Term.Screen().Data()) << "attributes differ";
    EXPECT_EQ(cursor, d.Term.Cursor());
    // The checks above carry on after a failure; this one stops at the first bad round, before
    // later input blurs the cause.
    ASSERT_FALSE(HasFailure()) << "round " << round << d.Dump();
  }
  // Guards against a run that passes because no window was ever opened.
  EXPECT_GT(opened, 0);
}

}  // namespace
