/*
 * Implements the base view: its place and state in a tree of owners, clipped painting, colour
 * mapping, dragging, and the program-wide set of enabled commands. A change of place or visibility
 * does not draw at once: it hands a rectangle to the program's InvalidateRect, and WriteBuf copies
 * cells to the screen only while the program is in a repaint. Positions and colours are found by
 * walking up the Owner chain, and a view counts as shown only if that chain ends at
 * TProgram::Application. Changes to the command set raise CommandSetChanged and
 * CommandSetRevision.
 */
#include "ui/view.h"

#include <algorithm>
#include <climits>

#include "ui/group.h"
#include "ui/program.h"
#include "ui/view_tree.h"

TPoint ShadowSize{2, 1};
uint8_t ShadowAttr = 0x08;
bool TView::CommandSetChanged = false;
uint64_t TView::CommandSetRevision = 0;
bool TView::CommandStateTakenInPassing = false;

namespace {

// Every command but those of a selected window, which no window yet has.
TCommandSet StartingCommands() {
  TCommandSet s;
  s.DisableCmd({cmZoom, cmClose, cmResize, cmNext, cmPrev});
  return s;
}

TCommandSet& EnabledCommands() {
  // Built on first use, so code running during static initialisation can already ask for it.
  static TCommandSet set = StartingCommands();
  return set;
}

// Commands that stay disabled whatever asks for them; EnableCommand skips them until
// WithholdCommands or StartCommands releases them.
TCommandSet& WithheldCommands() {
  static TCommandSet set = TCommandSet::Empty();
  return set;
}

// The modal view while a group's ExecView runs it.
TView* theTopView = nullptr;

// When the limits cross, `lo` wins: Clamp(5, 10, 3) gives 10, so a minimum size beats a smaller
// maximum.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

TView*& TopViewSlot() { return theTopView; }

// Sets the sfExposed bit from the owner chain, for the view and everything below it, because
// hiding or showing one group changes the answer for all it contains.
void SyncExposed(TView* view) {
  if (view->Exposed()) {
    view->State |= sfExposed;
  } else {
    view->State &= static_cast<uint16_t>(~sfExposed);
  }
  if (auto* g = view->AsGroup()) {
    for (TView* child : g->BackToFront()) {
      SyncExposed(child);
    }
  }
}

TView::TView(const TRect& bounds)
    : Origin(bounds.A), Size{bounds.B.X - bounds.A.X, bounds.B.Y - bounds.A.Y} {}

TView::~TView() {
  // TopView would otherwise go on returning a view that no longer exists.
  if (theTopView == this) {
    theTopView = nullptr;
  }
  if (Owner != nullptr) {
    // Only reached for a view freed while still inserted, which owners never do.
    Owner->Remove(this).release();
  }
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// The part of the view, in screen coordinates, that its owners' extents leave over. It is empty
// when the view or an owner is hidden. Views lying in front are not subtracted.
TRect TView::VisibleRect() const {
  // One walk up: each owner's screen position is the view's less the view's origin.
  TPoint corner = MakeGlobal({0, 0});
  TRect r(corner, corner + Size);
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    if ((v->State & sfVisible) == 0) {
      return {};
    }
    if (v->Owner != nullptr) {
      const TView* o = v->Owner;
      // For a view at {2, 1} whose owner starts at {10, 5} on the screen, corner goes from {12, 6}
      // to {10, 5}, which is where the owner's own rectangle begins.
      corner -= v->Origin;
      r.Intersect(TRect(corner, corner + o->Size));
    } else if (v != TProgram::Application) {
      return {};
    }
  }
  return r;
}

// The area to repaint for this view, in screen coordinates. Only the owners' visibility is tested;
// the view's own is left to the caller.
TRect TView::RepaintRect() const {
  // One walk up, in each owner's coordinates in turn: clipped to the owner's extent, then
  // moved by the owner's origin.
  TRect r(Origin, Origin + Size);
  if ((State & sfShadow) != 0) {
    // The shadow falls outside the bounds, to the right and below, so it has to be added before
    // clipping.
    r.B += ShadowSize;
  }
  for (const TView* v = Owner; v != nullptr; v = v->Owner) {
    if ((v->State & sfVisible) == 0 || (v->Owner == nullptr && v != TProgram::Application)) {
      return {};
    }
    // Clipping comes before the move because v->Size is in v's own coordinates. Columns 8 to 14 in
    // an owner 10 wide at column 20 become 8 to 10, then 28 to 30.
    r.Intersect(TRect({0, 0}, v->Size));
    r.Move(v->Origin.X, v->Origin.Y);
  }
  return r;
}

void TView::DrawView() {
  TProgram* app = TProgram::Application;
  // RepaintRect is empty when an owner is hidden or not on the screen: that walk is the
  // one that Exposed would take.
  if (app == nullptr || (State & sfVisible) == 0 || (Owner == nullptr && this != app)) {
    return;
  }
  app->InvalidateRect(RepaintRect());
}

// Each palette on the way up turns the index into one for the next palette, and the last value is
// the screen attribute. If the view's palette maps 1 to 5 and its owner's maps 5 to 0x1F, index 1
// gives 0x1F. Views without a palette are passed over.
uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) {
    return errorAttr;
  }
  uint8_t c = index;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p != nullptr && !p->IsEmpty()) {
      // Palette indexes start at 1, so Size() itself is still valid, and an entry of 0 means no
      // colour.
      if (c > p->Size()) {
        return errorAttr;
      }
      c = (*p)[c];
      if (c == 0) {
        return errorAttr;
      }
    }
  }
  return c;
}

