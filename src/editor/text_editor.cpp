// text_editor.cpp: the editor view.
#include "editor/text_editor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "editor/editor_command_table.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"
#include "editor/indicator.h"
#include "editor/key_map.h"
#include "editor/text_bytes.h"
#include "program/program_commands.h"
#include "ui/group.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"

TTextEditor::TTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, uint32_t bufSize)
    : TView(bounds),
      TEditorCore(bufSize),
      HorzScrollBar(hScrollBar),
      VertScrollBar(vScrollBar),
      Indicator(indicator) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Options |= ofSelectable;
  EventMask = evMouseDown | evMouseWheel | evKeyboard | evCommand | evBroadcast;
  ShowCursor();
  // The engine's first update ran before the view existed.
  RequestUpdate(ufView);
}

void TTextEditor::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  Lock();
  ClampScrollOrigin();
  // A smaller view must still show the cursor line, as after a cursor move.
  if (Size.X > 0 && Size.Y > 0) {
    TrackCursor(false);
  }
  RequestUpdate(ufView);
  Unlock();
}

void TTextEditor::Draw() {
  // Only the rows inside the area being repainted are formatted, so that an edit that
  // touches one line costs one line.
  const int first = std::max(0, DrawClip.A.Y - DrawOrigin.Y);
  const int last = std::min<int>(Size.Y, DrawClip.B.Y - DrawOrigin.Y);
  // The walk to the first row starts at the last line whose start is known (the cursor's,
  // as a rule) when that lies above it, so that a row far down costs no scan from the top.
  // A start between a CR and its LF is known only to a walk from above.
  int y = DrawLine - ScrollOrigin.Y;
  uint32_t lineOffset = DrawOffset;
  if (y < 0 || y > first || DrawLine >= Extent.Y || (y > 0 && CharAt(DrawOffset) == chLf)) {
    y = 0;
    lineOffset = TopLineOffset();
  }
  for (; y < first && y < last; ++y) {
    lineOffset = LineAfterRow(y, lineOffset);
  }
  if (first < last) {
    DrawLines(first, last - first, lineOffset);
  }
}

void TTextEditor::DrawRow(int row) {
  TProgram* app = TProgram::Application;
  if (app == nullptr || row < 0 || row >= Size.Y || !Exposed()) {
    return;
  }
  const TPoint corner = MakeGlobal({0, row});
  TRect r(corner, {corner.X + Size.X, corner.Y + 1});
  r.Intersect(RepaintRect());
  app->InvalidateRect(r);
}

void TTextEditor::DrawLines(int y, int count, uint32_t lineOffset) {
  if (Size.X <= 0) {
    return;
  }
  const uint16_t colours = GetColor(0x0201);
  const int width = ScrollOrigin.X + Size.X;
  // Kept between calls: a typed key draws a row, and should neither allocate nor touch
  // fresh memory for it.
  static std::vector<TCell> cells;
  if (cells.size() < static_cast<size_t>(width)) {
    cells.resize(static_cast<size_t>(width));
  }
  for (int i = 0; i < count; ++i) {
    // A row shown from its first column and wholly inside the painted area is formatted
    // straight onto the screen.
    TCell* direct = ScrollOrigin.X == 0 ? PaintedCells(0, y + i, Size.X) : nullptr;
    if (direct != nullptr) {
      FormatLine(direct, lineOffset, width, colours);
    } else {
      FormatLine(cells.data(), lineOffset, width, colours);
      WriteBuf(0, y + i, Size.X, 1, cells.data() + ScrollOrigin.X);
    }
    if (FormattedCr != noFormattedCr && ScrollOrigin.Y + y + i + 1 < Extent.Y) {
      lineOffset = NextCharOffset(FormattedCr);  // what the scan for the line's end finds
    } else {
      lineOffset = LineAfterRow(y + i, lineOffset);
    }
  }
}

uint32_t TTextEditor::LineAfterRow(int row, uint32_t lineOffset) {
  // Below the last line there is nothing to find: no scan to the end of a long last line.
  if (ScrollOrigin.Y + row + 1 >= Extent.Y) {
    return TextLength;
  }
  return NextLineOffset(lineOffset);
}

