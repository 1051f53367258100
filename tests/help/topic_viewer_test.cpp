// The help viewer headless: following references and going back, the history's depth,
// Tab order, the vertical moves and a click, on a small compiled help file.
#include "help/topic_viewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/help_contexts.h"
#include "help/help_source.h"
#include "help/topic_window.h"
#include "program/program_commands.h"
#include "support/virtual_terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace {

// Refs, numbered in text order: aaa 1 (line 1, column 0), bbb 2 (1, 6), ccc 3 (1, 15),
// ddd 4 (3, 0), eee 5 (3, 11), fff 6 (4, 6).
const char* const fixture =
    "@topic grid 1010 0\n"
    "@title Rooster\n"
    "| {aaa:one}   {bbb:two}      {ccc:three}\n"
    "| tekst\n"
    "| {ddd:four}        {eee:five}\n"
    "|       {fff:six}\n"
    "@topic one 2001\n@title Een\nNaar {twee:two}.\n"
    "@topic two 2002\n@title Twee\nNaar {drie:three}.\n"
    "@topic three 2003\n@title Drie\n"
    "@topic four 2004\n@title Vier\n"
    "@topic five 2005\n@title Vijf\n"
    "@topic six 2006\n@title Zes\n"
    "@topic far 2010\n@title Ver\n"
    "| {xx:one}\n"
    "|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n"
    "| {yy:two}\n"
    "@topic helphelp 1077\n@title Help over Help\n";

// Opens a help window on the compiled fixture without an application or a screen. Events go
// straight to the viewer's HandleEvent, so no other view can take them first.
class TopicViewerTest : public testing::Test {
 protected:
  TopicViewerTest() : Stream(Compiled()) {
    Window = std::make_unique<TTopicWindow>(TPoint{62, 20}, std::make_unique<THelpReader>(Stream),
                                            hcHelpIndex);
    Viewer = Window->Viewer;
  }

  // Uses EXPECT because an ASSERT can't be used in a function that returns a value.
  static std::string Compiled() {
    const THelpBuild build = CompileHelp({{"fixture.txt", fixture}});
    EXPECT_TRUE(build.Errors.empty());
    return build.File;
  }

  void Key(uint16_t key) {
    TEvent event = TEvent::Key(key);
    Viewer->HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);  // every key of the table is consumed
  }
  // Does not check that the event was consumed, unlike Key.
  void Command(uint16_t command) {
    TEvent event = TEvent::Command(command);
    Viewer->HandleEvent(event);
  }
  // Tabs until reference n is selected. The topic shown must have a reference n, or the loop never
  // ends.
  void SelectRef(int n) {
    while (Viewer->Selected() != n) {
      Key(kbTab);
    }
  }

  // Declared before Window, so it is built first and destroyed last: the window's reader works on
  // this stream.
  TMemoryStream Stream;
  std::unique_ptr<TTopicWindow> Window;
  // Taken from the window and valid only as long as Window lives.
  TTopicViewer* Viewer = nullptr;
};

// The command for the topic on show is disabled, and Back is disabled while the history holds
// nothing but that topic. Moving to another topic must update all three.
TEST_F(TopicViewerTest, StartsOnTheIndexWithItsCommandsSet) {
  EXPECT_EQ(Window->Title, "Rooster");
  EXPECT_EQ(Viewer->Selected(), 1);
  EXPECT_FALSE(TView::CommandEnabled(cmHelpIndex));
  EXPECT_TRUE(TView::CommandEnabled(cmHelpOnHelp));
  EXPECT_FALSE(TView::CommandEnabled(cmHelpBack));
  EXPECT_EQ(Window->HelpCtx, hcHelpWindow);
  EXPECT_EQ(Window->Flags & (wfGrow | wfZoom), 0);
  Command(cmHelpOnHelp);
  EXPECT_EQ(Window->Title, "Help over Help");
  EXPECT_FALSE(TView::CommandEnabled(cmHelpOnHelp));
  EXPECT_TRUE(TView::CommandEnabled(cmHelpIndex));
  EXPECT_TRUE(TView::CommandEnabled(cmHelpBack));
}

