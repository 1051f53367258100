#include "ui/group.h"

#include <algorithm>
#include <array>

#include "ui/program.h"
#include "ui/view_tree.h"

namespace {

// Whether `view` takes part in the current phase of dispatching `event`.
bool Delivers(TView* view, const TEvent& event, TPhase phase) {
  if (view == nullptr) {
    return false;
  }
  if ((view->State & sfDisabled) != 0 && (event.What & (evMouse | evKeyboard | evCommand)) != 0) {
    return false;
  }
  if (phase == TPhase::PreProcess && (view->Options & ofPreProcess) == 0) {
    return false;
  }
  if (phase == TPhase::PostProcess && (view->Options & ofPostProcess) == 0) {
    return false;
  }
  return (event.What & view->EventMask) != 0;
}

}  // namespace

void DrawSubtree(TView* view, const TRect& clip) {
  if ((view->State & sfVisible) == 0) {
    return;
  }
  TPoint origin = view->Origin;
  if (view->Owner != nullptr) {
    origin += view->Owner->DrawOrigin;
  }
  TRect bounds(origin, origin + view->Size);
  TRect r = bounds;
  r.Intersect(clip);
  if (!r.IsEmpty()) {
    view->DrawOrigin = origin;
    view->DrawClip = r;
    view->Draw();
  }
  if ((view->State & sfShadow) == 0 || TProgram::Application == nullptr) {
    return;
  }
  TScreenBuffer& screen = TProgram::Application->Screen();
  const TRect strips[2] = {
      TRect(bounds.B.X, bounds.A.Y + ShadowSize.Y, bounds.B.X + ShadowSize.X, bounds.B.Y),
      TRect(bounds.A.X + ShadowSize.X, bounds.B.Y, bounds.B.X + ShadowSize.X,
            bounds.B.Y + ShadowSize.Y)};
  for (TRect s : strips) {
    s.Intersect(clip);
    for (int y = s.A.Y; y < s.B.Y; ++y) {
      for (int x = s.A.X; x < s.B.X; ++x) {
        screen.At(x, y).Attr = ShadowAttr;
      }
    }
  }
}

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  Current = nullptr;
  for (TView* v : Views) {
    v->Owner = nullptr;
  }
  Views.clear();
  // Front views first, as they were put on top last.
  while (!Owned.empty()) {
    std::unique_ptr<TView> v = std::move(Owned.back());
    Owned.pop_back();
    v.reset();
  }
}

void TGroup::InsertAt(TView* v, std::unique_ptr<TView> owned, int index) {
  v->Owner = this;
  // A view larger than the group starts at its edge, so that its top-left part (a
  // dialog's title and first fields) is what shows.
  if ((v->Options & ofCenterX) != 0) {
    v->Origin.X = std::max(0, (Size.X - v->Size.X) / 2);
  }
  if ((v->Options & ofCenterY) != 0) {
    v->Origin.Y = std::max(0, (Size.Y - v->Size.Y) / 2);
  }
  Views.insert(Views.begin() + index, v);
  if (owned) {
    Owned.push_back(std::move(owned));
  }
  SyncExposed(v);
  if ((State & sfActive) != 0) {
    v->SetState(sfActive, true);
  }
  v->DrawView();
  if ((v->Options & ofSelectable) != 0 && (v->State & sfVisible) != 0 &&
      (Current == nullptr ||
       ((v->Options & ofTopSelect) != 0 && index == static_cast<int>(Views.size()) - 1))) {
    SetCurrent(v, TSelectMode::Normal);
  }
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
  if (!view) {
    return nullptr;
  }
  TView* v = view.get();
  InsertAt(v, std::move(view), static_cast<int>(Views.size()));
  return v;
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> view, TView* target) {
  if (!view) {
    return nullptr;
  }
  TView* v = view.get();
  int t = target != nullptr ? IndexOf(target) : -1;
  InsertAt(v, std::move(view), t < 0 ? 0 : t + 1);
  return v;
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
  int i = IndexOf(view);
  if (i < 0) {
    return nullptr;
  }
  TProgram* app = TProgram::Application;
  if (app != nullptr && view->Exposed()) {
    app->InvalidateRect(view->RepaintRect());
  }
  bool wasCurrent = Current == view;
  if (wasCurrent) {
    SetCurrent(nullptr, TSelectMode::Normal);
  }
  Views.erase(Views.begin() + i);
  view->Owner = nullptr;
  SyncExposed(view);
  if (wasCurrent) {
    ResetCurrent();
  }
  if (app != nullptr) {
    app->CursorDirty = true;
  }
  auto it = std::find_if(Owned.begin(), Owned.end(),
                         [view](const std::unique_ptr<TView>& p) { return p.get() == view; });
  if (it == Owned.end()) {
    return nullptr;  // borrowed by ExecView: the caller owns it
  }
  std::unique_ptr<TView> result = std::move(*it);
  Owned.erase(it);
  return result;
}

void TGroup::Destroy(TView* view) {
  std::unique_ptr<TView> v = Remove(view);
  if (v && TProgram::Application != nullptr && v.get() != TProgram::Application) {
    TProgram::Application->Park(std::move(v));
  }
}