const TPalette* TTextEditor::GetPalette() const {
  static const TPalette palette{6, 7};
  return &palette;
}

uint32_t TTextEditor::OffsetAtMouse(TPoint where) {
  TPoint local = MakeLocal(where);
  local.X = std::max(0, std::min(local.X, Size.X - 1));
  local.Y = std::max(0, std::min(local.Y, Size.Y - 1));
  return OffsetAtViewPoint(local.X, local.Y);
}

void TTextEditor::ConvertKeyEvent(TEvent& event) {
  if (event.What != evKeyDown) {
    return;
  }
  const TKeyConversion result =
      ConvertKey(KeyState, event.KeyDown.KeyCode, event.KeyDown.ControlKeyState);
  switch (result.Kind) {
    case TKeyConversion::TKind::Key:
      event.KeyDown.KeyCode = result.KeyCode;
      event.KeyDown.CharCode = static_cast<uint8_t>(result.KeyCode & 0xFF);
      break;
    case TKeyConversion::TKind::Cleared:
      ClearEvent(event);
      break;
    case TKeyConversion::TKind::Command:
      // The key's shift state stays in the record: it decides the select mode.
      event.What = evCommand;
      event.Message.Command = result.Command;
      event.Message.InfoPtr = nullptr;
      break;
  }
}

void TTextEditor::TrackMouse(TEvent& event, uint8_t selectMode) {
  if ((event.Mouse.EventFlags & meDoubleClick) != 0) {
    selectMode |= smDouble;
  }
  do {
    Lock();
    if (event.What == evMouseAuto) {
      const TPoint mouse = MakeLocal(event.Mouse.Where);
      const int dx = mouse.X < 0 ? -1 : mouse.X >= Size.X ? 1 : 0;
      const int dy = mouse.Y < 0 ? -1 : mouse.Y >= Size.Y ? 1 : 0;
      if (dx != 0 || dy != 0) {
        ScrollTo(ScrollOrigin.X + dx, ScrollOrigin.Y + dy);
      }
    }
    MoveCursorTo(OffsetAtMouse(event.Mouse.Where), selectMode);
    selectMode |= smExtend;
    Unlock();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TTextEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  ConvertKeyEvent(event);
  const bool centerCursor = !CursorVisible();
  const uint16_t shift =
      (event.What & evMouse) != 0 ? event.Mouse.ControlKeyState : event.KeyDown.ControlKeyState;
  const uint8_t selectMode = SelectModeFor(shift);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event, selectMode);
      ClearEvent(event);
      break;
    case evMouseWheel:
      ScrollTo(ScrollOrigin.X, ScrollOrigin.Y + wheelLines * event.Mouse.Wheel);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleTypedKey(event.KeyDown.KeyCode, centerCursor)) {
        ClearEvent(event);
      }
      break;
    case evPaste:
      // Pasted text bypasses the key map, auto-indent and a pending literal-next key.
      KeyState = ksNone;
      if (!ReadOnly) {
        Lock();
        InsertPastedText(event.PasteText);
        TrackCursor(centerCursor);
        Unlock();
      }
      ClearEvent(event);
      break;
    case evCommand:
      if (ExecuteCommand(event.Message.Command, selectMode, centerCursor)) {
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmScrollBarChanged && event.Message.InfoPtr != nullptr &&
          (event.Message.InfoPtr == HorzScrollBar || event.Message.InfoPtr == VertScrollBar)) {
        ScrollBarMoved(static_cast<const TScrollBar*>(event.Message.InfoPtr));
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

void TTextEditor::ApplyUpdates() {
  SetCursor(CursorPos.X - ScrollOrigin.X, CursorPos.Y - ScrollOrigin.Y);
  if ((UpdateFlags & ufView) != 0) {
    DrawView();
  } else if ((UpdateFlags & ufLine) != 0) {
    DrawRow(LineUpdateY - ScrollOrigin.Y);
  }
  SetScrollBar(HorzScrollBar, ScrollOrigin.X, Extent.X - Size.X, Size.X / 2);
  SetScrollBar(VertScrollBar, ScrollOrigin.Y, Extent.Y - Size.Y, Size.Y - 1);
  if (Indicator != nullptr) {
    Indicator->SetValue(IndicatorPos, Modified);
  }
  if (GetState(sfActive)) {
    UpdateCommandStates();
  }
}

void TTextEditor::ScrollBarMoved(const TScrollBar* bar) {
  // Only the bar that reports counts: the other may not have been told yet of a scroll that
  // moved both coordinates.
  bool changed = false;
  if (bar == HorzScrollBar && HorzScrollBar->Value != ScrollOrigin.X) {
    ScrollOrigin.X = HorzScrollBar->Value;
    changed = true;
  }
  if (bar == VertScrollBar && VertScrollBar->Value != ScrollOrigin.Y) {
    ScrollOrigin.Y = VertScrollBar->Value;
    changed = true;
  }
  if (changed) {
    RequestUpdate(ufView);
  }
  if (Owner != nullptr) {
    Message(Owner, evCommand, cmEdHScrolled, nullptr, ScrollOrigin.X);
    Message(Owner, evCommand, cmEdVScrolled, nullptr, ScrollOrigin.Y);
  }
}

void TTextEditor::SetScrollBar(TScrollBar* bar, int value, int max, int pgStep) {
  if (bar == nullptr) {
    return;
  }
  // The report of a moved value goes to the window, whose views leave it to this one, the
  // only view that listens to these bars: a jump answers it here, without a round of the
  // window's views. A bar elsewhere reports as bars do.
  if (bar->Owner != Owner) {
    bar->SetParams(value, 0, max, pgStep, 1);
    return;
  }
  if (bar->MoveUnreported(value, 0, max)) {
    ScrollBarMoved(bar);
  }
  bar->SetStep(pgStep, 1);  // after the answer, as SetParams sets them after its report
}

void TTextEditor::OverwriteChanged() { SetState(sfCursorIns, Overwrite); }

void TTextEditor::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & sfActive) != 0) {
    TView* views[] = {HorzScrollBar, VertScrollBar, Indicator};
    for (TView* v : views) {
      if (v == nullptr) {
        continue;
      }
      if (enable) {
        v->Show();
      } else {
        v->Hide();
      }
    }
    UpdateCommandStates();
  }
  if ((state & sfExposed) != 0 && enable) {
    // Updates collected while the view was hidden are applied now.
    RequestUpdate(0);
  }
}

