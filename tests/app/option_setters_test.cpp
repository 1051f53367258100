// Tests of the option setters: stored values, mirrored editor flags, and the effects they
// ask of the application, in the start-up order.
#include "app/option_setters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/default_word_chars.h"
#include "editor/editor_globals.h"
#include "program/option_settings.h"

namespace {

// Stands in for the application and notes each request as text in call order, so a test can
// compare the whole sequence at once. Kind is both what CurrentPaletteKind reports and what
// SwitchDisplayMode changes, so a setter that asks after a switch sees the new kind.
class TRecordingEffects final : public TOptionEffects {
 public:
  void SetCriticalErrorAbort(bool abort) override {
    Calls.push_back(abort ? "abort on" : "abort off");
  }
  void RedrawStatusLine() override { Calls.emplace_back("status line"); }
  void RedrawWindowTitles() override { Calls.emplace_back("titles"); }
  void RefreshMenuTitle() override { Calls.emplace_back("menu title"); }
  void UpdateWindowPalettes() override { Calls.emplace_back("palettes"); }
  int16_t CurrentPaletteKind() const override { return Kind; }
  void SwitchDisplayMode(int16_t kind) override {
    Kind = kind;
    Calls.push_back("mode " + std::to_string(kind));
  }
  void RepaintScreen() override { Calls.emplace_back("repaint"); }

  int16_t Kind = 0;
  std::vector<std::string> Calls;
};

class OptionSettersTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetOptionState(0);
    // Installed after the reset, so Calls is still empty when the test body starts.
    InstallOptionEffects(&Effects);
  }
  void TearDown() override {
    // The installed pointer leads into this fixture, so it is withdrawn before the fixture and its
    // Effects are destroyed.
    InstallOptionEffects(nullptr);
    ResetOptionState(0);
  }
  TRecordingEffects Effects;
};

TEST_F(OptionSettersTest, StartStateBeforeTheFileIsRead) {
  // These three values differ from the start state, so the checks below can pass only if the reset
  // writes them.
  PrnLPP = 10;
  EditOptions = 0;
  WordChars.reset();
  ResetOptionState(2);
  EXPECT_EQ(EditOptions, 0x0700);
  EXPECT_EQ(DisplayMode, 2);
  EXPECT_EQ(PrnLPP, 59);
  EXPECT_EQ(WordChars, DefaultWordChars());
}

TEST_F(OptionSettersTest, MirroredSettingsSetAndClearTheirEditorBits) {
  struct Case {
    void (*setter)(bool);
    bool* setting;
    uint16_t bit;
  };
  const Case cases[] = {
      {SetBackup, &Backup, eoBackup},
      {SetDblClickSelWord, &DblClickSelWord, eoDblClickWord},
      {SetFindCurWord, &FindCurWord, eoFindCurWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    // With the low byte full, setting must add just the case's bit and clearing must bring back
    // 0x00FF. The later start at 0xFFFF shows that clearing leaves the other high bits alone.
    EditOptions = 0x00FF;
    c.setter(true);
    EXPECT_TRUE(*c.setting);
    EXPECT_EQ(EditOptions, 0x00FF | c.bit);
    c.setter(false);
    EXPECT_FALSE(*c.setting);
    EXPECT_EQ(EditOptions, 0x00FF);
    EditOptions = 0xFFFF;
    c.setter(false);
    EXPECT_EQ(EditOptions, 0xFFFF & ~c.bit);
  }
}

TEST_F(OptionSettersTest, ClockSettingsRefreshTheMenuTitle) {
  SetShowClock(false);
  SetClockSeconds(true);
  EXPECT_EQ(Effects.Calls, std::vector<std::string>{"menu title"})
      << "seconds do not touch the title while the clock is off";
  EXPECT_TRUE(ClockSeconds);
  Effects.Calls.clear();
  SetHours24(true);
  SetShowClock(true);
  SetClockSeconds(false);
  EXPECT_EQ(Effects.Calls, (std::vector<std::string>{"menu title", "menu title", "menu title"}));
}

TEST_F(OptionSettersTest, DisplayModeSwitchesOnlyToANewKnownKind) {
  struct Case {
    int16_t current;
    int16_t mode;
    int16_t stored;
    std::vector<std::string> calls;
  };
  // A switch needs a kind from 0 to 2 that differs from the current one. An unknown kind is
  // replaced by the current one: from 1, mode -1 stores 1 and asks for nothing.
  const Case cases[] = {
      {0, 0, 0, {}}, {0, 1, 1, {"mode 1"}}, {1, 2, 2, {"mode 2"}}, {2, 0, 0, {"mode 0"}},
      {0, 3, 0, {}}, {1, -1, 1, {}},        {2, 7, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.mode);
    Effects.Kind = c.current;
    Effects.Calls.clear();
    // Stored beforehand, as loading a file would do. The setter must therefore compare with the
    // application's current kind, since comparing with DisplayMode would find no change.
    DisplayMode = c.mode;
    SetDisplayMode(c.mode);
    EXPECT_EQ(DisplayMode, c.stored);
    EXPECT_EQ(Effects.Calls, c.calls);
  }
}

TEST_F(OptionSettersTest, LoadedSettingsTakeEffectInStartUpOrder) {
  Backup = true;
  AbortErr = true;
  DisplayMode = 1;
  DblClickSelWord = true;
  ShowClock = true;
  ClockSeconds = true;
  ApplyOptionSettings();
  const std::vector<std::string> want = {
      "palettes",   "mode 1", "repaint",    "status line",
      "abort on",   "titles", "menu title",  // ClockSeconds, while the clock shows
      "menu title",                          // ShowClock
      "menu title",                          // Hours24
  };
  EXPECT_EQ(Effects.Calls, want);
  EXPECT_EQ(EditOptions, 0x0700 | eoDblClickWord);
}

TEST_F(OptionSettersTest, SettersRunWithoutAnApplication) {
  // With no effects installed the setters must still store their values, and asking twice for the
  // same mode must also work.
  InstallOptionEffects(nullptr);
  SetDisplayMode(2);
  EXPECT_EQ(DisplayMode, 2);
  SetDisplayMode(2);
  SetShowPath(false);
  SetMouseReverse(true);
  EXPECT_FALSE(ShowPath);
  EXPECT_TRUE(MouseReverse);
  SetDisplayMode(0);
}

}  // namespace
