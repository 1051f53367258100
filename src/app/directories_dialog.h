// directories_dialog.h: the "Directory's" dialog with the start directories of the file
// dialogs, each with a "Zoek" button that picks it with the directory chooser.
//
// Paths are kept whole. The record holds them in the system's bytes; the input lines show
// them in the code page, and a line left as it was shown gives back the original bytes, so
// a name the code page cannot show survives the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"
#include "ui/validator.h"

class TInputLine;

constexpr uint8_t hlBrowseDir = 5;

constexpr int directoryRows = 4;

// DirOpen, DirPaste, DirSave, DirCopy in this order.
struct TDirectoriesRecord {
  std::array<std::string, directoryRows> Dirs;
  bool operator==(const TDirectoriesRecord&) const = default;
};

// True for the empty text and for a directory the program could make current; the check
// leaves the current directory alone. `path` is in system bytes, relative to the current
// directory or starting with "~".
bool IsUsableDirectory(std::string_view path);

// The check of a directory line: "Directory ongeldig" when it fails.
class TDirectoryValidator : public TValidator {
 public:
  bool IsValid(const std::string& text) override;
  void Error() override;
  // The line's text in system bytes: `Shown` while the line still reads as it did.
  std::string SystemText(const std::string& text) const;

  std::string Shown;  // the system bytes last put into the line
};

class TDirectoriesDialog : public TDialogWithHelp {
 public:
  TDirectoriesDialog();

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;

  // The chooser's directory, nullopt when it was cancelled. Tests replace it.
  virtual std::optional<std::string> ChooseDirectory();

  std::array<TInputLine*, directoryRows> Lines{};

 private:
  void Browse(int row);
  TDirectoryValidator& ValidatorOf(int row) const;
};

TDirectoriesRecord CaptureDirectories();
void ApplyDirectories(const TDirectoriesRecord& record);
