/*
 * Shows the labels for the current help context and turns a click or key into an item's command.
 * Update compares the top view's context with the one shown and lets FindItems choose the
 * definition, which also rebuilds the key list and filter that HandleEvent uses. Drawing, hit
 * testing and ItemsEnd share ForDrawnItems, so a label is clicked where it is drawn. Items and
 * Selected point into Defs, so they do not outlive a change to it.
 */
#include "ui/status_line.h"

#include <algorithm>
#include <iterator>

namespace {
const TPalette statusPalette{2, 3, 4, 5, 6, 7};
constexpr char hintSeparator[] = "\xB3 ";

// Spreads the scan code and the character over one byte, for the key filter.
unsigned KeyHash(uint16_t keyCode) { return ((keyCode * 40503u) >> 8) & 0xFFu; }
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  // Shortcuts must be seen before the focused view gets the key.
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

const TPalette* TStatusLine::GetPalette() const { return &statusPalette; }

// The first definition whose range holds HelpCtx wins. If none does, Items stays null and the
// filter empty: nothing is drawn and no key matches. ItemKeys runs parallel to Items, so the two
// must be rebuilt together.
void TStatusLine::FindItems() {
  Items = nullptr;
  ItemKeys.clear();
  std::fill(std::begin(KeyFilter), std::end(KeyFilter), 0);
  for (const TStatusDef& d : Defs) {
    if (HelpCtx >= d.Min && HelpCtx <= d.Max) {
      Items = &d.Items;
      for (const TStatusItem& item : d.Items) {
        ItemKeys.push_back(item.KeyCode);
        const unsigned h = KeyHash(item.KeyCode);
        // The filter is a set of 256 bits: hash 200 is bit 8 of word 3.
        KeyFilter[h / 64] |= uint64_t{1} << (h % 64);
      }
      return;
    }
  }
}

// An empty hint makes Draw leave out the separator too.
std::string TStatusLine::Hint(uint16_t /*helpCtx*/) { return {}; }

void TStatusLine::Update() {
  TView* top = TopView();
  uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
  if (h != HelpCtx) {
    HelpCtx = h;
    FindItems();
    DrawView();
  }
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  if (selected != Selected) {
    Selected = selected;
    DrawView();
  }
}

int TStatusLine::ItemColumns() const { return Size.X; }

template <class F>
void TStatusLine::ForDrawnItems(F each) const {
  if (Items == nullptr) {
    return;
  }
  const int columns = ItemColumns();
  int i = 0;
  for (const TStatusItem& item : *Items) {
    // An item without text takes no room, yet its key still works, because FindItems collects it
    // all the same.
    if (item.Text.empty()) {
      continue;
    }
    const int l = CStrLen(item.Text);
    // The blank after the label may fall off the edge. Items only grow to the right, so
    // none after the first that does not fit could fit either.
    if (i + l >= columns) {
      return;
    }
    each(item, i);
    // Each label has a blank on both sides: one of 10 columns at 0 puts the next at 12.
    i += l + 2;
  }
}

int TStatusLine::ItemsEnd() const {
  int end = 0;
  ForDrawnItems([&](const TStatusItem& item, int x) { end = x + CStrLen(item.Text) + 2; });
  // The last label's trailing blank may lie beyond the edge, so the end is capped.
  return std::min(end, static_cast<int>(Size.X));
}

void TStatusLine::Draw() {
  uint16_t cNormal = GetColor(0x0301);
  uint16_t cSelect = GetColor(0x0604);
  uint16_t cNormDisabled = GetColor(0x0202);
  uint16_t cSelDisabled = GetColor(0x0505);
  // The low byte is the colour of plain text; it also fills the blanks.
  auto normal = static_cast<uint8_t>(cNormal);
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, Size.X);
  ForDrawnItems([&](const TStatusItem& item, int x) {
    const int l = CStrLen(item.Text);
    bool enabled = CommandEnabled(item.Command);
    // Compared by address, so two items with equal contents are not both highlighted.
    bool selected = &item == Selected;
    uint16_t color =
        enabled ? (selected ? cSelect : cNormal) : (selected ? cSelDisabled : cNormDisabled);
    b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
    b.MoveCStr(x + 1, item.Text, color);
    b.MoveChar(x + l + 1, ' ', static_cast<uint8_t>(color), 1);
  });
  // The hint follows the items shown, not those left out for want of room.
  int i = ItemsEnd();
  // The separator takes two columns, so at least one must be left for the hint.
  if (i < Size.X - 2) {
    std::string hint = Hint(HelpCtx);
    if (!hint.empty()) {
      b.MoveStr(i, hintSeparator, normal);
      i += 2;
      b.MoveStr(i, hint, normal, Size.X - i);
    }
  }
  WriteLine(0, 0, Size.X, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(TPoint local) {
  const TStatusItem* found = nullptr;
  if (local.Y == 0) {
    ForDrawnItems([&](const TStatusItem& item, int x) {
      if (local.X >= x && local.X < x + CStrLen(item.Text) + 2) {
        found = &item;
      }
    });
  }
  return found;
}

// Follows the pointer until the button is released, highlighting the item under it. False means
// another press, a key or a command ended the click, and the caller then runs no item.
bool TStatusLine::TrackClick(TEvent& event) {
  Tracking = true;
  for (;;) {
    GetEvent(event);
    if (event.What == evMouseUp) {
      break;
    }
    if (event.What == evMouseMove) {
      DrawSelect(ItemAt(MakeLocal(event.Mouse.Where)));
    } else if ((event.What & (evMouseDown | evKeyDown | evCommand)) != 0) {
      // The release went missing: this press or key ends the click and is handled as usual.
      PutEvent(event);
      break;
    }
  }
  Tracking = false;
  return event.What == evMouseUp;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      DrawSelect(ItemAt(MakeLocal(event.Mouse.Where)));
      const bool released = TrackClick(event);
      const TStatusItem* item = released ? ItemAt(MakeLocal(event.Mouse.Where)) : nullptr;
      DrawSelect(nullptr);
      if (item != nullptr && CommandEnabled(item->Command)) {
        // Queued as an event of its own, so the command is handled after this click is over.
        PutEvent(TEvent::Command(item->Command));
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      // Most keys end at this one bit test. Different keys can share a hash, so the loop still
      // compares the full code.
      if (const unsigned h = KeyHash(event.KeyDown.KeyCode);
          event.KeyDown.KeyCode != kbNoKey && (KeyFilter[h / 64] >> (h % 64) & 1) != 0) {
        for (std::size_t i = 0; i < ItemKeys.size(); ++i) {
          if (ItemKeys[i] == event.KeyDown.KeyCode && CommandEnabled((*Items)[i].Command)) {
            // The event is rewritten, not cleared, so it goes on as a command. When the item is
            // disabled the search continues, and without another match the key passes unchanged.
            event = TEvent::Command((*Items)[i].Command);
            return;
          }
        }
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) {
        // Item colours depend on which commands are enabled.
        DrawView();
      }
      break;
    default:
      break;
  }
}
