// Buttons, parameter texts, scrollers and mouse editing in input lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/param_text.h"
#include "ui/radio_buttons.h"
#include "ui/scroller.h"
#include "ui/static_text.h"

namespace {

constexpr uint16_t cmSomething = 3000;

// Counts the cmSomething commands that reach it.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // TDialog goes first, so a command it consumes is not counted. Clearing the event afterwards
  // marks the command as handled.
  void HandleEvent(TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmSomething) {
      ++Presses;
      ClearEvent(event);
    }
  }
  int Presses = 0;
};

#pragma pack(push, 1)
// The dialog's data record, in the order Build inserts the two controls: 40 characters plus one
// byte for the line, then the two numbers. Packing puts Params at offset 41; default alignment
// would move it to 44.
struct TRecord {
  char Line[41];
  int32_t Params[2];
};
#pragma pack(pop)

class SmallControlsTest : public UiDriverTest {
 protected:
  // Makes a fresh dialog for each test and keeps raw pointers to its controls. They own nothing
  // and are good only while the dialog lives. Run takes the dialog over, so the tests copy what
  // they need into locals inside the steps and check it afterwards.
  std::unique_ptr<TDialog> Build() {
    auto dialog = std::make_unique<TRecordingDialog>(TRect(0, 0, 50, 14), "Small");
    Dialog = dialog.get();
    Line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 40));
    // \x03 centres the line and \r breaks it. The count of 2 matches the two numbers in TRecord;
    // the third parameter, for %-4s, comes only from SetParams.
    Param =
        dialog->Insert(std::make_unique<TParamText>(TRect(2, 4, 30, 6), "\x03%d of %d\r%-4s|", 2));
    Something = dialog->Insert(
        std::make_unique<TButton>(TRect(2, 8, 14, 10), "~D~o it", cmSomething, bfNormal));
    Ok = dialog->Insert(std::make_unique<TButton>(TRect(20, 8, 30, 10), "O~K~", cmOK, bfDefault));
    // The bars come first because the scroller's constructor takes pointers to them.
    auto* h = dialog->Insert(std::make_unique<TScrollBar>(TRect(32, 12, 48, 13)));
    auto* v = dialog->Insert(std::make_unique<TScrollBar>(TRect(48, 2, 49, 12)));
    Scroller = dialog->Insert(std::make_unique<TScroller>(TRect(32, 2, 48, 12), h, v));
    return dialog;
  }

  TRecordingDialog* Dialog = nullptr;
  TInputLine* Line = nullptr;
  TParamText* Param = nullptr;
  TButton* Something = nullptr;
  TButton* Ok = nullptr;
  TScroller* Scroller = nullptr;
};

TEST_F(SmallControlsTest, ButtonsDrawFaceAndShadowAndFollowTheirCommandState) {
  // Disabled before Build, so that the button is already disabled when the first step looks at it.
  TView::DisableCommand(cmSomething);
  std::string face;
  std::string bottom;
  std::string faceAttrs;
  bool disabledAtStart = false;
  // -1 tells a step that never ran from a count of zero.
  int pressesWhileDisabled = -1;
  int pressesAfter = -1;
  Run(Build(), nullptr,
      {[&] {
         disabledAtStart = Something->GetState(sfDisabled);
         // Screen rows lie one below dialog rows: the button at y 8 shows in Row(9). Eleven
         // columns take in its ten and the one after it.
         face = Row(9).substr(20, 11);
         bottom = Row(10).substr(20, 11);
         faceAttrs = Attrs(9);
         Key(kbAltD);
       },
       [&] {
         // Each step reads what the input of the step before it did: this is the count after Alt+D
         // on the disabled button.
         pressesWhileDisabled = Dialog->Presses;
         TView::EnableCommand(cmSomething);
         // Tells the dialog's controls that the command set changed, before the next Alt+D
         // arrives.
         Message(Dialog, evBroadcast, cmCommandSetChanged);
         Key(kbAltD);
       },
       [&] { pressesAfter = Dialog->Presses; }});
  // The command set is shared through TView, so it is restored for the tests that follow.
  TView::EnableCommand(cmSomething);
  EXPECT_TRUE(disabledAtStart);
  EXPECT_EQ(pressesWhileDisabled, 0);
  EXPECT_EQ(pressesAfter, 1);
  EXPECT_EQ(face, std::string("   OK    \xDC "));
  EXPECT_EQ(bottom, std::string(" ") + std::string(9, '\xDF') + " ");
  // The face starts at column 20 with three blanks, so O is at column 23 and the hot K at 24.
  EXPECT_NE(faceAttrs[24], faceAttrs[23]) << "the hot key letter has its own colour";
}