// Maps one or two indexes, the second in the high byte, and returns the attributes in the same
// places: 0x0201 gives the colour of index 1 in the low byte and of index 2 in the high byte.
uint16_t TView::GetColor(uint16_t indexes) const {
  const auto low = static_cast<uint8_t>(indexes & 0xFF);
  const auto high = static_cast<uint8_t>(indexes >> 8);
  if (high == 0) {
    return MapColor(low);
  }
  // Both indexes are mapped in one walk up the owners, each as MapColor maps it: a step
  // that fails gives that one errorAttr, which no later palette changes.
  uint8_t c[2] = {low, high};
  bool done[2] = {low == 0, false};
  if (done[0]) {
    c[0] = errorAttr;
  }
  for (const TView* v = this; v != nullptr && !(done[0] && done[1]); v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p == nullptr || p->IsEmpty()) {
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      if (done[i]) {
        continue;
      }
      // The range is tested before the lookup; 0 marks both an index past the end and an empty
      // entry.
      c[i] = c[i] > p->Size() ? 0 : (*p)[c[i]];
      if (c[i] == 0) {
        c[i] = errorAttr;
        done[i] = true;
      }
    }
  }
  return static_cast<uint16_t>(c[0] | c[1] << 8);
}

const TPalette* TView::GetPalette() const { return nullptr; }

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  WriteLine(x, y, w, h, buf);
}

// Copies a block of w by h cells to the screen, clipped to DrawClip, with x and y counted from
// DrawOrigin. Outside a repaint it does nothing, so calling it elsewhere has no effect.
void TView::WriteBuf(int x, int y, int w, int h, const TCell* cells) {
  TProgram* app = TProgram::Application;
  if (app == nullptr || !app->InRepaint() || w <= 0 || h <= 0) {
    return;
  }
  TScreenBuffer& screen = app->Screen();
  int gx0 = DrawOrigin.X + x;
  int x0 = std::max(gx0, DrawClip.A.X);
  int x1 = std::min(gx0 + w, DrawClip.B.X);
  if (x0 >= x1) {
    return;
  }
  for (int row = 0; row < h; ++row) {
    int gy = DrawOrigin.Y + y + row;
    if (gy < DrawClip.A.Y || gy >= DrawClip.B.Y) {
      continue;
    }
    // Source rows stay w cells apart even when clipped, and x0 - gx0 skips the cells cut off on
    // the left: with gx0 at 3 and the clip starting at 5, the first two are left out.
    const TCell* src = cells + static_cast<size_t>(row) * w + (x0 - gx0);
    std::copy(src, src + (x1 - x0), &screen.At(x0, gy));
  }
}

