// The option setters acting on a running application: broadcasts to the windows, the
// status line's indicator, the menu bar's title and the screen mode with its palette.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/editor_app.h"
#include "app/option_setters.h"
#include "app_test_support.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/palette.h"

namespace {

constexpr int screenWidth = 80;
constexpr int screenHeight = 25;

// Records the broadcasts that reach the desktop's views.
class TBroadcastProbe final : public TView {
 public:
  // Adds broadcasts to whatever event classes the base constructor lets through.
  TBroadcastProbe() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
  // Only records; the event is not cleared, so the probe does not use up a broadcast meant for
  // other views as well.
  void HandleEvent(TEvent& event) override {
    if (event.What == evBroadcast) {
      Seen.push_back(event.Message.Command);
    }
  }
  std::vector<uint16_t> Seen;
};

class AppSettersTest : public ::testing::Test {
 protected:
  // The setters change global options, which would otherwise carry over into the next test.
  void TearDown() override { ResetOptionSettings(); }
  // As fixture members, the directory and the terminal outlive the application, which is local to
  // each test body.
  TScratchDir Dir;
  TVirtualTerminal Term{screenWidth, screenHeight};
};

TEST_F(AppSettersTest, WindowSettingsAreBroadcastToTheDesktop) {
  auto app = StartApp(Term, Dir, noClock);
  auto* probe = app->Desktop->Insert(std::make_unique<TBroadcastProbe>());
  struct TCase {
    const char* Name;
    void (*Set)(bool);
    bool Value;
    std::vector<uint16_t> Seen;
  };
  const TCase cases[] = {
      {"grey read-only windows", SetGreyReadOnly, false, {cmUpdatePalette}},
      {"full paths in titles", SetShowPath, false, {cmRedrawTitles}},
      {"backup touches no window", SetBackup, true, {}},
      {"double-click word touches no window", SetDblClickSelWord, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The same probe serves all cases; without this an empty expectation would fail on the
    // broadcasts of an earlier setter.
    probe->Seen.clear();
    c.Set(c.Value);
    EXPECT_EQ(probe->Seen, c.Seen);
  }
}

TEST_F(AppSettersTest, BackupShowsItsIndicatorAtOnce) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  // Reads columns 62 to 64 of the bottom row (80 - 18 = 62), afresh on each call.
  const auto bak = [&] { return Term.Text(screenHeight - 1).substr(screenWidth - 18, 3); };
  EXPECT_NE(bak(), "Bak");
  SetBackup(true);
  app->Repaint();
  EXPECT_EQ(bak(), "Bak");
  SetBackup(false);
  app->Repaint();
  EXPECT_NE(bak(), "Bak");
}

TEST_F(AppSettersTest, ClockSettingsRetitleTheMenuBarAtOnce) {
  auto app = StartApp(Term, Dir, noClock);  // the clock reads 14:07:30
  Settle(*app);
  // The title ends one column short of the right edge: nine characters are read from 80 - 1 - 9 =
  // 70 up to column 78. The caller gives the length it expects, as the start depends on it.
  const auto title = [&](int length) {
    app->Repaint();
    return Term.Text(0).substr(static_cast<size_t>(screenWidth - 1 - length),
                               static_cast<size_t>(length));
  };
  EXPECT_EQ(title(9), "ZARNO 4.1");
  SetClockSeconds(true);  // the clock is off: the title stays
  EXPECT_EQ(title(9), "ZARNO 4.1");
  SetShowClock(true);
  // The seconds switched on while the clock was hidden appear now, which shows that the setting
  // was kept.
  EXPECT_EQ(title(10), "02:07:30nm");
  SetHours24(true);
  EXPECT_EQ(title(8), "14:07:30");
  SetClockSeconds(false);
  EXPECT_EQ(title(5), "14:07");
  SetShowClock(false);
  EXPECT_EQ(title(9), "ZARNO 4.1");
}

TEST_F(AppSettersTest, OnlyAShownClockWakesTheIdleLoop) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  // Here -1 stands for no time limit on the wait.
  EXPECT_EQ(app->IdleWaitMs(), -1);  // nothing changes by itself: no wake-up at all
  SetShowClock(true);
  const int minute = app->IdleWaitMs();
  EXPECT_GT(minute, 0);
  // A clock without seconds changes within a minute at the latest, one with seconds within a
  // second; the extra 2 ms are tolerance.
  EXPECT_LE(minute, 60000 + 2);
  SetClockSeconds(true);
  const int second = app->IdleWaitMs();
  EXPECT_GT(second, 0);
  EXPECT_LE(second, 1000 + 2);
  SetShowClock(false);
  EXPECT_EQ(app->IdleWaitMs(), -1);
}

TEST_F(AppSettersTest, DisplayModeSwitchesTheScreenAndItsPalette) {
  auto app = StartApp(Term, Dir, noClock);
  Settle(*app);
  // The starting point the later checks rely on: the switch to black and white must be a real
  // change.
  ASSERT_EQ(app->AppPaletteKind, apColor);
  // The empty desktop shows entry 1 of the application palette, which differs by kind.
  const auto desktopColour = [&] {
    app->Repaint();
    // Row 12, column 40 lies in the middle of the desktop, where no window is open.
    return static_cast<uint8_t>(Term.Attrs(screenHeight / 2)[screenWidth / 2]);
  };
  EXPECT_EQ(desktopColour(), DefaultAppPalette(apColor)[apDesktop]);

  SetDisplayMode(1);
  EXPECT_EQ(DisplayMode, 1);
  EXPECT_EQ(app->ScreenMode, smBW80);
  // Compares addresses, so the application must hand out its own palette of that kind, not an
  // equal copy.
  EXPECT_EQ(app->GetPalette(), &app->AppPalette(apBlackWhite));
  EXPECT_EQ(desktopColour(), DefaultAppPalette(apBlackWhite)[apDesktop]);

  // The 43/50-line bit stays as it is when the kind changes.
  TEvent ega = TEvent::Command(cmEgaLines);
  // Handled directly rather than queued, so the font bit is set before the next switch of kind.
  app->HandleEvent(ega);
  SetDisplayMode(2);
  EXPECT_EQ(app->ScreenMode, smMono | smFont8x8);
  EXPECT_EQ(app->AppPaletteKind, apMonochrome);
  EXPECT_EQ(desktopColour(), DefaultAppPalette(apMonochrome)[apDesktop]);
  EXPECT_TRUE(app->ItemMarked(cmEgaLines));
  // Exactly one request for 50 rows: it came with the line command, and neither change of kind so
  // far added another.
  EXPECT_EQ(Term.RowRequests(), std::vector<int>{50});

  // The kind already shown changes nothing.
  SetDisplayMode(2);
  EXPECT_EQ(app->ScreenMode, smMono | smFont8x8);
  SetDisplayMode(0);
  EXPECT_EQ(app->ScreenMode, smCO80 | smFont8x8);
  EXPECT_EQ(desktopColour(), DefaultAppPalette(apColor)[apDesktop]);
}

}  // namespace