TEST_F(SmallControlsTest, ParamTextFormatsItsParameters) {
  TRecord in{};
  in.Params[0] = 3;
  in.Params[1] = 7;
  std::string first;
  std::string second;
  std::string firstAfter;
  std::string secondAfter;
  TRecord out{};
  Run(Build(), &in, {[&] {
        first = Row(5).substr(2, 28);
        second = Row(6).substr(2, 28);
        // The rows are read again in this same step, so the new text must show without any further
        // event.
        Param->SetParams({12, 5, "ab"});
        firstAfter = Row(5).substr(2, 28);
        secondAfter = Row(6).substr(2, 28);
        Dialog->GetData(&out);
      }});
  // The view is 28 columns wide: 6 characters leave 11 blanks on each side. The 7 of "12 of 5"
  // leave 21, split as 10 and 11.
  EXPECT_EQ(first, std::string(11, ' ') + "3 of 7" + std::string(11, ' '));
  EXPECT_EQ(second, "    |" + std::string(23, ' '));
  EXPECT_EQ(firstAfter, std::string(10, ' ') + "12 of 5" + std::string(11, ' '));
  EXPECT_EQ(secondAfter, "ab  |" + std::string(23, ' '));
  // Copied out first because EXPECT_EQ binds references to its arguments, and a packed, misaligned
  // field cannot be bound to one.
  const int32_t p0 = out.Params[0];
  const int32_t p1 = out.Params[1];
  EXPECT_EQ(p0, 12);
  EXPECT_EQ(p1, 5);
}

TEST_F(SmallControlsTest, ScrollerFollowsItsBarsAndTheWheel) {
  TPoint afterLimit;
  TPoint afterScroll;
  TPoint afterWheel;
  int vMax = -1;
  Run(Build(), nullptr,
      {[&] {
         // The scroller shows 10 rows, so a limit of 50 gives the vertical bar a maximum of 50 -
         // 10 = 40.
         Scroller->SetLimit(100, 50);
         vMax = Scroller->VScrollBar->Max;
         afterLimit = Scroller->Delta;
         Scroller->ScrollTo(10, 20);
         afterScroll = Scroller->Delta;
         Wheel(40, 6, -1);
       },
       [&] { afterWheel = Scroller->Delta; }});
  EXPECT_EQ(vMax, 40);
  EXPECT_EQ(afterLimit, (TPoint{0, 0}));
  EXPECT_EQ(afterScroll, (TPoint{10, 20}));
  // One wheel notch moves three rows: 20 - 3 = 17, with the column unchanged.
  EXPECT_EQ(afterWheel, (TPoint{10, 17}));
}

TEST_F(SmallControlsTest, ScrollerWithoutBarsKeepsWithinItsLimit) {
  auto dialog = Build();
  // Ten columns by two rows, with null for both bars: the scroller has to keep its position and
  // limits by itself.
  auto* bare = dialog->Insert(std::make_unique<TScroller>(TRect(2, 11, 12, 13), nullptr, nullptr));
  TPoint afterScroll;
  TPoint afterWheel;
  Run(std::move(dialog), nullptr,
      {[&] {
         bare->SetLimit(30, 8);
         // Out of range both ways: with 10 of 30 columns showing, 50 is cut to 20, and -4 is
         // raised to 0.
         bare->ScrollTo(50, -4);
         afterScroll = bare->Delta;
         Wheel(4, 12, 1);
       },
       [&] { afterWheel = bare->Delta; }});
  EXPECT_EQ(afterScroll, (TPoint{20, 0}));
  EXPECT_EQ(afterWheel, (TPoint{20, 3}));
}

TEST_F(SmallControlsTest, ClickOnTheLeftArrowScrollsTheText) {
  int firstBefore = -1;
  int firstAfter = -1;
  int cursor = -1;
  Run(Build(), nullptr,
      {[&] { Type("abcdefghijkl"); },
       [&] {
         firstBefore = Line->FirstPos;
         Click(2, 3);
       },
       [&] {
         firstAfter = Line->FirstPos;
         cursor = Line->CurPos;
       }});
  // The field is 12 columns wide, with one at each end kept for the arrows. With the cursor after
  // 12 characters, the 10 text columns start at position 2.
  EXPECT_EQ(firstBefore, 2);
  EXPECT_EQ(firstAfter, 1);
  EXPECT_EQ(cursor, 12) << "the cursor stays where it was";
}