// Gives direct access to w cells of one screen row, but only when all of them are inside the clip.
// There is no partial result, so callers have to handle null.
TCell* TView::PaintedCells(int x, int y, int w) {
  TProgram* app = TProgram::Application;
  if (app == nullptr || !app->InRepaint() || w <= 0) {
    return nullptr;
  }
  const int gx = DrawOrigin.X + x;
  const int gy = DrawOrigin.Y + y;
  if (gx < DrawClip.A.X || gx + w > DrawClip.B.X || gy < DrawClip.A.Y || gy >= DrawClip.B.Y) {
    return nullptr;
  }
  return &app->Screen().At(gx, gy);
}

// Repeats the one row held in the buffer on all h rows.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, maxViewWidth);  // a row buffer holds no more
  for (int row = 0; row < h; ++row) {
    WriteBuf(x, y + row, w, 1, buf.Data());
  }
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t color, int count) {
  if (count <= 0) {
    return;
  }
  TDrawBuffer b;
  b.MoveChar(0, ch, MapColor(color), count);
  WriteBuf(x, y, std::min(count, maxViewWidth), 1, b.Data());
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, text, MapColor(color));
  WriteBuf(x, y, n, 1, b.Data());
}

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    // A click selects a view that can be selected and is not yet. Without ofFirstClick the click
    // is then used up; with it the event stays alive, so a derived class can act on that same
    // click.
    if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
      Select();
      if ((Options & ofFirstClick) == 0) {
        ClearEvent(event);
      }
    }
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner != nullptr) {
    Owner->GetEvent(event);
  } else {
    event.What = evNothing;
  }
}

void TView::PutEvent(const TEvent& event) {
  if (Owner != nullptr) {
    Owner->PutEvent(event);
  }
}

// Besides ending the event, leaves this view in InfoPtr as the one that took it.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

// Waits for an event in `mask` and returns true, or returns false with `event` holding the
// release. Mouse moves and other events outside the mask are dropped on the way.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  TMouseData last = event.Mouse;
  for (;;) {
    GetEvent(event);
    if ((event.What & (evKeyboard | evMouseDown)) != 0) {
      // A terminal can lose the release (the button let go outside its window). The next
      // key or press then ends the drag where the mouse was last seen, and is handled after
      // it instead of being swallowed.
      PutEvent(event);
      event = TEvent();
      event.What = evMouseUp;
      event.Mouse = last;
      event.Mouse.Buttons = 0;
      return false;
    }
    if ((event.What & (evMouseMove | evMouseAuto | evMouseUp)) != 0) {
      // Kept up to date even for events outside the mask, so a release made up above carries the
      // latest known position.
      last = event.Mouse;
    }
    if ((event.What & (mask | evMouseUp)) != 0) {
      return event.What != evMouseUp;
    }
  }
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

// Looks ahead by taking an event and putting it back.
bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.What != evNothing) {
    PutEvent(e);
  }
  return e.What != evNothing;
}

void TView::SetState(uint16_t state, bool enable) {
  bool wasVisible = (State & sfVisible) != 0;
  // Taken before the bits change: hiding the view or removing its shadow has to repaint the area
  // it covered until now.
  TRect before = RepaintRect();
  if (enable) {
    State |= state;
  } else {
    State &= static_cast<uint16_t>(~state);
  }
  // Without an owner only the bits change: no repaint, change of current view or message follows.
  if (Owner == nullptr) {
    return;
  }
  TProgram* app = TProgram::Application;
  if ((state & sfVisible) != 0) {
    SyncExposed(this);
    if (app != nullptr && wasVisible != enable) {
      app->InvalidateRect(enable ? RepaintRect() : before);
    }
    if ((Options & ofSelectable) != 0) {
      // Hiding the current view makes the owner choose another. Showing a view makes it current if
      // the owner has none, or if it has ofTopSelect and is the view found at its own top-left
      // corner.
      if (!enable && Owner->Current == this) {
        Owner->ResetCurrent();
      } else if (enable && (Owner->Current == nullptr ||
                            ((Options & ofTopSelect) != 0 && Owner->ViewAt(Origin) == this))) {
        Owner->SetCurrent(this, TSelectMode::Normal);
      }
    }
  }
  if ((state & sfShadow) != 0 && app != nullptr) {
    app->InvalidateRect(enable ? RepaintRect() : before);
  }
  if ((state & (sfCursorVis | sfCursorIns | sfFocused)) != 0 && app != nullptr) {
    app->CursorDirty = true;
  }
  if ((state & sfFocused) != 0) {
    // Sent even when sfFocused already had this value, since the old bit is not compared.
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
}

void TView::Select() {
  if ((Options & ofSelectable) == 0 || Owner == nullptr) {
    return;
  }
  // MakeFirst both raises the view and makes it current, if it is visible; other views become
  // current without changing their place in the stack.
  if ((Options & ofTopSelect) != 0) {
    MakeFirst();
  } else {
    Owner->SetCurrent(this, TSelectMode::Normal);
  }
}

void TView::Focus() {
  if (Owner != nullptr) {
    // The owner goes first, so the chain above has been dealt with when this view is selected.
    Owner->Focus();
    Select();
  }
}

void TView::Show() {
  if ((State & sfVisible) == 0) {
    SetState(sfVisible, true);
  }
}

void TView::Hide() {
  if ((State & sfVisible) != 0) {
    SetState(sfVisible, false);
  }
}

// Looks only at visibility and the root of the chain, not at clipping: a visible view lying wholly
// outside its owner still counts as exposed.
bool TView::Exposed() const {
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    if ((v->State & sfVisible) == 0) {
      return false;
    }
    if (v->Owner == nullptr) {
      return v == TProgram::Application;
    }
  }
  return false;
}

