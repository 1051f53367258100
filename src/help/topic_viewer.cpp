/*
 * Draws the wrapped topic and turns keys, clicks and commands into selection moves, scrolling and
 * topic changes. Each topic change goes through SwitchToTopic, which records the context, replaces
 * CurrentTopic and resets the scroll position and Selection. Topic lines and reference numbers
 * count from 1 while columns and Delta count from 0, so window row 0 shows line Delta.Y + 1. The
 * topic must be given its width before its lines or reference places are read, because wrapping
 * decides both.
 */
#include "help/topic_viewer.h"

#include <cstdlib>
#include <string>

#include "framework/help_contexts.h"
#include "program/program_commands.h"
#include "ui/draw_buffer.h"
#include "ui/group.h"

namespace {

// Wide enough for the longest display line, so a line wider than the window can be
// scrolled into view.
constexpr int lineLimit = static_cast<int>(helpLineMax);
// Down looks at most this many lines below the selected reference.
constexpr int downReach = 24;

// The column ranges are half-open: a reference at column 10 with length 5 covers 10 to 14, so one
// starting at 15 does not overlap it.
bool Overlaps(const TCrossRefPlace& a, const TCrossRefPlace& b) {
  return a.Column < b.Column + b.Length && b.Column < a.Column + a.Length;
}

int Centre(const TCrossRefPlace& p) { return p.Column + p.Length / 2; }

}  // namespace

// The placeholder keeps CurrentTopic non-null, because Draw and ChangeBounds dereference it even
// before the first SwitchToTopic.
TTopicViewer::TTopicViewer(const TRect& bounds, std::unique_ptr<THelpReader> reader)
    : TScroller(bounds, nullptr, nullptr),
      Reader(std::move(reader)),
      CurrentTopic(TTopic::Placeholder()) {
  Options |= ofSelectable;
  GrowMode = gfGrowHiX | gfGrowHiY;
}

// The entries are positions in the owner's palette: 6, 7 and 8 pick 133, 134 and 135 in
// TTopicWindow.
const TPalette* TTopicViewer::GetPalette() const {
  static const TPalette palette{6, 7, 8};  // normal text, reference, selected reference
  return &palette;
}

void TTopicViewer::SwitchToTopic(uint16_t context) {
  if (context == 0) {
    context = hcHelpIndex;
  }
  // Both commands are enabled first because the previous topic may have turned one off; then the
  // one that would only reopen the topic being shown is disabled.
  EnableCommands({cmHelpIndex, cmHelpOnHelp});
  if (context == hcHelpOnHelp) {
    DisableCommand(cmHelpOnHelp);
  }
  if (context == hcHelpIndex) {
    DisableCommand(cmHelpIndex);
  }
  // The push comes before the count is tested: a single entry is the current topic itself, so
  // going back needs at least two.
  Seen.Push(context);
  if (Seen.Count() > 1) {
    EnableCommand(cmHelpBack);
  } else {
    DisableCommand(cmHelpBack);
  }
  CurrentTopic = Reader->GetTopic(context);
  std::string title = CurrentTopic->GetTitle();
  if (title.empty()) {
    title = "Help";
  }
  if (Owner != nullptr) {
    // The title is a local passed by address, so a receiver has to copy it during the broadcast,
    // as TTopicWindow does.
    Message(Owner, evBroadcast, cmHelpTopicTitle, &title);
  }
  CurrentTopic->SetWidth(Size.X);
  SetLimit(lineLimit, CurrentTopic->NumLines());
  ScrollTo(0, 0);
  Selection = 1;
  DrawView();
}

void TTopicViewer::ChangeBounds(const TRect& bounds) {
  TScroller::ChangeBounds(bounds);
  CurrentTopic->SetWidth(Size.X);
  SetLimit(lineLimit, CurrentTopic->NumLines());
  DrawView();
}

