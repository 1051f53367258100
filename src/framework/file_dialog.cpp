/*
 * Lets the user pick a file from a directory list filtered by a wild card and an extension, and
 * gives back its path. Directory and Mask are the shared state: ApplyExtension derives Mask from
 * WildCard and the extension field, EnterDirectory replaces both, and ShowList brings the list and
 * the information pane up to date. Focusing an entry reports back to the dialog, which copies its
 * name into the name field. On closing, Valid calls CheckName, which turns the field into a path
 * and then enters a directory, refuses, or stores ResultName for GetData.
 */
#include "framework/file_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "framework/file_history.h"
#include "framework/message_box.h"
#include "framework/picture_matcher.h"
#include "framework/picture_validator.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/path.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"

namespace {

// Paths scroll in their fields; the system's own limit is far above what anyone types.
constexpr int maxPathLength = 1024;
// Agrees with the three-character picture of the extension field; SetData cuts a given extension
// to the same length.
constexpr int maxExtLength = 3;
// Counted in bytes of the system spelling, where one character may take several.
constexpr int maxFileNameBytes = 255;
// The information pane's second row: the name column grows into what the rest leaves.
constexpr int infoFixedWidth = 33;

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Changes only the bytes A to Z, so the multi-byte characters of a UTF-8 name pass through
// unharmed.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (IsAsciiUpper(c)) {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// Text of nothing but spaces becomes empty, which FileNameFromField takes as the current mask.
std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  return CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The extension field: Enter and a double click apply the filter there and then, leaving
// the field applies it as well.
class TExtInputLine : public TInputLine {
 public:
  TExtInputLine(const TRect& bounds, TFileDialog* dialog)
      : TInputLine(bounds, maxExtLength, std::make_unique<TPictureValidator>("!!!", false)),
        Dialog(dialog) {
    Options |= ofValidate;
  }

  void HandleEvent(TEvent& event) override {
    const bool enter = event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter;
    const bool doubleClick =
        event.What == evMouseDown && (event.Mouse.EventFlags & meDoubleClick) != 0;
    if ((enter || doubleClick) && GetState(sfSelected)) {
      if (Validator == nullptr || Validator->Valid(Data)) {
        Message(Owner, evBroadcast, cmRecordHistory);
        Dialog->ApplyExtension();
      }
      // Cleared even when the extension is invalid; otherwise Enter would go on to the default
      // button and try to close the dialog.
      ClearEvent(event);
      return;
    }
    TInputLine::HandleEvent(event);
  }

  void SetState(uint16_t state, bool enable) override {
    // Read before the base call changes it, so that the filter is applied only when the field
    // really loses the focus.
    const bool wasFocused = GetState(sfFocused);
    TInputLine::SetState(state, enable);
    if (Dialog != nullptr && wasFocused && (state & sfFocused) != 0 && !enable) {
      Dialog->ApplyExtension();
    }
  }

  TFileDialog* Dialog;  // not owned; cleared when the dialog goes
};

}  // namespace

// ---- TFileList ----

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar, TFileDialog* dialog)
    : TListViewer(bounds, 3, nullptr, scrollBar), Dialog(dialog) {}

void TFileList::NewList(TFileCollection files) {
  Files = std::move(files);
  Search.clear();
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(Files.GetCount()));
  // An empty list has no item to focus, so the dialog is told directly; without that the pane
  // would go on showing an entry of the old list.
  if (Range > 0) {
    FocusItem(0);
  } else if (Dialog != nullptr) {
    Dialog->EntryFocused(nullptr);
  }
  DrawView();
}

const TFileEntry* TFileList::FocusedEntry() const {
  // Range has to decide here, because Focused is 0 for an empty list too. The pointer leads into
  // Files and does not outlive the next NewList.
  return Range > 0 ? Files.At(static_cast<size_t>(Focused)) : nullptr;
}

void TFileList::FocusItem(int item) {
  // The base call comes first because it moves Focused, which FocusedEntry then reads.
  TListViewer::FocusItem(item);
  if (Dialog != nullptr) {
    Dialog->EntryFocused(FocusedEntry());
  }
}

