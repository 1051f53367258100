// ui_harness.h: runs framework dialogs headless on a virtual terminal. A test hands over
// the code to run inside the event loop (it may open modal views) and a script of steps;
// each time a modal loop runs out of input the next step runs (reading the screen,
// injecting keys). When the script is used up the open modal views end with cmCancel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/key_codes.h"
#include "support/virtual_terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/view.h"

class TScriptedApp : public TApplication {
 public:
  using TApplication::TApplication;
  static constexpr uint16_t cmRunScript = 4000;

  void HandleEvent(TEvent& event) override {
    if (event.What == evCommand && event.Message.Command == cmRunScript) {
      ClearEvent(event);
      auto body = std::move(Body);
      Body = nullptr;
      if (body) {
        body();
      }
      return;
    }
    TApplication::HandleEvent(event);
  }

  std::function<void()> Body;
};

class UiTest : public testing::Test {
 protected:
  UiTest() : App(std::make_unique<TScriptedApp>(Term)) { App->Init(); }

  // Runs `body` inside the event loop with `steps` as the script.
  void Run(std::function<void()> body, std::vector<std::function<void()>> steps = {}) {
    App->Body = std::move(body);
    App->PutEvent(TEvent::Command(TScriptedApp::cmRunScript));
    size_t next = 0;
    App->RunUntilIdle([&]() {
      if (next >= steps.size()) {
        return false;
      }
      App->Repaint();
      steps[next++]();
      return true;
    });
    StepsRun = next;
  }

  void Type(const std::string& text) {
    for (char c : text) {
      Term.InjectKey(static_cast<uint8_t>(c));
    }
  }
  void Press(uint16_t key, uint16_t shift = 0) { Term.InjectKey(key, shift); }

  // What the screen shows at a view's local position.
  std::string TextAt(const TView* view, int x, int y, int length) {
    const TPoint p = view->MakeGlobal({x, y});
    return Term.Text(p.Y).substr(static_cast<size_t>(p.X), static_cast<size_t>(length));
  }
  // The whole screen row, for searching.
  std::string Row(int y) { return Term.Text(y); }
  // True when some row of the screen contains `text`.
  bool ScreenHas(const std::string& text) {
    for (int y = 0; y < Term.Height(); ++y) {
      if (Term.Text(y).find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  int RowOf(const std::string& text) {
    for (int y = 0; y < Term.Height(); ++y) {
      if (Term.Text(y).find(text) != std::string::npos) {
        return y;
      }
    }
    return -1;
  }

  TVirtualTerminal Term{80, 25};
  std::unique_ptr<TScriptedApp> App;
  size_t StepsRun = 0;
};