void TView::Awaken() {}

bool TView::Valid(uint16_t /*command*/) { return true; }

uint16_t TView::GetHelpCtx() { return (State & sfDragging) != 0 ? hcDragging : HelpCtx; }

// The view that ExecView is running, if there is one; otherwise the nearest view with sfModal,
// starting with this one, or null.
TView* TView::TopView() {
  if (theTopView != nullptr) {
    return theTopView;
  }
  TView* p = this;
  while (p != nullptr && (p->State & sfModal) == 0) {
    p = p->Owner;
  }
  return p;
}

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // When this view is itself the modal one nothing is passed on, which keeps the call from
  // repeating without end.
  if (top != nullptr && top != this) {
    top->EndModal(command);
  }
}

void TView::ChangeBounds(const TRect& bounds) {
  TProgram* app = TProgram::Application;
  if (app != nullptr && Exposed()) {
    // The old area is marked while Origin and Size still describe it; DrawView below marks the new
    // one.
    app->InvalidateRect(RepaintRect());
  }
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  DrawView();
  if (app != nullptr) {
    app->CursorDirty = true;
  }
}

// Works out the bounds that follow from the owner's size changing by `delta`. The owner's Size is
// already the new one here, so size - d in `grow` is the old one.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  TPoint s = Owner != nullptr ? Owner->Size : Size;
  auto grow = [this](int& i, int size, int d) {
    if ((GrowMode & gfGrowRel) != 0) {
      if (size - d != 0) {
        // Scales the edge by new size over old, adding half the divisor to round: an edge at 20 in
        // an owner grown from 80 to 100 columns becomes (20 * 100 + 40) / 80 = 25. An old size of
        // 0 leaves the edge alone.
        i = (i * size + ((size - d) >> 1)) / (size - d);
      }
    } else {
      // Without gfGrowRel the edge moves by the whole change, so in that same case 20 becomes 40.
      i += d;
    }
  };
  if ((GrowMode & gfGrowLoX) != 0) {
    grow(bounds.A.X, s.X, delta.X);
  }
  if ((GrowMode & gfGrowHiX) != 0) {
    grow(bounds.B.X, s.X, delta.X);
  }
  if ((GrowMode & gfGrowLoY) != 0) {
    grow(bounds.A.Y, s.Y, delta.Y);
  }
  if ((GrowMode & gfGrowHiY) != 0) {
    grow(bounds.B.Y, s.Y, delta.Y);
  }
  TPoint min, max;
  SizeLimits(min, max);
  // The limits move the bottom-right corner only, so the top-left one stays where the growing put
  // it.
  bounds.B.X = bounds.A.X + Clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + Clamp(bounds.Height(), min.Y, max.Y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner != nullptr) {
    max = Owner->Size;
  } else {
    // Half of INT_MAX leaves room to add an origin to the size without overflow.
    max = {INT_MAX / 2, INT_MAX / 2};
  }
}

