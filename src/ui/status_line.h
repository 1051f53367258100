// status_line.h: TStatusLine, the last screen row: the key items of the definition whose
// help-context range holds the focused view's help context, then Hint() behind a vertical
// bar. Its keys are seen before any view (also inside dialogs) and become their commands;
// unlabelled items have only a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/view.h"

struct TStatusItem {
  std::string Text;  // code page 437 with "~" marks; empty: key only, not drawn
  uint16_t KeyCode = 0;
  uint16_t Command = 0;
};

struct TStatusDef {
  uint16_t Min = 0;
  uint16_t Max = 0xFFFF;
  std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The text shown after the items for help context `helpCtx` (empty: nothing).
  virtual std::string Hint(uint16_t helpCtx);
  // Follows the help context of the focused view (called at idle).
  void Update();
  // True while a click on the line is followed until its release.
  bool IsTracking() const { return Tracking; }
  // The columns from the left edge the items may take; one that does not fit is not drawn
  // and cannot be clicked, but its key still works.
  virtual int ItemColumns() const;
  // The column just after the last item drawn (0 with none).
  int ItemsEnd() const;

  const std::vector<TStatusDef> Defs;
  // The items of the definition in use (nullptr: none).
  const std::vector<TStatusItem>* Items = nullptr;

 protected:
  // Redraws with item `selected` (or nullptr) highlighted.
  void DrawSelect(const TStatusItem* selected);
  const TStatusItem* Selected = nullptr;

 private:
  void FindItems();
  const TStatusItem* ItemAt(TPoint local);
  // Follows the pressed button until its release (true, `event` is the release) or until
  // another press, key or command shows that the release was lost (false, put back).
  bool TrackClick(TEvent& event);

  // Calls `each`(item, first column) for the labelled items that fit, left to right.
  template <class F>
  void ForDrawnItems(F each) const;

  // The keys of *Items, in order: every key is looked up here before any view sees it.
  std::vector<uint16_t> ItemKeys;
  // A bit for each hash of a key in ItemKeys: most keys (all typed text) are no item's, and
  // a clear bit says so at once.
  uint64_t KeyFilter[4] = {};
  bool Tracking = false;
};