bool TTextEditor::Valid(uint16_t command) {
  if (command == cmValid) {
    return IsValid;
  }
  return TView::Valid(command);
}

TEditPoint TTextEditor::CursorScreenPosition() const {
  const TPoint global = MakeGlobal({CursorPos.X - ScrollOrigin.X, CursorPos.Y - ScrollOrigin.Y});
  return {global.X, global.Y};
}

namespace {

// The commands that have a state, counted from the list: each gets one bit of a mask.
#define ZARNO_COUNT_FRAMEWORK(name, rules, condition, handler) +(((rules)&ecMenu) != 0 ? 1 : 0)
#define ZARNO_COUNT_OWN(name, number, rules, condition, handler) \
  ZARNO_COUNT_FRAMEWORK(name, rules, condition, handler)
constexpr int stateCommandCount = 0 ZARNO_EDITOR_COMMANDS(ZARNO_COUNT_OWN, ZARNO_COUNT_FRAMEWORK);
#undef ZARNO_COUNT_OWN
#undef ZARNO_COUNT_FRAMEWORK
static_assert(stateCommandCount <= 64, "a command mask holds 64 commands");

// What the pass below keeps between keys, in one place: it runs after every key and should
// neither allocate nor spread over the heap. The table's rules become masks, and each
// distinct condition is asked once a pass for all the commands that share it, beside the
// verdicts of the last pass applied.
struct TCommandPass {
  using TMask = TTextEditor::TCommandMask;
  using TCondition = bool (*)(const TEditorCore&);
  struct TConditionBits {
    TCondition Condition = nullptr;
    TMask Bits = 0;
  };

