// Commands of the application that run one of the program's dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/editor_app.h"
#include "app_test_support.h"
#include "framework/dir_dialog.h"
#include "os/key_codes.h"
#include "program/program_commands.h"

namespace {

constexpr int screenHeight = 25;

class AppCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { Before = std::filesystem::current_path(); }
  void TearDown() override {
    std::error_code error;
    std::filesystem::current_path(Before, error);
  }

  // Sends `command`, then looks at the screen once the dialog it opened waits for input.
  // The dialog then ends as the queued keys say, or with Esc.
  bool LookWhileUp(TEditorApp& app, uint16_t command, const std::function<void()>& look) {
    bool looked = false;
    TEvent event = TEvent::Command(command);
    app.PutEvent(event);
    app.RunUntilIdle([&] {
      if (looked) {
        return false;
      }
      looked = true;
      app.Repaint();
      look();
      return false;
    });
    return looked;
  }

  // On the desktop, between the menu bar and the status line.
  bool DesktopHas(const std::string& text) const {
    for (int y = 1; y < screenHeight - 1; ++y) {
      if (Term.Text(y).find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::filesystem::path Before;
  TScratchDir Dir;
  TVirtualTerminal Term{80, screenHeight};
};

TEST_F(AppCommandsTest, ChangeDirectoryRunsTheDirectoryDialogInChangeMode) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  bool titled = false;
  bool help = false;
  std::string status;
  ASSERT_TRUE(LookWhileUp(*app, cmChangeDir, [&] {
    titled = DesktopHas("Wijzig directory");
    help = DesktopHas("Help");
    status = Term.Text(screenHeight - 1);
  }));
  EXPECT_TRUE(titled);
  EXPECT_TRUE(help);
  // The dialog's help topic selects the dialogs' status keys.
  EXPECT_NE(status.find("Esc=Annuleren"), std::string::npos) << status;
  app->Repaint();
  EXPECT_FALSE(DesktopHas("Wijzig directory")) << "the dialog is gone once it ends";
  EXPECT_EQ(std::filesystem::current_path(), Before) << "cancelled: nothing changes";
}

}  // namespace