void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + Clamp(bounds.Width(), min.X, max.X);
  bounds.B.Y = bounds.A.Y + Clamp(bounds.Height(), min.Y, max.Y);
  // Bounds that come out the same cause no repaint, which matters while a drag keeps calling this.
  if (!(bounds == GetBounds())) {
    ChangeBounds(bounds);
  }
}

void TView::GrowTo(int x, int y) { Locate(TRect(Origin, Origin + TPoint{x, y})); }

void TView::MoveTo(int x, int y) { Locate(TRect({x, y}, TPoint{x, y} + Size)); }

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetExtent() const { return TRect({0, 0}, Size); }

// Each Origin is relative to its owner, so their sum up to the root is the screen position: {0, 0}
// of a view at {2, 1} in a window at {10, 5} gives {12, 6} if the root is at {0, 0}. MakeLocal
// subtracts the same sum.
TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    local += v->Origin;
  }
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    global -= v->Origin;
  }
  return global;
}

void TView::MoveGrow(TPoint origin, TPoint size, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  // The size is settled first because the position limits depend on it. With a width of 20 and
  // limits from column 0 to 80, origin.X stays from -19 to 79; dmLimitLoX raises the low end to 0
  // and dmLimitHiX lowers the high end to 60.
  size.X = Clamp(size.X, minSize.X, maxSize.X);
  size.Y = Clamp(size.Y, minSize.Y, maxSize.Y);
  // At least one column and row stay inside the limits, whatever the mode.
  origin.X = std::min(std::max(origin.X, limits.A.X - size.X + 1), limits.B.X - 1);
  origin.Y = std::min(std::max(origin.Y, limits.A.Y - size.Y + 1), limits.B.Y - 1);
  if ((mode & dmLimitLoX) != 0) {
    origin.X = std::max(origin.X, limits.A.X);
  }
  if ((mode & dmLimitLoY) != 0) {
    origin.Y = std::max(origin.Y, limits.A.Y);
  }
  // Applied after the low limits, so it wins when the view is too wide for both: a width of 90 in
  // columns 0 to 80 starts at -10.
  if ((mode & dmLimitHiX) != 0) {
    origin.X = std::min(origin.X, limits.B.X - size.X);
  }
  if ((mode & dmLimitHiY) != 0) {
    origin.Y = std::min(origin.Y, limits.B.Y - size.Y);
  }
  Locate(TRect(origin, origin + size));
}

