// menu_view.h: TMenuView, what the menu bar and the menu boxes share: choosing an item by
// keyboard or mouse (Execute runs that choice modally and returns the command), item keys
// that work from anywhere, dimming of disabled commands and check marks.
#pragma once

#include <cstdint>

#include "ui/menu.h"
#include "ui/view.h"

class TMenuBox;

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  // Runs the menu until an item is chosen (its command) or the menu is left (0).
  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  uint16_t GetHelpCtx() override;

  // The item whose hot letter is `ch` (case ignored), or nullptr.
  TMenuItem* FindItem(char ch);
  // Where `item` is drawn, in this view's coordinates.
  virtual TRect GetItemRect(TMenuItem* item);
  // The enabled item of the whole tree whose key is `keyCode`, or nullptr.
  TMenuItem* HotKey(uint16_t keyCode);
  // A box for `item`'s submenu, placed below or beside it.
  virtual std::unique_ptr<TMenuBox> NewSubView(const TRect& bounds, TMenu* menu,
                                               TMenuView* parentMenu);

  // Check marks over the whole tree.
  TMenuItem* ItemByCommand(uint16_t command);
  void SetItemMarked(uint16_t command, bool marked);
  bool ItemMarked(uint16_t command);
  // Re-reads the disabled flags from the enabled command set; true if any changed.
  bool UpdateMenu(TMenu* menu);

  TMenuView* ParentMenu = nullptr;  // not owned; the box that opened this one
  TMenu* Menu = nullptr;            // not owned here (the bar owns its tree)
  TMenuItem* Current = nullptr;     // highlighted item

 protected:
  // The top of the chain of open menus (the menu bar, or a standalone box).
  TMenuView* RootMenu();
  bool IsBar = false;
  bool ClosedByEsc = false;  // the last Execute ended with Esc (the parent stays open)
  TMenuIndex Index;          // of Menu's tree

 private:
  enum class TMenuAction : uint8_t { None, DoSelect, DoReturn };
  TMenuItem* ItemAt(TPoint local);
  void Step(bool forwards);
  void TrackMouse(TEvent& event, bool& mouseActive);
  bool MouseInOwnerChain(TPoint where);
  void DoSelect(TEvent& event);
};
