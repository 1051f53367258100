// option_setters.cpp: the setters that make a changed setting take effect.
#include "app/option_setters.h"

#include "editor/default_word_chars.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "program/option_settings.h"

namespace {

// Stands in until the application installs its views' effects.
class TQuietEffects final : public TOptionEffects {
 public:
  void SetCriticalErrorAbort(bool) override {}
  void RedrawStatusLine() override {}
  void RedrawWindowTitles() override {}
  void RefreshMenuTitle() override {}
  void UpdateWindowPalettes() override {}
  int16_t CurrentPaletteKind() const override { return Kind; }
  void SwitchDisplayMode(int16_t kind) override { Kind = kind; }
  void RepaintScreen() override {}

 private:
  // SwitchDisplayMode stores the kind and CurrentPaletteKind gives it back, so the comparison in
  // SetDisplayMode works without a real screen.
  int16_t Kind = 0;
};

TQuietEffects quietEffects;
// Never null: it starts at the quiet effects and InstallOptionEffects turns a null pointer back
// into them, so the setters call through it unchecked.
TOptionEffects* effects = &quietEffects;
// Set by --big-texts for the whole run.
bool bigTextsForRun = false;

// Sets or clears the given bit and leaves the other editor flags as they are. EditOptions is thus
// a second copy of some settings, and assigning such a setting directly would leave the two apart.
void MirrorBit(uint16_t bit, bool on) {
  EditOptions = static_cast<uint16_t>(on ? (EditOptions | bit) : (EditOptions & ~bit));
}

}  // namespace

void InstallOptionEffects(TOptionEffects* installed) {
  effects = installed != nullptr ? installed : &quietEffects;
}

void SetAbortErr(bool value) {
  AbortErr = value;
  effects->SetCriticalErrorAbort(value);
}

void SetBackup(bool value) {
  Backup = value;
  MirrorBit(eoBackup, value);
  effects->RedrawStatusLine();
}

void SetSaveWarning(bool value) { SaveWarning = value; }
void SetAutoSave(bool value) { AutoSave = value; }
void SetUnixLineEnds(bool value) { UnixLineEnds = value; }

void SetBigTexts(bool value) {
  BigTexts = value;
  // Switching the option off during a --big-texts run stores false in BigTexts but keeps big texts
  // allowed.
  BigTextsAllowed = value || bigTextsForRun;
}

void AllowBigTextsForRun() {
  bigTextsForRun = true;
  BigTextsAllowed = true;
}
void SetDirsFirst(bool value) { DirsFirst = value; }
void SetSaveFileHist(bool value) { SaveFileHist = value; }
void SetSaveExtMask(bool value) { SaveExtMask = value; }

void SetShowPath(bool value) {
  ShowPath = value;
  effects->RedrawWindowTitles();
}

void SetShowClock(bool value) {
  ShowClock = value;
  effects->RefreshMenuTitle();
}

void SetClockSeconds(bool value) {
  ClockSeconds = value;
  // With the clock hidden the seconds do not show, so the title need not be renewed.
  if (ShowClock) {
    effects->RefreshMenuTitle();
  }
}

void SetHours24(bool value) {
  Hours24 = value;
  effects->RefreshMenuTitle();
}

void SetDblClickSelWord(bool value) {
  DblClickSelWord = value;
  MirrorBit(eoDblClickWord, value);
}

void SetFindCurWord(bool value) {
  FindCurWord = value;
  MirrorBit(eoFindCurWord, value);
}

void SetGreyReadOnly(bool value) {
  GreyReadOnly = value;
  effects->UpdateWindowPalettes();
}

void SetDisplayMode(int16_t mode) {
  // The comparison is with the screen and not with DisplayMode, because after loading DisplayMode
  // already holds the wanted kind while the screen may still show another.
  const int16_t current = effects->CurrentPaletteKind();
  if (mode == current) {
    return;
  }
  // An unknown kind would index past the three palettes wherever DisplayMode is used.
  if (mode < 0 || mode > 2) {
    DisplayMode = current;
    return;
  }
  DisplayMode = mode;
  effects->SwitchDisplayMode(mode);
}

void SetDblClickDelay(int16_t ticks) { DblClickDelay = ticks; }
void SetMouseReverse(bool value) { MouseReverse = value; }

void ResetOptionState(int16_t paletteKind) {
  EditOptions = 0x0700;
  LinkHidingAllowed = false;
  // This forgets an earlier AllowBigTextsForRun, so that call has to come after the reset.
  bigTextsForRun = false;
  BigTextsAllowed = false;
  ResetOptionSettings();
  // Follows the general reset so that the caller's kind is the one that stays.
  DisplayMode = paletteKind;
  WordChars = DefaultWordChars();
}

// Passes the stored globals through their own setters, so the settings must be loaded first.
void ApplyOptionSettings() {
  SetGreyReadOnly(GreyReadOnly);
  SetDisplayMode(DisplayMode);
  effects->RepaintScreen();
  SetBackup(Backup);
  SetAbortErr(AbortErr);
  SetSaveWarning(SaveWarning);
  SetShowPath(ShowPath);
  SetClockSeconds(ClockSeconds);
  SetShowClock(ShowClock);
  SetAutoSave(AutoSave);
  SetSaveFileHist(SaveFileHist);
  SetSaveExtMask(SaveExtMask);
  SetUnixLineEnds(UnixLineEnds);
  SetBigTexts(BigTexts);
  SetDirsFirst(DirsFirst);
  SetHours24(Hours24);
  SetDblClickSelWord(DblClickSelWord);
  SetFindCurWord(FindCurWord);
}