TView* TGroup::First() const { return Views.empty() ? nullptr : Views.back(); }
TView* TGroup::Last() const { return Views.empty() ? nullptr : Views.front(); }

namespace {

// The views of a group front to back as they were when a walk began, so that views the
// walk removes or adds do not upset it. Most groups hold a handful: those stay on the stack.
class TViewSnapshot {
 public:
  explicit TViewSnapshot(const std::vector<TView*>& views) : Count(views.size()) {
    if (Count > Small.size()) {
      Large.assign(views.rbegin(), views.rend());
    } else {
      std::copy(views.rbegin(), views.rend(), Small.begin());
    }
  }
  TView* const* begin() const { return Count > Small.size() ? Large.data() : Small.data(); }
  TView* const* end() const { return begin() + Count; }

 private:
  size_t Count;
  std::array<TView*, 16> Small;  // only the first Count are filled and read
  std::vector<TView*> Large;
};

// Calls `action` for each view of `group` front to back, skipping those taken out on the
// way. A template, so that the walks of every key call their action directly.
template <class TAction>
void WalkFrontToBack(TGroup& group, const TAction& action) {
  const TViewSnapshot copy(group.BackToFront());
  for (TView* v : copy) {
    if (group.IndexOf(v) >= 0) {
      action(v);
    }
  }
}

}  // namespace

void TGroup::ForEach(const std::function<void(TView*)>& action) { WalkFrontToBack(*this, action); }

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
  const TViewSnapshot copy(Views);
  for (TView* v : copy) {
    if (IndexOf(v) >= 0 && test(v)) {
      return v;
    }
  }
  return nullptr;
}

TView* TGroup::ViewAt(TPoint point) const {
  for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
    const TView* v = *it;
    // The bounds test of GetBounds().Contains, in place: this runs after every frame.
    if ((v->State & sfVisible) != 0 && point.X >= v->Origin.X &&
        point.X < v->Origin.X + v->Size.X && point.Y >= v->Origin.Y &&
        point.Y < v->Origin.Y + v->Size.Y) {
      return *it;
    }
  }
  return nullptr;
}

int TGroup::IndexOf(const TView* view) const {
  for (size_t i = 0; i < Views.size(); ++i) {
    if (Views[i] == view) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TGroup::MoveViewTo(TView* view, int index) {
  int i = IndexOf(view);
  if (i < 0) {
    return;
  }
  Views.erase(Views.begin() + i);
  index = std::clamp(index, 0, static_cast<int>(Views.size()));
  Views.insert(Views.begin() + index, view);
  if (i != index && TProgram::Application != nullptr) {
    TProgram::Application->InvalidateRect(view->RepaintRect());
    TProgram::Application->CursorDirty = true;
  }
}

void TGroup::SetCurrent(TView* view, TSelectMode mode) {
  if (Current == view) {
    return;
  }
  TView* old = Current;
  if (old != nullptr && (State & sfFocused) != 0) {
    old->SetState(sfFocused, false);
  }
  if (mode != TSelectMode::Enter && old != nullptr) {
    old->SetState(sfSelected, false);
  }
  Current = view;
  if (mode != TSelectMode::Leave && view != nullptr) {
    view->SetState(sfSelected, true);
  }
  if ((State & sfFocused) != 0 && view != nullptr) {
    view->SetState(sfFocused, true);
  }
}

void TGroup::ResetCurrent() {
  for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
    TView* v = *it;
    if ((v->State & (sfVisible | sfDisabled)) == sfVisible && (v->Options & ofSelectable) != 0) {
      SetCurrent(v, TSelectMode::Normal);
      return;
    }
  }
  SetCurrent(nullptr, TSelectMode::Normal);
}

void TGroup::SelectNext(bool forwards) {
  if (Views.empty()) {
    return;
  }
  int n = static_cast<int>(Views.size());
  int start = Current != nullptr ? IndexOf(Current) : (forwards ? n - 1 : 0);
  for (int k = 1; k <= n; ++k) {
    int i = ((start + (forwards ? k : -k)) % n + n) % n;
    TView* v = Views[i];
    if ((v->State & (sfVisible | sfDisabled)) == sfVisible && (v->Options & ofSelectable) != 0) {
      if (v != Current) {
        v->Select();
      }
      return;
    }
  }
}

namespace {

// What ExecView changes for the time a modal view runs, put back when it ends, also when an
// exception leaves the modal loop: the view tree is whole again whichever way it is left.
class TModalState {
 public:
  TModalState(TGroup& group, TView* view, TView*& top)
      : Group(group),
        View(view),
        Top(top),
        SaveOptions(view->Options),
        SaveOwner(view->Owner),
        SaveTop(top),
        SaveCurrent(group.Current),
        SaveCommands(TView::GetCommands()) {}
  TModalState(const TModalState&) = delete;
  TModalState& operator=(const TModalState&) = delete;

  ~TModalState() {
    // The previous current view comes back before a borrowed view is taken out: removing
    // the current view would make Remove pick (and select) a new one, and restoring with
    // Leave afterwards would then deselect that one for good.
    if (SaveCurrent != nullptr && Group.IndexOf(SaveCurrent) < 0) {
      // The view that was current went away while the modal view ran (closed from inside
      // it): never make a removed view current again.
      Group.SetCurrent(nullptr, TSelectMode::Leave);
      Group.ResetCurrent();
    } else {
      Group.SetCurrent(SaveCurrent, TSelectMode::Leave);
    }
    if (SaveOwner == nullptr) {
      Group.Remove(View);
    }
    View->SetState(sfModal, false);
    View->Options = SaveOptions;
    Top = SaveTop;
    TView::SetCommands(SaveCommands);
  }

  bool Borrowed() const { return SaveOwner == nullptr; }

 private:
  TGroup& Group;
  TView* View;
  TView*& Top;
  uint16_t SaveOptions;
  TGroup* SaveOwner;
  TView* SaveTop;
  TView* SaveCurrent;
  TCommandSet SaveCommands;
};

}  // namespace

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) {
    return cmCancel;
  }
  TView*& top = TopViewSlot();
  const TModalState restore(*this, view, top);
  top = view;
  view->Options &= static_cast<uint16_t>(~ofSelectable);
  view->SetState(sfModal, true);
  if (restore.Borrowed()) {
    InsertAt(view, nullptr, static_cast<int>(Views.size()));  // borrowed: the caller owns it
  }
  SetCurrent(view, TSelectMode::Enter);
  return view->Execute();
}

