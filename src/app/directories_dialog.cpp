// directories_dialog.cpp: the start directories of the file dialogs.
#include "app/directories_dialog.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "framework/dir_dialog.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/path.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/view_constants.h"

namespace {

// A path longer than the system takes cannot name a directory; the line still holds it
// whole so that the check can say so.
constexpr int dirLineLength = 4095;

// Ties a row of the dialog to its label, its browse command and the option it edits. The row
// number is the common key: dirRows, Lines and the record's Dirs must keep the same order.
struct TDirRow {
  std::string_view Label;
  int LabelRight;
  uint16_t Browse;
  std::string* Setting;
};

// Setting points at the option strings themselves, so capturing and applying a record read and
// write the options through this table.
const TDirRow dirRows[directoryRows] = {
    {"~O~penen uit"_cp, 13, cmBrowseDirOpen, &DirOpen},
    {"~P~lakken uit"_cp, 14, cmBrowseDirPaste, &DirPaste},
    {"Op~s~laan in"_cp, 13, cmBrowseDirSave, &DirSave},
    {"~K~nippen/Kopiëren naar"_cp, 24, cmBrowseDirCopy, &DirCopy},
};

}  // namespace

bool IsUsableDirectory(std::string_view path) {
  // Answered before expansion, so a row may be left blank.
  if (path.empty()) {
    return true;
  }
  const std::string full = WithoutTrailingSlash(ExpandPath(path));
  return DirectoryEnterable(full);
}

// Checks the system bytes and not the characters on the line, so a name the code page cannot show
// is still looked up under its real spelling.
bool TDirectoryValidator::IsValid(const std::string& text) {
  return IsUsableDirectory(SystemText(text));
}

void TDirectoryValidator::Error() {
  std::string text = "\x03";
  text += CatalogueTextView(msgInvalidDirectory);
  static_cast<void>(MessageBox(text, {}, mfError | mfOKButton));
}

// The comparison is made in the code page because converting can lose characters. While the line
// equals the converted Shown, the original bytes come back; after an edit the typed text is
// converted instead. Typing the old text again also restores Shown.
std::string TDirectoryValidator::SystemText(const std::string& text) const {
  return text == Utf8ToCp437(Shown) ? Shown : Cp437ToUtf8(text);
}

TDirectoriesDialog::TDirectoriesDialog()
    : TDialogWithHelp(TRect(2, 4, 78, 19), std::string("Directory's"_cp)) {
  Options |= ofCentered;
  HelpCtx = hcDirectoriesDialog;
  for (int row = 0; row < directoryRows; ++row) {
    const TDirRow& r = dirRows[row];
    // Rows land on y 2, 4, 6 and 8. The two-line Zoek buttons fill the space between them, and the
    // last ends above the buttons at 11.
    const int y = 2 + 2 * row;
    auto line = std::make_unique<TInputLine>(TRect(25, y, 66, y + 1), dirLineLength,
                                             std::make_unique<TDirectoryValidator>());
    line->Options |= ofValidate;
    // Ownership goes with the move; Lines keeps plain pointers for later access. The line has to
    // be inserted before its label, which takes that pointer.
    Lines[static_cast<size_t>(row)] = Insert(std::move(line));
    Insert(std::make_unique<TLabel>(TRect(2, y, r.LabelRight, y + 1), std::string(r.Label),
                                    Lines[static_cast<size_t>(row)]));
    Insert(std::make_unique<TButton>(TRect(66, y, 74, y + 2), std::string("Zoek"), r.Browse,
                                     bfNormal));
  }
  Insert(std::make_unique<TButton>(TRect(24, 11, 37, 13), CatalogueText(msgOK), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(39, 11, 52, 13), CatalogueText(msgCancel), cmCancel,
                                   bfNormal));
  Insert(
      std::make_unique<TButton>(TRect(54, 11, 67, 13), CatalogueText(msgHelp), cmHelp, bfNormal));
  Lines[0]->Select();
}