TEST_F(SmallControlsTest, MousePlacesTheCursorAndSelects) {
  int cursorAfterClick = -1;
  int selStart = -1;
  int selEnd = -1;
  int allEnd = -1;
  Run(Build(), nullptr,
      {[&] { Type("abcdefgh"); },
       [&] {
         Click(5, 3);  // field column 3: before "c"
       },
       [&] {
         cursorAfterClick = Line->CurPos;
         // Text starts at screen column 3, so column 4 is position 1 and column 7 is position 4:
         // the drag selects "bcd".
         Term.InjectMouse(TInputKind::MouseDown, 4, 3, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseMove, 7, 3, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseUp, 7, 3, 0);
       },
       [&] {
         selStart = Line->SelStart;
         selEnd = Line->SelEnd;
         // The last argument makes it a double click.
         Click(9, 3, true);
       },
       [&] { allEnd = Line->SelEnd; }});
  EXPECT_EQ(cursorAfterClick, 2);
  EXPECT_EQ(selStart, 1);
  EXPECT_EQ(selEnd, 4);
  EXPECT_EQ(allEnd, 8) << "a double click selects everything";
}

// A terminal may never report the release (the button let go outside its window): the next
// key ends the drag where it was and is still typed, and a press outside a pressed button
// after the drag left it does not press it.
TEST_F(SmallControlsTest, LostMouseReleaseEndsTheDragAtTheNextKey) {
  std::string text;
  int presses = -1;
  Run(Build(), nullptr,
      {[&] { Type("abcdefgh"); },
       [&] {
         // Selects "bcd" as a drag would, but sends no release. The X typed in the next step must
         // replace that selection, giving "aXefgh".
         Term.InjectMouse(TInputKind::MouseDown, 4, 3, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseMove, 7, 3, mbLeftButton);
       },
       [&] { Type("X"); },
       [&] {
         text = Line->Data;
         // Presses the "Do it" button, then moves to column 40, well past its right edge at 14,
         // again with no release. The click in the next step falls on the scroller.
         Term.InjectMouse(TInputKind::MouseDown, 5, 9, mbLeftButton);
         Term.InjectMouse(TInputKind::MouseMove, 40, 9, mbLeftButton);
       },
       [&] { Click(40, 4); }, [&] { presses = Dialog->Presses; }});
  EXPECT_EQ(text, "aXefgh") << "the key replaced the dragged selection instead of vanishing";
  EXPECT_EQ(presses, 0) << "the drag had left the button before its release was lost";
}

}  // namespace

namespace {

// Views squeezed to nothing (a dialog shrunk by a tiny terminal) draw and take keys safely.
TEST_F(SmallControlsTest, DegenerateSizesAreSafe) {
  // 0x0, 1x0, 0x1 and 1x1: either side or both empty, then a single cell.
  const TRect sizes[] = {TRect(1, 1, 1, 1), TRect(1, 1, 2, 1), TRect(1, 1, 1, 2),
                         TRect(1, 1, 2, 2)};
  for (const TRect& r : sizes) {
    SCOPED_TRACE(testing::Message() << r.Width() << "x" << r.Height());
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "Tiny");
    std::vector<TView*> views;
    views.push_back(dialog->Insert(
        std::make_unique<TCheckBoxes>(r, std::vector<std::string>{"~a~", "~b~", "~c~"})));
    views.push_back(
        dialog->Insert(std::make_unique<TRadioButtons>(r, std::vector<std::string>{"x", "y"})));
    auto* list = dialog->Insert(std::make_unique<TListBox>(r, 2, nullptr));
    list->SetItems({"1", "2", "3", "4", "5"});
    views.push_back(list);
    views.push_back(dialog->Insert(std::make_unique<TInputLine>(r, 5)));
    views.push_back(dialog->Insert(std::make_unique<TButton>(r, "~o~k", cmOK, bfNormal)));
    views.push_back(dialog->Insert(std::make_unique<TScrollBar>(r)));
    views.push_back(dialog->Insert(std::make_unique<TStaticText>(r, "\x03text\rmore")));
    // Kept because the unique_ptr is moved into Run; this pointer and those in views are used only
    // while the dialog is running.
    TDialog* d = dialog.get();
    int focused = -1;
    Run(std::move(dialog), nullptr, {[&] {
          for (TView* v : views) {
            // Views that cannot be selected are skipped here but still get every key below.
            if ((v->Options & ofSelectable) != 0) {
              v->Select();
            }
            for (uint16_t key :
                 {kbDown, kbRight, kbLeft, kbUp, kbPgDn, kbEnd, static_cast<uint16_t>('a')}) {
              // Keys go straight to the view, whatever has the focus. Each is a new event, since a
              // handler may clear the one it was given.
              TEvent e = TEvent::Key(key);
              v->HandleEvent(e);
            }
          }
          d->DrawView();
          Row(1);
          focused = list->Focused;
        }});
    // The initial -1 also makes this fail if the step never ran.
    EXPECT_GE(focused, 0);
    EXPECT_LT(focused, 5) << "the focus stays on an item";
  }
}

}  // namespace
