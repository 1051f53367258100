// dir_dialog.h: the program's directory dialog: a directory name field with history, the
// directory tree of the shown directory, and the buttons OK, Wijzig, Annuleren, Herstellen
// and optionally Help. In change mode OK makes the typed directory the current one; in
// select mode (cdSelectMode) OK only checks it and the current directory stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dir_tree.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_viewer.h"

// Options.
constexpr uint16_t cdNoLoadDir = 0x0001;
constexpr uint16_t cdHelpButton = 0x0002;
constexpr uint16_t cdSortSubdirs = 0x0004;  // subdirectories alphabetically
constexpr uint16_t cdSelectMode = 0x0008;   // title "Kies directory"; OK changes nothing

// "~W~ijzig": the directory in the input line becomes the current one; choosing an entry of
// the tree sends it too. The program's menu item that opens the dialog has the same number.
constexpr uint16_t cmChangeDir = 35;
// "~H~erstellen": back to the current directory.
constexpr uint16_t cmDirRevert = 805;

class TDirDialog;

class TDirList : public TListViewer {
 public:
  TDirList(const TRect& bounds, TScrollBar* scrollBar, TDirDialog* dialog);

  std::string GetText(int item, int maxLen) override;
  // A double click or the space bar: Wijzig.
  void SelectItem(int item) override;
  void SetState(uint16_t state, bool enable) override;

  void NewTree(TDirTree tree);
  // The directory the focused entry stands for ("" for "Stations").
  std::string FocusedDir() const;

  TDirTree Tree;

 private:
  TDirDialog* Dialog;  // not owned: the dialog owns this list
};

class TDirDialog : public TDialog {
 public:
  TDirDialog(uint16_t options, uint8_t historyId, uint16_t helpCtx);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  // Shows `dir` (system bytes, absolute; "" for "Stations") in the tree and the field.
  void ShowDirectory(const std::string& dir);
  // The directory the tree shows (after OK: the one that passed the check).
  const std::string& Directory() const { return ShownDir; }

  uint16_t DialogOptions;
  TInputLine* DirLine = nullptr;
  TDirList* DirList = nullptr;
  TButton* OkButton = nullptr;
  TButton* ChDirButton = nullptr;

 private:
  void ChangeToFocused();
  std::string ShownDir;
};
