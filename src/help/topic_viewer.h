// topic_viewer.h: TTopicViewer, the inside of the help window: shows one topic wrapped to
// its width, highlights the cross references, moves between them by keyboard and mouse,
// follows them, and keeps the back history. It owns the reader, the topic and the history.
#pragma once

#include <cstdint>
#include <memory>

#include "help/help_reader.h"
#include "help/help_topic.h"
#include "help/topic_history.h"
#include "ui/scroller.h"

class TTopicViewer : public TScroller {
 public:
  // `reader` reads the open help file, which outlives the viewer.
  TTopicViewer(const TRect& bounds, std::unique_ptr<THelpReader> reader);

  // Shows the topic for `context` (0 is the index), pushing it on the history.
  void SwitchToTopic(uint16_t context);

  void Draw() override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TTopic& Topic() { return *CurrentTopic; }
  const TTopicHistory& History() const { return Seen; }
  int Selected() const { return Selection; }

 private:
  enum class TMove { Up, Down, PageUp, PageDown };
  void Select(int reference);
  void MoveVertically(TMove move);
  void MakeSelectionVisible();
  bool HandleKey(uint16_t keyCode);
  bool FollowClick(TPoint where);

  std::unique_ptr<THelpReader> Reader;
  std::unique_ptr<TTopic> CurrentTopic;
  TTopicHistory Seen;
  int Selection = 1;  // 1-based reference number
};