void TTopicViewer::Draw() {
  TTopic& topic = *CurrentTopic;
  topic.SetWidth(Size.X);
  const uint8_t normal = MapColor(1);
  const uint8_t reference = MapColor(2);
  const uint8_t selected = MapColor(3);
  const int refs = topic.GetNumCrossRefs();
  // References are in text order, so their lines only grow: one pass finds those of each
  // row without walking the topic again.
  int next = 1;
  while (next <= refs && topic.GetCrossRef(next).Line <= Delta.Y) {
    ++next;
  }
  for (int row = 0; row < Size.Y; ++row) {
    const int lineNo = Delta.Y + row + 1;
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', normal, Size.X);
    const std::string line = topic.GetLine(lineNo);
    if (static_cast<int>(line.size()) > Delta.X) {
      buffer.MoveStr(0, std::string_view(line).substr(static_cast<size_t>(Delta.X)), normal,
                     Size.X);
    }
    while (next <= refs && topic.GetCrossRef(next).Line == lineNo) {
      const TCrossRefPlace place = topic.GetCrossRef(next);
      const uint8_t attr = next == Selection ? selected : reference;
      // Only attributes change here, over text already in the buffer. The test clips a reference
      // that starts left of the window or runs past its right edge.
      for (int x = place.Column - Delta.X; x < place.Column + place.Length - Delta.X; ++x) {
        if (x >= 0 && x < Size.X) {
          buffer.PutAttribute(x, attr);
        }
      }
      ++next;
    }
    WriteLine(0, row, Size.X, 1, buffer);
  }
}

void TTopicViewer::Select(int reference) {
  Selection = reference;
  MakeSelectionVisible();
}

void TTopicViewer::MakeSelectionVisible() {
  if (Selection < 1 || Selection > CurrentTopic->GetNumCrossRefs()) {
    return;
  }
  const TCrossRefPlace p = CurrentTopic->GetCrossRef(Selection);
  int dx = Delta.X;
  int dy = Delta.Y;
  if (p.Column < dx) {
    dx = p.Column;
  } else if (p.Column + p.Length > dx + Size.X) {
    // The extra 1 leaves a free column after the reference: column 70, length 10 and width 78 give
    // dx 3, so it covers window columns 67 to 76.
    dx = p.Column + p.Length - Size.X + 1;
  }
  if (p.Line <= dy) {
    dy = p.Line - 1;
  }
  if (p.Line > dy + Size.Y) {
    dy = p.Line - Size.Y;
  }
  if (dx != Delta.X || dy != Delta.Y) {
    ScrollTo(dx, dy);
  }
}

// The closest reference that overlaps the selected one horizontally, on the nearest line
// in the direction of the move that has one.
void TTopicViewer::MoveVertically(TMove move) {
  TTopic& topic = *CurrentTopic;
  const int refs = topic.GetNumCrossRefs();
  if (refs == 0 || Selection < 1 || Selection > refs) {
    return;
  }
  const TCrossRefPlace origin = topic.GetCrossRef(Selection);
  // If nothing qualifies, best stays at Selection and no move is made. A candidate's centre must
  // lie fewer than 80 columns from the origin's.
  int best = Selection;
  int bestDistance = 80;
  int limit = 0;
  // A hit moves limit to its own line, so the loops below stop once they leave that line and only
  // its other references still compete. The strict comparison lets the first one found win a tie.
  auto consider = [&](int i, const TCrossRefPlace& p, bool rightSide) {
    if (rightSide && Overlaps(p, origin)) {
      const int distance = std::abs(Centre(p) - Centre(origin));
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
        limit = p.Line;
      }
    }
  };
  switch (move) {
    case TMove::Up:
      for (int i = Selection - 1; i >= 1; --i) {
        const TCrossRefPlace p = topic.GetCrossRef(i);
        if (p.Line < limit) {
          break;
        }
        consider(i, p, p.Line < origin.Line);
      }
      break;
    case TMove::Down:
      limit = origin.Line + downReach;
      for (int i = Selection + 1; i <= refs; ++i) {
        const TCrossRefPlace p = topic.GetCrossRef(i);
        if (p.Line > limit) {
          break;
        }
        consider(i, p, p.Line > origin.Line);
      }
      break;
    case TMove::PageUp:
      // Scanning from the first reference makes the topmost overlapping line win, not the nearest
      // one; PageDown mirrors this from the last reference.
      limit = origin.Line;
      for (int i = 1; i < Selection; ++i) {
        const TCrossRefPlace p = topic.GetCrossRef(i);
        if (p.Line > limit) {
          break;
        }
        consider(i, p, p.Line < origin.Line);
      }
      break;
    case TMove::PageDown:
      limit = origin.Line;
      for (int i = refs; i > Selection; --i) {
        const TCrossRefPlace p = topic.GetCrossRef(i);
        if (p.Line < limit) {
          break;
        }
        consider(i, p, p.Line > origin.Line);
      }
      break;
  }
  if (best != Selection) {
    Select(best);
  }
}

