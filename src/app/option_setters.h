// option_setters.h: one setter per option setting with an immediate effect. A setter
// stores the value and then makes it felt at once: it mirrors the editor flags itself and
// asks the installed TOptionEffects for everything that belongs to views (the menu bar's
// title, the status line, window titles and palettes, the screen mode).
//
// The application object installs its effects when its views exist; until then the
// default effects do nothing except remember the palette kind, so the setters can run at
// any time.
#pragma once

#include <cstdint>

class TOptionEffects {
 public:
  TOptionEffects() = default;
  TOptionEffects(const TOptionEffects&) = delete;
  TOptionEffects& operator=(const TOptionEffects&) = delete;
  virtual ~TOptionEffects() = default;

  // AbortErr: the critical-error handler's fail-at-once flag.
  virtual void SetCriticalErrorAbort(bool abort) = 0;
  // Backup: the status line shows its indicator again.
  virtual void RedrawStatusLine() = 0;
  // ShowPath: broadcast cmRedrawTitles to the desktop, renew the window-list texts.
  virtual void RedrawWindowTitles() = 0;
  // ShowClock, ClockSeconds, Hours24: the menu bar's title := MenuTitle.
  virtual void RefreshMenuTitle() = 0;
  // GreyReadOnly: broadcast cmUpdatePalette to the desktop.
  virtual void UpdateWindowPalettes() = 0;
  // The palette kind of the current screen: 0 colour, 1 black and white, 2 monochrome.
  virtual int16_t CurrentPaletteKind() const = 0;
  // DisplayMode: switch the screen to the kind (keeping the 43/50-line bit) and redraw.
  virtual void SwitchDisplayMode(int16_t kind) = 0;
  // Start-up, after the screen mode: repaint the whole screen.
  virtual void RepaintScreen() = 0;
};

// `effects` is not owned and must outlive its installation; nullptr restores the default.
void InstallOptionEffects(TOptionEffects* effects);

void SetAbortErr(bool value);
void SetBackup(bool value);
void SetSaveWarning(bool value);
void SetAutoSave(bool value);
void SetUnixLineEnds(bool value);
// Texts past 65,520 bytes while the option is on or the run allows them.
void SetBigTexts(bool value);
// --big-texts: big texts for this run, whatever the option says (and without changing it).
void AllowBigTextsForRun();
void SetShowPath(bool value);
void SetDirsFirst(bool value);
void SetShowClock(bool value);
void SetClockSeconds(bool value);
void SetHours24(bool value);
void SetSaveFileHist(bool value);
void SetSaveExtMask(bool value);
void SetDblClickSelWord(bool value);
void SetFindCurWord(bool value);
void SetGreyReadOnly(bool value);
// Switches the screen when `mode` differs from the current palette kind. A mode other
// than 0, 1 and 2 is not a screen kind: DisplayMode then takes the current kind instead.
void SetDisplayMode(int16_t mode);
// The event driver reads these two settings itself, so storing them is their effect.
void SetDblClickDelay(int16_t ticks);
void SetMouseReverse(bool value);

// The state before the options file is read: EditOptions 0x0700, link hiding not allowed,
// every setting at its default with DisplayMode := `paletteKind`, the default word
// characters. The saved lists
// and palettes are the caller's: a fresh TOptionLists holds their defaults.
void ResetOptionState(int16_t paletteKind);
// Makes the loaded settings take effect, in the start-up order.
void ApplyOptionSettings();
