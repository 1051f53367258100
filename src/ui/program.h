// program.h: TProgram, the root group: menu bar, desktop and status line on a terminal,
// the event loop, the screen buffer and the palettes.
//
// Use: derive from TApplication (or TProgram), construct it on a TTerminal, call Init()
// once (it calls the virtual InitDesktop/InitMenuBar/InitStatusLine), then Run(). Tests
// drive it without a tty: construct it on a virtual terminal, inject input, and call
// RunUntilIdle(), which handles the queued input and returns once it is used up.
//
// Drawing: a view's Draw fills its whole rectangle through WriteBuf/WriteLine/WriteChar/
// WriteStr; DrawView only marks the view for the next repaint, which GetEvent makes before
// it waits for input (so every modal and tracking loop repaints too). Colours: a view's
// GetPalette maps its colour indexes into its owner's, up to the application palette of
// the current kind (AppPalette(kind) may be edited in place; RedrawAll shows the change).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "os/screen_buffer.h"
#include "os/terminal.h"
#include "ui/group.h"

class TDesktop;
class TMenuBar;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
 public:
  explicit TProgram(TTerminal& terminal);
  ~TProgram() override;

  // Builds the screen buffer, desktop, status line and menu bar; idempotent.
  void Init();
  virtual void InitScreen();
  virtual std::unique_ptr<TDesktop> InitDesktop(const TRect& bounds);
  // The default bar has no menus; the default status line knows Alt+X and F10.
  virtual std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds);
  virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds);

  // Runs the event loop until cmQuit passes Valid(cmQuit) of every view.
  void Run();
  uint16_t Execute() override;
  // Handles the input that is queued, then returns (no blocking). Inside a modal loop that
  // runs out of input, `onIdle` is asked: it may queue more input and return true; when it
  // returns false (or is empty) the modal view ends with cmCancel so the call always
  // returns.
  void RunUntilIdle(const std::function<bool()>& onIdle = {});
  // One step of the event loop, the same for Execute and RunUntilIdle: the event is handled
  // under the last-resort catch (an escaped exception goes to ReportFailure and the program
  // carries on with every document), then the views closed meanwhile are freed.
  void HandleOneEvent(TEvent& event);
  // Tells of an unexpected failure that reached the event loop; `what` describes it. The
  // framework shows nothing (it has no texts of its own): the application does.
  virtual void ReportFailure(std::string_view what);
  // The idle work: runs after every event (before the loop waits for the next) and when
  // the wait IdleWaitMs asked for ends.
  virtual void Idle();
  // How long the loop may wait for input before the idle work has something new to show
  // (a clock), in ms; -1: only input can change the screen, so no wake-up at all.
  virtual int IdleWaitMs();

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t state, bool enable) override;

  // Checks a view before it goes on the screen: refuses (and frees) it when memory is low
  // or its Valid(cmValid) fails. Returns the view, or nullptr when refused.
  std::unique_ptr<TView> ValidView(std::unique_ptr<TView> view);
  // Called when ValidView refuses a view for want of memory; the program shows a message.
  virtual void OutOfMemory();
  // ValidView, then inserts the window into the desktop; returns it or nullptr.
  TWindow* InsertWindow(std::unique_ptr<TWindow> window);
  // ValidView, SetData(data) when data is given, ExecView on the desktop, GetData(data)
  // unless cancelled, then frees the dialog. Returns the end command (cmCancel if refused).
  uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, void* data);
  // True when focus may leave the current window (its Valid(cmReleasedFocus)).
  bool CanMoveFocus();

  // Screen mode: smCO80, smBW80 or smMono, with smFont8x8 for 43/50 lines. Changing it picks
  // the palette kind, tells the terminal and repaints everything.
  void SetScreenMode(uint16_t mode);
  uint16_t ScreenMode = smCO80;
  int AppPaletteKind = 0;  // apColor, apBlackWhite, apMonochrome
  // The editable application palettes of the three kinds (the colour dialog edits them in
  // place; call RedrawAll afterwards).
  TPalette& AppPalette(int kind);
  const TPalette& AppPalette(int kind) const;
  // Throws away what is on the screen and repaints every view.
  void RedrawAll();

  // Leaves the terminal to a child program and takes it back (repainting).
  void Suspend();
  void Resume();

  // The screen the views draw into.
  TScreenBuffer& Screen() { return ScreenBuf; }
  TTerminal& Terminal() { return Term; }
  // Marks a screen rectangle for the next repaint pass.
  void InvalidateRect(const TRect& rect);
  // Draws what was marked (or everything after RedrawAll), places the cursor and shows the
  // frame on the terminal. Called by GetEvent before it waits for input.
  void Repaint();
  // Frees views handed to Destroy (only between events).
  void CollectGarbage();
  void Park(std::unique_ptr<TView> view) { Graveyard.push_back(std::move(view)); }
  // A millisecond clock; tests replace it.
  std::function<int64_t()> NowMs;
  bool InRepaint() const { return Painting; }
  // The mouse buttons held, and where the pointer was, as of the event being handled.
  uint8_t HeldButtons() const { return ButtonsHeld; }
  TPoint LastMousePoint() const { return LastMouse; }

  static TProgram* Application;
  static TDesktop* Desktop;
  static TMenuBar* MenuBar;
  static TStatusLine* StatusLine;

 private:
  // Counts a handling in progress for as long as it lasts, however it is left.
  class TNestedHandling {
   public:
    explicit TNestedHandling(int& depth) : Depth(depth) { ++Depth; }
    TNestedHandling(const TNestedHandling&) = delete;
    TNestedHandling& operator=(const TNestedHandling&) = delete;
    ~TNestedHandling() { --Depth; }

   private:
    int& Depth;
  };

  void ReportSafely(const char* what);
  void ReadInput(int timeoutMs);
  void Translate(const TInputEvent& input);
  void ApplyResize();
  void MergeDirty(TRect rect);
  void PlaceCursor();
  bool CursorShowsAt(const TView* view, bool leaf, TPoint p) const;
  TView* CoverOf(const TRect& area);
  void BlankArea(const TRect& clip);

  TTerminal& Term;
  TScreenBuffer ScreenBuf;
  TPalette Palettes[3];
  TEvent Pending;
  // Translated input not yet handed out, from InputQueue[InputNext] on.
  std::vector<TEvent> InputQueue;
  size_t InputNext = 0;
  std::vector<TInputEvent> InputRead;  // what one read brought; kept to spare an allocation
  std::vector<std::unique_ptr<TView>> Graveyard;
  // Areas to repaint, kept apart while they do not overlap: a change in two places (the
  // text and a field on the frame) does not repaint everything between them.
  std::vector<TRect> Dirty;
  std::vector<TRect> PaintAreas;  // the areas of the repaint in progress
  // The areas of the repaint in progress that one view painted alone, and that view.
  struct TPaintedArea {
    TRect Area;
    const TView* Cover = nullptr;
  };
  std::array<TPaintedArea, 8> Painted;
  size_t PaintedCount = 0;
  TCursorState CursorState;
  // The enabled commands as the views were last told of them.
  TCommandSet AnnouncedCommands;
  bool CommandsAnnounced = false;
  bool Initialized = false;
  bool Painting = false;
  bool Draining = false;  // inside RunUntilIdle
  std::function<bool()> DrainIdle;
  int64_t LastIdleMs = 0;
  // Mouse state for double clicks and auto-repeat.
  uint8_t ButtonsHeld = 0;  // as of the event being handled
  TPoint LastMouse;
  uint8_t InputButtons = 0;  // as of the newest input translated
  TPoint InputLastMouse;
  int64_t LastDownMs = -1000000;
  uint8_t LastDownButton = 0;
  TPoint LastDownWhere;
  int64_t NextAutoMs = 0;
  int HandlerDepth = 0;    // > 0 while an event from the top-level loop is being handled
  int ExhaustedPolls = 0;  // consecutive polls without input inside a nested loop
  bool Exhausted = false;
  bool CursorDirty = true;
  // The idle pass made the status line follow the view in front, and since then only
  // drawing, waiting and reading input ran: fetching an event need not ask again.
  bool StatusLineFresh = false;
  bool ShuttingDown = false;
  friend class TView;
  friend class TGroup;
};
