// Cut and copy hand the selection to the terminal's clipboard as UTF-8 with LF line ends;
// not with Osc52 off, not on the Linux console, not for a huge selection.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app_test_support.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

namespace {

class SystemClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* term = std::getenv("TERM");
    SavedTerm = term != nullptr ? term : "";
    HadTerm = term != nullptr;
    ::setenv("TERM", "xterm-256color", 1);
    ASSERT_TRUE(Dir.IsValid());
    App = StartApp(Term, Dir, noClock);
    Window = OpenWindow("", false);
    ASSERT_NE(Window, nullptr);
  }
  void TearDown() override {
    App.reset();
    if (HadTerm) {
      ::setenv("TERM", SavedTerm.c_str(), 1);
    } else {
      ::unsetenv("TERM");
    }
  }
  // Types `text`, selects all of it and runs `command`.
  void SelectAndRun(std::string_view text, uint16_t command) {
    TDocEditor* editor = Window->DocEditor();
    ASSERT_TRUE(editor->InsertText(text, false));
    editor->SetSelection(0, editor->TextLength, false);
    App->PutEvent(TEvent::Command(command));
    App->RunUntilIdle();
  }

  TVirtualTerminal Term;
  TScratchDir Dir;
  std::unique_ptr<TEditorApp> App;
  TDocWindow* Window = nullptr;
  std::string SavedTerm;
  bool HadTerm = false;
};

TEST_F(SystemClipboardTest, CopySendsTheSelectionAsUtf8) {
  SelectAndRun("\x82\r\nx", cmCopy);  // "é", CR LF, "x"
  EXPECT_EQ(Term.Controls, (std::vector<std::string>{"\x1b]52;c;w6kKeA==\x1b\\"}));
}

TEST_F(SystemClipboardTest, CutSendsToo) {
  SelectAndRun("ab", cmCut);
  EXPECT_EQ(Term.Controls, (std::vector<std::string>{"\x1b]52;c;YWI=\x1b\\"}));
}

TEST_F(SystemClipboardTest, NothingWhenSwitchedOffOnTheConsoleOrTooLarge) {
  Osc52 = false;
  SelectAndRun("ab", cmCopy);
  Osc52 = true;
  ::setenv("TERM", "linux", 1);
  SelectAndRun("cd", cmCopy);
  ::setenv("TERM", "xterm", 1);
  // 60,000 box characters are three UTF-8 bytes each: far past the limit.
  SelectAndRun(std::string(60000, '\xC9'), cmCopy);
  EXPECT_TRUE(Term.Controls.empty());
}

}  // namespace
