/*
 * Offers earlier entries of a linked input line in a modal list and puts the chosen one back into
 * the line. THistory records the line's text when it loses the focus or on cmRecordHistory, and
 * opens a THistoryWindow on a click or the Down key. The THistoryViewer inside ends the modal run
 * with cmOK or cmCancel, and on cmOK Open copies the selection to the line. The texts stay in the
 * history store under HistoryId, so the list is filled by setting its range.
 */
#include "ui/history.h"

#include <algorithm>

#include "ui/dialog.h"
#include "ui/group.h"
#include "ui/history_store.h"

// ---- THistoryViewer ----

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(historyId));
  if (HScrollBar != nullptr) {
    HScrollBar->SetRange(0, std::max(0, HistoryWidth() - Size.X + 3));
  }
}

// 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
const TPalette* THistoryViewer::GetPalette() const {
  static const TPalette palette{0x06, 0x06, 0x07, 0x06, 0x06};
  return &palette;
}

// Turns a list row into a store index, newest first: with 5 entries row 0 is index 4 and row 4 is
// index 0. The result depends on the current count, so it must be computed anew after a removal.
int THistoryViewer::HistoryIndex(int item) const { return HistoryCount(HistoryId) - 1 - item; }

std::string THistoryViewer::GetText(int item, int maxLen) {
  return HistoryStr(HistoryId, HistoryIndex(item))
      .substr(0, static_cast<size_t>(std::max(0, maxLen)));
}

int THistoryViewer::HistoryWidth() const {
  int width = 0;
  for (int i = 0; i < HistoryCount(HistoryId); ++i) {
    width = std::max(width, static_cast<int>(HistoryStr(HistoryId, i).size()));
  }
  return width;
}

void THistoryViewer::RemoveItem(int item) {
  if (item < 0 || item >= Range) {
    return;
  }
  // The index is taken before the store shrinks. Removing row 1 of 5 drops index 3; row 1 then
  // maps to index 2, the next older entry, and gets the focus.
  HistoryStore().Remove(HistoryId, HistoryIndex(item));
  SetRange(HistoryCount(HistoryId));
  FocusItemNum(item);
  DrawView();
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.What == evMouseDown && ((event.Mouse.EventFlags & meDoubleClick) != 0)) ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
    if (event.What == evMouseDown) {
      TListViewer::HandleEvent(event);  // focus the entry under the mouse first
    }
    // Ends the ExecView call in THistory::Open, which then reads the focused entry.
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
      (event.What == evCommand && event.Message.Command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

// ---- THistoryWindow ----

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber), HistoryId(historyId) {
  // Replaces the flags TWindow set: without wfMove, wfGrow and wfZoom the frame offers closing
  // only.
  Flags = wfClose;
}

// Maps into the owning dialog: frame, frame icons, scroll bar, list text, focused text.
const TPalette* THistoryWindow::GetPalette() const {
  static const TPalette palette{0x13, 0x13, 0x15, 0x18, 0x19, 0x13, 0x14};
  return &palette;
}

void THistoryWindow::InitViewer(uint8_t historyId) {
  TRect r = GetExtent();
  r.Grow(-1, -1);
  // The scroll bars must exist before the viewer, whose constructor sets the horizontal range.
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  Viewer = Insert(std::make_unique<THistoryViewer>(r, h, v, historyId));
}

std::string THistoryWindow::GetSelection() {
  if (Viewer == nullptr || Viewer->Range == 0) {
    return {};
  }
  // Reads the store directly, so the text is not cut to a display width as in GetText.
  return HistoryStr(Viewer->HistoryId, Viewer->HistoryIndex(Viewer->Focused));
}

void THistoryWindow::HandleEvent(TEvent& event) {
  // A modal window is also handed presses outside its bounds; such a press closes the list without
  // a choice.
  if (event.What == evMouseDown && !MouseInView(event.Mouse.Where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

// ---- THistory ----

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing lets this view see keys while the input line has the focus, but only those the
  // line did not consume.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

// 1 arrow, 2 sides.
const TPalette* THistory::GetPalette() const {
  static const TPalette palette{0x16, 0x17};
  return &palette;
}

void THistory::Draw() {
  TDrawBuffer b;
  constexpr uint8_t arrow = 25;  // down arrow
  if (Size.X < 3) {
    b.MoveChar(0, arrow, MapColor(1), Size.X);
  } else {
    b.MoveChar(0, 222, MapColor(2), 1);
    b.MoveChar(1, arrow, MapColor(1), Size.X - 2);
    b.MoveChar(Size.X - 1, 221, MapColor(2), 1);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void THistory::RecordHistory(const std::string& text) { HistoryAdd(HistoryId, text); }

void THistory::RecordAccepted() {
  // A refused text's error box takes the focus from the line, and the focus broadcast
  // comes here too: only a text the line would let go of belongs in the history.
  if (Link->Validator == nullptr || Link->Validator->IsValid(Link->Data)) {
    RecordHistory(Link->Data);
  }
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
  auto window = std::make_unique<THistoryWindow>(bounds, HistoryId);
  // Help asked for while the list is open stays that of the input line.
  window->HelpCtx = Link->HelpCtx;
  return window;
}

// Link must not be null here; HandleEvent checks it before calling.
void THistory::Open() {
  if (Owner == nullptr) {
    return;
  }
  // Must come before the window is made, as the viewer counts the entries in its constructor.
  RecordAccepted();
  TRect r = Link->GetBounds();
  r.A.X -= 1;
  r.B.X += 1;
  r.A.Y -= 1;
  r.B.Y += 7;
  TRect extent = Owner->GetExtent();
  r.Intersect(extent);
  // A line at (10,5)-(30,6) gives (9,4)-(31,12): inside the border the list is as wide as the
  // line, and its first row covers it. Taking the row off after clipping also keeps the owner's
  // last row free.
  r.B.Y -= 1;
  if (r.B.X - r.A.X < 3 || r.B.Y - r.A.Y < 3) {
    return;
  }
  std::unique_ptr<THistoryWindow> window = InitHistoryWindow(r);
  if (window == nullptr) {
    return;
  }
  if (window->Viewer == nullptr) {
    window->InitViewer(HistoryId);
  }
  // The newest entry is usually the field's own text, just recorded: offer the one before.
  THistoryViewer* viewer = window->Viewer;
  if (viewer != nullptr && viewer->Range > 1 && viewer->GetText(0, 255) == Link->Data) {
    viewer->FocusItem(1);
  }
  // The window has no owner, so ExecView only borrows it and takes it out again; it is still alive
  // here for GetSelection. Any other result leaves the line unchanged.
  if (Owner->ExecView(window.get()) == cmOK) {
    Link->SetText(window->GetSelection());
  }
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (Link == nullptr) {
    return;
  }
  // A mouse press needs no position test, as TGroup delivers it only to the view under the mouse.
  const bool opens = event.What == evMouseDown ||
                     (event.What == evKeyDown && CtrlToArrow(event.KeyDown.KeyCode) == kbDown &&
                      Link->GetState(sfFocused));
  if (opens) {
    // If the line cannot get the focus, the event is still consumed and no list opens.
    if (!FocusControl(Link)) {
      ClearEvent(event);
      return;
    }
    Open();
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    // A focus release counts only when it comes from the linked line, while cmRecordHistory
    // applies to every THistory it reaches.
    if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
        event.Message.Command == cmRecordHistory) {
      RecordAccepted();
    }
  }
}
