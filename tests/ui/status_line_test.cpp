// The status line: definitions chosen by the focused view's help context, key-only items,
// the hint behind a vertical bar, clicks on items and dimmed disabled commands.
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include "support/ui_driver.h"
#include "ui/desktop.h"
#include "ui/window.h"

namespace {

constexpr uint16_t cmKeyOnly = 200;
constexpr uint16_t hcDialogs = 1003;

std::vector<TStatusDef> Defs() {
  return {
      {0,
       0,
       {{"~F1~ Help", kbF1, cmHelp}, {"~Alt+X~ Exit", kbAltX, cmQuit}, {"", kbF4, cmKeyOnly}}},
      {hcDialogs, 0xFFFF, {{"~Esc~ Cancel", kbEsc, cmCancel}, {"~F1~ Help", kbF1, cmHelp}}},
  };
}

class StatusLineTest : public testing::Test {
 protected:
  void SetUp() override {
    D.App->MakeStatusDefs = Defs;
    D.App->HintPrefix = "ctx ";
    D.Start();
  }
  void TearDown() override { TView::EnableCommand(cmHelp); }
  TWindow* OpenWithContext(uint16_t helpCtx) {
    auto w = MakeTestWindow(TRect(0, 0, 30, 8), "W", 1);
    w->HelpCtx = helpCtx;
    TWindow* raw = D.App->InsertWindow(std::move(w));
    D.Run();
    return raw;
  }
  std::vector<uint16_t>& Commands() { return D.App->Commands; }

  TUiDriver D{60, 15};
};

TEST_F(StatusLineTest, ItemsAndHintFollowTheFocusedHelpContext) {
  struct Case {
    uint16_t helpCtx;
    const char* want;
  };
  const Case cases[] = {
      {0, " F1 Help  Alt+X Exit │ ctx 0"},
      {hcDialogs, " Esc Cancel  F1 Help │ ctx 1003"},
      {4000, " Esc Cancel  F1 Help │ ctx 4000"},
      {500, "│ ctx 500"},  // in no range: no items, only the hint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.helpCtx);
    TWindow* w = OpenWithContext(c.helpCtx);
    std::string want = c.want;
    EXPECT_EQ(D.Utf8(0, 14, static_cast<int>(want.size()) - 2), want) << D.Dump();
    w->Close();
    D.Run();
  }
  EXPECT_EQ(D.Utf8(0, 14, 9), " F1 Help ");  // back to the desktop's context
}

TEST_F(StatusLineTest, KeysBecomeTheirCommandsInTheirContextOnly) {
  D.Press(kbF4);  // unlabelled, context 0
  D.Press(kbF1);
  D.Press(kbEsc);  // belongs to the dialog context: passes as a plain key
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmKeyOnly, cmHelp}));
  Commands().clear();
  OpenWithContext(hcDialogs);
  D.Press(kbF4);
  D.Press(kbEsc);
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmCancel});
}

TEST_F(StatusLineTest, AKeyTypedAheadMeetsTheItemsOfWhatTheKeyBeforeItOpened) {
  // F4 opens a window with the dialog context; Esc, read in the same batch, comes before
  // any idle pass and must still find that context's items.
  D.App->OnCommand = [&](uint16_t command) {
    if (command != cmKeyOnly) {
      return false;
    }
    auto w = MakeTestWindow(TRect(0, 0, 30, 8), "W", 1);
    w->HelpCtx = hcDialogs;
    D.App->InsertWindow(std::move(w));
    return true;
  };
  D.QueueKey(kbF4);
  D.QueueKey(kbEsc);
  D.Run();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmCancel});
}

TEST_F(StatusLineTest, ClickOnItemSendsItsCommand) {
  D.Click(3, 14);   // F1 Help
  D.Click(30, 14);  // the empty part
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmHelp});
  D.Click(12, 14);  // Alt+X Exit ends the program
  EXPECT_EQ(D.App->EndState, cmQuit);
}