bool TTopicViewer::HandleKey(uint16_t keyCode) {
  TTopic& topic = *CurrentTopic;
  const int refs = topic.GetNumCrossRefs();
  const bool onReference = refs > 0 && Selection >= 1 && Selection <= refs;
  switch (keyCode) {
    case kbTab:
    case kbRight:
    case kbCtrlRight:
      if (refs > 0) {
        Select(Selection >= refs ? 1 : Selection + 1);
      }
      return true;
    case kbShiftTab:
    case kbLeft:
    case kbCtrlLeft:
      if (refs > 0) {
        Select(Selection <= 1 ? refs : Selection - 1);
      }
      return true;
    case kbEnter:
      if (onReference) {
        // This destroys the old topic, so the `topic` reference must not be used after the call.
        SwitchToTopic(topic.GetCrossRef(Selection).Target);
      }
      return true;
    case kbHome:
    case kbEnd:
      if (onReference) {
        const int line = topic.GetCrossRef(Selection).Line;
        int i = Selection;
        if (keyCode == kbHome) {
          while (i > 1 && topic.GetCrossRef(i - 1).Line == line) {
            --i;
          }
        } else {
          while (i < refs && topic.GetCrossRef(i + 1).Line == line) {
            ++i;
          }
        }
        Select(i);
      }
      return true;
    case kbUp:
      MoveVertically(TMove::Up);
      return true;
    case kbDown:
      MoveVertically(TMove::Down);
      return true;
    case kbPgUp:
      MoveVertically(TMove::PageUp);
      return true;
    case kbPgDn:
      MoveVertically(TMove::PageDown);
      return true;
    // Scrolling by line reaches text that lies away from every reference.
    case kbCtrlUp:
      ScrollTo(Delta.X, Delta.Y - 1);
      return true;
    case kbCtrlDown:
      ScrollTo(Delta.X, Delta.Y + 1);
      return true;
    case kbEsc:
      PutEvent(TEvent::Command(cmClose));
      return true;
    case kbAltF1:
    case kbCtrlPgUp:
      PutEvent(TEvent::Command(cmHelpBack));
      return true;
    default:
      return false;
  }
}

bool TTopicViewer::FollowClick(TPoint where) {
  const TPoint local = MakeLocal(where);
  const int lineNo = local.Y + Delta.Y + 1;
  const int column = local.X + Delta.X;
  for (int i = 1; i <= CurrentTopic->GetNumCrossRefs(); ++i) {
    const TCrossRefPlace p = CurrentTopic->GetCrossRef(i);
    if (p.Line == lineNo && column >= p.Column && column < p.Column + p.Length) {
      // The clicked reference is drawn as selected before the switch. `p` is a copy, so its Target
      // outlives any change to the topic.
      Selection = i;
      DrawView();
      SwitchToTopic(p.Target);
      return true;
    }
  }
  return false;
}

void TTopicViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (HandleKey(event.KeyDown.KeyCode)) {
        // Select scrolls only when the reference is out of view, so this redraw is what shows a
        // new selection inside the window.
        DrawView();
        ClearEvent(event);
      }
      break;
    case evMouseDown:
      if (FollowClick(event.Mouse.Where)) {
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.Message.Command) {
        case cmClose:
        case cmHelpClose:
          // Outside a modal owner the event is left uncleared for other views to handle.
          if (Owner != nullptr && Owner->GetState(sfModal)) {
            EndModal(cmClose);
            ClearEvent(event);
          }
          break;
        case cmHelpBack:
          if (Seen.Count() > 1) {
            // With A, B, C on the history, Pop returns B and leaves A; SwitchToTopic pushes B
            // again, so the history ends as A, B.
            SwitchToTopic(Seen.Pop());
          }
          ClearEvent(event);
          break;
        case cmHelpIndex:
          SwitchToTopic(hcHelpIndex);
          ClearEvent(event);
          break;
        case cmHelpOnHelp:
          SwitchToTopic(hcHelpOnHelp);
          ClearEvent(event);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}
