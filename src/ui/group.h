// group.h: TGroup, a view made of subviews. The group owns its subviews (except one that
// ExecView borrows), keeps them in z-order, routes events to them (mouse events to the one
// under the mouse, keyboard events and commands to the focused one with pre- and
// post-processing, broadcasts to all) and draws them back to front.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/view.h"

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;
  TGroup* AsGroup() override { return this; }

  // Puts `view` in front of the others and returns it; selectable views become current
  // when the group has none. Returns nullptr (and drops nothing) for a null view.
  TView* Insert(std::unique_ptr<TView> view);
  // Puts `view` directly in front of `target` (nullptr: at the back).
  TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    return static_cast<T*>(Insert(std::unique_ptr<TView>(std::move(view))));
  }
  // Takes `view` out and hands it back (nullptr if it is not a subview here).
  std::unique_ptr<TView> Remove(TView* view);
  // Removes `view` and frees it once the current event has been handled, so a view may
  // destroy itself or its owner from its own HandleEvent.
  void Destroy(TView* view);

  // z-order: First is the frontmost view, Last the backmost.
  TView* First() const;
  TView* Last() const;
  size_t ViewCount() const { return Views.size(); }
  // Front to back.
  void ForEach(const std::function<void(TView*)>& action);
  TView* FirstThat(const std::function<bool(TView*)>& test);
  // The frontmost visible subview whose bounds hold `point` (group coordinates).
  TView* ViewAt(TPoint point) const;

  // Focus.
  TView* Current = nullptr;  // the selected subview, or nullptr
  void SetCurrent(TView* view, TSelectMode mode);
  // Selects the next selectable view after Current in insertion order (forwards) or
  // against it, wrapping around: the Tab order of a dialog.
  void SelectNext(bool forwards);
  // Makes the frontmost visible, enabled, selectable view current (or none).
  void ResetCurrent();
  TPhase Phase = TPhase::Focused;  // which phase of focused dispatch is running

  // Modal execution: runs `view` (inserting it for the duration when it has no owner; the
  // caller keeps ownership of such a view) until something calls EndModal; returns the
  // command given to EndModal, or cmCancel when `view` is null.
  uint16_t ExecView(TView* view);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  uint16_t EndState = 0;

  // Batch several changes into one repaint (kept for compatibility: repaints are already
  // deferred to the event loop).
  void Lock();
  void Unlock();
  void Redraw();

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() override;
  void Awaken() override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  virtual void EventError(TEvent& event);

  // Internal for TView's z-order helpers.
  int IndexOf(const TView* view) const;  // 0 = backmost; -1 when absent
  const std::vector<TView*>& BackToFront() const { return Views; }
  void MoveViewTo(TView* view, int index);

 private:
  void InsertAt(TView* view, std::unique_ptr<TView> owned, int index);
  void DeliverFocused(TEvent& event);
  std::vector<TView*> Views;                  // back to front
  std::vector<std::unique_ptr<TView>> Owned;  // every owned subview
  int LockCount = 0;
};

// Draws `view` (and, for a group, its subviews) into the screen within `clip`, then its
// shadow. Used by groups and by the program's repaint pass.
void DrawSubtree(TView* view, const TRect& clip);
