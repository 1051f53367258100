/*
 * Runs an application on an in-memory terminal, so that a test can feed it input and read the
 * screen back as text. Input waits in the terminal's queue until the event loop takes it, and each
 * frame presented lands in the grid that the readers use. Code that opens modal views goes through
 * RunScript, which parks it in Body and queues cmRunBody; HandleEvent then calls it from within
 * the loop. The application needs its Init() first, through Start or the fixture's constructor.
 */
#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include <iterator>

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
  // HintPrefix is bound by reference, so a prefix changed later shows in the next hint.
  return std::make_unique<TTestStatusLine>(bounds, MakeStatusDefs(), HintPrefix);
}

void TTestApp::ReportFailure(std::string_view what) {
  Failures.emplace_back(what);
  if (!FailuresExpected) {
    ADD_FAILURE() << "unexpected failure in the event loop: " << what;
  }
}

void TTestApp::HandleEvent(TEvent& event) {
  // Caught ahead of the framework, so cmRunBody reaches no view and never lands in Commands.
  if (event.What == evCommand && event.Message.Command == cmRunBody) {
    ClearEvent(event);
    // Body is emptied before the call: a second cmRunBody in a nested loop finds nothing to run,
    // and the body may set a new one.
    auto body = std::move(Body);
    Body = nullptr;
    if (body) {
      body();
    }
    return;
  }
  TApplication::HandleEvent(event);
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
  w->Options |= ofTileable;
  return w;
}

// Term is declared before App, so the terminal is built first and outlives the application that
// refers to it.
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
  App->RunUntilIdle([&] {
    if (!done) {
      done = true;
      check();
    }
    return false;
  });
}

size_t TUiDriver::RunScript(std::function<void()> body, std::vector<TStep> steps) {
  App->Body = std::move(body);
  App->PutEvent(TEvent::Command(TTestApp::cmRunBody));
  size_t next = 0;
  App->RunUntilIdle([&] {
    // Returning false ends the script; with two steps the third call gets here and the result is
    // 2.
    if (next >= steps.size()) {
      return false;
    }
    App->Repaint();
    // The index moves on before the step runs, so a loop nested in a step continues with the
    // following one.
    steps[next++]();
    return true;
  });
  return next;
}

void TUiDriver::QueueText(const std::string& text) {
  for (char c : text) {
    // Through unsigned char, byte 0x82 becomes key 0x0082; a signed char would widen to 0xFF82.
    Term.InjectKey(static_cast<uint16_t>(static_cast<unsigned char>(c)));
  }
}

void TUiDriver::QueueClick(int x, int y, uint8_t buttons, int times) {
  for (int i = 0; i < times; ++i) {
    Term.InjectMouse(TInputKind::MouseDown, x, y, buttons);
    Term.InjectMouse(TInputKind::MouseUp, x, y, 0);
  }
}

void TUiDriver::QueueWheel(int x, int y, int notches) {
  TInputEvent event;
  event.Kind = TInputKind::MouseWheel;
  event.X = static_cast<int16_t>(x);
  event.Y = static_cast<int16_t>(y);
  // The notch count has to fit in eight signed bits, -128 to 127.
  event.Wheel = static_cast<int8_t>(notches);
  Term.Inject(event);
}

std::string TUiDriver::TextAt(const TView* view, int x, int y, int length) const {
  const TPoint p = view->MakeGlobal({x, y});
  // The start must lie within the row, as substr throws past its end; a length beyond the right
  // edge is cut short.
  return Term.Text(p.Y).substr(static_cast<size_t>(p.X), static_cast<size_t>(length));
}

int TUiDriver::RowOf(const std::string& text) const {
  for (int y = 0; y < Term.Height(); ++y) {
    if (Term.Text(y).find(text) != std::string::npos) {
      return y;
    }
  }
  return -1;
}

uint16_t UiDriverTest::Run(std::unique_ptr<TView> dialog, void* record, std::deque<TStep> steps) {
  uint16_t result = 0;
  bool ran = false;
  StepsRun = Driver.RunScript(
      [&] {
        // The dialog is moved out here, so this body can run only once.
        result = App->ExecuteDialog(std::move(dialog), record);
        ran = true;
      },
      std::vector<TStep>(std::make_move_iterator(steps.begin()),
                         std::make_move_iterator(steps.end())));
  EXPECT_TRUE(ran) << "the dialog never ran";
  return result;
}

void TUiDriver::Press(uint16_t keyCode, uint16_t shiftState) {
  Term.InjectKey(keyCode, shiftState);
  Run();
}

void TUiDriver::Click(int x, int y, uint8_t buttons) {
  QueueClick(x, y, buttons);
  Run();
}

void TUiDriver::DoubleClick(int x, int y) {
  QueueClick(x, y, mbLeftButton, 2);
  Run();
}

void TUiDriver::Drag(int fromX, int fromY, int toX, int toY) {
  Term.InjectMouse(TInputKind::MouseDown, fromX, fromY, mbLeftButton);
  // The halfway point is in whole cells: from (2, 3) to (10, 6) it is (6, 4).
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
  if (x >= static_cast<int>(row.size())) {
    return {};
  }
  // Cut while one byte is still one cell; in UTF-8 a glyph can take several bytes.
  return Glyphs(row.substr(static_cast<size_t>(x), static_cast<size_t>(count)));
}

std::string TUiDriver::Dump() const {
  std::string s = "\n";
  for (int y = 0; y < Term.Height(); ++y) {
    s += Utf8(y) + "\n";
  }
  return s;
}
