// general_preferences.h: the "Algemene voorkeuren" dialog, eighteen check boxes over the
// boolean preferences, and how its result takes effect.
//
// The record is three words of bits. Word 1 and word 2 belong to the two clusters ("Opties"
// and "Weergave"); word 3 holds the one box "met seconden", drawn over the empty right part
// of the clock row of the second cluster so that the two read as one line.
#pragma once

#include <cstdint>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TCheckBoxes;

struct TGeneralPrefsRecord {
  uint16_t Options = 0;  // AbortErr .. FindCurWord, bit 0 first
  uint16_t Display = 0;  // ShowPath .. InitialWin, bit 0 first
  uint16_t Seconds = 0;  // bit 0: ClockSeconds

  bool operator==(const TGeneralPrefsRecord&) const = default;
};

class TGeneralPrefsDialog : public TDialogWithHelp {
 public:
  TGeneralPrefsDialog();

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  TCheckBoxes* OptionBoxes = nullptr;
  TCheckBoxes* DisplayBoxes = nullptr;
  TCheckBoxes* SecondsBox = nullptr;
};

// The record for the settings as they stand.
TGeneralPrefsRecord CaptureGeneralPrefs();
// Every setting of the record through its setter (a plain store where the setting has no
// effect of its own), changed or not, word by word and bit by bit.
void ApplyGeneralPrefs(const TGeneralPrefsRecord& record);
