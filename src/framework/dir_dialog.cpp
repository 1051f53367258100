/*
 * Keeps a directory tree and a path field in step and checks the typed path on OK. ShowDirectory
 * fills both and sets ShownDir, the system spelling behind the code page text in the field.
 * Choosing a tree entry sends cmChangeDir to the owning dialog, whose handler reads the focused
 * entry and rebuilds the tree from it. Valid, asked with cmOK, is the one place here that changes
 * the process's current directory, and it does so only outside select mode.
 */
#include "framework/dir_dialog.h"

#include <cstdlib>
#include <memory>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "framework/file_history.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/path.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"

namespace {

constexpr int maxPathLength = 1024;
constexpr int buttonStep = 3;

// An unset HOME becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

// The current directory can be unreadable, for instance after it was removed; the root then gives
// the dialog something to show.
std::string CurrentOrRoot() {
  auto cwd = CurrentDirectory();
  return cwd.IsOk() ? cwd.Get() : std::string("/");
}

}  // namespace

// ---- TDirList ----

TDirList::TDirList(const TRect& bounds, TScrollBar* scrollBar, TDirDialog* dialog)
    : TListViewer(bounds, 1, nullptr, scrollBar), Dialog(dialog) {}

// The position goes back to zero before the range is set, so that one left from a longer tree
// cannot point past the new entries. The focus then moves to the entry of the shown directory.
void TDirList::NewTree(TDirTree tree) {
  Tree = std::move(tree);
  TopItem = 0;
  Focused = 0;
  SetRange(static_cast<int>(Tree.Entries.size()));
  FocusItemNum(static_cast<int>(Tree.Selected));
  DrawView();
}

// An empty result means either no valid focus or the top entry; ChangeToFocused treats both alike
// and shows the roots.
std::string TDirList::FocusedDir() const {
  if (Focused < 0 || static_cast<size_t>(Focused) >= Tree.Entries.size()) {
    return {};
  }
  return Tree.Entries[static_cast<size_t>(Focused)].Dir;
}

std::string TDirList::GetText(int item, int maxLen) {
  if (item < 0 || static_cast<size_t>(item) >= Tree.Entries.size()) {
    return {};
  }
  std::string text = Tree.Entries[static_cast<size_t>(item)].Text;
  if (maxLen >= 0 && text.size() > static_cast<size_t>(maxLen)) {
    text.resize(static_cast<size_t>(maxLen));
  }
  return text;
}

void TDirList::SelectItem(int item) {
  (void)item;
  Message(Owner, evCommand, cmChangeDir, this);
}

// While the tree has the focus, Enter is meant for the focused entry, so ChDirButton is made the
// default and gives that up again afterwards. The button is still null while the constructor
// inserts the list.
void TDirList::SetState(uint16_t state, bool enable) {
  TListViewer::SetState(state, enable);
  if ((state & sfFocused) != 0 && Dialog != nullptr && Dialog->ChDirButton != nullptr) {
    Dialog->ChDirButton->MakeDefault(enable);
  }
}

// ---- TDirDialog ----

