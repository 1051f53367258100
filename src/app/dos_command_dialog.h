// dos_command_dialog.h: the "DOS commando" dialog: a command line to run, the list of stored
// commands with buttons to add, remove and reorder them, and the choice to stay in the
// shell afterwards.
//
// The list box works on the caller's list itself: every change made in the dialog stays,
// whatever ends it. After every event the dialog handles it sets the enabled state of its
// buttons' commands (a global state, which stays as last set once the dialog is gone).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

class TCheckBoxes;
class TInputLine;

struct TDosCommandRecord {
  std::string Command;  // at most 255 characters
  TListBoxRec List;     // the stored commands (not owned) and the focused index
  uint16_t Remain = 0;  // bit 0: stay in the shell afterwards
};

class TDosCommandDialog : public TDialogWithHelp {
 public:
  TDosCommandDialog();

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;

  // Enables and disables Uitvoeren, Toevoegen, Verwijderen, Omhoog and Omlaag for the
  // input line and the list as they are now.
  void UpdateCommandStates();

  TInputLine* CommandLine = nullptr;
  TListBox* List = nullptr;
  TCheckBoxes* RemainBox = nullptr;

 private:
  std::vector<std::string>& Commands() { return List->List(); }
  int Count() { return static_cast<int>(Commands().size()); }
  void CopyFocusedEntry();
  void AddEntry();
  void DeleteEntry();
  void MoveEntry(int delta);
};