  int Count = 0;
  std::array<uint16_t, stateCommandCount> Commands{};
  TMask All = 0;
  TMask NeedText = 0;
  TMask NeedWritable = 0;
  TMask KeptByClipboard = 0;
  int ConditionCount = 0;
  std::array<TConditionBits, stateCommandCount> Conditions{};
  bool Applied = false;
  TMask AppliedIncluded = 0;
  TMask AppliedEnabled = 0;
  uint64_t AppliedAt = 0;

  TCommandPass() {
    for (const TEditorCommand& entry : EditorCommands()) {
      if (!entry.InMenus) {
        continue;
      }
      const TMask bit = TMask{1} << Count;
      Commands[static_cast<std::size_t>(Count++)] = entry.Command;
      All |= bit;
      NeedText |= entry.NeedsText ? bit : 0;
      NeedWritable |= entry.NeedsWritable ? bit : 0;
      KeptByClipboard |= entry.KeptByClipboard ? bit : 0;
      if (entry.Condition != nullptr) {
        int i = 0;
        while (i < ConditionCount &&
               Conditions[static_cast<std::size_t>(i)].Condition != entry.Condition) {
          ++i;
        }
        if (i == ConditionCount) {
          Conditions[static_cast<std::size_t>(ConditionCount++)].Condition = entry.Condition;
        }
        Conditions[static_cast<std::size_t>(i)].Bits |= bit;
      }
    }
  }

  TMask Bit(uint16_t command) const {
    for (int i = 0; i < Count; ++i) {
      if (Commands[static_cast<std::size_t>(i)] == command) {
        return TMask{1} << i;
      }
    }
    return 0;
  }

  // The table's verdicts for `editor`: what CommandOffered says of each entry.
  TMask Offered(const TEditorCore& editor) const {
    TMask enabled = All;
    if (editor.TextLength == 0) {
      enabled &= ~NeedText;
    }
    if (editor.ReadOnly) {
      enabled &= ~NeedWritable;
    }
    for (int i = 0; i < ConditionCount; ++i) {
      const TConditionBits& c = Conditions[static_cast<std::size_t>(i)];
      if ((enabled & c.Bits) != 0 && !c.Condition(editor)) {
        enabled &= ~c.Bits;
      }
    }
    return enabled;
  }
};

TCommandPass& CommandPass() {
  static TCommandPass pass;
  return pass;
}

}  // namespace

TTextEditor::TCommandMask TTextEditor::CommandBit(uint16_t command) {
  return CommandPass().Bit(command);
}

void TTextEditor::UpdateCommandStates() {
  const bool active = GetState(sfActive);
  TCommandPass& pass = CommandPass();
  // The clipboard leaves its own entries alone.
  const TCommandMask included = IsClipboard() ? pass.All & ~pass.KeptByClipboard : pass.All;
  TCommandMask enabled = 0;
  if (active) {
    enabled = pass.Offered(*this);
    AdjustCommandStates(enabled);
  }
  enabled &= included;
  // The same verdicts as last time, with nobody's change of the set since, would change
  // nothing: on most keys that is so.
  if (pass.Applied && pass.AppliedAt == CommandSetRevision && pass.AppliedIncluded == included &&
      pass.AppliedEnabled == enabled) {
    return;
  }
  for (int i = 0; i < pass.Count; ++i) {
    const TCommandMask bit = TCommandMask{1} << i;
    if ((included & bit) == 0) {
      continue;
    }
    const uint16_t command = pass.Commands[static_cast<std::size_t>(i)];
    if ((enabled & bit) != 0) {
      EnableCommand(command);
    } else {
      DisableCommand(command);
    }
  }
  pass.Applied = true;
  pass.AppliedIncluded = included;
  pass.AppliedEnabled = enabled;
  pass.AppliedAt = CommandSetRevision;
}

void TTextEditor::AdjustCommandStates(TCommandMask& /*enabled*/) const {}

TTextEditor* ClipboardTextEditor() { return dynamic_cast<TTextEditor*>(ClipboardEditor); }