TEST_F(TopicViewerTest, ThreeFollowsTakeThreeBacksAndAFourthDoesNothing) {
  Key(kbEnter);  // aaa -> Een
  Key(kbEnter);  // twee -> Twee
  Key(kbEnter);  // drie -> Drie
  EXPECT_EQ(Window->Title, "Drie");
  // The history includes the topic on show: the index and the three that were followed.
  EXPECT_EQ(Viewer->History().Count(), 4);
  // The fourth Back finds just the index left and must leave it on show.
  const char* const back[] = {"Twee", "Een", "Rooster", "Rooster"};
  for (const char* title : back) {
    Command(cmHelpBack);
    EXPECT_EQ(Window->Title, title);
  }
  EXPECT_EQ(Viewer->History().Count(), 1);
  EXPECT_FALSE(TView::CommandEnabled(cmHelpBack));
}

// With the index first shown, a hundred switches make 101 entries, one more than the history
// keeps. Neighbouring switches go to different topics, since the number cycles from 2001 to 2006.
TEST_F(TopicViewerTest, AfterAHundredSwitchesBackReachesNinetyNine) {
  for (int k = 0; k < 100; ++k) {
    Viewer->SwitchToTopic(static_cast<uint16_t>(2001 + k % 6));
  }
  int backs = 0;
  while (Viewer->History().Count() > 1) {
    Command(cmHelpBack);
    ++backs;
  }
  EXPECT_EQ(backs, 99);
  // The index shown first was dropped; the first of the hundred, to 2001, is the bottom.
  EXPECT_EQ(Window->Title, "Een");
}

// The references form a ring in text order. Left and Ctrl-Right step through the same order.
TEST_F(TopicViewerTest, TabAndShiftTabWrapAround) {
  SelectRef(6);
  Key(kbTab);
  EXPECT_EQ(Viewer->Selected(), 1);
  Key(kbShiftTab);
  EXPECT_EQ(Viewer->Selected(), 6);
  Key(kbLeft);
  EXPECT_EQ(Viewer->Selected(), 5);
  Key(kbCtrlRight);
  EXPECT_EQ(Viewer->Selected(), 6);
}

TEST_F(TopicViewerTest, MovesVerticallyToTheClosestOverlappingReference) {
  struct Case {
    int From;
    uint16_t Key;
    int Want;
  };
  const Case cases[] = {
      {1, kbDown, 4}, {2, kbDown, 6}, {3, kbDown, 3}, {6, kbUp, 2},   {4, kbUp, 1},
      {1, kbUp, 1},   {1, kbPgDn, 4}, {6, kbPgUp, 2}, {5, kbPgUp, 5}, {2, kbHome, 1},
      {2, kbEnd, 3},  {5, kbHome, 4}, {6, kbEnd, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + " key " + std::to_string(c.Key));
    // Starts from wherever the previous case ended; Tab wraps, so every reference can be reached.
    SelectRef(c.From);
    Key(c.Key);
    EXPECT_EQ(Viewer->Selected(), c.Want);
  }
}

TEST_F(TopicViewerTest, DownLooksNoFurtherThan24Lines) {
  Viewer->SwitchToTopic(2010);  // xx on line 1, yy on line 26
  // yy is 25 lines below xx, one more than Down searches, so the selection stays; PgDn does reach
  // it.
  Key(kbDown);
  EXPECT_EQ(Viewer->Selected(), 1);
  Key(kbPgDn);
  EXPECT_EQ(Viewer->Selected(), 2);
  // PgDn made yy visible: the view scrolled so its line is the last one shown.
  EXPECT_EQ(Viewer->Delta.Y, 26 - Viewer->Size.Y);
  // Up does cross the 25 lines that Down refused, and scrolls back to the top to show xx.
  Key(kbUp);
  EXPECT_EQ(Viewer->Selected(), 1);
  EXPECT_EQ(Viewer->Delta.Y, 0);
}

TEST_F(TopicViewerTest, CtrlUpAndDownScrollByALine) {
  Viewer->SwitchToTopic(2010);
  Key(kbCtrlDown);
  Key(kbCtrlDown);
  EXPECT_EQ(Viewer->Delta.Y, 2);
  Key(kbCtrlUp);
  EXPECT_EQ(Viewer->Delta.Y, 1);
  // The selection stays on xx although its line has scrolled out of view.
  EXPECT_EQ(Viewer->Selected(), 1);
}