TDirDialog::TDirDialog(uint16_t options, uint8_t historyId, uint16_t helpCtx)
    : TDialog(TRect(0, 0, DialogMetrics().DirDialog.DialogWidth, 21),
              CatalogueText((options & cdSelectMode) != 0 ? msgSelectDirTitle : msgChangeDirTitle)),
      DialogOptions(options) {
  Options |= ofCentered;
  HelpCtx = helpCtx;
  const int bw = DialogMetrics().DirDialog.ButtonWidth;

  DirLine = Insert(std::make_unique<TInputLine>(TRect(3, 2, 32, 3), maxPathLength));
  Insert(std::make_unique<TLabel>(TRect(2, 1, 32, 2), CatalogueText(msgDirNameLabel), DirLine));
  Insert(std::make_unique<TFileHistory>(TRect(32, 2, 33, 3), DirLine, historyId, false));

  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(32, 5, 33, 19)));
  DirList = Insert(std::make_unique<TDirList>(TRect(3, 5, 32, 19), bar, this));
  Insert(std::make_unique<TLabel>(TRect(2, 4, 32, 5), CatalogueText(msgDirTreeLabel), DirList));

  int row = 2;
  // Buttons are two rows high and start three rows apart: 2, 5, 8 and 11, with Help at 14 when
  // asked for.
  auto addButton = [&](TMessageId caption, uint16_t command, uint8_t flags) {
    auto* b = Insert(std::make_unique<TButton>(TRect(35, row, 35 + bw, row + 2),
                                               CatalogueText(caption), command, flags));
    row += buttonStep;
    return b;
  };
  OkButton = addButton(msgOK, cmOK, bfDefault);
  ChDirButton = addButton(msgChDir, cmChangeDir, bfNormal);
  addButton(msgCancel, cmCancel, bfNormal);
  addButton(msgRevert, cmDirRevert, bfNormal);
  if ((DialogOptions & cdHelpButton) != 0) {
    addButton(msgHelp, cmHelp, bfNormal);
  }
  // With cdNoLoadDir the tree and ShownDir stay empty until ShowDirectory is called; until then
  // Valid takes the field as typed.
  if ((DialogOptions & cdNoLoadDir) == 0) {
    ShowDirectory(CurrentOrRoot());
  }
  DirLine->Select();
}

void TDirDialog::ShowDirectory(const std::string& dir) {
  ShownDir = dir.empty() ? std::string() : WithoutTrailingSlash(dir);
  const bool sorted = (DialogOptions & cdSortSubdirs) != 0;
  DirList->NewTree(BuildDirTree(ShownDir, ShownDir.empty() ? std::vector<std::string>()
                                                           : ListSubdirectories(ShownDir, sorted)));
  DirLine->SetText(Utf8ToCp437(ShownDir));
  DirLine->SelectAll(false);
  DirLine->DrawView();
}

void TDirDialog::ChangeToFocused() {
  const std::string dir = DirList->FocusedDir();
  // The empty name stands for the roots and is no directory on disk, so it skips the existence
  // test.
  if (!dir.empty() && !DirectoryExists(dir)) {
    return;  // gone since the tree was read: nothing changes
  }
  ShowDirectory(dir);
  DirList->Select();
}

void TDirDialog::HandleEvent(TEvent& event) {
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmChangeDir:
        ChangeToFocused();
        ClearEvent(event);
        return;
      case cmDirRevert:
        ShowDirectory(CurrentOrRoot());
        DirList->Select();
        ClearEvent(event);
        return;
      case cmHelp:
        ShowDialogHelp(HelpCtx);
        ClearEvent(event);
        return;
      default:
        break;
    }
  }
  TDialog::HandleEvent(event);
}

bool TDirDialog::Valid(uint16_t command) {
  if (command != cmOK) {
    return TDialog::Valid(command);
  }
  if (!TDialog::Valid(command)) {
    return false;
  }
  const std::string before = CurrentOrRoot();
  // The field shows the tree's directory in the code page; while it is left as shown, the
  // directory's own spelling is taken, which a name the code page cannot show needs.
  const bool asShown = !ShownDir.empty() && DirLine->Data == Utf8ToCp437(ShownDir);
  const std::string typed = asShown ? ShownDir : Cp437ToUtf8(DirLine->Data);
  const std::string dir = WithoutTrailingSlash(ExpandPathFrom(typed, before, HomeDir()));
  // Select mode asks the file system instead of changing directory and back: a way back
  // that failed would leave every relative name pointing somewhere else.
  const bool selecting = (DialogOptions & cdSelectMode) != 0;
  // In change mode ChangeDirectory is itself the test: once it succeeds, the current directory has
  // already moved. The path text is checked first, so a malformed one does not get that far.
  const bool ok =
      selecting ? DirectoryEnterable(dir) : IsValidPathText(dir) && ChangeDirectory(dir).IsOk();
  if (ok) {
    // What the caller reads is what was checked, not an older tree.
    ShownDir = dir;
  } else {
    (void)MessageBox("%s\r%s", {CatalogueTextView(msgInvalidDirectory), Utf8ToCp437(dir)},
                     mfError | mfOKButton);
    // The false result keeps the dialog open, with the field selected so that the path can be
    // corrected.
    DirLine->Select();
  }
  return ok;
}
