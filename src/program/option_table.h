// option_table.h: every option setting in one table, one line each. The globals, their
// defaults, the options file's copy of them (TOptionValues) and the file's keys, in the
// order the file is written and read, are all expanded from it, so a new setting is one
// line here plus its use.
//
// A line is X(Name, Kind, Default, MaxLength, Storage):
//   Name       the global, the TOptionValues field and the options-file key;
//   Kind       Bool, Int (16 bits), String (cut to MaxLength), Path (never cut: a longer
//              value in the file is ignored) or Quoted (a String written in double quotes);
//   Storage    Program, or Events for the two settings the event driver keeps itself, or
//              Extra for a program setting the options file holds only while it differs
//              from its default (so a first run's file has no line for it).
// The options file writes the lines in this order; ExtMask stays last, because the writer
// puts it after the saved lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Longest value a path setting may have: no file name is longer.
inline constexpr std::size_t optionPathMax = 4095;

#define ZARNO_OPTION_TABLE(X)                                                      \
  X(AbortErr, Bool, false, 0, Program)                                             \
  X(Backup, Bool, false, 0, Program)                                               \
  X(SaveWarning, Bool, false, 0, Program)                                          \
  X(AutoSave, Bool, false, 0, Program)                                             \
  X(UnixLineEnds, Bool, true, 0, Program)                                          \
  X(ROifModified, Bool, false, 0, Program)                                         \
  X(SwapWMove, Bool, false, 0, Program)                                            \
  X(InitialWin, Bool, false, 0, Program)                                           \
  X(ShowPath, Bool, true, 0, Program)                                              \
  X(DirsFirst, Bool, false, 0, Program)                                            \
  X(ShowClock, Bool, true, 0, Program)                                             \
  X(ClockSeconds, Bool, false, 0, Program)                                         \
  X(Hours24, Bool, false, 0, Program)                                              \
  X(SaveFileHist, Bool, true, 0, Program)                                          \
  X(SaveExtMask, Bool, false, 0, Program)                                          \
  X(DblClickSelWord, Bool, false, 0, Program)                                      \
  X(FindCurWord, Bool, false, 0, Program)                                          \
  X(GreyReadOnly, Bool, true, 0, Program)                                          \
  X(Remain, Bool, false, 0, Program)                                               \
  /* 0 colour, 1 black and white, 2 monochrome */                                  \
  X(DisplayMode, Int, 0, 0, Program)                                               \
  X(DblClickDelay, Int, 8, 0, Events)                                              \
  X(MouseReverse, Bool, false, 0, Events)                                          \
  /* The print settings. */                                                        \
  X(PrnDevice, String, "LPT1", 4, Program)                                         \
  X(PrnFileName, Path, "", optionPathMax, Program)                                 \
  X(PrnToFile, Bool, false, 0, Program)                                            \
  X(PrnAppend, Bool, false, 0, Program)                                            \
  X(PrnFormFeed, Bool, true, 0, Program)                                           \
  X(PrnFill, Bool, true, 0, Program)                                               \
  X(PrnOverflow, Int, 0, 0, Program)                                               \
  X(PrnLPP, Int, 59, 0, Program)                                                   \
  X(PrnCPL, Int, 80, 0, Program)                                                   \
  X(PrnLeft, Int, 2, 0, Program)                                                   \
  X(PrnRight, Int, 2, 0, Program)                                                  \
  X(PrnTop, Int, 2, 0, Program)                                                    \
  X(PrnBottom, Int, 2, 0, Program)                                                 \
  X(PrnHdrSkip, Int, 1, 0, Program)                                                \
  X(PrnFtrSkip, Int, 1, 0, Program)                                                \
  X(PrnHeader, Quoted, "", 115, Program)                                           \
  X(PrnFooter, Quoted, "", 115, Program)                                           \
  /* Start directories of the file dialogs, and the last extension mask. */        \
  X(DirOpen, Path, "", optionPathMax, Program)                                     \
  X(DirSave, Path, "", optionPathMax, Program)                                     \
  X(DirCopy, Path, "", optionPathMax, Program)                                     \
  X(DirPaste, Path, "", optionPathMax, Program)                                    \
  /* Texts stored as UTF-8 are edited in code page 437 and saved back as UTF-8. */ \
  X(Utf8Files, Bool, true, 0, Extra)                                               \
  /* A hang-up or termination saves every modified text beside its file. */        \
  X(EmergencySave, Bool, true, 0, Extra)                                           \
  /* A save asks before it writes over a file changed by someone else. */          \
  X(CheckOutside, Bool, true, 0, Extra)                                            \
  /* Cut and copy also hand the text to the terminal's clipboard. */               \
  X(Osc52, Bool, true, 0, Extra)                                                   \
  /* Texts up to 256 MiB instead of 65,520 bytes; --big-texts for one run. */      \
  X(BigTexts, Bool, false, 0, Extra)                                               \
  X(ExtMask, String, "", 4, Program)

// The C++ type of each kind, for the expansions: ZARNO_OPTION_TYPE_##Kind.
#define ZARNO_OPTION_TYPE_Bool bool
#define ZARNO_OPTION_TYPE_Int int16_t
#define ZARNO_OPTION_TYPE_String std::string
#define ZARNO_OPTION_TYPE_Path std::string
#define ZARNO_OPTION_TYPE_Quoted std::string
