#include "ui/menu.h"

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = std::move(name);
  item->Param = std::move(param);
  item->KeyCode = keyCode;
  item->Command = command;
  item->HelpCtx = helpCtx;
  return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> menu) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = std::move(name);
  item->HelpCtx = helpCtx;
  item->SubMenu = std::move(menu);
  return item;
}

std::unique_ptr<TMenuItem> NewLine() { return std::make_unique<TMenuItem>(); }

std::unique_ptr<TMenu> NewMenu(std::vector<std::unique_ptr<TMenuItem>> items) {
  auto menu = std::make_unique<TMenu>();
  menu->Items = std::move(items);
  return menu;
}

TMenuItem* FindItemByCommand(TMenu* menu, uint16_t command) {
  if (menu == nullptr) {
    return nullptr;
  }
  for (auto& item : menu->Items) {
    if (item->IsSubMenu()) {
      if (TMenuItem* found = FindItemByCommand(item->SubMenu.get(), command)) {
        return found;
      }
    } else if (!item->IsSeparator() && item->Command == command) {
      return item.get();
    }
  }
  return nullptr;
}
