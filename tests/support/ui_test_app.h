// ui_test_app.h: a framework application on a virtual terminal for headless UI tests. The
// test sets the menu tree, status definitions and hint before Init(), then feeds input
// through the helpers, which run the event loop until the input is used up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/virtual_terminal.h"
#include "ui/application.h"
#include "ui/menu.h"
#include "ui/status_line.h"
#include "ui/window.h"

// The status line of the test application: the hint is "ctx N" for help context N when
// HintPrefix is set, else empty.
class TTestStatusLine : public TStatusLine {
 public:
  TTestStatusLine(const TRect& bounds, std::vector<TStatusDef> defs, const std::string& prefix)
      : TStatusLine(bounds, std::move(defs)), Prefix(prefix) {}
  std::string Hint(uint16_t helpCtx) override;

 private:
  const std::string& Prefix;  // owned by the application, which outlives its status line
};

class TTestApp : public TApplication {
 public:
  explicit TTestApp(TTerminal& terminal) : TApplication(terminal) {}

  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds) override;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;
  // Records every command that no view handled, then clears it.
  void HandleEvent(TEvent& event) override;
  void Idle() override {
    ++IdleCount;
    TApplication::Idle();
  }
  int IdleCount = 0;
  void OutOfMemory() override { ++OutOfMemoryCount; }
  int OutOfMemoryCount = 0;
  // Records a failure that reached the event loop; unless the test expects failures, it
  // also fails the test, as the escaped exception would have.
  void ReportFailure(std::string_view what) override;
  std::vector<std::string> Failures;
  bool FailuresExpected = false;

  // Asked first for every command that reaches the application; true handles it.
  std::function<bool(uint16_t)> OnCommand;
  std::function<std::unique_ptr<TMenu>()> MakeMenu;
  std::function<std::vector<TStatusDef>()> MakeStatusDefs;
  std::string HintPrefix;
  std::vector<uint16_t> Commands;
};

// A plain window at `bounds` (desktop coordinates), tileable, with `number`.
std::unique_ptr<TWindow> MakeTestWindow(const TRect& bounds, const std::string& title, int number);

// Drives a TTestApp: every helper queues input and runs the loop until it is used up.
class TUiDriver {
 public:
  explicit TUiDriver(int width = 80, int height = 25);
  // Calls Init() (once) and paints the first frame.
  TTestApp& Start();

  void Press(uint16_t keyCode, uint16_t shiftState = 0);
  void Click(int x, int y, uint8_t buttons = mbLeftButton);
  void DoubleClick(int x, int y);
  void Drag(int fromX, int fromY, int toX, int toY);
  void Run();
  // Runs the queued input and calls `check` once, when it is used up (a menu or dialog the
  // input opened is still on the screen then); the open views are then cancelled.
  void RunAndInspect(const std::function<void()>& check);

  std::string Row(int y) const { return Term.Text(y); }
  // Row y (or `count` cells of it from x) as UTF-8, for readable assertions.
  std::string Utf8(int y) const;
  std::string Utf8(int x, int y, int count) const;
  // The whole screen as UTF-8 lines, for failure messages.
  std::string Dump() const;
  // `count` characters of row y from column x.
  std::string Text(int x, int y, int count) const { return Term.Text(y).substr(x, count); }
  uint8_t AttrAt(int x, int y) const { return Term.CellAt(x, y).Attr; }
  uint8_t CharAt(int x, int y) const { return Term.CellAt(x, y).Char; }

  TVirtualTerminal Term;
  std::unique_ptr<TTestApp> App;
};
