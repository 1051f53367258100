/*
 * Runs menus modally and turns the user's choice into a command. HandleEvent recognizes an opening
 * event and DoSelect puts it back, so that Execute reads it again as its first input. Execute
 * opens each submenu as a nested modal box whose result travels back up: a command closes the
 * whole chain, while 0 leaves the parent running. A box that cannot use an event puts it back
 * before it closes, and the parent then reads it.
 */
#include "ui/menu_view.h"

#include <cctype>

#include "ui/group.h"
#include "ui/menu_box.h"
#include "ui/program.h"

namespace {

// 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled, 6 selected shortcut.
const TPalette menuPalette{2, 3, 4, 5, 6, 7};

// Leaves bytes from 0x80 up alone, since toupper would treat them by the C locale and not by code
// page 437.
char Upper(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < 0x80 ? static_cast<char>(std::toupper(u)) : c;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
  // Needed for cmCommandSetChanged to reach HandleEvent, which refreshes the disabled flags.
  EventMask |= evBroadcast;
  // A menu no bar holds (a local menu) has never seen the enabled commands.
  UpdateMenu(Menu);
  CommandStateTaken();
}

const TPalette* TMenuView::GetPalette() const { return &menuPalette; }

// Takes the innermost highlighted item, looking through the parents when this menu has none, and
// falls back to the view's own context.
uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* m = this; m != nullptr; m = m->ParentMenu) {
    if (m->Current != nullptr) {
      return m->Current->HelpCtx;
    }
  }
  return HelpCtx;
}

TMenuView* TMenuView::RootMenu() {
  TMenuView* m = this;
  while (m->ParentMenu != nullptr) {
    m = m->ParentMenu;
  }
  return m;
}

// Searches this menu level alone and skips disabled items. A zero character, as GetAltChar gives
// for a key without an Alt letter, matches nothing.
TMenuItem* TMenuView::FindItem(char ch) {
  if (ch == 0 || Menu == nullptr) {
    return nullptr;
  }
  char want = Upper(ch);
  for (auto& item : Menu->Items) {
    if (!item->IsSeparator() && !item->Disabled && ::HotKey(item->Name) == want) {
      return item.get();
    }
  }
  return nullptr;
}

TRect TMenuView::GetItemRect(TMenuItem* /*item*/) { return {}; }

// Covers the tree below this view's Menu; Execute calls it on the root so that a box can also find
// keys of its sibling menus.
TMenuItem* TMenuView::HotKey(uint16_t keyCode) { return Index.ByKey(Menu, keyCode); }

std::unique_ptr<TMenuBox> TMenuView::NewSubView(const TRect& bounds, TMenu* menu,
                                                TMenuView* parentMenu) {
  return std::make_unique<TMenuBox>(bounds, menu, parentMenu);
}

// Uses the root's index, so a short-lived box neither builds tables of its own nor misses items
// outside its submenu.
TMenuItem* TMenuView::ItemByCommand(uint16_t command) {
  TMenuView* root = RootMenu();
  return root->Index.ByCommand(root->Menu, command);
}

void TMenuView::SetItemMarked(uint16_t command, bool marked) {
  TMenuItem* item = ItemByCommand(command);
  if (item != nullptr && item->Marked != marked) {
    item->Marked = marked;
    DrawView();
  }
}

bool TMenuView::ItemMarked(uint16_t command) {
  TMenuItem* item = ItemByCommand(command);
  return item != nullptr && item->Marked;
}