TEST_F(StatusLineTest, AClickWhoseReleaseNeverCameLeavesTheKeyboardWorking) {
  // Terminals can lose a release (the pointer left the window, the pane lost the focus).
  // The next press or key ends the click instead of stacking a click that waits for it.
  struct Case {
    const char* name;
    std::vector<TInputKind> presses;  // on the empty part of the line, with no release
    bool releaseAfter;
  };
  const Case cases[] = {
      {"press, press, one release", {TInputKind::MouseDown, TInputKind::MouseDown}, true},
      {"press without release", {TInputKind::MouseDown}, false},
      {"three presses",
       {TInputKind::MouseDown, TInputKind::MouseDown, TInputKind::MouseDown},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Commands().clear();
    for (TInputKind kind : c.presses) {
      D.Term.InjectMouse(kind, 30, 14, mbLeftButton);
    }
    if (c.releaseAfter) {
      D.Term.InjectMouse(TInputKind::MouseUp, 30, 14, 0);
    }
    D.Term.InjectKey(kbF4);
    D.Term.InjectKey(kbF1);
    D.Run();
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmKeyOnly, cmHelp}));
    D.Term.InjectMouse(TInputKind::MouseUp, 30, 14, 0);  // a late release changes nothing
    D.Click(3, 14);                                      // and a whole click still chooses
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{cmKeyOnly, cmHelp, cmHelp}));
  }
}

TEST_F(StatusLineTest, DisabledCommandIsDimAndItsKeyIsInert) {
  EXPECT_EQ(D.AttrAt(2, 14), 0x74);  // hot part of F1 Help: red on grey
  TView::DisableCommand(cmHelp);
  D.Run();
  EXPECT_EQ(D.AttrAt(2, 14), 0x78);  // dim
  EXPECT_EQ(D.AttrAt(5, 14), 0x78);
  D.Press(kbF1);
  D.Click(3, 14);
  EXPECT_TRUE(Commands().empty());
}

// On a line too narrow for every item, one that does not fit is neither drawn nor a place
// to click, its key still works, and the hint follows the items that are shown.
TEST(NarrowStatusLineTest, ItemsThatDoNotFitAreLeftOutButKeepTheirKeys) {
  TUiDriver d{15, 6};
  d.App->MakeStatusDefs = Defs;
  d.App->HintPrefix = "ctx ";
  d.Start();
  d.Run();
  EXPECT_EQ(d.Utf8(0, 5, 15), " F1 Help │ ctx ") << d.Dump();
  d.Click(12, 5);  // where Alt+X Exit would be
  EXPECT_EQ(d.App->EndState, 0);
  d.Press(kbAltX);
  EXPECT_EQ(d.App->EndState, cmQuit);
}

TEST_F(StatusLineTest, StatusKeysWorkInsideAModalView) {
  // A modal window with the dialog context: Esc on the status line gives cmCancel, which a
  // window without its own handling passes to nobody; the view ends it by EndModal here.
  class TModal : public TWindow {
   public:
    TModal() : TWindow(TRect(5, 2, 35, 9), "Modal", wnNoNumber) { HelpCtx = hcDialogs; }
    void HandleEvent(TEvent& event) override {
      TWindow::HandleEvent(event);
      if (event.What == evCommand && event.Message.Command == cmCancel) {
        EndModal(cmCancel);
        ClearEvent(event);
      }
    }
  };
  uint16_t result = 0;
  D.App->OnCommand = [&](uint16_t command) {
    if (command != 300) {
      return false;
    }
    TModal modal;
    result = TProgram::Desktop->ExecView(&modal);
    return true;
  };
  D.App->PutEvent(TEvent::Command(300));
  D.RunAndInspect([&] {
    EXPECT_EQ(D.Utf8(0, 14, 12), " Esc Cancel ") << D.Dump();
    EXPECT_EQ(D.Utf8(5, 3, 3), "╔═[");
  });
  EXPECT_EQ(result, cmCancel);
  D.App->PutEvent(TEvent::Command(300));
  D.Term.InjectKey(kbEsc);
  D.Term.InjectKey(kbF4);  // after the modal view ended: the desktop context again
  D.Run();
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmKeyOnly});
  EXPECT_EQ(D.Utf8(5, 3, 3), "▒▒▒");
}

}  // namespace
