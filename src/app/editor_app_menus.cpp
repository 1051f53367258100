// editor_app_menus.cpp: the menu tree, the local menu of the edit windows and the
// status-line definitions of the application.
#include <algorithm>
#include <string>
#include <utility>

#include "app/editor_app.h"
#include "editor/editor_commands.h"
#include "framework/dir_dialog.h"
#include "os/cp437.h"
#include "os/key_codes.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/menu.h"

namespace {

// Supplies the Dutch menu texts, keys and commands as data; carrying out a command happens
// elsewhere. The submenu builders feed BuildMenuTree through Sub, while the local menu is a
// separate tree that BuildLocalMenu places on the desktop and puts in a box owning it.
// BuildStatusDefs ties sets of status keys to ranges of help contexts. The builders keep no state
// between them, so each call makes new objects that pass to the caller. Cp copies bytes without
// converting them, so a label with a letter such as "ë" has to arrive as a _cp literal.
std::string Cp(std::string_view text) { return std::string(text); }

// `keyText` is only the text shown beside the label, while `keyCode` is the key bound to the
// entry. Nothing compares the two, so a change of key has to be made in both.
std::unique_ptr<TMenuItem> Item(std::string_view label, std::string_view keyText, uint16_t keyCode,
                                uint16_t command) {
  return NewItem(Cp(label), Cp(keyText), keyCode, command, hcNoContext);
}

// Takes over `menu`; the caller's pointer is empty afterwards and the submenu lives as long as the
// item that holds it.
std::unique_ptr<TMenuItem> Sub(std::string_view label, std::unique_ptr<TMenu> menu) {
  return NewSubMenu(Cp(label), hcNoContext, std::move(menu));
}

// Printing shows the two-key sequence Ctrl+K,P but carries kbNoKey, because one key code cannot
// express a sequence. The menu therefore only advertises it, and the keys have to be recognised
// outside the menu.
std::unique_ptr<TMenu> FileMenu() {
  return NewMenu(Item("~N~ieuw", "", kbNoKey, cmNew),                        //
                 Item("~O~pen...", "F3", kbF3, cmOpen),                      //
                 Item("~L~ees...", "Shift+F3", kbShiftF3, cmReadFile),       //
                 Item("O~p~slaan", "F2", kbF2, cmSave),                      //
                 Item("Opslaan ~a~ls...", "Shift+F2", kbShiftF2, cmSaveAs),  //
                 Item("A~l~les opslaan", "", kbNoKey, cmSaveAll),            //
                 NewLine(),                                                  //
                 Item("Pa~g~ina indeling...", "", kbNoKey, cmPageLayout),    //
                 Item("~A~fdrukken...", "Ctrl+K,P", kbNoKey, cmPrint),       //
                 Item("~W~ijzig directory...", "", kbNoKey, cmChangeDir),    //
                 Item("~D~OS prompt", "F7", kbF7, cmDosPrompt),              //
                 Item("DOS ~c~ommando...", "F8", kbF8, cmDosCommand),        //
                 NewLine(),                                                  //
                 Item("E~x~it", "Alt+X", kbAltX, cmQuit));
}

// The commands shared with LocalMenuItems appear there under their own labels, for instance cmUndo
// as "Ongedaan maken". A changed key or command has to be changed in both lists.
std::unique_ptr<TMenu> EditMenu() {
  return NewMenu(Item("~H~erstellen", "Alt+BS", kbAltBack, cmUndo),                     //
                 NewLine(),                                                             //
                 Item("~K~nippen", "Shift+Del", kbShiftDel, cmCut),                     //
                 Item("K~o~piëren"_cp, "Ctrl+Ins", kbCtrlIns, cmCopy),                  //
                 Item("~P~lakken", "Shift+Ins", kbShiftIns, cmPaste),                   //
                 Item("~W~issen", "Del", kbNoKey, cmClear),                             //
                 NewLine(),                                                             //
                 Item("K~n~ippen naar...", "", kbNoKey, cmCutToFile),                   //
                 Item("Ko~p~ieren naar...", "Ctrl+K,W", kbNoKey, cmCopyToFile),         //
                 Item("P~l~akken uit...", "Ctrl+K,R", kbNoKey, cmPasteFromFile),        //
                 NewLine(),                                                             //
                 Item("Van/naar hoo~f~dletters", "Ctrl+^", kbCtrlCaret, cmToggleCase),  //
                 Item("Karakter ~i~nvoegen...", "Alt+I", kbAltI, cmInsertChar),         //
                 Item("~A~lles selecteren", "Alt+A", kbAltA, cmSelectAll),              //
                 Item("~T~oon klembord", "Alt+0", kbAlt0, cmShowClipboard));
}

std::unique_ptr<TMenu> SearchMenu() {
  return NewMenu(Item("~Z~oek tekst...", "Ctrl+Q,F", kbNoKey, cmFind),                     //
                 Item("~V~ervang...", "Ctrl+Q,A", kbNoKey, cmReplace),                     //
                 Item("Zoek/Vervang ~o~pnieuw", "Ctrl+L", kbNoKey, cmSearchAgain),         //
                 NewLine(),                                                                //
                 Item("~N~aar regel..", "Ctrl+Q,G", kbF4, cmGotoLine),                     //
                 Item("Zoek haakje ~L~inks", "Ctrl+[", kbCtrlLeftBracket, cmBracketLeft),  //
                 Item("Zoek haakje ~R~echts", "Ctrl+]", kbCtrlRightBracket, cmBracketRight));
}

// Becomes the last entry of OptionsMenu, so these items sit one level deeper than those of the
// other submenus.
std::unique_ptr<TMenu> PreferencesMenu() {
  return NewMenu(Item("~A~lgemeen...", "F9", kbF9, cmPrefGeneral),              //
                 Item("~W~oordkarakters...", "", kbNoKey, cmPrefWordChars),     //
                 Item("~M~uis...", "", kbNoKey, cmPrefMouse),                   //
                 Item("K~l~eurenweergave...", "", kbNoKey, cmPrefDisplayMode),  //
                 Item("~K~leuren...", "", kbNoKey, cmPrefColors),               //
                 Item("~D~irectory's...", "", kbNoKey, cmPrefDirectories));
}

// The items are built without a check mark. Marks are addressed by command through SetItemMarked,
// so replacing a command here also cuts the entry off from the code that marks it.
std::unique_ptr<TMenu> OptionsMenu() {
  return NewMenu(Item("Alleen ~L~ezen", "", kbNoKey, cmReadOnly),                  //
                 Item("Li~n~eaal", "Ctrl+O,A", kbNoKey, cmRuler),                  //
                 Item("~R~egelnummers", "Ctrl+O,B", kbNoKey, cmLineNumbers),       //
                 Item("~S~tuurkarakters", "Ctrl+O,D", kbNoKey, cmControlChars),    //
                 Item("~I~nspringen", "Ctrl+Q,I", kbNoKey, cmIndentMode),          //
                 NewLine(),                                                        //
                 Item("~A~lles alleen lezen", "", kbNoKey, cmAllReadOnly),         //
                 Item("~E~GA regels", "", kbNoKey, cmEgaLines),                    //
                 Item("Wis bestands~h~istorie", "", kbNoKey, cmClearFileHistory),  //
                 NewLine(),                                                        //
                 Sub("~V~oorkeuren...", PreferencesMenu()));
}

std::unique_ptr<TMenu> WindowMenu() {
  return NewMenu(Item("Stapel ~v~ertikaal", "", kbNoKey, cmTileVertical),        //
                 Item("Stapel ~h~orizontaal", "", kbNoKey, cmTileHorizontal),    //
                 Item("~W~aterval", "", kbNoKey, cmCascade),                     //
                 NewLine(),                                                      //
                 Item("A~f~meting/Verplaatsen", "Ctrl+F5", kbCtrlF5, cmResize),  //
                 Item("~I~nzoomen", "F5", kbF5, cmZoom),                         //
                 Item("~V~olgende", "F6", kbF6, cmNext),                         //
                 Item("V~o~rige", "Shift+F6", kbShiftF6, cmPrev),                //
                 NewLine(),                                                      //
                 Item("~S~luiten", "Ctrl+F4", kbCtrlF4, cmClose),                //
                 Item("~A~lles sluiten", "", kbNoKey, cmCloseAll));
}

std::unique_ptr<TMenu> HelpMenu() {
  return NewMenu(Item("~U~itleg", "F1", kbF1, cmHelp),                   //
                 NewLine(),                                              //
                 Item("~G~eheugengebruik", "", kbNoKey, cmMemoryUsage),  //
                 Item("~T~ekstgrootte", "", kbNoKey, cmTextSize),        //
                 Item("~O~ver dit programma", "", kbNoKey, cmAbout));
}

// Built anew for each box instead of borrowing items from the bar, since a menu item has one
// owner. The labels carry no tildes, so they mark no hot letter.
std::unique_ptr<TMenu> LocalMenuItems() {
  return NewMenu(Item("Alleen Lezen", "", kbNoKey, cmReadOnly),             //
                 Item("Ongedaan maken", "Alt+BS", kbAltBack, cmUndo),       //
                 NewLine(),                                                 //
                 Item("Knippen", "Shift+Del", kbShiftDel, cmCut),           //
                 Item("Kopiëren"_cp, "Ctrl+Ins", kbCtrlIns, cmCopy),        //
                 Item("Plakken", "Shift+Ins", kbShiftIns, cmPaste),         //
                 NewLine(),                                                 //
                 Item("Karakter invoegen", "Alt+I", kbAltI, cmInsertChar),  //
                 Item("Alles selecteren", "Alt+A", kbAltA, cmSelectAll),    //
                 NewLine(),                                                 //
                 Item("Zoek tekst...", "Ctrl+Q,F", kbNoKey, cmFind),        //
                 Item("Vervang...", "Ctrl+Q,A", kbNoKey, cmReplace),        //
                 Item("Zoek/Vervang opnieuw", "Ctrl+L", kbNoKey, cmSearchAgain));
}

// A menu box that owns its items, for a menu that no bar holds.
class TLocalMenuBox final : public TMenuBox {
 public:
  // The base is initialised before the member, so `menu.get()` is read while `menu` still holds
  // the tree. The move afterwards changes only the owner, not the address, and the base's pointer
  // stays valid.
  TLocalMenuBox(const TRect& bounds, std::unique_ptr<TMenu> menu)
      : TMenuBox(bounds, menu.get(), nullptr), OwnedMenu(std::move(menu)) {}