std::string TFileList::GetText(int item, int maxLen) {
  const TFileEntry* e = Files.At(static_cast<size_t>(item));
  if (e == nullptr) {
    return {};
  }
  std::string text = FileDisplayName(e->Name);
  // The slash is added before the text is cut, so a long directory name can lose it in a narrow
  // column.
  if (e->IsDirectory) {
    text += '/';
  }
  if (maxLen >= 0 && text.size() > static_cast<size_t>(maxLen)) {
    text.resize(static_cast<size_t>(maxLen));
  }
  return text;
}

void TFileList::SelectItem(int item) {
  (void)item;
  // As Enter does: the default button takes the focused name (a directory is entered).
  Message(Owner, evBroadcast, cmDefault);
}

void TFileList::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && GetState(sfSelected)) {
    const uint8_t ch = event.KeyDown.CharCode;
    const bool plain = (event.KeyDown.ControlKeyState & (kbCtrlShift | kbAltShift)) == 0;
    // Backspace shortens the search but leaves the focus where it is; with no search under way it
    // goes on to the base class.
    if (event.KeyDown.KeyCode == kbBack && !Search.empty()) {
      Search.pop_back();
      ClearEvent(event);
      return;
    }
    // Space is not part of a search, so that the list viewer can still take it as choosing the
    // focused item.
    if (plain && ch > ' ' && event.KeyDown.KeyCode != kbBack) {
      // Search grows only if some name continues it, and each attempt scans from the top. With
      // alpha, beta and bravo listed, b focuses beta, then r focuses bravo; a following x matches
      // nothing, so it is swallowed and both search and focus stay as they were.
      const std::string wanted = Search + static_cast<char>(ch);
      for (size_t i = 0; i < Files.GetCount(); ++i) {
        if (StartsWithNoCase(FileDisplayName(Files.At(i)->Name), wanted)) {
          Search = wanted;
          FocusItem(static_cast<int>(i));
          break;
        }
      }
      ClearEvent(event);
      return;
    }
    // Another key, such as an arrow, ends the search, so the next letter starts a new one.
    Search.clear();
  }
  TListViewer::HandleEvent(event);
}

// ---- TFileInfoPane ----

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {}

const TPalette* TFileInfoPane::GetPalette() const {
  // Static because its address is handed to the caller.
  static const TPalette palette{30};  // the dialog's information-pane colour
  return &palette;
}

