// dialog_harness.h: runs dialogs headless on a virtual terminal for the control tests. A
// dialog runs modally inside the program's event loop; whenever it has used up the queued
// input, the next step of the test runs (injecting more input and checking what the
// dialog shows). When the steps are done the dialog ends with cmCancel unless it ended
// itself before.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "os/key_codes.h"
#include "support/virtual_terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/dialog.h"

class TDialogHarnessApp : public TApplication {
 public:
  using TApplication::TApplication;
  static constexpr uint16_t cmRunPendingDialog = 4000;

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand && event.Message.Command == cmRunPendingDialog) {
      ClearEvent(event);
      Result = ExecuteDialog(std::move(Pending), Record);
      Ran = true;
      return;
    }
    TApplication::HandleEvent(event);
  }

  std::unique_ptr<TView> Pending;
  void* Record = nullptr;
  uint16_t Result = 0;
  bool Ran = false;
};

class DialogHarness : public ::testing::Test {
 public:
  using TStep = std::function<void()>;

  void SetUp() override {
    App = std::make_unique<TDialogHarnessApp>(Term);
    App->Init();
  }

  // Runs `dialog` modally with `record` (may be null) and returns its end command.
  uint16_t Run(std::unique_ptr<TView> dialog, void* record, std::deque<TStep> steps) {
    App->Pending = std::move(dialog);
    App->Record = record;
    App->Ran = false;
    App->PutEvent(TEvent::Command(TDialogHarnessApp::cmRunPendingDialog));
    App->RunUntilIdle([&steps] {
      if (steps.empty()) {
        return false;
      }
      TStep step = std::move(steps.front());
      steps.pop_front();
      step();
      return true;
    });
    EXPECT_TRUE(App->Ran) << "the dialog never ran";
    return App->Result;
  }

  void Key(uint16_t keyCode, uint16_t shift = 0) { Term.InjectKey(keyCode, shift); }
  void Type(const std::string& text) {
    for (char c : text) {
      Term.InjectKey(static_cast<uint16_t>(static_cast<unsigned char>(c)));
    }
  }
  void Click(int x, int y, bool twice = false) {
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
      Term.InjectMouse(TInputKind::MouseDown, x, y, mbLeftButton);
      Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
    }
  }
  void Wheel(int x, int y, int notches) {
    TInputEvent event;
    event.Kind = TInputKind::MouseWheel;
    event.X = static_cast<int16_t>(x);
    event.Y = static_cast<int16_t>(y);
    event.Wheel = static_cast<int8_t>(notches);
    Term.Inject(event);
  }
  // Screen row `y` as it is now.
  std::string Row(int y) {
    App->Repaint();
    return Term.Text(y);
  }
  std::string Attrs(int y) {
    App->Repaint();
    return Term.Attrs(y);
  }

  TVirtualTerminal Term{80, 25};
  std::unique_ptr<TDialogHarnessApp> App;
};
