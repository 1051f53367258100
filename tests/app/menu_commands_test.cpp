// Every command the menus and the desktop's status line offer is either withheld as not
// built yet or reaches a handler that does its work. Deleting a command's line from the
// table of unbuilt commands makes this test run it: it then fails until a real handler has
// replaced the stub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/editor_app.h"
#include "app_test_support.h"
#include "program/program_commands.h"
#include "program/unbuilt_commands.h"
#include "support/scoped_env.h"
#include "ui/menu.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"
#include "ui/status_line.h"
#include "windows/doc_host.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

// Notes whether the probed command came back from the whole view tree unconsumed.
class TProbeApp final : public TEditorApp {
 public:
  using TEditorApp::TEditorApp;
  void HandleEvent(TEvent& event) override {
    TEditorApp::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == Probe) {
      Unhandled = true;
    }
  }
  uint16_t Probe = 0;
  bool Unhandled = false;
};

void CollectMenu(const TMenu* menu, std::set<uint16_t>& out) {
  if (menu == nullptr) {
    return;
  }
  for (const auto& item : menu->Items) {
    if (item->IsSubMenu()) {
      CollectMenu(item->SubMenu.get(), out);
    } else if (!item->IsSeparator()) {
      out.insert(item->Command);
    }
  }
}

enum class TState { NoWindow, Text, ReadOnlyText };

class MenuCommandsTest : public ::testing::TestWithParam<TState> {
 protected:
  void TearDown() override { HelpFilePresent = false; }

  std::unique_ptr<TProbeApp> Start() {
    TCommandLine line;
    if (GetParam() != TState::NoWindow) {
      Dir.Write("a.txt", "first line\r\nsecond line\r\n");
      line.Actions.push_back({TCommandLineAction::TKind::OpenFile, Dir.Path("a.txt")});
    }
    if (GetParam() == TState::ReadOnlyText) {
      line.Actions.insert(line.Actions.begin(), {TCommandLineAction::TKind::AllReadOnly, ""});
    }
    auto app = StartApp<TProbeApp>(Term, Dir, noClock, line);
    HelpFilePresent = true;  // help is then as enabled as it can be
    Settle(*app);
    if (TDocWindow* window = FrontDocWindow()) {
      // A selection, so that the block commands are offered too.
      window->DocEditor()->SetSelection(0, 5, false);
      Settle(*app);
    }
    return app;
  }

  // The commands of the menu bar, the local menu and the desktop's status keys.
  std::set<uint16_t> Offered(TProbeApp& app) {
    std::set<uint16_t> commands;
    CollectMenu(app.MenuBar->Menu, commands);
    const std::unique_ptr<TMenuBox> local = DocHost->DocLocalMenu(5, 5);
    CollectMenu(local != nullptr ? local->Menu : nullptr, commands);
    for (const TStatusDef& def : app.StatusLine->Defs) {
      if (def.Min <= hcNoContext && hcNoContext <= def.Max) {
        for (const TStatusItem& item : def.Items) {
          commands.insert(item.Command);
        }
      }
    }
    commands.erase(0);
    return commands;
  }

  // The shell commands run a shell that ends at once instead of one that waits for a user.
  TScopedEnv Shell{"SHELL", "/bin/true"};
  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};
};

TEST_P(MenuCommandsTest, EveryEnabledCommandReachesARealHandler) {
  std::set<uint16_t> enabled;
  {
    auto app = Start();
    for (const TUnbuiltCommand& entry : unbuiltCommands) {
      for (unsigned command = entry.First; command <= entry.Last; ++command) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(TView::CommandEnabled(static_cast<uint16_t>(command)));
      }
    }
    for (const uint16_t command : Offered(*app)) {
      if (TView::CommandEnabled(command)) {
        enabled.insert(command);
      }
    }
  }
  ASSERT_FALSE(enabled.empty());
  for (const uint16_t command : enabled) {
    SCOPED_TRACE(command);
    auto app = Start();
    ForgetUnbuiltHandler();
    app->Probe = command;
    app->PutEvent(TEvent::Command(command));
    app->RunUntilIdle();  // a dialog that opens ends as its input runs out
    EXPECT_EQ(LastUnbuiltHandlerReached(), 0) << "a stub handler was reached";
    EXPECT_FALSE(app->Unhandled) << "no view handled the command";
  }
}

std::string StateName(const ::testing::TestParamInfo<TState>& param) {
  constexpr const char* names[] = {"NoWindow", "Text", "ReadOnlyText"};
  return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(States, MenuCommandsTest,
                         ::testing::Values(TState::NoWindow, TState::Text, TState::ReadOnlyText),
                         StateName);

}  // namespace
