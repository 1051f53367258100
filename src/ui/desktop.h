// desktop.h: TDesktop, the group between menu bar and status line that holds the windows
// over a background. It moves focus between windows (cmNext, cmPrev) and arranges them
// (Tile, Cascade).
#pragma once

#include <cstdint>
#include <memory>

#include "ui/group.h"

class TBackground;

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  virtual std::unique_ptr<TBackground> InitBackground(const TRect& bounds);
  // Tileable windows overlapping, each one cell right and below the one behind it.
  void Cascade(const TRect& area);
  // Tileable windows side by side in a grid over `area`: rows first, or columns first
  // when TileColumnsFirst is set. Windows that cannot be as small as their tile keep their
  // minimum size and overlap; TileError runs only when a tile would have no room at all.
  void Tile(const TRect& area);
  // The area Tile and Cascade use: the whole desktop.
  TRect GetTileRect() const;
  virtual void TileError();

  // Every window is kept inside the new size (TWindow::FitInOwner).
  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;  // owned as a subview
  bool TileColumnsFirst = false;
};

// The desktop's pattern character (code page 437 light shade).
extern uint8_t DesktopPattern;