TDirectoryValidator& TDirectoriesDialog::ValidatorOf(int row) const {
  // The unchecked cast holds because the constructor gives each line a TDirectoryValidator. Giving
  // a line another kind of validator would make this undefined.
  return static_cast<TDirectoryValidator&>(*Lines[static_cast<size_t>(row)]->Validator);
}

// The record holds std::string members, so callers must pass a real TDirectoriesRecord and never
// copy it byte by byte.
size_t TDirectoriesDialog::DataSize() { return sizeof(TDirectoriesRecord); }

void TDirectoriesDialog::GetData(void* record) {
  auto& r = *static_cast<TDirectoriesRecord*>(record);
  for (int row = 0; row < directoryRows; ++row) {
    // Reading Data directly would lose what the code page cannot show; SystemText gives back the
    // stored bytes for an untouched line.
    r.Dirs[static_cast<size_t>(row)] =
        ValidatorOf(row).SystemText(Lines[static_cast<size_t>(row)]->Data);
  }
}

void TDirectoriesDialog::SetData(const void* record) {
  const auto& r = *static_cast<const TDirectoriesRecord*>(record);
  for (int row = 0; row < directoryRows; ++row) {
    // Shown and the line's text have to change together. With an old Shown, SystemText would take
    // the new text for an edit and convert it back from the code page.
    ValidatorOf(row).Shown = r.Dirs[static_cast<size_t>(row)];
    Lines[static_cast<size_t>(row)]->SetText(Utf8ToCp437(r.Dirs[static_cast<size_t>(row)]));
  }
  DrawView();
}

std::optional<std::string> TDirectoriesDialog::ChooseDirectory() {
  TProgram* app = TProgram::Application;
  // With no application or desktop to run the chooser on, the result is the same as for a cancel.
  if (app == nullptr || TProgram::Desktop == nullptr) {
    return std::nullopt;
  }
  std::unique_ptr<TView> view = app->ValidView(std::make_unique<TDirDialog>(
      cdHelpButton | cdSortSubdirs | cdSelectMode, hlBrowseDir, hcBrowseDirDialog));
  // view keeps ownership and chooser only borrows, so the directory is copied out before view is
  // destroyed on return. A null view gives a null chooser, which the next test catches.
  auto* chooser = dynamic_cast<TDirDialog*>(view.get());
  // On the desktop, where its help and the help's messages open in front of it.
  if (chooser == nullptr || TProgram::Desktop->ExecView(chooser) != cmOK) {
    return std::nullopt;
  }
  // The directory its OK check accepted, as a full path.
  return chooser->Directory();
}

void TDirectoriesDialog::Browse(int row) {
  const std::optional<std::string> dir = ChooseDirectory();
  if (!dir) {
    return;
  }
  // Only the pressed row changes; what was typed in the others stays.
  ValidatorOf(row).Shown = *dir;
  TInputLine* line = Lines[static_cast<size_t>(row)];
  line->SetText(Utf8ToCp437(*dir));
  line->DrawView();
}

void TDirectoriesDialog::HandleEvent(TEvent& event) {
  // The base class goes first, so the rows see only a command that it left in the event.
  TDialogWithHelp::HandleEvent(event);
  if (event.What != evCommand) {
    return;
  }
  const uint16_t command = event.Message.Command;
  for (int row = 0; row < directoryRows; ++row) {
    if (command == dirRows[row].Browse) {
      // Marks the command as handled before the chooser starts its own modal run.
      ClearEvent(event);
      Browse(row);
      return;
    }
  }
}

// Takes copies, so changes to the record reach the options only through ApplyDirectories.
TDirectoriesRecord CaptureDirectories() {
  TDirectoriesRecord record;
  for (int row = 0; row < directoryRows; ++row) {
    record.Dirs[static_cast<size_t>(row)] = *dirRows[row].Setting;
  }
  return record;
}

// Stores the strings as they are, without checking them; any check belongs before this call.
void ApplyDirectories(const TDirectoriesRecord& record) {
  for (int row = 0; row < directoryRows; ++row) {
    *dirRows[row].Setting = record.Dirs[static_cast<size_t>(row)];
  }
}
