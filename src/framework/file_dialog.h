// file_dialog.h: the program's file dialog: a name field with history, an extension filter,
// the sorted file list in three columns, an information pane, optional check boxes and the
// button column. Names are system bytes in the data record and code page 437 on screen;
// a name chosen from the list keeps its exact system spelling.
//
// Closing commands other than Annuleren and Wisse run the validity check: a wild card or a
// directory in the name field reads that directory and keeps the dialog open, a bad name or
// directory is reported, and with fdAskOverwrite an existing file is confirmed first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/file_list.h"
#include "ui/check_boxes.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_viewer.h"

// Options.
constexpr uint16_t fdOKButton = 0x0001;
constexpr uint16_t fdOpenButton = 0x0002;
constexpr uint16_t fdReplaceButton = 0x0004;
constexpr uint16_t fdClearButton = 0x0008;
constexpr uint16_t fdHelpButton = 0x0010;
constexpr uint16_t fdAskOverwrite = 0x0020;
// The caller passes these two from the DirsFirst and Hours24 settings (FileListOptions).
constexpr uint16_t fdDirsFirst = 0x0040;
constexpr uint16_t fdHours24 = 0x0080;
constexpr uint16_t fdNoLoadDir = 0x0100;
constexpr uint16_t fdReadCheck = 0x0200;  // "~L~ezen": open in a read window
constexpr uint16_t fdUnixCheck = 0x8000;  // "~U~nix": write with Unix line ends

// Result commands (besides cmCancel).
constexpr uint16_t cmFileOpen = 800;  // Open and OK
constexpr uint16_t cmFileReplace = 801;
constexpr uint16_t cmFileClear = 802;

// The dialog's data record.
struct TFileDialogRec {
  std::string FileName;   // in: the name field (system bytes); out: the full path
  std::string Ext;        // the extension filter, code page 437, at most 3 characters
  uint16_t CheckBox = 0;  // bit 0: the check box is marked (only with a check box)
};

class TFileDialog;

// The three-column list of names.
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar, TFileDialog* dialog);

  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  void SelectItem(int item) override;

  void NewList(TFileCollection files);
  const TFileEntry* FocusedEntry() const;

  TFileCollection Files{1};

 private:
  TFileDialog* Dialog;  // not owned: the dialog owns this list
  std::string Search;   // what incremental search has matched so far
};

// Directory, wild card and the focused entry's name, size, date and time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  void Draw() override;
  const TPalette* GetPalette() const override;

  std::string PathText;  // code page 437
  bool HasEntry = false;
  TFileEntry Entry;
  bool Hours24 = false;
};

class TFileDialog : public TDialog {
 public:
  // `wildcard` and `nameLabel` are code page 437; `startDir` (system bytes) may be empty.
  TFileDialog(std::string_view wildcard, const std::string& title, const std::string& nameLabel,
              uint16_t options, uint8_t nameHistory, uint8_t extHistory, uint16_t helpCtx,
              const std::string& startDir);
  ~TFileDialog() override;

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

  // Reads Directory for Mask into the list (warning "Te veel bestanden" when memory for
  // more names is refused).
  void ReadDirectory();
  // The full name the name field stands for (system bytes), with the default extension
  // added when the field gives none.
  std::string FileNameFromField() const;
  // Rebuilds the wild card from the extension field and reads the directory again.
  void ApplyExtension();
  // The focused list entry changed.
  void EntryFocused(const TFileEntry* entry);

  std::string WildCard;   // as given, code page 437
  std::string Directory;  // absolute, system bytes, ending in "/"
  std::string Mask;       // the name part of the wild card in use, code page 437
  uint16_t DialogOptions;
  TInputLine* NameLine = nullptr;
  TInputLine* ExtLine = nullptr;
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;
  TCheckBoxes* CheckBox = nullptr;

 private:
  bool CheckName(uint16_t command);
  // Makes `dir` (system bytes) the dialog's directory if it exists.
  bool EnterDirectory(const std::string& dir, const std::string& mask, bool selectList);
  void ShowList(TFileListResult result);

  std::string ResultName;      // the full name the last successful check accepted
  std::string GivenName;       // the name the data record brought, in system bytes
  std::string AppliedExt;      // the extension the wild card was last built from
  std::string SavedDirectory;  // the current directory to go back to, if we left it
  bool SettingUp = true;
  bool MaskFromExtension = false;
};
