// text_editor.h: TTextEditor, the editor view: the text engine of TEditorCore shown in a
// view, driven by keys (through the key map), the mouse, pasted text and commands, linked to
// its window's scroll bars and position indicator. Every editor in the program is one.
#pragma once

#include <cstdint>

#include "editor/editor_core.h"
#include "ui/view.h"

class TScrollBar;
class TIndicator;

class TTextEditor : public TView, public TEditorCore {
 public:
  // The scroll bars and the indicator are not owned (they belong to the window, as does
  // the editor) and may be null. `bufSize` 0 gives the standard 4096-byte block.
  TTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              TIndicator* indicator, uint32_t bufSize);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  // Every row of the area is a whole formatted line, padded to the view's width.
  bool PaintsEveryCell() const override { return true; }
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  bool Valid(uint16_t command) override;
  TEditPoint CursorScreenPosition() const override;

  // Turns a key-down event into an editor command through the key tables (a prefix key
  // and an unknown key after a prefix clear the event).
  virtual void ConvertKeyEvent(TEvent& event);
  // Enables the commands that apply to this editor while it is active.
  virtual void UpdateCommandStates();
  // The verdicts of one pass over the commands that have a state, one bit a command.
  using TCommandMask = uint64_t;
  // The bit of `command` in a TCommandMask, or 0 for a command without a state.
  static TCommandMask CommandBit(uint16_t command);
  // Lets a derived editor apply its own rules to the table's verdicts (a set bit: enabled)
  // while it is active, before any is applied, so that no command is turned off and on
  // again on every key.
  virtual void AdjustCommandStates(TCommandMask& enabled) const;

  // Paints `count` rows from row `y`, the first showing the line at `lineOffset`.
  void DrawLines(int y, int count, uint32_t lineOffset);
  // The start of the line below view row `row`, which starts at `lineOffset`.
  uint32_t LineAfterRow(int row, uint32_t lineOffset);
  // The text offset under a mouse position (screen coordinates), clamped into the view.
  uint32_t OffsetAtMouse(TPoint where);

  TScrollBar* HorzScrollBar;
  TScrollBar* VertScrollBar;
  TIndicator* Indicator;

 protected:
  int ViewWidth() const override { return Size.X; }
  int ViewHeight() const override { return Size.Y; }
  void ApplyUpdates() override;
  void OverwriteChanged() override;

 private:
  // Repaints one row of the view (a changed line).
  void DrawRow(int row);
  // What the view does when one of its bars reports a moved value: takes the bar's value
  // and tells the window of both scroll coordinates.
  void ScrollBarMoved(const TScrollBar* bar);
  // Sets one of the view's bars; a moved value gets the answer its report would get.
  void SetScrollBar(TScrollBar* bar, int value, int max, int pgStep);
  void TrackMouse(TEvent& event, uint8_t selectMode);
};

// The clipboard editor as a view, or null when there is none or it is not a view.
TTextEditor* ClipboardTextEditor();

// Lines a mouse-wheel notch scrolls.
constexpr int wheelLines = 3;
