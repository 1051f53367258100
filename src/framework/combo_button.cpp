/*
 * Gives an input line a drop-down of sorted choices, opened by a small button beside it or by a
 * key. The button owns the choices and sees keys before the line does; opening copies them into a
 * modal popup, and on cmOK the focused one is written back into the line. The popup's list has its
 * own search by typing. With cbComplete the line is tied to the choices: typed and pasted
 * characters only look up a matching choice. Both lists use the same case-blind order, so a
 * position in the popup is also an index into the button's collection.
 */
#include "framework/combo_button.h"

#include <algorithm>
#include <cctype>

#include "os/key_codes.h"
#include "ui/draw_buffer.h"
#include "ui/group.h"
#include "ui/palette.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"
#include "ui/view_constants.h"

namespace {

constexpr uint8_t downArrow = 25;
constexpr uint8_t downTriangle = 31;
constexpr int maxPopupHeight = 9;

bool IsCharKey(const TEvent& event) {
  return event.KeyDown.CharCode >= 32 && event.KeyDown.KeyCode != kbBack;
}

// Both strings must have at least `n` characters; callers check that first. The casts matter
// because toupper is undefined for negative char values.
bool SameNoCase(const std::string& a, const std::string& b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The first choice not less than `key`, or the count when there is none.
std::size_t LowerBound(const TNoCaseStringCollection& list, const std::string& key) {
  std::size_t index = 0;
  static_cast<void>(list.Search(key, index));
  return index;
}

// The program's memory check, which reports a refusal itself. Without a program (a bare
// dialog under test) there is nothing to check against.
bool PassesMemoryCheck(std::unique_ptr<TComboPopup>& popup) {
  if (TProgram::Application == nullptr) {
    return true;
  }
  // ValidView takes the popup over and hands back a TView, so the pointer is released and cast to
  // its real type again. After a refusal `popup` is null.
  std::unique_ptr<TView> checked = TProgram::Application->ValidView(std::move(popup));
  popup.reset(static_cast<TComboPopup*>(checked.release()));
  return popup != nullptr;
}

// Choice `index` of `list`, which the caller keeps below the count.
const std::string& ChoiceAt(const TNoCaseStringCollection& list, std::size_t index) {
  return *(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

// ---- TComboList ----

TComboList::TComboList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListBox(bounds, 1, vScrollBar) {}

void TComboList::NewList(std::vector<std::string>* items) {
  TListBox::NewList(items);
  SearchPos = 0;
}

// SearchPos counts the leading characters of the focused item that have been typed. With
// Amsterdam, Berlin and Breda, B focuses Berlin and R then looks for "Br" and focuses Breda;
// Backspace looks for "B" and returns to Berlin. Moving the focus in another way starts the search
// again at 0.
void TComboList::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && (event.Mouse.EventFlags & meDoubleClick) != 0) {
    // The list box goes first, so that the item under the mouse is focused before the popup closes
    // with cmOK.
    TListBox::HandleEvent(event);
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown || event.KeyDown.KeyCode == kbEsc) {
    TListBox::HandleEvent(event);
    return;
  }
  const uint16_t key = event.KeyDown.KeyCode;
  switch (key) {
    case kbHome:
    case kbUp:
    case kbPgUp:
    case kbEnd:
    case kbDown:
    case kbPgDn:
    case kbCtrlPgDn:
    case kbCtrlPgUp:
      SearchPos = 0;
      TListBox::HandleEvent(event);
      return;
    default:
      break;
  }
  const bool searches = IsCharKey(event) || key == kbBack || key == kbLeft;
  if (event.KeyDown.CharCode != ' ') {
    const int before = Focused;
    // The list box gets a copy, so a key it uses up can still serve the search. A space is not
    // offered to it at all and counts as a character of the text.
    TEvent copy = event;
    TListBox::HandleEvent(copy);
    if (Focused != before) {
      SearchPos = 0;
    }
    if (copy.What == evNothing && !searches) {
      ClearEvent(event);
      return;
    }
  }
  if (!searches || Range == 0) {
    return;
  }
  const std::string focused = GetText(Focused, 255);
  std::string text;
  const int oldPos = SearchPos;
  if (key == kbBack || key == kbLeft) {
    if (SearchPos == 0) {
      return;
    }
    text = focused.substr(0, static_cast<std::size_t>(SearchPos - 1));
    --SearchPos;
  } else {
    text = focused.substr(0, std::min<std::size_t>(focused.size(), SearchPos));
    text += static_cast<char>(event.KeyDown.CharCode);
    ++SearchPos;
  }
  std::vector<std::string>& items = List();
  static const TNoCaseStringCollection order;
  // The first item not less than the text is the only candidate for a match, which holds only
  // while the items are in this collection's order.
  const auto found = std::find_if(items.begin(), items.end(), [&](const std::string& s) {
    return order.Compare(s, text) >= 0;
  });
  if (found != items.end() && found->size() >= text.size() &&
      SameNoCase(*found, text, text.size())) {
    FocusItem(static_cast<int>(found - items.begin()));
    SetCursor(SearchPos, Cursor.Y);
  } else {
    // Nothing starts with the longer text: the old position returns and the key is dropped,
    // leaving the focus where it was.
    SearchPos = oldPos;
  }
  ClearEvent(event);
}

// ---- TComboPopup ----

TComboPopup::TComboPopup(const TRect& bounds)
    : TDialog(bounds, std::string()), MadeWidth(bounds.B.X - bounds.A.X) {
  Flags = wfMove | wfGrow;
}

void TComboPopup::SizeLimits(TPoint& min, TPoint& max) {
  TDialog::SizeLimits(min, max);
  // A popup may be narrower than the usual minimum window, so its own width becomes the limit if
  // smaller. Three rows leave one item between the frame lines.
  min.X = std::min(MadeWidth, MinWinSize.X);
  min.Y = 3;
}

void TComboPopup::HandleEvent(TEvent& event) {
  // A click beside the list closes it unchanged, as a drop-down does.
  if (event.What == evMouseDown && !MouseInView(event.Mouse.Where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter) {
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

// ---- TComboButton ----

TComboButton::TComboButton(const TRect& bounds, TInputLine* link, uint8_t options,
                           std::vector<std::string> choices)
    : TView(bounds), Link(link), ComboOptions(options) {
  // Needed to see the opening key and the completion keys while the line has the focus, before the
  // line acts on them.
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  if (!choices.empty()) {
    auto list = std::make_unique<TNoCaseStringCollection>();
    for (std::string& choice : choices) {
      list->Insert(std::move(choice));
    }
    List = std::move(list);
  }
}

// 1 the frame characters, 2 the arrow: the dialog's history-button colours.
const TPalette* TComboButton::GetPalette() const {
  static const TPalette palette{0x16, 0x17};
  return &palette;
}

void TComboButton::Draw() {
  TDrawBuffer b;
  if (Size.X <= 1) {
    b.MoveChar(0, Icon, MapColor(1), std::max(1, Size.X));
  } else {
    b.MoveChar(0, 222, MapColor(1), 1);
    b.MoveChar(1, Icon, MapColor(2), Size.X - 2);
    b.MoveChar(Size.X - 1, 221, MapColor(1), 1);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// GetData and SetData test the same flag; the three must agree, or the fields after this one in
// the record would shift. What travels is a pointer. GetData lends the button's own collection,
// valid until NewList replaces it, while SetData copies the one it is given, so the caller keeps
// its own.
size_t TComboButton::DataSize() {
  return (ComboOptions & cbNoTransfer) != 0 ? 0 : sizeof(TNoCaseStringCollection*);
}

void TComboButton::GetData(void* record) {
  if ((ComboOptions & cbNoTransfer) == 0) {
    *static_cast<TNoCaseStringCollection**>(record) = List.get();
  }
}

void TComboButton::SetData(const void* record) {
  if ((ComboOptions & cbNoTransfer) != 0) {
    return;
  }
  const auto* given = *static_cast<TNoCaseStringCollection* const*>(record);
  NewList(given == nullptr ? nullptr : std::make_unique<TNoCaseStringCollection>(*given));
}

void TComboButton::SetIcon(uint8_t code) {
  Icon = code;
  // With either down symbol the Down key opens the list; any other icon is opened by typing its
  // own character. Code 0 leaves no opening key.
  OpenKey = code == downArrow || code == downTriangle ? kbDown : code;
  DrawView();
}

void TComboButton::NewList(std::unique_ptr<TNoCaseStringCollection> list) {
  List = std::move(list);
  // A completing line should hold one of the choices, so a new list puts its first choice there.
  // An empty or null list leaves the text alone.
  if ((ComboOptions & cbComplete) != 0 && List != nullptr && !List->IsEmpty()) {
    SetText(ChoiceAt(*List, 0));
    Link->CurPos = 0;
  }
}

void TComboButton::SetText(const std::string& text) {
  Link->SetText(text.substr(0, static_cast<std::size_t>(std::max(0, Link->MaxLen))));
  Link->DrawView();
}

bool TComboButton::Match(const std::string& choice, const std::string& typed, int n) {
  const auto count = static_cast<std::size_t>(std::max(0, n));
  return choice.size() >= count && typed.size() >= count && SameNoCase(choice, typed, count);
}

void TComboButton::ItemChosen(int) {}

std::unique_ptr<TComboPopup> TComboButton::MakePopup(const TRect& bounds) {
  auto popup = std::make_unique<TComboPopup>(bounds);
  TScrollBar* bar = popup->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TRect r = popup->GetExtent();
  r.Grow(-1, -1);
  // Gives up one more column inside the frame, on the right.
  r.B.X -= 1;
  popup->List = popup->Insert(std::make_unique<TComboList>(r, bar));
  return popup;
}

void TComboButton::MakeList() {
  if (Owner == nullptr) {
    return;
  }
  TRect r = Link->GetBounds();
  r.A.X -= 1;
  r.B.X += 2;
  const std::size_t count = List == nullptr ? 0 : List->GetCount();
  int height = count == 0 || count >= 32766 ? 3 : static_cast<int>(count) + 2;
  // Two rows go to the frame: 5 choices make a popup 7 high, while 20 are held to 9 and show 7 at
  // a time.
  height = std::min(height, maxPopupHeight);
  r.A.Y = r.B.Y;
  r.B.Y = r.A.Y + height;
  // Reaching the dialog's bottom row, it moves up to end just above it, but stays below
  // the top row.
  const int end = Owner->Size.Y - 1;
  if (r.B.Y > end) {
    // In an owner 14 high `end` is 13. A popup from row 10 to 19 moves up 6 and covers rows 4 to
    // 13, lying over the line itself.
    const int shift = std::min(r.B.Y - end, std::max(0, r.A.Y - 1));
    r.A.Y -= shift;
    r.B.Y -= shift;
  }
  std::unique_ptr<TComboPopup> popup = MakePopup(r);
  if (popup == nullptr || popup->List == nullptr || !PassesMemoryCheck(popup)) {
    return;
  }
  std::vector<std::string> items;
  if (List != nullptr) {
    items.assign(List->begin(), List->end());
  }
  popup->List->SetItems(items);
  popup->List->SearchPos = 0;
  int focus = 0;
  if (List != nullptr) {
    if (const std::optional<std::size_t> at = List->IndexOf(Link->Data)) {
      focus = static_cast<int>(*at);
    }
  }
  popup->List->FocusItem(focus);
  // The popup stays owned here, so its list can still be read after the modal run. With no choices
  // the focus may be 0, which the count check below rejects.
  const uint16_t result = Owner->ExecView(popup.get());
  const int chosen = popup->List->Focused;
  if (result == cmOK && List != nullptr && chosen >= 0 &&
      static_cast<std::size_t>(chosen) < List->GetCount()) {
    SetText(ChoiceAt(*List, static_cast<std::size_t>(chosen)));
    Link->CurPos = 0;
    Link->SelStart = Link->SelEnd = 0;
    Link->DrawView();
    ItemChosen(chosen);
  }
}

// Steps round the list: with 4 choices, back from 0 gives (-1 + 4) % 4 = 3, and on from 3 gives 0.
// The index is signed for that -1. A text that is no choice starts at the first, or at the last
// when going backwards.
void TComboButton::StepChoice(bool backwards) {
  if (List == nullptr || List->IsEmpty()) {
    return;
  }
  const auto count = static_cast<long>(List->GetCount());
  long index = 0;
  if (const std::optional<std::size_t> at = List->IndexOf(Link->Data)) {
    index = static_cast<long>(*at) + (backwards ? -1 : 1);
    index = (index + count) % count;
  } else {
    index = backwards ? count - 1 : 0;
  }
  SetText(ChoiceAt(*List, static_cast<std::size_t>(index)));
  Link->CurPos = 0;
  Link->SelStart = Link->SelEnd = 0;
  Link->DrawView();
}

// Returns true when the key is used up, false when the line should have it. With Berlin in the
// line and the cursor at 1, R forms "Br", so Breda replaces it and the cursor goes to 2; X then
// matches nothing, changes nothing and is still used up. Backspace and Left shorten the prefix
// rather than the text, and Home empties it, which finds the first choice.
bool TComboButton::Complete(const TEvent& event) {
  if (List == nullptr) {
    return true;
  }
  const uint16_t key = event.KeyDown.KeyCode;
  const int p = std::clamp(Link->CurPos, 0, static_cast<int>(Link->Data.size()));
  std::string prefix;
  if (key == kbBack || key == kbLeft) {
    if (p == 0) {
      return false;
    }
    prefix = Link->Data.substr(0, static_cast<std::size_t>(p - 1));
  } else if (key == kbHome) {
    if (p == 0) {
      return false;
    }
  } else {
    prefix = Link->Data.substr(0, static_cast<std::size_t>(p));
    prefix += static_cast<char>(event.KeyDown.CharCode);
  }
  const int n = static_cast<int>(prefix.size());
  const std::size_t index = LowerBound(*List, prefix);
  if (index < List->GetCount() && Match(ChoiceAt(*List, index), prefix, n)) {
    // An exact comparison, unlike the match, so a text that differs only in case takes the
    // spelling of the choice.
    if (Link->Data != ChoiceAt(*List, index)) {
      SetText(ChoiceAt(*List, index));
    }
    Link->CurPos = n;
    Link->SelStart = Link->SelEnd = 0;
    Link->DrawView();
  }
  return true;
}

void TComboButton::CollapseSelection() {
  if (Link->SelStart != Link->SelEnd) {
    Link->SelStart = Link->SelEnd = 0;
    Link->DrawView();
  }
}

void TComboButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (Link == nullptr) {
    return;
  }
  const bool completing = (ComboOptions & cbComplete) != 0;
  if (event.What == evMouseDown) {
    // The line must get the focus first; if that fails, the list stays shut, but the click is used
    // up.
    if (FocusControl(Link)) {
      MakeList();
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && Link->GetState(sfFocused)) {
    const uint16_t key = event.KeyDown.KeyCode;
    const bool opens = OpenKey == kbDown ? CtrlToArrow(key) == kbDown
                                         : event.KeyDown.CharCode == OpenKey && OpenKey != 0;
    if (opens) {
      MakeList();
      ClearEvent(event);
    } else if (completing) {
      // A typed space steps through the choices, backwards with Shift, so it never becomes part of
      // the prefix. A pasted space does, since the paste loop calls Complete directly.
      if (event.KeyDown.CharCode == ' ') {
        StepChoice((event.KeyDown.ControlKeyState & kbShift) != 0);
        // These keys would move the cursor or edit the text in the line without a lookup, so they
        // are stopped here.
        ClearEvent(event);
      } else if (key == kbRight || key == kbEnd || key == kbIns || key == kbDel) {
        ClearEvent(event);
      } else if (key == kbBack || key == kbHome || key == kbLeft || IsCharKey(event)) {
        if (Complete(event)) {
          ClearEvent(event);
        }
      }
    }
  } else if (event.What == evPaste && completing && Link->GetState(sfFocused)) {
    // A paste goes through completion one character at a time, so it cannot put a text
    // into the field that is no choice.
    for (const char c : event.PasteText) {
      if (c == '\r' || c == '\n') {
        break;
      }
      TEvent typed;
      typed.What = evKeyDown;
      typed.KeyDown.CharCode = static_cast<uint8_t>(c);
      typed.KeyDown.KeyCode = static_cast<uint8_t>(c);
      if (IsCharKey(typed)) {
        static_cast<void>(Complete(typed));
      }
    }
    ClearEvent(event);
  }
  // Runs after any event, not just keys, so a selection made elsewhere in the line does not last.
  if (completing) {
    CollapseSelection();
  }
}