bool TMenuView::UpdateMenu(TMenu* menu) {
  bool changed = false;
  if (menu == nullptr) {
    return false;
  }
  for (auto& item : menu->Items) {
    if (item->IsSubMenu()) {
      // The recursive call stands first because || would skip it once changed is true, leaving
      // later submenus with stale flags.
      changed = UpdateMenu(item->SubMenu.get()) || changed;
    } else if (!item->IsSeparator()) {
      bool disabled = !CommandEnabled(item->Command);
      if (disabled != item->Disabled) {
        item->Disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

TMenuItem* TMenuView::ItemAt(TPoint local) {
  if (Menu == nullptr) {
    return nullptr;
  }
  for (auto& item : Menu->Items) {
    if (!item->IsSeparator() && GetItemRect(item.get()).Contains(local)) {
      return item.get();
    }
  }
  return nullptr;
}

// Moves the highlight to the next item that is not a separator, wrapping at the ends. Disabled
// items can be highlighted too; if there are just separators, Current stays as it is.
void TMenuView::Step(bool forwards) {
  if (Menu == nullptr || Menu->Items.empty()) {
    return;
  }
  int n = static_cast<int>(Menu->Items.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (Menu->Items[i].get() == Current) {
      start = i;
    }
  }
  // Without a current item, start so that the first step lands on the first item going forwards or
  // on the last going backwards.
  if (start < 0) {
    start = forwards ? n - 1 : 0;
  }
  for (int k = 1; k <= n; ++k) {
    // The second modulo keeps the index from going negative: with n = 4, start = 0 and k = 1
    // backwards, -1 becomes 3.
    int i = ((start + (forwards ? k : -k)) % n + n) % n;
    if (!Menu->Items[i]->IsSeparator()) {
      Current = Menu->Items[i].get();
      DrawView();
      return;
    }
  }
}

// Notes that the pointer has been inside, which lets a later release outside close the menu. Over
// a frame or separator the highlight goes away.
void TMenuView::TrackMouse(TEvent& event, bool& mouseActive) {
  TPoint local = MakeLocal(event.Mouse.Where);
  if (GetExtent().Contains(local)) {
    mouseActive = true;
    TMenuItem* item = ItemAt(local);
    if (item != Current) {
      Current = item;
      DrawView();
    }
  }
}

bool TMenuView::MouseInOwnerChain(TPoint where) {
  for (TMenuView* p = ParentMenu; p != nullptr; p = p->ParentMenu) {
    if (p->MouseInView(where)) {
      return true;
    }
  }
  return false;
}

// Returns the chosen command, or 0 if the menu was left without one. Each round reads an event,
// sets an action, and then opens a submenu, accepts an item or leaves. In a bar, autoSelect means
// that the highlighted item's box opens without a further key.
uint16_t TMenuView::Execute() {
  ClosedByEsc = false;
  if (Menu == nullptr || Menu->Items.empty()) {
    return 0;
  }
  bool autoSelect = false;
  bool mouseActive = false;
  uint16_t result = 0;
  // A box opened by a press appears under a pointer that has not chosen anything yet: the
  // release of that press chooses only once the pointer has moved onto an item since.
  bool pressPending =
      !IsBar && TProgram::Application != nullptr && TProgram::Application->HeldButtons() != 0;
  bool pressArmed = false;
  TMenuItem* pressItem = nullptr;
  if (pressPending) {
    TPoint where = MakeLocal(TProgram::Application->LastMousePoint());
    pressItem = GetExtent().Contains(where) ? ItemAt(where) : nullptr;
  }
  if (!IsBar || Current == nullptr) {
    Current = Menu->Default;
    if (Current == nullptr || Current->IsSeparator()) {
      Current = nullptr;
      Step(true);
    }
  }
  DrawView();
  TEvent e;
  for (;;) {
    TMenuAction action = TMenuAction::None;
    bool putBack = false;
    GetEvent(e);
    bool inView = (e.What & evMouse) != 0 && MouseInView(e.Mouse.Where);
    // Tested after the view itself, because a nested box overlaps its parent and the upper one has
    // to win.
    bool inParent = (e.What & evMouse) != 0 && !inView && MouseInOwnerChain(e.Mouse.Where);
    switch (e.What) {
      case evMouseDown:
        pressPending = false;
        if (inView) {
          TrackMouse(e, mouseActive);
          if (IsBar) {
            autoSelect = Current != nullptr;
          }
        } else {
          action = TMenuAction::DoReturn;
          // A parent gets the press to handle itself; a menu without a parent just closes and
          // drops it.
          putBack = ParentMenu != nullptr;
        }
        break;
      case evMouseUp:
        if (pressPending && !pressArmed && inView) {
          pressPending = false;  // a plain click: the box stays open
        } else if (inView) {
          TrackMouse(e, mouseActive);
          if (Current == nullptr) {
            if (IsBar) {
              action = TMenuAction::DoReturn;
            }
          } else if (!IsBar || !Current->IsSubMenu()) {
            action = TMenuAction::DoSelect;
          }
        } else if (inParent) {
          // The parent reads the release again. A bar with autoSelect on then reopens the box
          // under the title, this time with no button held, so a plain click on a title leaves its
          // box open.
          action = TMenuAction::DoReturn;
          putBack = true;
        } else if (mouseActive) {
          action = TMenuAction::DoReturn;
          putBack = ParentMenu != nullptr;
        }
        break;
      case evMouseMove:
        if (pressPending) {
          TMenuItem* under = inView ? ItemAt(MakeLocal(e.Mouse.Where)) : nullptr;
          pressArmed = pressArmed || (under != nullptr && under != pressItem);
          // Leaving an item and coming back also arms the release, because pressItem is null in
          // between.
          pressItem = under;
        }
        if (inView) {
          TrackMouse(e, mouseActive);
        } else if (inParent && e.Mouse.Buttons != 0) {
          TMenuView* p = ParentMenu;
          while (p != nullptr && !p->MouseInView(e.Mouse.Where)) {
            p = p->ParentMenu;
          }
          // Closes when the pointer is on something other than the item that led here, so dragging
          // along the bar switches boxes while resting on the open title does not.
          if (p != nullptr && p->ItemAt(p->MakeLocal(e.Mouse.Where)) != p->Current) {
            action = TMenuAction::DoReturn;
            putBack = true;
          }
        }
        break;
      case evKeyDown: {
        uint16_t key = CtrlToArrow(e.KeyDown.KeyCode);
        switch (key) {
          case kbUp:
          case kbDown:
            if (!IsBar) {
              Step(key == kbDown);
            } else if (key == kbDown && Current != nullptr) {
              action = TMenuAction::DoSelect;
            }
            break;
          case kbLeft:
          case kbRight:
            if (IsBar) {
              Step(key == kbRight);
            } else if (ParentMenu != nullptr && ParentMenu->IsBar) {
              action = TMenuAction::DoReturn;
              putBack = true;
            } else if (key == kbRight && Current != nullptr && Current->IsSubMenu()) {
              action = TMenuAction::DoSelect;
            } else if (key == kbLeft && ParentMenu != nullptr) {
              action = TMenuAction::DoReturn;
              ClosedByEsc = true;
            }
            break;
          case kbHome:
          case kbEnd:
            // Clearing Current makes Step start from an end of the list, so Home and End skip
            // separators there.
            Current = nullptr;
            Step(key == kbHome);
            break;
          case kbEnter:
            if (Current != nullptr) {
              action = TMenuAction::DoSelect;
            }
            break;
          case kbEsc:
            action = TMenuAction::DoReturn;
            ClosedByEsc = true;
            break;
          default: {
            // Works on the original key code, not on the one CtrlToArrow returned.
            char alt = GetAltChar(e.KeyDown.KeyCode);
            char ch = alt != 0 ? alt : static_cast<char>(e.KeyDown.CharCode);
            TMenuItem* item = FindItem(ch);
            if (item != nullptr) {
              Current = item;
              DrawView();
              action = TMenuAction::DoSelect;
            } else if (!IsBar && alt != 0 && ParentMenu != nullptr && ParentMenu->IsBar) {
              action = TMenuAction::DoReturn;
              putBack = true;
            } else {
              TMenuItem* hot = RootMenu()->HotKey(e.KeyDown.KeyCode);
              if (hot != nullptr && CommandEnabled(hot->Command)) {
                result = hot->Command;
                action = TMenuAction::DoReturn;
              }
            }
            break;
          }
        }
        break;
      }
      case evCommand:
        // Boxes pass cmMenu up the chain; the bar stays active with its boxes closed.
        if (e.Message.Command == cmMenu) {
          autoSelect = false;
          if (ParentMenu != nullptr) {
            action = TMenuAction::DoReturn;
            putBack = true;
          }
        } else {
          action = TMenuAction::DoReturn;
          putBack = true;
        }
        break;
      default:
        break;
    }

    if (action == TMenuAction::DoSelect && Current != nullptr && IsBar && Current->IsSubMenu()) {
      autoSelect = true;
    }
    // A bar opens a box after any event that does not end it while autoSelect is on; a box needs
    // an explicit choice.
    bool openSub = Current != nullptr && Current->IsSubMenu() && action != TMenuAction::DoReturn &&
                   ((IsBar && autoSelect) || (!IsBar && action == TMenuAction::DoSelect));
    if (openSub && Owner != nullptr) {
      TRect r = GetItemRect(Current);
      // In the owner's coordinates, as the owner runs the new box too: below a bar item, or to the
      // right of a box item. The far corner is the owner's, and TMenuBox shrinks the area to its
      // items.
      TRect want = IsBar ? TRect(Origin.X + r.A.X, Origin.Y + r.B.Y, Owner->Size.X, Owner->Size.Y)
                         : TRect(Origin.X + r.B.X, Origin.Y + r.A.Y, Owner->Size.X, Owner->Size.Y);
      std::unique_ptr<TMenuBox> box = NewSubView(want, Current->SubMenu.get(), this);
      result = Owner->ExecView(box.get());
      bool esc = box->ClosedByEsc;
      box.reset();
      if (result != 0) {
        action = TMenuAction::DoReturn;
      } else if (esc && IsBar) {
        autoSelect = false;
      }
      if (action != TMenuAction::DoReturn) {
        action = TMenuAction::None;
      }
    } else if (action == TMenuAction::DoSelect && Current != nullptr && !Current->IsSubMenu()) {
      // Choosing a disabled item does nothing and the menu stays open.
      if (!Current->Disabled && CommandEnabled(Current->Command)) {
        result = Current->Command;
        action = TMenuAction::DoReturn;
      }
    }
    if (action == TMenuAction::DoReturn) {
      // An event is put back only when result is 0, so DoSelect never adds a command on top of it.
      if (putBack && e.What != evNothing) {
        PutEvent(e);
      }
      break;
    }
  }
  // Drops the highlight of the idle bar and lets the next run start from the default item.
  if (IsBar) {
    Current = nullptr;
  }
  DrawView();
  return result;
}

void TMenuView::DoSelect(TEvent& event) {
  // Execute needs this event to know how it was opened: a press or Alt letter picks an item, while
  // cmMenu just activates the bar.
  PutEvent(event);
  uint16_t command = Owner != nullptr ? Owner->ExecView(this) : 0;
  if (command != 0 && CommandEnabled(command)) {
    PutEvent(TEvent::Command(command));
  }
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  if (Menu == nullptr) {
    return;
  }
  switch (event.What) {
    case evMouseDown:
      DoSelect(event);
      break;
    case evKeyDown:
      // Letters of this level come before item keys, so an Alt key that is both opens the menu.
      if (FindItem(GetAltChar(event.KeyDown.KeyCode)) != nullptr) {
        DoSelect(event);
      } else if (TMenuItem* item = HotKey(event.KeyDown.KeyCode);
                 item != nullptr && CommandEnabled(item->Command)) {
        // The command keeps the key's Shift/Ctrl/Alt state: a command such as a bracket
        // match extends the selection when it came with Shift held.
        TEvent command = TEvent::Command(item->Command);
        command.KeyDown.ControlKeyState = event.KeyDown.ControlKeyState;
        PutEvent(command);
        ClearEvent(event);
      }
      break;
    case evCommand:
      if (event.Message.Command == cmMenu) {
        DoSelect(event);
      }
      break;
    case evBroadcast:
      // Redraws only if some item's disabled flag really changed.
      if (event.Message.Command == cmCommandSetChanged && UpdateMenu(Menu)) {
        DrawView();
      }
      break;
    default:
      break;
  }
}
