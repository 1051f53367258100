/*
 * Tiles or cascades the desktop's windows on command, after the base program has handled the
 * event.
 */
#include "ui/application.h"

#include "ui/desktop.h"

TApplication::TApplication(TTerminal& terminal) : TProgram(terminal) {}

void TApplication::Tile() {
  if (Desktop != nullptr) {
    Desktop->Tile(Desktop->GetTileRect());
  }
}

void TApplication::Cascade() {
  if (Desktop != nullptr) {
    Desktop->Cascade(Desktop->GetTileRect());
  }
}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  // Tested after the base call, which may already have consumed the event.
  if (event.What != evCommand) {
    return;
  }
  switch (event.Message.Command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    default:
      break;
  }
}
