// print_dialog.h: "Afdrukken", the print command of a document window: copies, what to
// print (everything, the selection, or a page range kept per window), and where (a printer
// port chosen from LPT1 to LPT3, or a print file, appended to or replaced). "Afdrukken"
// stores the choices and prints; "Sluiten" only stores them; "Indeling" opens the page
// layout dialog on top.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"
#include "ui/radio_buttons.h"

class TCheckBoxes;
class TComboButton;
class TEditorCore;
class TInputLine;
class TNumInputLine;

// Print ranges.
constexpr uint16_t prAll = 0;
constexpr uint16_t prSelection = 1;
constexpr uint16_t prPages = 2;

struct PrintDialogData {
  int32_t Copies = 1;
  uint16_t Range = prAll;
  int32_t FromPage = 1;
  int32_t ToPage = 999;
  uint16_t Destination = 0;  // 0 printer, 1 file
  std::string Device;        // at most 10 characters
  uint16_t Append = 0;       // bit 0
  std::string FileName;      // at most 255 characters
};

// Radio buttons that take a new enable mask from the cmSetRangeMask broadcast.
class TMaskedRadioButtons : public TRadioButtons {
 public:
  using TRadioButtons::TRadioButtons;
  void HandleEvent(TEvent& event) override;
};

class TPrintDialog : public TDialogWithHelp {
 public:
  TPrintDialog();

  size_t DataSize() override { return sizeof(PrintDialogData); }
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  TNumInputLine* CopiesLine = nullptr;
  TMaskedRadioButtons* RangeButtons = nullptr;
  TNumInputLine* FromLine = nullptr;
  TNumInputLine* ToLine = nullptr;
  TRadioButtons* DestinationButtons = nullptr;
  TInputLine* DeviceLine = nullptr;
  TComboButton* DeviceCombo = nullptr;
  TCheckBoxes* AppendBox = nullptr;
  TInputLine* FileLine = nullptr;
};

// The print command on `editor`; `fromPage` and `toPage` are its window's page range, kept
// between dialogs.
void PrintText(TEditorCore& editor, int16_t& fromPage, int16_t& toPage);
