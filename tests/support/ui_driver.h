// ui_driver.h: the headless driver of every UI test. A framework application (TTestApp) runs
// on a virtual terminal; the test sets its menu tree, status definitions and hint before
// Init(), queues input, and runs the event loop until the input is used up. Code that opens
// modal views runs from a step script: each time a modal loop has used up its input the next
// step runs (reading the screen, queueing more input); when the script is done, the modal
// views still open end with cmCancel. The readers give the screen back exactly: rows of
// code page 437 bytes or of attribute bytes, single cells, or UTF-8 for messages.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os/key_codes.h"
#include "support/virtual_terminal.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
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
  // Run inside the event loop when cmRunBody arrives (TUiDriver::RunScript queues both).
  static constexpr uint16_t cmRunBody = 4000;
  std::function<void()> Body;
  std::function<std::unique_ptr<TMenu>()> MakeMenu;
  std::function<std::vector<TStatusDef>()> MakeStatusDefs;
  std::string HintPrefix;
  std::vector<uint16_t> Commands;
};

// A plain window at `bounds` (desktop coordinates), tileable, with `number`.
std::unique_ptr<TWindow> MakeTestWindow(const TRect& bounds, const std::string& title, int number);

// Drives a TTestApp. The Queue helpers only queue input; the others queue it and run the loop
// until it is used up.
class TUiDriver {
 public:
  using TStep = std::function<void()>;

  explicit TUiDriver(int width = 80, int height = 25);
  // Calls Init() (once) and paints the first frame.
  TTestApp& Start();

  void QueueKey(uint16_t keyCode, uint16_t shiftState = 0) { Term.InjectKey(keyCode, shiftState); }
  void QueueText(const std::string& text);
  // A press and a release at (x, y), `times` times over (2: a double click).
  void QueueClick(int x, int y, uint8_t buttons = mbLeftButton, int times = 1);
  void QueueWheel(int x, int y, int notches);

  void Press(uint16_t keyCode, uint16_t shiftState = 0);
  void Click(int x, int y, uint8_t buttons = mbLeftButton);
  void DoubleClick(int x, int y);
  void Drag(int fromX, int fromY, int toX, int toY);
  void Run();
  // Runs the queued input and calls `check` once, when it is used up (a menu or dialog the
  // input opened is still on the screen then); the open views are then cancelled.
  void RunAndInspect(const std::function<void()>& check);
  // Runs `body` inside the event loop (it may open modal views) with `steps` as the script;
  // returns how many steps ran.
  size_t RunScript(std::function<void()> body, std::vector<TStep> steps = {});

  // Paints what is pending, so that the readers see the screen as it is now.
  void Repaint() { App->Repaint(); }
  std::string Row(int y) const { return Term.Text(y); }
  std::string Attrs(int y) const { return Term.Attrs(y); }
  // `count` characters of row y from column x.
  std::string Text(int x, int y, int count) const { return Term.Text(y).substr(x, count); }
  // What the screen shows at a view's local position.
  std::string TextAt(const TView* view, int x, int y, int length) const;
  uint8_t AttrAt(int x, int y) const { return Term.CellAt(x, y).Attr; }
  uint8_t CharAt(int x, int y) const { return Term.CellAt(x, y).Char; }
  // The first row that contains `text`, or -1.
  int RowOf(const std::string& text) const;
  bool ScreenHas(const std::string& text) const { return RowOf(text) >= 0; }
  // Row y (or `count` cells of it from x) as UTF-8, for readable assertions.
  std::string Utf8(int y) const;
  std::string Utf8(int x, int y, int count) const;
  // The whole screen as UTF-8 lines, for failure messages.
  std::string Dump() const;

  TVirtualTerminal Term;
  std::unique_ptr<TTestApp> App;
};

// The fixture of the tests that drive modal code through a step script: the application is
// initialised, and the input helpers only queue (the script's steps call them). Its readers
// paint what is pending first.
class UiDriverTest : public testing::Test {
 public:
  using TStep = TUiDriver::TStep;

  UiDriverTest() { App->Init(); }

  // Runs `body` inside the event loop with `steps` as the script.
  void Run(std::function<void()> body, std::vector<TStep> steps = {}) {
    StepsRun = Driver.RunScript(std::move(body), std::move(steps));
  }
  // Runs `dialog` modally with `record` (may be null) and returns its end command.
  uint16_t Run(std::unique_ptr<TView> dialog, void* record, std::deque<TStep> steps);

  void Type(const std::string& text) { Driver.QueueText(text); }
  void Press(uint16_t key, uint16_t shift = 0) { Driver.QueueKey(key, shift); }
  void Key(uint16_t key, uint16_t shift = 0) { Driver.QueueKey(key, shift); }
  void Click(int x, int y, bool twice = false) {
    Driver.QueueClick(x, y, mbLeftButton, twice ? 2 : 1);
  }
  void Wheel(int x, int y, int notches) { Driver.QueueWheel(x, y, notches); }

  std::string Row(int y) {
    Driver.Repaint();
    return Driver.Row(y);
  }
  std::string Attrs(int y) {
    Driver.Repaint();
    return Driver.Attrs(y);
  }
  std::string TextAt(const TView* view, int x, int y, int length) {
    Driver.Repaint();
    return Driver.TextAt(view, x, y, length);
  }
  bool ScreenHas(const std::string& text) {
    Driver.Repaint();
    return Driver.ScreenHas(text);
  }
  int RowOf(const std::string& text) {
    Driver.Repaint();
    return Driver.RowOf(text);
  }

  TUiDriver Driver;
  TVirtualTerminal& Term = Driver.Term;
  std::unique_ptr<TTestApp>& App = Driver.App;
  size_t StepsRun = 0;
};