// Mouse positions are global, so the view's own cells, counted from 0, are converted first. Column
// 10 is the last blank before eee, which covers 11 to 13. A click between references is left for
// others to handle.
TEST_F(TopicViewerTest, AClickOnAReferenceFollowsIt) {
  TEvent miss;
  miss.What = evMouseDown;
  miss.Mouse.Where = Viewer->MakeGlobal({10, 2});  // line 3, between ddd and eee
  Viewer->HandleEvent(miss);
  EXPECT_EQ(miss.What, evMouseDown);  // not consumed
  TEvent hit;
  hit.What = evMouseDown;
  hit.Mouse.Where = Viewer->MakeGlobal({13, 2});  // the last cell of eee
  Viewer->HandleEvent(hit);
  EXPECT_EQ(hit.What, evNothing);
  EXPECT_EQ(Window->Title, "Vijf");
}

// Drawn on a screen: text, references and the selected one in the help window's colours,
// the title in the frame.
TEST(TopicViewerDraw, ColoursEveryReferenceCellAndTheSelectedOneApart) {
  TVirtualTerminal term(80, 25);
  TApplication app(term);
  app.Init();
  TMemoryStream stream(CompileHelp({{"fixture.txt", fixture}}).File);
  TWindow* window = app.InsertWindow(std::make_unique<TTopicWindow>(
      TProgram::Desktop->Size, std::make_unique<THelpReader>(stream), hcHelpIndex));
  // Must stop the test here, because the pointer is used below.
  ASSERT_NE(window, nullptr);
  app.Repaint();
  const TPalette& palette = app.AppPalette(app.AppPaletteKind);
  // The colours are read from the palette in use, so the test holds for whichever palette the
  // application starts with.
  const char text = static_cast<char>(palette[133]);
  const char ref = static_cast<char>(palette[134]);
  const char selected = static_cast<char>(palette[135]);
  // If these two were equal, the checks below could not tell the selected reference from the
  // others.
  ASSERT_NE(ref, selected);
  // The first cell inside the frame, which makes the row above it the frame line with the title.
  const TPoint origin = window->MakeGlobal({1, 1});
  const auto row = static_cast<int>(origin.Y);
  const auto at = static_cast<size_t>(origin.X);
  EXPECT_NE(term.Text(row - 1).find(" Rooster "), std::string::npos);
  EXPECT_EQ(term.Text(row).substr(at, 18), std::string("aaa   bbb      ccc"));
  // One attribute per cell, 18 in all, matching "aaa   bbb      ccc" with the first reference
  // selected.
  const std::string want = std::string(3, selected) + std::string(3, text) + std::string(3, ref) +
                           std::string(6, text) + std::string(3, ref);
  EXPECT_EQ(term.Attrs(row).substr(at, 18), want);
  TEvent tab = TEvent::Key(kbTab);
  static_cast<TTopicWindow*>(window)->Viewer->HandleEvent(tab);
  app.Repaint();
  // Tab must repaint both references: aaa loses the selected colour and bbb gets it.
  EXPECT_EQ(term.Attrs(row).substr(at, 9),
            std::string(3, ref) + std::string(3, text) + std::string(3, selected));
}

// On 41 rows the spare 41 - 23 = 18 are split evenly, so the window runs from 9 to 32.
TEST(TopicWindowBounds, FullWidthTwentyThreeRowsCentredButNoTallerThanTheDesktop) {
  EXPECT_EQ(TopicWindowBounds({80, 23}), TRect(0, 0, 80, 23));
  EXPECT_EQ(TopicWindowBounds({100, 41}), TRect(0, 9, 100, 32));
  EXPECT_EQ(TopicWindowBounds({80, 10}), TRect(0, 0, 80, 10));
}

// Pushing 101 drops 1 and leaves 2 to 101. Pop takes off the current topic and the one before it,
// so a caller that shows the returned topic has to push it again. With a single entry Pop returns
// that entry, and with none it returns 0.
TEST(TTopicHistory, DropsTheOldestPastAHundred) {
  TTopicHistory history;
  for (uint16_t k = 1; k <= 101; ++k) {
    history.Push(k);
  }
  EXPECT_EQ(history.Count(), 100);
  EXPECT_EQ(history.Pop(), 100);  // removes 101 and 100, returns 100
  EXPECT_EQ(history.Count(), 98);
  TTopicHistory one;
  one.Push(7);
  EXPECT_EQ(one.Pop(), 7);
  EXPECT_EQ(one.Count(), 0);
  EXPECT_EQ(one.Pop(), 0);
}

}  // namespace