 private:
  // Members are destroyed before the base class, so the destructor of TMenuBox must not follow its
  // menu pointer.
  std::unique_ptr<TMenu> OwnedMenu;
};

// `rect` moved so that it lies inside `area` where it fits: first its left and right
// edges, then its top and bottom.
TRect MoveInto(TRect rect, const TRect& area) {
  // Move shifts both corners, so the size stays as it was.
  if (rect.A.X < area.A.X) {
    rect.Move(area.A.X - rect.A.X, 0);
  }
  // Running after the left-edge step, this one wins when `rect` is wider than `area`. With columns
  // 5 to 20 and an area of 0 to 10, the result is -5 to 10: the right edge fits and the left
  // sticks out.
  if (rect.B.X > area.B.X) {
    rect.Move(area.B.X - rect.B.X, 0);
  }
  if (rect.A.Y < area.A.Y) {
    rect.Move(0, area.A.Y - rect.A.Y);
  }
  // The same precedence holds vertically: a box taller than the area ends flush with the bottom
  // and loses its top rows.
  if (rect.B.Y > area.B.Y) {
    rect.Move(0, area.B.Y - rect.B.Y);
  }
  return rect;
}

std::vector<TStatusItem> DesktopStatusItems() {
  std::vector<TStatusItem> items = {
      {"~Alt+X~=Exit", kbAltX, cmQuit},
      {"~F1~=Help", kbF1, cmHelp},
      {"~F2~=Opslaan", kbF2, cmSave},
      {"~F8~=Commando", kbF8, cmDosCommand},
      {"", kbF10, cmMenu},
  };
  // Function key codes carry the scan code in the high byte, so adding 0x0100 steps to the next
  // key: `i` = 0 gives Alt+F1 and `i` = 9 gives Alt+F10. The ten commands from cmRunCommand1 on
  // must keep consecutive numbers for the pairs to match.
  for (uint16_t i = 0; i < 10; ++i) {
    // The sums are computed as int, and a braced initialiser does not accept the narrowing to 16
    // bits without a cast.
    items.push_back({"", static_cast<uint16_t>(kbAltF1 + 0x0100 * i),
                     static_cast<uint16_t>(cmRunCommand1 + i)});
  }
  return items;
}

}  // namespace

