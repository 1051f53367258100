/*
 * Builds the help window around a TTopicViewer and keeps the frame title in step with the topic.
 * The viewer reports each topic change by a broadcast to its owner, which HandleEvent turns into a
 * new title and a redrawn frame.
 */
#include "help/topic_window.h"

#include <algorithm>
#include <string>

#include "framework/help_contexts.h"
#include "help/topic_viewer.h"
#include "program/program_commands.h"
#include "ui/frame.h"

namespace {
constexpr int windowRows = 23;
}  // namespace

TRect TopicWindowBounds(TPoint desktopSize) {
  // A desktop of 50 rows gives top 13 and bottom 36; one of 20 rows is filled from top 0.
  const int rows = std::min(windowRows, desktopSize.Y);
  const int top = (desktopSize.Y - rows) / 2;
  return TRect(0, top, desktopSize.X, top + rows);
}

TTopicWindow::TTopicWindow(TPoint desktopSize, std::unique_ptr<THelpReader> reader,
                           uint16_t context)
    : TWindow(TopicWindowBounds(desktopSize), "Help", wnNoNumber) {
  // Only used for its title: the viewer fetches the topic again when it switches to it.
  const std::string title = reader->GetTopic(context)->GetTitle();
  if (!title.empty()) {
    Title = title;
  }
  Flags = wfMove | wfClose;
  GrowMode = 0;
  HelpCtx = hcHelpWindow;
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  // The reader is moved away here, so the title has to be fetched before this line.
  Viewer =
      static_cast<TTopicViewer*>(Insert(std::make_unique<TTopicViewer>(inside, std::move(reader))));
  Viewer->SwitchToTopic(context);
}

const TPalette* TTopicWindow::GetPalette() const {
  // Frame passive, active, icons, scroll bar page, icons, text, reference, selection.
  static const TPalette palette{128, 129, 130, 131, 132, 133, 134, 135};
  return &palette;
}

void TTopicWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmHelpTopicTitle &&
      event.Message.InfoPtr != nullptr) {
    // Copies the text, since the pointer leads to a local string of the sender.
    Title = *static_cast<const std::string*>(event.Message.InfoPtr);
    if (Frame != nullptr) {
      Frame->DrawView();
    }
    ClearEvent(event);
  }
}
