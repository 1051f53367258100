/*
 * Draws a push button and turns mouse, key and broadcast events into Press, which sends the
 * command. A mouse press is tracked inside HandleEvent until release, with DrawState showing the
 * button up or down as the pointer leaves or enters the face. Focus changes reach MakeDefault
 * through SetState, and its broadcasts make the bfDefault button give up or take back AmDefault,
 * which decides who answers cmDefault.
 */
#include "ui/button.h"

#include "ui/group.h"
#include "ui/hot_key.h"

namespace {

constexpr uint8_t shadowTop = 220;     // lower half block
constexpr uint8_t shadowSide = 219;    // full block
constexpr uint8_t shadowBottom = 223;  // upper half block

}  // namespace

TButton::TButton(const TRect& bounds, const std::string& title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(title),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys meant for the focused control, which its hot
  // key depends on.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) {
    State |= sfDisabled;
  }
  CommandStateTaken();
}

// 1 normal, 2 default, 3 selected, 4 disabled text; 5..7 their hot keys; 8 shadow.
const TPalette* TButton::GetPalette() const {
  static const TPalette palette{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0E, 0x0E, 0x0F};
  return &palette;
}

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
  uint16_t face;
  if (GetState(sfDisabled)) {
    face = GetColor(0x0404);
  } else {
    // The low byte colours the title and the high byte its hot key: 0x0501 uses palette entries 1
    // and 5.
    face = GetColor(0x0501);
    if (GetState(sfActive)) {
      if (GetState(sfSelected)) {
        face = GetColor(0x0703);
      } else if (AmDefault) {
        face = GetColor(0x0602);
      }
    }
  }
  const uint8_t shadow = MapColor(8);
  const uint8_t faceText = static_cast<uint8_t>(face & 0xFF);
  const int width = Size.X - 1;  // the face without the shadow column
  // The last row belongs to the shadow, so a height of 4 puts the title on row 1, while heights 1
  // to 3 use row 0.
  const int titleRow = Size.Y / 2 - (Size.Y > 1 ? 1 : 0);
  for (int y = 0; y < Size.Y - 1 || (Size.Y == 1 && y == 0); ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', shadow, Size.X);
    const int left = down ? 1 : 0;
    // When down, the face moves one cell right and covers the shadow column.
    b.MoveChar(left, ' ', faceText, width);
    if (!down) {
      b.MoveChar(width, y == 0 ? shadowTop : shadowSide, shadow, 1);
    }
    if (y == titleRow && !Title.empty()) {
      const int length = CStrLen(Title);
      int x = (Flags & bfLeftJust) != 0 ? 1 : (width - length) / 2;
      x = std::max(x, 0);
      b.MoveCStr(left + x, Title, face);
    }
    WriteLine(0, y, Size.X, 1, b);
    if (Size.Y == 1) {
      return;
    }
  }
  TDrawBuffer b;
  b.MoveChar(0, ' ', shadow, Size.X);
  if (!down) {
    b.MoveChar(1, shadowBottom, shadow, width);
  }
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && GetState(sfDisabled)) {
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    if ((Flags & bfGrabFocus) != 0) {
      Focus();
    }
    // The press shows while the mouse stays on the face; releasing it there presses.
    TRect face = GetExtent();
    // The shadow's column and row are not part of the face, so releasing there does not press.
    face.B.X -= 1;
    if (Size.Y > 1) {
      face.B.Y -= 1;
    }
    bool down = false;
    do {
      const bool inside = face.Contains(MakeLocal(event.Mouse.Where));
      if (inside != down) {
        down = inside;
        DrawState(down);
      }
    } while (MouseEvent(event, evMouseMove));
    if (down) {
      DrawState(false);
      Press();
    }
    ClearEvent(event);
    return;
  }
  switch (event.What) {
    case evKeyDown: {
      // A plain letter counts only in the post-process phase, after the focused control has had
      // its chance to use it.
      const bool plain = Owner != nullptr && Owner->Phase == TPhase::PostProcess;
      if (MatchesHotKey(Title, event.KeyDown.KeyCode, event.KeyDown.CharCode, plain) ||
          (GetState(sfFocused) && event.KeyDown.CharCode == ' ')) {
        if (!GetState(sfDisabled)) {
          Press();
        }
        // The matching key is consumed even when the button is disabled, so nothing else reacts to
        // it.
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if ((Flags & bfDefault) != 0) {
            // Grab clears the flag and release restores it, but only in a button created with
            // bfDefault.
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(Command);
          if (disabled != GetState(sfDisabled)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button needs no broadcast on focus: its flag changes only when another button
  // grabs or releases the default.
  if ((Flags & bfDefault) != 0) {
    return;
  }
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive)) != 0) {
    DrawView();
  }
  if ((state & sfFocused) != 0) {
    MakeDefault(enable);
  }
}

void TButton::Press() {
  // The history broadcast goes out before the command, which is only queued unless bfBroadcast is
  // set.
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if ((Flags & bfBroadcast) != 0) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = Command;
    e.Message.InfoPtr = this;
    PutEvent(e);
  }
}
