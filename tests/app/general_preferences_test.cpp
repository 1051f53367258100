// Tests of the general preferences dialog: each check box and its setting, every setter on
// OK, and the dialog as the user meets it.
#include "app/general_preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/option_setters.h"
#include "app_test_support.h"
#include "editor/editor_globals.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "program/program_commands.h"

namespace {

// Each setter effect appends its own word to Calls, so a test can compare the whole sequence,
// order and repeats included. CurrentPaletteKind is a query and records nothing.
class TRecordingEffects final : public TOptionEffects {
 public:
  void SetCriticalErrorAbort(bool) override { Calls.emplace_back("abort"); }
  void RedrawStatusLine() override { Calls.emplace_back("status line"); }
  void RedrawWindowTitles() override { Calls.emplace_back("titles"); }
  void RefreshMenuTitle() override { Calls.emplace_back("menu title"); }
  void UpdateWindowPalettes() override { Calls.emplace_back("palettes"); }
  int16_t CurrentPaletteKind() const override { return 0; }
  void SwitchDisplayMode(int16_t) override { Calls.emplace_back("mode"); }
  void RepaintScreen() override { Calls.emplace_back("repaint"); }
  std::vector<std::string> Calls;
};

// One row ties a check box to the global it sets and to the bit that stands for it in the dialog
// record.
struct TBox {
  const char* Name;
  bool* Setting;
  // A pointer to member names the word without naming a record, so one row can address the same
  // word in several records, as all, one and allButOne below need.
  uint16_t TGeneralPrefsRecord::*Word;
  int Bit;
  uint16_t EditorBit;  // the EditOptions bit that mirrors the setting, or 0
};

// Options uses bits 0 to 8, Display bits 0 to 7 and Seconds bit 0, which makes 18 boxes. The tests
// loop over this table, so a box without a row here is not switched on by them.
const TBox boxes[] = {
    {"AbortErr", &AbortErr, &TGeneralPrefsRecord::Options, 0, 0},
    {"Backup", &Backup, &TGeneralPrefsRecord::Options, 1, eoBackup},
    {"SaveWarning", &SaveWarning, &TGeneralPrefsRecord::Options, 2, 0},
    {"AutoSave", &AutoSave, &TGeneralPrefsRecord::Options, 3, 0},
    {"UnixLineEnds", &UnixLineEnds, &TGeneralPrefsRecord::Options, 4, 0},
    {"ROifModified", &ROifModified, &TGeneralPrefsRecord::Options, 5, 0},
    {"SwapWMove", &SwapWMove, &TGeneralPrefsRecord::Options, 6, 0},
    {"SaveExtMask", &SaveExtMask, &TGeneralPrefsRecord::Options, 7, 0},
    {"FindCurWord", &FindCurWord, &TGeneralPrefsRecord::Options, 8, eoFindCurWord},
    {"ShowPath", &ShowPath, &TGeneralPrefsRecord::Display, 0, 0},
    {"DirsFirst", &DirsFirst, &TGeneralPrefsRecord::Display, 1, 0},
    {"ShowClock", &ShowClock, &TGeneralPrefsRecord::Display, 2, 0},
    {"Hours24", &Hours24, &TGeneralPrefsRecord::Display, 3, 0},
    {"SaveFileHist", &SaveFileHist, &TGeneralPrefsRecord::Display, 4, 0},
    {"DblClickSelWord", &DblClickSelWord, &TGeneralPrefsRecord::Display, 5, eoDblClickWord},
    {"GreyReadOnly", &GreyReadOnly, &TGeneralPrefsRecord::Display, 6, 0},
    {"InitialWin", &InitialWin, &TGeneralPrefsRecord::Display, 7, 0},
    {"ClockSeconds", &ClockSeconds, &TGeneralPrefsRecord::Seconds, 0, 0},
};

class GeneralPrefsTest : public testing::Test {
 protected:
  void SetUp() override { ResetOptionState(0); }
  void TearDown() override {
    // The recorder is a local of the test body and is already destroyed when TearDown runs, so its
    // pointer is withdrawn before the reset changes settings.
    InstallOptionEffects(nullptr);
    ResetOptionState(0);
  }
  // The names of the boxes whose setting (and mirror bit, where there is one) is on.
  static std::vector<std::string> SettingsOn() {
    std::vector<std::string> on;
    for (const TBox& box : boxes) {
      if (*box.Setting) {
        on.emplace_back(box.Name);
      }
      // The mirror bit is checked in both directions on each call, so a caller that only wants the
      // names also tests that EditOptions agrees.
      if (box.EditorBit != 0) {
        EXPECT_EQ((EditOptions & box.EditorBit) != 0, *box.Setting) << box.Name;
      }
    }
    return on;
  }
};

TEST_F(GeneralPrefsTest, EachBoxSetsExactlyItsOwnSetting) {
  TGeneralPrefsRecord all;
  for (const TBox& box : boxes) {
    all.*box.Word |= static_cast<uint16_t>(1u << box.Bit);
  }
  for (const TBox& box : boxes) {
    SCOPED_TRACE(box.Name);
    TGeneralPrefsRecord one;
    one.*box.Word = static_cast<uint16_t>(1u << box.Bit);
    // Starting from an empty record keeps a setting left on by the previous round from passing as
    // this box's work.
    ApplyGeneralPrefs({});
    ASSERT_TRUE(SettingsOn().empty());
    // For FindCurWord the record holds 1 << 8 = 0x0100 in Options and zero elsewhere; only that
    // name may come back, and capturing must give the same record.
    ApplyGeneralPrefs(one);
    EXPECT_EQ(SettingsOn(), std::vector<std::string>{box.Name});
    EXPECT_EQ(CaptureGeneralPrefs(), one);

    TGeneralPrefsRecord allButOne = all;
    // The opposite case: clearing Backup turns Options from 0x01FF into 0x01FD. With the box
    // itself off, a count of 17 means that the other boxes all stayed on.
    allButOne.*box.Word &= static_cast<uint16_t>(~(1u << box.Bit));
    ApplyGeneralPrefs(allButOne);
    EXPECT_FALSE(*box.Setting);
    EXPECT_EQ(SettingsOn().size(), std::size(boxes) - 1);
    EXPECT_EQ(CaptureGeneralPrefs(), allButOne);
  }
}

TEST_F(GeneralPrefsTest, OkWithoutChangesRunsEverySetterInOrder) {
  TRecordingEffects effects;
  InstallOptionEffects(&effects);
  // Assigned directly rather than through a setter, so nothing is recorded before the apply under
  // test.
  ShowClock = true;
  ApplyGeneralPrefs(CaptureGeneralPrefs());
  // AbortErr, Backup, ShowPath, ShowClock, Hours24, GreyReadOnly and (with the clock on)
  // ClockSeconds have effects of their own; the rest only store.
  EXPECT_EQ(effects.Calls, (std::vector<std::string>{"abort", "status line", "titles", "menu title",
                                                     "menu title", "palettes", "menu title"}));
}

class GeneralPrefsDialogTest : public testing::Test {
 protected:
  // The application is a local of each test, so it is gone before the settings are reset and
  // before Term and Dir are destroyed.
  void TearDown() override { ResetOptionState(0); }
  TScratchDir Dir;
  TVirtualTerminal Term{80, 25};
};

TEST_F(GeneralPrefsDialogTest, LayoutPutsTheSecondsBoxOnTheClockRow) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  std::string clockRow;
  std::string title;
  RunCommandScript(*app, cmPrefGeneral, {[&] {
    for (int y = 0; y < 25; ++y) {
      // The search uses only the start of the label, so a row with a wrong layout is still caught
      // and printed when the full comparison fails.
      if (Term.Text(y).find("Too") != std::string::npos) {
        clockRow = Term.Text(y);
      }
      if (Term.Text(y).find("Algemene voorkeuren") != std::string::npos) {
        title = Term.Text(y);
      }
    }
  }});
  EXPECT_NE(title.find("Algemene voorkeuren"), std::string::npos);
  EXPECT_NE(clockRow.find("Toon klok  [ ] met seconden"), std::string::npos) << clockRow;
}

TEST_F(GeneralPrefsDialogTest, AltRAndEnterTurnBackupOnAndTheStatusLineShowsBak) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  // Alt+R toggles the box, so the setting must start off for the check after Enter to mean
  // anything.
  ASSERT_FALSE(Backup);
  RunCommandScript(*app, cmPrefGeneral, {[&] {
    Term.InjectKey(kbAltR);
    Term.InjectKey(kbEnter);
  }});
  Settle(*app);
  EXPECT_TRUE(Backup);
  EXPECT_NE(Term.Text(24).find("Bak"), std::string::npos) << Term.Text(24);

  // Esc after changes keeps the settings as they were.
  RunCommandScript(*app, cmPrefGeneral, {[&] {
    // Backup is on by now, so these keys clear one box and set another; Esc has to drop both
    // changes.
    Term.InjectKey(kbAltR);
    Term.InjectKey(kbAltA);
    Term.InjectKey(kbEsc);
  }});
  EXPECT_TRUE(Backup);
  EXPECT_FALSE(AbortErr);
}

}  // namespace