// The argument order is the order of the titles on the bar from left to right.
std::unique_ptr<TMenu> TEditorApp::BuildMenuTree() {
  return NewMenu(Sub("~B~estand", FileMenu()),    //
                 Sub("B~e~werken", EditMenu()),   //
                 Sub("~Z~oeken", SearchMenu()),   //
                 Sub("~O~pties", OptionsMenu()),  //
                 Sub("~V~enster", WindowMenu()),  //
                 Sub("~H~elp", HelpMenu()));
}

// Takes `y` before `x`, while TRect takes x first. For x = 70, y = 5 and an area of (1, 1, 79,
// 22), the request is (90, 6, 103, 18); its right edge is 24 columns too far, so the result is
// (66, 6, 79, 18).
TRect LocalMenuBounds(int y, int x, const TRect& area) {
  return MoveInto(TRect(x + 20, y + 1, x + 33, y + 13), area);
}

std::unique_ptr<TMenuBox> TEditorApp::BuildLocalMenu(int y, int x) {
  // Without a desktop the application's own extent serves as the area.
  TRect area = Desktop != nullptr ? Desktop->GetExtent() : GetExtent();
  // Negative growth takes one column and one row off every side, so (0, 0, 80, 23) becomes (1, 1,
  // 79, 22).
  area.Grow(-1, -1);
  // Has thirteen entries, separators included, which is more than the 12 rows LocalMenuBounds asks
  // for, so the box has to grow.
  std::unique_ptr<TMenu> menu = LocalMenuItems();
  const TRect bounds = LocalMenuBounds(y, x, area);
  // The box grows left and up from these bounds to fit its items; near the top or left
  // edge of a small desktop that would leave rows or columns out of sight, so the grown
  // box is moved back inside where it can be.
  const TRect grown = TMenuBox::BoxRect(bounds, menu.get());
  const TRect placed = MoveInto(grown, area);
  // A box that already fits is requested by its original bounds. A moved one is requested by its
  // final rectangle, which has the grown size already and leaves nothing more to add.
  const TRect request = placed == grown ? bounds : placed;
  // The move empties `menu`, so the measuring with BoxRect has to come before it.
  return std::make_unique<TLocalMenuBox>(request, std::move(menu));
}

