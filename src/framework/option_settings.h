// option_settings.h: the user's preferences, one global per options-file key, readable by
// every part of the program above the framework. Strings hold code page 437 bytes; path
// settings are never cut. The options file reader and writer and the setters that make a
// change take effect live with the application.
#pragma once

#include <cstdint>
#include <string>

extern bool AbortErr;
extern bool Backup;
extern bool SaveWarning;
extern bool AutoSave;
extern bool UnixLineEnds;
extern bool ROifModified;
extern bool SwapWMove;
extern bool InitialWin;
extern bool ShowPath;
extern bool DirsFirst;
extern bool ShowClock;
extern bool ClockSeconds;
extern bool Hours24;
extern bool SaveFileHist;
extern bool SaveExtMask;
extern bool DblClickSelWord;
extern bool FindCurWord;
extern bool GreyReadOnly;
extern bool Remain;
extern int16_t DisplayMode;  // 0 colour, 1 black and white, 2 monochrome
extern int16_t DblClickDelay;
extern bool MouseReverse;

// The print settings.
extern std::string PrnDevice;    // at most 4 characters
extern std::string PrnFileName;  // a path
extern bool PrnToFile;
extern bool PrnAppend;
extern bool PrnFormFeed;
extern bool PrnFill;
extern int16_t PrnOverflow;
extern int16_t PrnLPP;
extern int16_t PrnCPL;
extern int16_t PrnLeft;
extern int16_t PrnRight;
extern int16_t PrnTop;
extern int16_t PrnBottom;
extern int16_t PrnHdrSkip;
extern int16_t PrnFtrSkip;
extern std::string PrnHeader;  // at most 115 characters
extern std::string PrnFooter;  // at most 115 characters

// Start directories of the file dialogs (paths) and the last extension mask.
extern std::string DirOpen;
extern std::string DirSave;
extern std::string DirCopy;
extern std::string DirPaste;
extern std::string ExtMask;  // at most 4 characters

// Puts every setting above back to its default.
void ResetOptionSettings();