void TFileInfoPane::Draw() {
  const uint8_t color = MapColor(1);
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    std::string text;
    if (row == 0) {
      text = PathText;
      // A pane 20 wide has room for 18: a path of 30 characters keeps its last 16 behind the two
      // dots. The minimum of 3 keeps room - 2 from wrapping around, as it is unsigned.
      const size_t room = static_cast<size_t>(std::max(3, Size.X - 2));
      if (text.size() > room) {
        text = ".." + text.substr(text.size() - (room - 2));  // the end says the most
      }
      b.MoveStr(1, text, color, Size.X - 1);
    } else if (row == 1 && HasEntry) {
      text = FileInfoLine(Entry, Hours24, Size.X - infoFixedWidth);
      b.MoveStr(0, text, color, Size.X);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

// ---- TFileDialog ----

TFileDialog::TFileDialog(std::string_view wildcard, const std::string& title,
                         const std::string& nameLabel, uint16_t options, uint8_t nameHistory,
                         uint8_t extHistory, uint16_t helpCtx, const std::string& startDir)
    : TDialog(TRect(0, 0, DialogMetrics().FileDialog.DialogWidth, 21), title),
      WildCard(wildcard),
      DialogOptions(options) {
  Options |= ofCentered;
  HelpCtx = helpCtx;
  if (!startDir.empty()) {
    // A current directory that has been removed cannot be gone back to, but the start
    // directory is still the better place to begin than the root.
    auto cwd = CurrentDirectory();
    // The old directory was read above, before the change. It is remembered only if it is known
    // and the change succeeded; the destructor goes back when SavedDirectory is not empty.
    if (ChangeDirectory(startDir).IsOk() && cwd.IsOk()) {
      SavedDirectory = cwd.Get();
    }
  }
  const int w = DialogMetrics().FileDialog.DialogWidth;
  const int bw = DialogMetrics().FileDialog.ButtonWidth;

  NameLine = Insert(std::make_unique<TInputLine>(TRect(3, 2, 47, 3), maxPathLength));
  Insert(std::make_unique<TLabel>(TRect(2, 1, 47, 2), nameLabel, NameLine));
  Insert(std::make_unique<TFileHistory>(TRect(46, 2, 47, 3), NameLine, nameHistory, false));

  auto* ext = Insert(std::make_unique<TExtInputLine>(TRect(3, 4, 8, 5), this));
  ExtLine = ext;
  Insert(std::make_unique<TLabel>(TRect(2, 3, 33, 4), CatalogueText(msgExtensionLabel), ExtLine));
  auto* extHist =
      Insert(std::make_unique<TFileHistory>(TRect(8, 4, 9, 5), ExtLine, extHistory, true));
  // A choice from the history applies the filter at once, without waiting for Enter or for the
  // field to lose the focus.
  extHist->OnChosen = [this] { ApplyExtension(); };

  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 16, 47, 17)));
  FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 47, 16), bar, this));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 47, 6), CatalogueText(msgFilesLabel), FileList));

  struct TButtonSpec {
    uint16_t Option;
    TMessageId Caption;
    uint16_t Command;
  };
  // Option 0 marks the button that is shown whatever the options say. Order matters: the rows
  // follow it, and the first button shown becomes the default unless it is Cancel. With just
  // fdReplaceButton and fdHelpButton, Replace is the default at row 2, Cancel stands at 4 and Help
  // at 6.
  const TButtonSpec specs[] = {
      {fdOpenButton, msgOpen, cmFileOpen},
      {fdOKButton, msgOK, cmFileOpen},
      {fdReplaceButton, msgReplaceButton, cmFileReplace},
      {fdClearButton, msgClear, cmFileClear},
      {0, msgCancel, cmCancel},
      {fdHelpButton, msgHelp, cmHelp},
  };
  int row = 2;
  bool first = true;
  for (const TButtonSpec& s : specs) {
    if (s.Option != 0 && (DialogOptions & s.Option) == 0) {
      continue;
    }
    const bool isDefault = first && s.Command != cmCancel;
    Insert(std::make_unique<TButton>(TRect(w - bw - 3, row, w - 3, row + 2),
                                     CatalogueText(s.Caption), s.Command,
                                     isDefault ? bfDefault : bfNormal));
    first = false;
    row += 2;
  }
  // Both options share one check box; if both are set, the caption of fdReadCheck wins.
  if ((DialogOptions & (fdReadCheck | fdUnixCheck)) != 0) {
    const std::string caption =
        (DialogOptions & fdReadCheck) != 0 ? CatalogueText(msgReadCheck) : std::string("~U~nix");
    CheckBox = Insert(std::make_unique<TCheckBoxes>(TRect(w - bw - 2, 16, w - 3, 17),
                                                    std::vector<std::string>{caption}));
  }
  InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 18, w - 1, 20)));
  InfoPane->Hours24 = (DialogOptions & fdHours24) != 0;

  // The directory comes from the wild card (relative to the current directory).
  auto cwd = CurrentDirectory();
  const std::string base = cwd.IsOk() ? cwd.Get() : std::string("/");
  const std::string expanded = ExpandPathFrom(Cp437ToUtf8(WildCard), base, HomeDir());
  // Directory keeps its trailing slash wherever it is set, because ShowList and FileNameFromField
  // append names to it directly.
  Directory = WithTrailingSlash(DirectoryOf(expanded));
  Mask = Utf8ToCp437(NameOf(expanded));
  if (Mask.empty()) {
    Mask = "*";
  }
  NameLine->SetText(Mask);
  if ((DialogOptions & fdNoLoadDir) == 0) {
    ReadDirectory();
  }
  NameLine->Select();
  // From here on ApplyExtension skips an unchanged extension, and CheckName moves to the list
  // after entering a directory.
  SettingUp = false;
}