// Each definition starts with its lowest and highest help context. Turbo Vision's status line
// takes the first range that matches; under that rule the single-context entries must stay ahead
// of the open-ended dialog range.
std::vector<TStatusDef> TEditorApp::BuildStatusDefs() {
  std::vector<TStatusDef> defs;
  defs.push_back({0, 0, DesktopStatusItems()});
  // F1 means help about Help here instead of cmHelp, and Ctrl+F4 is listed again so that cmClose
  // has its key in this set too.
  defs.push_back({hcHelpWindow,
                  hcHelpWindow,
                  {{"~F1~=Help over Help", kbF1, cmHelpOnHelp},
                   {"~Ctrl+Home~=Index", kbCtrlHome, cmHelpIndex},
                   {"~Ctrl+PgUp~=Terug", kbCtrlPgUp, cmHelpBack},
                   {"~Esc~=Sluiten", kbEsc, cmHelpClose},
                   {"", kbCtrlF4, cmClose}}});
  // The empty item list gives this context no status keys at all.
  defs.push_back({hcNoStatusKeys, hcNoStatusKeys, {}});
  defs.push_back({hcAboutDialog, hcAboutDialog, {{"", kbCtrlF1, cmToggleLinkMode}}});
  // 0xFFFF is the highest 16-bit context, so the range has no upper gap. Its set leaves out Alt+X
  // and F8, so the status line offers neither quitting nor a DOS command from a dialog.
  defs.push_back(
      {hcDialogFirst, 0xFFFF, {{"~F1~=Help", kbF1, cmHelp}, {"~Esc~=Annuleren", kbEsc, cmCancel}}});
  return defs;
}
