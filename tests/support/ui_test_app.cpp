/*
 * Hosts an application on an in-memory terminal and drives it with simulated keys and mouse
 * actions. Each input helper queues its events and runs the loop before it returns, so the test
 * can read the resulting screen straight away. Commands left unhandled and reported failures
 * collect in the application, where the test can check them. Start has to come before the input
 * helpers, and the menu and status factories have to be set before Start.
 */
#include "support/ui_test_app.h"

#include <gtest/gtest.h>

#include "os/cp437.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/window.h"

std::string TTestStatusLine::Hint(uint16_t helpCtx) {
  return Prefix.empty() ? std::string() : Prefix + std::to_string(helpCtx);
}

std::unique_ptr<TMenuBar> TTestApp::InitMenuBar(const TRect& bounds) {
  if (!MakeMenu) {
    return TApplication::InitMenuBar(bounds);
  }
  return std::make_unique<TMenuBar>(bounds, MakeMenu());
}

std::unique_ptr<TStatusLine> TTestApp::InitStatusLine(const TRect& bounds) {
  if (!MakeStatusDefs) {
    return TApplication::InitStatusLine(bounds);
  }
  return std::make_unique<TTestStatusLine>(bounds, MakeStatusDefs(), HintPrefix);
}

void TTestApp::ReportFailure(std::string_view what) {
  // The text is copied, so it stays readable after the caller's view of it is gone.
  Failures.emplace_back(what);
  if (!FailuresExpected) {
    ADD_FAILURE() << "unexpected failure in the event loop: " << what;
  }
}

void TTestApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  // What is tested again after each handler, because clearing the event is how a handler marks it
  // as used; only a command that survives both is recorded.
  if (event.What == evCommand && OnCommand && OnCommand(event.Message.Command)) {
    ClearEvent(event);
  }
  if (event.What == evCommand) {
    Commands.push_back(event.Message.Command);
    ClearEvent(event);
  }
}

std::unique_ptr<TWindow> MakeTestWindow(const TRect& bounds, const std::string& title, int number) {
  auto w = std::make_unique<TWindow>(bounds, title, number);
  // Adds the flag to the options the window set for itself.
  w->Options |= ofTileable;
  return w;
}

TUiDriver::TUiDriver(int width, int height)
    : Term(width, height), App(std::make_unique<TTestApp>(Term)) {}

TTestApp& TUiDriver::Start() {
  App->Init();
  App->RunUntilIdle();
  return *App;
}

void TUiDriver::Run() { App->RunUntilIdle(); }

void TUiDriver::RunAndInspect(const std::function<void()>& check) {
  bool done = false;
  // The loop may ask again while it closes the open views; the flag keeps check to one call, made
  // with those views still on the screen.
  App->RunUntilIdle([&] {
    if (!done) {
      done = true;
      check();
    }
    return false;
  });
}

void TUiDriver::Press(uint16_t keyCode, uint16_t shiftState) {
  Term.InjectKey(keyCode, shiftState);
  Run();
}

void TUiDriver::Click(int x, int y, uint8_t buttons) {
  Term.InjectMouse(TInputKind::MouseDown, x, y, buttons);
  Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
  Run();
}

void TUiDriver::DoubleClick(int x, int y) {
  // Both clicks are queued before the loop runs, so no idle period falls between them.
  for (int i = 0; i < 2; ++i) {
    Term.InjectMouse(TInputKind::MouseDown, x, y, mbLeftButton);
    Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
  }
  Run();
}

void TUiDriver::Drag(int fromX, int fromY, int toX, int toY) {
  Term.InjectMouse(TInputKind::MouseDown, fromX, fromY, mbLeftButton);
  // The button stays down in both moves, and only the release reports 0; a drag from column 4 to 9
  // passes column 6.
  Term.InjectMouse(TInputKind::MouseMove, (fromX + toX) / 2, (fromY + toY) / 2, mbLeftButton);
  Term.InjectMouse(TInputKind::MouseMove, toX, toY, mbLeftButton);
  Term.InjectMouse(TInputKind::MouseUp, toX, toY, 0);
  Run();
}

namespace {
// Every byte as its glyph, control bytes included, as the terminal shows them.
std::string Glyphs(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    out += Cp437GlyphUtf8(static_cast<uint8_t>(c));
  }
  return out;
}
}  // namespace

std::string TUiDriver::Utf8(int y) const { return Glyphs(Term.Text(y)); }

std::string TUiDriver::Utf8(int x, int y, int count) const {
  std::string row = Term.Text(y);
  // A row outside the screen reads as an empty string, so it ends here as well for x of 0 or more.
  if (x >= static_cast<int>(row.size())) {
    return {};
  }
  return Glyphs(row.substr(static_cast<size_t>(x), static_cast<size_t>(count)));
}

std::string TUiDriver::Dump() const {
  // The leading line break puts the first row at the left margin in a failure message.
  std::string s = "\n";
  for (int y = 0; y < Term.Height(); ++y) {
    s += Utf8(y) + "\n";
  }
  return s;
}
