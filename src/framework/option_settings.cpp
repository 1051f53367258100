// option_settings.cpp: storage and defaults of the user's preferences.
#include "framework/option_settings.h"

// The definitions carry no values of their own; the defaults come from ResetOptionSettings alone.
bool AbortErr;
bool Backup;
bool SaveWarning;
bool AutoSave;
bool UnixLineEnds;
bool ROifModified;
bool SwapWMove;
bool InitialWin;
bool ShowPath;
bool DirsFirst;
bool ShowClock;
bool ClockSeconds;
bool Hours24;
bool SaveFileHist;
bool SaveExtMask;
bool DblClickSelWord;
bool FindCurWord;
bool GreyReadOnly;
bool Remain;
int16_t DisplayMode;
// DblClickDelay and MouseReverse belong to the event driver (ui/event.cpp).

std::string PrnDevice;
std::string PrnFileName;
bool PrnToFile;
bool PrnAppend;
bool PrnFormFeed;
bool PrnFill;
int16_t PrnOverflow;
int16_t PrnLPP;
int16_t PrnCPL;
int16_t PrnLeft;
int16_t PrnRight;
int16_t PrnTop;
int16_t PrnBottom;
int16_t PrnHdrSkip;
int16_t PrnFtrSkip;
std::string PrnHeader;
std::string PrnFooter;

// Strings must be defined above defaultsSet. Within one source file dynamic initialisation runs in
// order of definition, so a string placed below it would be assigned to before it was constructed.
std::string DirOpen;
std::string DirSave;
std::string DirCopy;
std::string DirPaste;
std::string ExtMask;

namespace {
// Defaults are in place before main runs, so code that reads a setting early sees them.
const bool defaultsSet = (ResetOptionSettings(), true);
}  // namespace

// Runs once during start-up through defaultsSet, and any later call overwrites whatever has been
// loaded or changed since. It assigns the globals directly and calls no setter. A new setting
// needs a line here as well, or a reset would leave its old value in place.
void ResetOptionSettings() {
  AbortErr = false;
  Backup = false;
  SaveWarning = false;
  AutoSave = false;
  UnixLineEnds = true;
  ROifModified = false;
  SwapWMove = false;
  InitialWin = false;
  ShowPath = true;
  DirsFirst = false;
  ShowClock = true;
  ClockSeconds = false;
  Hours24 = false;
  SaveFileHist = true;
  SaveExtMask = false;
  DblClickSelWord = false;
  FindCurWord = false;
  GreyReadOnly = true;
  Remain = false;
  DisplayMode = 0;
  DblClickDelay = 8;
  MouseReverse = false;
  // This default already fills the 4 characters the setting may hold.
  PrnDevice = "LPT1";
  PrnFileName.clear();
  PrnToFile = false;
  PrnAppend = false;
  PrnFormFeed = true;
  PrnFill = true;
  PrnOverflow = 0;
  PrnLPP = 59;
  PrnCPL = 80;
  PrnLeft = 2;
  PrnRight = 2;
  PrnTop = 2;
  PrnBottom = 2;
  PrnHdrSkip = 1;
  PrnFtrSkip = 1;
  PrnHeader.clear();
  PrnFooter.clear();
  DirOpen.clear();
  DirSave.clear();
  DirCopy.clear();
  DirPaste.clear();
  ExtMask.clear();
}