uint16_t TGroup::Execute() {
  do {
    EndState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      if (e.What != evNothing) {
        EventError(e);
      }
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(uint16_t command) {
  if ((State & sfModal) != 0) {
    EndState = command;
  } else {
    TView::EndModal(command);
  }
}

void TGroup::Lock() { ++LockCount; }

void TGroup::Unlock() {
  if (LockCount > 0 && --LockCount == 0) {
    DrawView();
  }
}

void TGroup::Redraw() { DrawView(); }

void TGroup::Draw() {
  for (TView* v : Views) {
    DrawSubtree(v, DrawClip);
  }
}

void TGroup::DeliverFocused(TEvent& event) {
  // Most groups have no view that looks at every key before or after the focused one; the
  // copy of the list that a delivery to them makes is then spared.
  uint16_t options = 0;
  for (const TView* v : Views) {
    options |= v->Options;
  }
  const auto deliver = [&](TView* v) {
    if (Delivers(v, event, Phase)) {
      v->HandleEvent(event);
    }
  };
  Phase = TPhase::PreProcess;
  if ((options & ofPreProcess) != 0) {
    WalkFrontToBack(*this, deliver);
  }
  Phase = TPhase::Focused;
  deliver(Current);
  Phase = TPhase::PostProcess;
  if ((options & ofPostProcess) != 0) {
    WalkFrontToBack(*this, deliver);
  }
  Phase = TPhase::Focused;
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) {
    return;
  }
  if ((event.What & (evKeyboard | evCommand)) != 0) {
    DeliverFocused(event);
    return;
  }
  Phase = TPhase::Focused;
  if ((event.What & evMouse) != 0) {
    TView* target = ViewAt(MakeLocal(event.Mouse.Where));
    if (Delivers(target, event, Phase)) {
      target->HandleEvent(event);
    }
    return;
  }
  WalkFrontToBack(*this, [&](TView* v) {
    if (Delivers(v, event, Phase)) {
      v->HandleEvent(event);
    }
  });
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfDragging)) != 0) {
    for (TView* v : std::vector<TView*>(Views)) {
      v->SetState(state & (sfActive | sfDragging), enable);
    }
  }
  if ((state & sfFocused) != 0 && Current != nullptr) {
    Current->SetState(sfFocused, enable);
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta{bounds.Width() - Size.X, bounds.Height() - Size.Y};
  if (delta == TPoint{0, 0}) {
    TView::ChangeBounds(bounds);
    return;
  }
  TProgram* app = TProgram::Application;
  if (app != nullptr && Exposed()) {
    app->InvalidateRect(RepaintRect());
  }
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  for (TView* v : std::vector<TView*>(Views)) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  }
  DrawView();
  if (app != nullptr) {
    app->CursorDirty = true;
  }
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (Current != nullptr && (Current->Options & ofValidate) != 0) {
      return Current->Valid(command);
    }
    return true;
  }
  return FirstThat([command](TView* v) { return !v->Valid(command); }) == nullptr;
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) {
    h = TView::GetHelpCtx();
  }
  return h;
}

void TGroup::Awaken() {
  ForEach([](TView* v) { v->Awaken(); });
}

size_t TGroup::DataSize() {
  size_t n = 0;
  for (TView* v : Views) {
    n += v->DataSize();
  }
  return n;
}

void TGroup::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  for (TView* v : Views) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  for (TView* v : Views) {
    v->SetData(p);
    p += v->DataSize();
  }
}

void TGroup::EventError(TEvent& event) {
  if (Owner != nullptr) {
    Owner->EventError(event);
  }
}