void TView::DragByMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                        TPoint maxSize) {
  // Mouse positions are screen coordinates, while Origin is the owner's. The view's own
  // coordinates would not do, since they shift as the view moves.
  auto ownerLocal = [this](TPoint global) {
    return Owner != nullptr ? Owner->MakeLocal(global) : global;
  };
  TPoint start = ownerLocal(event.Mouse.Where);
  if ((mode & dmDragMove) != 0) {
    // Keeps the grabbed point under the mouse: a view at column 10 grabbed at 13 has an offset of
    // -3, so the mouse at 20 puts it at 17.
    TPoint offset = Origin - start;
    do {
      MoveGrow(ownerLocal(event.Mouse.Where) + offset, Size, mode, limits, minSize, maxSize);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // MouseEvent ends the loop at the release without a move for it, so the final position is
    // applied here.
    MoveGrow(ownerLocal(event.Mouse.Where) + offset, Size, mode, limits, minSize, maxSize);
  } else if ((mode & dmDragGrowLeft) != 0) {
    // The bottom-left corner follows the mouse; the right edge stays where it is.
    const int right = Origin.X + Size.X;
    // The distance from the mouse to the corner when the drag began. With the right edge at 30 and
    // a grip of 0, the mouse at column 5 gives a width of 25 starting at 5.
    const TPoint grip{start.X - Origin.X, Origin.Y + Size.Y - start.Y};
    auto follow = [&](TPoint m) {
      TPoint size{right - (m.X - grip.X), m.Y + grip.Y - Origin.Y};
      // MoveGrow would clamp the width as well, but the left edge is computed from it here; an
      // unclamped width would let the right edge wander once the minimum is reached.
      size.X = Clamp(size.X, minSize.X, maxSize.X);
      MoveGrow({right - size.X, Origin.Y}, size, mode, limits, minSize, maxSize);
    };
    do {
      follow(ownerLocal(event.Mouse.Where));
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    follow(ownerLocal(event.Mouse.Where));
  } else {
    // The distance from the grabbed point to the far corner: a width of 20 grabbed at its column
    // 19 gives 1, so moving the mouse to column 24 of the view makes it 25 wide.
    TPoint offset = Size - (start - Origin);
    do {
      TPoint m = ownerLocal(event.Mouse.Where);
      MoveGrow(Origin, m - Origin + offset, mode, limits, minSize, maxSize);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    TPoint m = ownerLocal(event.Mouse.Where);
    MoveGrow(Origin, m - Origin + offset, mode, limits, minSize, maxSize);
  }
}

void TView::DragByKeyboard(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                           TPoint maxSize) {
  // Every key moves the real view at once, so Esc needs these bounds to undo the drag.
  TRect saved = GetBounds();
  bool canMove = (mode & dmDragMove) != 0;
  bool canGrow = (mode & dmDragGrow) != 0;
  for (;;) {
    GetEvent(event);
    if (event.What == evMouseDown) {
      break;  // a click ends keyboard dragging where the view stands
    }
    if (event.What != evKeyDown) {
      continue;
    }
    TPoint p = Origin;
    TPoint s = Size;
    bool shift = (event.KeyDown.ControlKeyState & kbShift) != 0;
    // Shift with an arrow resizes only if dmDragGrow is set; otherwise the arrow moves the view as
    // it would without Shift.
    bool resize = shift && canGrow;
    uint16_t key = event.KeyDown.KeyCode;
    switch (key) {
      case kbLeft:
        if (resize) {
          --s.X;
        } else if (canMove) {
          --p.X;
        }
        break;
      case kbRight:
        if (resize) {
          ++s.X;
        } else if (canMove) {
          ++p.X;
        }
        break;
      case kbUp:
        if (resize) {
          --s.Y;
        } else if (canMove) {
          --p.Y;
        }
        break;
      case kbDown:
        if (resize) {
          ++s.Y;
        } else if (canMove) {
          ++p.Y;
        }
        break;
      case kbCtrlLeft:
        if (canMove) {
          p.X -= 8;
        }
        break;
      case kbCtrlRight:
        if (canMove) {
          p.X += 8;
        }
        break;
      case kbHome:
        if (canMove) {
          p.X = limits.A.X;
        }
        break;
      case kbEnd:
        if (canMove) {
          p.X = limits.B.X - s.X;
        }
        break;
      case kbPgUp:
        if (canMove) {
          p.Y = limits.A.Y;
        }
        break;
      case kbPgDn:
        if (canMove) {
          p.Y = limits.B.Y - s.Y;
        }
        break;
      case kbEnter:
        return;
      case kbEsc:
        Locate(saved);
        return;
      default:
        // Goes on to the next event, so an unknown key does not reach MoveGrow.
        continue;
    }
    MoveGrow(p, s, mode, limits, minSize, maxSize);
  }
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  // Set for the whole drag, during which GetHelpCtx answers hcDragging. The loops leave their last
  // event in `event`, so it is cleared at the end and not handled again.
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    DragByMouse(event, mode, limits, minSize, maxSize);
  } else {
    DragByKeyboard(event, mode, limits, minSize, maxSize);
  }
  SetState(sfDragging, false);
  ClearEvent(event);
}

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  if (TProgram::Application != nullptr) {
    TProgram::Application->CursorDirty = true;
  }
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

bool TView::CommandEnabled(uint16_t command) { return EnabledCommands().Has(command); }

void TView::EnableCommand(uint16_t command) {
  // A withheld command is passed over without notice. The flag and the revision move only when the
  // set really changes.
  if (!EnabledCommands().Has(command) && !WithheldCommands().Has(command)) {
    EnabledCommands().EnableCmd(command);
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
}

void TView::DisableCommand(uint16_t command) {
  if (EnabledCommands().Has(command)) {
    EnabledCommands().DisableCmd(command);
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
}

void TView::EnableCommands(const TCommandSet& commands) {
  if (EnabledCommands().Include(commands, WithheldCommands())) {
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
}

void TView::DisableCommands(const TCommandSet& commands) {
  if (EnabledCommands().Exclude(commands)) {
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
}

void TView::EnableCommands(std::initializer_list<uint16_t> commands) {
  for (uint16_t c : commands) {
    EnableCommand(c);
  }
}

void TView::DisableCommands(std::initializer_list<uint16_t> commands) {
  for (uint16_t c : commands) {
    DisableCommand(c);
  }
}

void TView::CommandStateTaken() {
  // A change that is pending now stays remembered after CommandSetChanged is cleared, and a later
  // call with nothing pending does not erase it.
  CommandStateTakenInPassing = CommandStateTakenInPassing || CommandSetChanged;
}

const TCommandSet& TView::GetCommands() { return EnabledCommands(); }

bool TView::CommandsAre(const TCommandSet& commands) { return EnabledCommands() == commands; }

void TView::SetCommands(const TCommandSet& commands) {
  if (EnabledCommands().AssignExcept(commands, WithheldCommands())) {
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
}

void TView::StartCommands() {
  EnabledCommands() = StartingCommands();
  WithheldCommands() = TCommandSet::Empty();
  CommandSetChanged = true;
  ++CommandSetRevision;
  CommandStateTakenInPassing = false;
}

// With {A, B} withheld and {B, C} given, B and C are disabled, A is left over and enabled, and {B,
// C} becomes the withheld set.
void TView::WithholdCommands(const TCommandSet& commands) {
  // A command no longer withheld is enabled again, as it was before; the program's own
  // rules then decide as for any other. Worked in place: what is left of the old set once
  // the new one is taken out of it is the released part.
  TCommandSet& withheld = WithheldCommands();
  // Raised even if no command is switched, because CommandWithheld may answer differently from now
  // on.
  ++CommandSetRevision;
  DisableCommands(commands);
  // `commands` may be a reference to the withheld set itself; taking it out of itself would empty
  // it and lose what is withheld.
  if (&commands == &withheld) {
    return;  // the same set again releases nothing
  }
  (void)withheld.Exclude(commands);
  if (EnabledCommands().Include(withheld, commands)) {
    CommandSetChanged = true;
    ++CommandSetRevision;
  }
  withheld = commands;
}

bool TView::CommandWithheld(uint16_t command) { return WithheldCommands().Has(command); }

size_t TView::DataSize() { return 0; }
void TView::GetData(void* /*rec*/) {}
void TView::SetData(const void* /*rec*/) {}

TView* TView::NextView() const {
  if (Owner == nullptr) {
    return nullptr;
  }
  int i = Owner->IndexOf(this);
  // The list runs from back to front, so the next view behind is one index lower; the backmost
  // view has none. PrevView goes the other way.
  return i > 0 ? Owner->BackToFront()[i - 1] : nullptr;
}

TView* TView::PrevView() const {
  if (Owner == nullptr) {
    return nullptr;
  }
  int i = Owner->IndexOf(this);
  const auto& views = Owner->BackToFront();
  return i >= 0 && i + 1 < static_cast<int>(views.size()) ? views[i + 1] : nullptr;
}

void TView::MakeFirst() {
  if (Owner == nullptr) {
    return;
  }
  // The last place in the list is the front.
  Owner->MoveViewTo(this, static_cast<int>(Owner->BackToFront().size()) - 1);
  if ((Options & ofSelectable) != 0 && (State & sfVisible) != 0) {
    Owner->SetCurrent(this, TSelectMode::Normal);
  }
}

void TView::PutInFrontOf(TView* target) {
  if (Owner == nullptr || target == this) {
    return;
  }
  int me = Owner->IndexOf(this);
  int t = target != nullptr ? Owner->IndexOf(target) : -1;
  // The place after the move. From 3, going in front of a target at 1 means 2; from 0, a target at
  // 2 slides down to 1 when this view leaves, so the place is again 2. A target that is null or
  // not found sends the view to the back.
  int index = t < 0 ? 0 : (t < me ? t + 1 : t);
  Owner->MoveViewTo(this, index);
  if ((Options & ofSelectable) != 0) {
    Owner->ResetCurrent();
  }
}