TFileDialog::~TFileDialog() {
  // The children outlive this body and go down with the base class. An extension field losing the
  // focus at that point would otherwise call into a dialog whose own members are already
  // destroyed.
  if (auto* ext = dynamic_cast<TExtInputLine*>(ExtLine); ext != nullptr) {
    ext->Dialog = nullptr;
  }
  if (FileList != nullptr) {
    // The list may be told about focus while the group comes down.
    FileList->Files.FreeAll();
  }
  if (!SavedDirectory.empty()) {
    (void)ChangeDirectory(SavedDirectory);
  }
}

size_t TFileDialog::DataSize() { return sizeof(TFileDialogRec); }

// The record has string members that are assigned to, so it must be a constructed TFileDialogRec,
// not just raw memory of DataSize bytes.
void TFileDialog::GetData(void* record) {
  auto* rec = static_cast<TFileDialogRec*>(record);
  // A name that passed CheckName is returned exactly as it was checked; the field is read again
  // only while none is stored.
  rec->FileName = ResultName.empty() ? FileNameFromField() : ResultName;
  rec->Ext = ExtLine->Data;
  rec->CheckBox = CheckBox != nullptr ? static_cast<uint16_t>(CheckBox->Value & 1) : 0;
}

void TFileDialog::SetData(const void* record) {
  const auto* rec = static_cast<const TFileDialogRec*>(record);
  // Makes ApplyExtension read the list even when the extension is the one already applied, since
  // the directory or wild card may change below.
  SettingUp = true;
  std::string ext = rec->Ext.substr(0, maxExtLength);
  if (ExtLine->Validator != nullptr && !ext.empty()) {
    // An extension the field itself would refuse is dropped, which means no filter at all.
    if (!ExtLine->Validator->IsValidInput(ext, true) || !ExtLine->Validator->IsValid(ext)) {
      ext.clear();
    }
  }
  ExtLine->SetText(ext);
  if (CheckBox != nullptr) {
    CheckBox->Value = rec->CheckBox & 1;
    CheckBox->DrawView();
  }
  const std::string& name = rec->FileName;
  if (!name.empty() && HasWildcards(name)) {
    // A wild card replaces the one given at construction, directory and all.
    const std::string full = ExpandPathFrom(name, Directory, HomeDir());
    const std::string dir = WithoutTrailingSlash(DirectoryOf(full));
    if (DirectoryExists(dir)) {
      Directory = WithTrailingSlash(dir);
    } else {
      (void)MessageBox("%s\r%s", {CatalogueTextView(msgInvalidDriveOrDirectory), Utf8ToCp437(dir)},
                       mfError | mfOKButton);
    }
    WildCard = Utf8ToCp437(NameOf(full));
    ApplyExtension();
    // Set after ApplyExtension, which works out Mask and whose new list can put the focused name
    // in the field.
    NameLine->SetText(Mask);
  } else {
    GivenName = name;
    if (!name.empty()) {
      NameLine->SetText(Utf8ToCp437(name));
    }
    ApplyExtension();
    if (name.empty()) {
      // No name to offer: the field shows the wild card the list was read with, so that
      // Enter on it keeps the extension filter instead of going back to the original one.
      NameLine->SetText(Mask);
    }
  }
  NameLine->Select();
  SettingUp = false;
}

void TFileDialog::ReadDirectory() {
  ShowList(ReadFileList(Directory, Mask, (DialogOptions & fdDirsFirst) != 0));
}

void TFileDialog::ShowList(TFileListResult result) {
  InfoPane->PathText = Utf8ToCp437(Directory) + Mask;
  InfoPane->DrawView();
  // Only Files is moved out, so TooMany can still be read below. The warning comes last, when the
  // new list is already in place.
  FileList->NewList(std::move(result.Files));
  if (result.TooMany) {
    (void)WarningBox(CatalogueTextView(msgTooManyFiles));
  }
}

