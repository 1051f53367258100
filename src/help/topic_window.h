// topic_window.h: TTopicWindow, the modal help window: a movable, closable window over
// the whole desktop width whose frame shows the current topic's title. Its interior is the
// topic viewer, which owns the reader.
#pragma once

#include <cstdint>
#include <memory>

#include "help/help_reader.h"
#include "ui/window.h"

class TTopicViewer;

class TTopicWindow : public TWindow {
 public:
  // `desktopSize`: the window takes the full width and 23 rows (fewer on a shorter
  // desktop), centred.
  TTopicWindow(TPoint desktopSize, std::unique_ptr<THelpReader> reader, uint16_t context);

  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TTopicViewer* Viewer = nullptr;  // owned as a subview
};

// The bounds of the help window on a desktop of `desktopSize`.
TRect TopicWindowBounds(TPoint desktopSize);
