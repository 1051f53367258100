/*
 * Draws a caption and passes the focus on to Link, and follows Link's focus in the other
 * direction. Clicks and matching keys end in FocusLink, while focus broadcasts update Light, from
 * which Draw picks its colours.
 */
#include "ui/label.h"

#include "ui/dialog.h"
#include "ui/group.h"
#include "ui/hot_key.h"

TLabel::TLabel(const TRect& bounds, const std::string& text, TView* link)
    : TStaticText(bounds, text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

// 1 normal text, 2 highlighted text, 3 normal hot key, 4 highlighted hot key.
const TPalette* TLabel::GetPalette() const {
  static const TPalette palette{0x07, 0x08, 0x09, 0x09};
  return &palette;
}

void TLabel::Draw() {
  // The low byte colours the text and the high byte the hot key: 0x0402 takes palette entries 2
  // and 4, 0x0301 entries 1 and 3.
  const uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color & 0xFF), Size.X);
  b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.X, 1, b);
  for (int y = 1; y < Size.Y; ++y) {
    TDrawBuffer blank;
    blank.MoveChar(0, ' ', static_cast<uint8_t>(color & 0xFF), Size.X);
    WriteLine(0, y, Size.X, 1, blank);
  }
}

void TLabel::FocusLink(TEvent& event) {
  if (Link != nullptr && (Link->Options & ofSelectable) != 0 && !Link->GetState(sfDisabled)) {
    FocusControl(Link);
  }
  // The event is used up even when Link cannot take the focus.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  // A hidden label keeps its hot key to itself: a dialog may hide one of two labels that
  // share a letter.
  if (!GetState(sfVisible) && (event.What & (evMouseDown | evKeyDown)) != 0) {
    return;
  }
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    const bool plain = Owner != nullptr && Owner->Phase == TPhase::PostProcess;
    if (MatchesHotKey(Text, event.KeyDown.KeyCode, event.KeyDown.CharCode, plain)) {
      FocusLink(event);
    }
  } else if (event.What == evBroadcast && Link != nullptr &&
             (event.Message.Command == cmReceivedFocus ||
              event.Message.Command == cmReleasedFocus)) {
    // The broadcast may concern some other view, so Link's own state is read, and the label is
    // redrawn only when that state changed.
    const bool light = Link->GetState(sfFocused);
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}