void TFileDialog::EntryFocused(const TFileEntry* entry) {
  if (InfoPane != nullptr) {
    InfoPane->HasEntry = entry != nullptr;
    if (entry != nullptr) {
      // Copied, so that the pane can still draw the entry after the list has replaced its files.
      InfoPane->Entry = *entry;
    }
    InfoPane->DrawView();
  }
  // While the user is in the name field, a focus change in the list must not overwrite what is
  // being typed.
  if (entry != nullptr && NameLine != nullptr && !NameLine->GetState(sfSelected)) {
    std::string text = FileDisplayName(entry->Name);
    if (entry->IsDirectory) {
      text += "/" + Mask;
    }
    NameLine->SetText(text);
    NameLine->SelectAll(false);
    NameLine->DrawView();
  }
}

void TFileDialog::ApplyExtension() {
  if (ExtLine == nullptr) {
    return;
  }
  const std::string ext = ExtLine->Data;
  if (ExtLine->Validator != nullptr && !ext.empty() && !ExtLine->Validator->IsValid(ext)) {
    return;  // the validator keeps the user in the field
  }
  // Enter applies the filter and leaving the field asks for it again; this saves the second
  // reading of the directory.
  if (ext == AppliedExt && !SettingUp) {
    return;
  }
  AppliedExt = ext;
  // Built from WildCard, not from the current Mask, so filters do not pile up: "report*.txt" with
  // DOC gives "report*.DOC", and clearing the extension brings "report*.txt" back.
  const std::string original = NameOf(WildCard);
  if (ext.empty()) {
    Mask = original.empty() ? std::string("*") : original;
    MaskFromExtension = false;
  } else {
    const TPathParts parts = SplitPath(original);
    Mask = (parts.Name.empty() ? std::string("*") : parts.Name) + "." + ext;
    MaskFromExtension = true;
  }
  ReadDirectory();
}

// Finds the system spelling of the name in turn from the focused entry, the caller's name and the
// typed text, with Mask standing in for an empty field. It then makes the path absolute and may
// add the mask's extension.
std::string TFileDialog::FileNameFromField() const {
  const std::string typed = Trim(NameLine->Data);
  std::string sys;
  // A name picked from the list keeps its system spelling, even where the code page
  // could not show it.
  if (const TFileEntry* e = FileList->FocusedEntry(); e != nullptr) {
    std::string shown = FileDisplayName(e->Name);
    if (e->IsDirectory) {
      shown += "/" + Mask;
      if (typed == shown) {
        sys = e->Name + "/" + Cp437ToUtf8(Mask);
      }
    } else if (typed == shown) {
      sys = e->Name;
    }
  }
  // So does the name the caller gave while it stands unchanged in the field.
  if (sys.empty() && !GivenName.empty() && typed == Trim(Utf8ToCp437(GivenName))) {
    sys = GivenName;
  }
  if (sys.empty()) {
    sys = Cp437ToUtf8(typed.empty() ? Mask : typed);
  }
  std::string full = ExpandPathFrom(sys, Directory, HomeDir());
  // These results get no extension: CheckName enters them as directories or refuses them.
  if (full.empty() || HasWildcards(full) || full.back() == '/' || DirectoryExists(full)) {
    return full;
  }
  const std::string name = NameOf(full);
  const TPathParts parts = SplitPath(full);
  // With the mask *.txt, "notes" goes on to get an extension, "notes." loses its dot and gets
  // none, and ".profile" stays as it is.
  if (!parts.Ext.empty() || name.empty() || name[0] == '.') {
    if (parts.Ext == ".") {
      full.pop_back();  // a trailing dot says: no extension
    }
    return full;
  }
  const std::string maskExt = Cp437ToUtf8(SplitPath(Mask).Ext);
  // A missing extension, a lone dot or a pattern such as ".*" offers nothing definite to add.
  if (maskExt.size() < 2 || HasWildcards(maskExt)) {
    return full;
  }
  // A file that exists with the extension in another case is the one meant.
  if (DirectoryOf(full) == Directory) {
    // The list holds names of Directory alone, hence the test above. With DOC in the extension
    // field, "notes" finds a listed Notes.doc; if there is none, it becomes notes.doc.
    for (const TFileEntry& e : FileList->Files) {
      if (!e.IsDirectory && CompareNoCase(e.Name, name + maskExt) == 0) {
        return Directory + e.Name;
      }
    }
  }
  // The extension field upper-cases what it holds; files here are named in lower case.
  return full + (MaskFromExtension ? LowerAscii(maskExt) : maskExt);
}

