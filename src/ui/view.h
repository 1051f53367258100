// view.h: TView, the base of everything on the screen. A view is a rectangle in its owner's
// coordinates that draws itself and handles events. Drawing goes into the program's screen
// buffer, clipped to the part of the view that its owners leave visible; views in front are
// drawn later, so they cover those behind. DrawView only asks for a repaint: the event loop
// repaints what changed before it waits for input.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/command_set.h"
#include "ui/draw_buffer.h"
#include "ui/event.h"
#include "ui/geometry.h"
#include "ui/palette.h"
#include "ui/view_constants.h"

class TGroup;

class TView {
 public:
  explicit TView(const TRect& bounds);
  TView(const TView&) = delete;  // identity object: owners and focus hold pointers to it
  TView& operator=(const TView&) = delete;
  virtual ~TView();
  // The view as a group, or nullptr: the repaint and the event delivery ask on every pass,
  // which a virtual call answers more cheaply than a dynamic_cast.
  virtual TGroup* AsGroup() { return nullptr; }

  // Drawing. Draw fills the whole view (the default fills it with blanks in colour 1).
  virtual void Draw();
  // True if Draw writes every cell of the area it is asked to paint, so that the repaint
  // need not blank that area before: a view that leaves cells alone keeps it false.
  virtual bool PaintsEveryCell() const { return false; }
  // Asks for this view to be repainted at the next repaint pass.
  void DrawView();
  // Colour index (1-based, this view's palette) to attribute, through every owner's palette.
  uint8_t MapColor(uint8_t index) const;
  // Two colour indexes in one word (low byte and high byte) mapped together, as MoveCStr
  // wants them.
  uint16_t GetColor(uint16_t indexes) const;
  // This view's palette, or nullptr when its colour indexes pass straight to the owner.
  virtual const TPalette* GetPalette() const;

  // Writing, in view coordinates; only effective inside Draw (the repaint pass calls it).
  // The buffer variants take attributes as they are; WriteChar and WriteStr map a colour
  // index of this view's palette.
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteBuf(int x, int y, int w, int h, const TCell* cells);       // w*h cells, row by row
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);  // one row, h times
  void WriteChar(int x, int y, uint8_t ch, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t color);
  // The screen's own cells of row `y` from column `x`, `w` of them, when all of them lie in
  // the area being painted (else null): a view may fill them where it would fill a row
  // buffer for WriteBuf, and spare the copy.
  TCell* PaintedCells(int x, int y, int w);

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  void ClearEvent(TEvent& event);
  // Reads mouse events until one of `mask` arrives (true) or the button is released
  // (false); used while tracking the mouse. A key or a new press also ends the tracking as
  // a release at the last mouse position, and stays queued for whoever comes next.
  bool MouseEvent(TEvent& event, uint16_t mask);
  bool MouseInView(TPoint mouse) const;  // mouse in global coordinates
  bool EventAvail();

  // State and options.
  virtual void SetState(uint16_t state, bool enable);
  bool GetState(uint16_t state) const { return (State & state) == state; }
  void Select();
  void Focus();
  void Show();
  void Hide();
  bool Exposed() const;
  virtual void Awaken();
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx();
  // The modal view this view belongs to (a dialog, the desktop during a menu, ...).
  TView* TopView();

  // Modal execution (see TGroup::ExecView).
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);

  // Geometry.
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void Locate(TRect bounds);  // applies the size limits, then ChangeBounds
  void GrowTo(int x, int y);
  void MoveTo(int x, int y);
  TRect GetBounds() const;  // in the owner's coordinates
  TRect GetExtent() const;  // (0, 0, Size)
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  // Moves or resizes the view by mouse (from a mouse-down `event`) or by keyboard
  // (arrows move, Shift+arrows resize, Enter ends, Esc restores), within `limits` of the
  // owner and the size range.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Cursor, in view coordinates.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();  // underline (insert mode)
  void BlockCursor();   // block (overwrite mode)

  // Commands: the global set of enabled commands.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommands(std::initializer_list<uint16_t> commands);
  static void DisableCommands(std::initializer_list<uint16_t> commands);
  static const TCommandSet& GetCommands();
  // True when the enabled commands are exactly `commands` (no copy of the set is made).
  static bool CommandsAre(const TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // Back to the set a program starts with, nothing withheld.
  static void StartCommands();
  // Commands the program offers before their feature exists: disabled now and never
  // enabled afterwards, whoever asks, so no menu, status key or button can send them. The
  // set replaces the one withheld before, whose commands are enabled again.
  static void WithholdCommands(const TCommandSet& commands);
  static bool CommandWithheld(uint16_t command);
  // Set when the enabled set changes; the program broadcasts cmCommandSetChanged at idle.
  static bool CommandSetChanged;
  // Counts the changes of the enabled and the withheld set: while it stands still, enabling
  // and disabling again what was enabled and disabled at a count changes nothing.
  static uint64_t CommandSetRevision;
  // Called by a control that takes its enabled look from the set when it is made. A set
  // changed since the views were last told may be a passing one: the next idle pass then
  // tells the views even if the set is back to the one they were told.
  static void CommandStateTaken();
  static bool CommandStateTakenInPassing;

  // Data records of dialogs (size in bytes; GetData/SetData copy DataSize bytes).
  virtual size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  // Siblings in the owner's z-order (nullptr at the ends) and z-order moves.
  TView* NextView() const;           // the next view towards the back
  TView* PrevView() const;           // the next view towards the front
  void MakeFirst();                  // to the front of the owner
  void PutInFrontOf(TView* target);  // nullptr: to the back

  TGroup* Owner = nullptr;  // not owned; the owner outlives its views
  TPoint Origin;            // top-left corner in the owner's coordinates
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyboard | evCommand;

  // Set by the repaint pass before Draw: where the view lies on the screen and the part of
  // the screen its writes may touch.
  TPoint DrawOrigin;
  TRect DrawClip;

  // The screen-space rectangle this view may draw into (its bounds clipped by every
  // owner); empty when it or an owner is hidden.
  TRect VisibleRect() const;
  // The rectangle DrawView must refresh: the bounds plus the shadow.
  TRect RepaintRect() const;

 private:
  void DragByKeyboard(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                      TPoint maxSize);
  void DragByMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                   TPoint maxSize);
  void MoveGrow(TPoint origin, TPoint size, uint8_t mode, const TRect& limits, TPoint minSize,
                TPoint maxSize);
};

// The cells that a shadow darkens: ShadowSize.X columns at the right, ShadowSize.Y rows below.
extern TPoint ShadowSize;
extern uint8_t ShadowAttr;