bool TFileDialog::EnterDirectory(const std::string& dir, const std::string& mask, bool selectList) {
  // A directory that cannot be read is as useless here as one that does not exist.
  TFileListResult result;
  if (DirectoryExists(dir)) {
    result = ReadFileList(dir, mask, (DialogOptions & fdDirsFirst) != 0);
  }
  if (!DirectoryExists(dir) || result.DirectoryMissing) {
    (void)MessageBox("%s\r%s", {CatalogueTextView(msgInvalidDriveOrDirectory), Utf8ToCp437(dir)},
                     mfError | mfOKButton);
    NameLine->Select();
    return false;
  }
  // Nothing is changed until the directory has been read, so after a failure Directory, Mask and
  // the list still belong together.
  Directory = WithTrailingSlash(dir);
  Mask = mask;
  ShowList(std::move(result));
  if (selectList) {
    // The list is selected before its first item is focused again: EntryFocused fills the name
    // field only when that field is not selected.
    FileList->Select();
    FileList->FocusItemNum(0);
  }
  return true;
}

// True comes back only for an acceptable file name. A wild card or a directory changes the list
// instead and returns false, so the dialog stays open.
bool TFileDialog::CheckName(uint16_t command) {
  const std::string n = FileNameFromField();
  if (HasWildcards(n)) {
    const std::string dir = DirectoryOf(n);
    (void)EnterDirectory(WithoutTrailingSlash(dir), Utf8ToCp437(NameOf(n)), !SettingUp);
    return false;
  }
  if (!n.empty() && (n.back() == '/' || DirectoryExists(n))) {
    (void)EnterDirectory(WithoutTrailingSlash(n), Mask, !SettingUp);
    return false;
  }
  const std::string name = NameOf(n);
  // The file itself need not exist, but the directory that is to hold it must.
  const bool validName = IsValidPathText(n) && !name.empty() &&
                         name.size() <= static_cast<size_t>(maxFileNameBytes) &&
                         DirectoryExists(WithoutTrailingSlash(DirectoryOf(n)));
  if (!validName) {
    (void)MessageBox("%s\r%s", {CatalogueTextView(msgInvalidFileName), Utf8ToCp437(n)},
                     mfError | mfOKButton);
    NameLine->Select();
    return false;
  }
  // The replace command already says that an existing file may be overwritten, so it is not asked
  // about again.
  if (command != cmFileReplace && (DialogOptions & fdAskOverwrite) != 0 && FileExists(n)) {
    const uint16_t answer = MessageBox(
        "%s:\r%s\r%s",
        {CatalogueTextView(msgFileExists), Utf8ToCp437(n), CatalogueTextView(msgOverwriteQuestion)},
        mfConfirmation | mfOKCancel);
    if (answer != cmOK) {
      return false;
    }
  }
  ResultName = n;
  return true;
}

bool TFileDialog::Valid(uint16_t command) {
  // cmValid asks whether the dialog was set up properly, not whether it may close, so the name is
  // not looked at.
  if (command == cmValid) {
    return TDialog::Valid(command);
  }
  // Neither command needs a name, so a bad one in the field must not hold the dialog open.
  if (command == cmCancel || command == cmFileClear) {
    return true;
  }
  if (!TDialog::Valid(command)) {
    return false;
  }
  // Cleared first, so that a refused name does not leave an earlier one behind for GetData.
  ResultName.clear();
  return CheckName(command);
}

void TFileDialog::HandleEvent(TEvent& event) {
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        // The command becomes the result of the modal run; Valid is asked with the same command
        // and can still keep the dialog open.
        EndModal(event.Message.Command);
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
