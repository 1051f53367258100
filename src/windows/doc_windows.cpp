#include "windows/doc_windows.h"

#include <memory>

#include "catalogue/catalogue.h"
#include "editor/standard_editor_dialog.h"
#include "framework/file_dialog.h"
#include "framework/help_contexts.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "os/path.h"
#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/status_line.h"
#include "windows/doc_host.h"
#include "windows/doc_titles.h"
#include "windows/doc_window.h"
#include "windows/menu_item_list.h"
#include "windows/short_path.h"

TDocHost* DocHost = nullptr;

namespace {

constexpr uint8_t hlOpenName = 2;
constexpr uint8_t hlExtension = 4;

TMenuLists* Lists() { return DocHost != nullptr ? DocHost->DocMenuLists() : nullptr; }

// An error box with a message and a name, each on a centred line.
void ReportWithName(std::string_view message, std::string_view name) {
  std::string text = "\x03";
  text += message;
  text += "\r\x03";
  text += PathForDisplay(name);
  MessageBox("%s", {std::string_view(text)}, mfError | mfOKButton);
}

void RedrawStatusLine() {
  if (TProgram::StatusLine != nullptr) {
    TProgram::StatusLine->DrawView();
  }
}

void CascadeWindows() {
  if (auto* app = dynamic_cast<TApplication*>(TProgram::Application)) {
    app->Cascade();
  }
}

// True when `name` may be opened: it exists, or an empty file of that name could be made.
bool AcceptableName(const std::string& name) {
  if (name.empty() || DocFileExists(name)) {
    return true;
  }
  // A directory is not a text, and a new name with wild cards would only surprise.
  if (DirectoryExists(name) || HasWildcards(name)) {
    return false;
  }
  return CreateFileIfMissing(name).IsOk() && DocFileExists(name);
}

// `view` if it is a document window on the desktop, else nullptr.
TDocWindow* DocWindowOnDesktop(const TView* view) {
  TDesktop* desktop = TProgram::Desktop;
  if (view == nullptr || desktop == nullptr) {
    return nullptr;
  }
  TView* found = desktop->FirstThat([&](TView* v) { return v == view; });
  return dynamic_cast<TDocWindow*>(found);
}

}  // namespace

bool DocFileExists(const std::string& name) { return !name.empty() && FileExists(name); }

TDocWindow* OpenWindow(std::string_view name, bool readOnly) {
  const std::string fileName = name.empty() ? std::string() : ExpandPath(name);
  if (!AcceptableName(fileName)) {
    // The program's own Dutch text; the catalogue holds only the framework's texts.
    ReportWithName("Kan bestand niet aanmaken"_cp, fileName);
    return nullptr;
  }
  TDesktop* desktop = TProgram::Desktop;
  if (desktop == nullptr || DocHost == nullptr) {
    return nullptr;
  }
  int16_t& count = DocHost->DocWindowCount();
  auto window = std::make_unique<TDocWindow>(desktop->GetTileRect(), fileName, count + 1);
  if (!window->Valid(cmValid)) {
    return nullptr;  // the editor has reported why
  }
  auto* doc = dynamic_cast<TDocWindow*>(TProgram::Application->InsertWindow(std::move(window)));
  if (doc == nullptr) {
    return nullptr;
  }
  CascadeWindows();
  ++count;

  bool makeReadOnly = AllReadOnly || readOnly;
  if (!makeReadOnly && !fileName.empty()) {
    const TResult<TFileStatus> status = GetFileStatus(fileName);
    makeReadOnly = status.IsOk() && status.Get().IsReadOnly;
  }
  doc->SwitchReadOnly(makeReadOnly);

  AddToFileHistory(fileName);
  if (TMenuLists* lists = Lists()) {
    lists->Append(mlWindowList, doc->NumberedTitle(menuEntryWidth), doc);
  }
  RedrawStatusLine();
  return doc;
}

TDocWindow* FrontDocWindow() {
  return static_cast<TDocWindow*>(
      Message(TProgram::Desktop, evBroadcast, cmQueryDocWindow, nullptr));
}

void RenumberWindows() {
  TMenuLists* lists = Lists();
  if (lists != nullptr) {
    lists->Clear(mlWindowList);
  }
  TDesktop* desktop = TProgram::Desktop;
  if (desktop == nullptr || DocHost == nullptr) {
    return;
  }
  int counter = DocHost->DocWindowCount();
  // Copy the order first: renumbering redraws frames but never changes the z-order.
  std::vector<TView*> frontToBack;
  desktop->ForEach([&](TView* view) { frontToBack.push_back(view); });
  for (TView* view : frontToBack) {
    if (counter < 1) {
      break;
    }
    if (Message(view, evCommand, cmRenumberWindow, nullptr, counter) == nullptr) {
      continue;
    }
    if (lists != nullptr) {
      auto* doc = static_cast<TDocWindow*>(view);
      lists->AddFront(mlWindowList, doc->NumberedTitle(menuEntryWidth), doc);
    }
    --counter;
  }
}

void CreateClipboardWindow() {
  TDesktop* desktop = TProgram::Desktop;
  if (desktop == nullptr || DocHost == nullptr) {
    return;
  }
  auto window = std::make_unique<TDocWindow>(desktop->GetExtent(), "", 0);
  if (!window->Valid(cmValid)) {
    return;
  }
  window->Palette = wpCyanWindow;
  window->Hide();
  TDocWindow* doc = window.get();
  if (TProgram::Application->InsertWindow(std::move(window)) == nullptr) {
    return;
  }
  ClipboardEditor = doc->DocEditor();
  ClipboardEditor->CanUndo = false;
  DocHost->DocClipboardWindow() = doc;
}

void ShowClipboardWindow() {
  if (DocHost == nullptr) {
    return;
  }
  auto* doc = dynamic_cast<TDocWindow*>(DocHost->DocClipboardWindow());
  if (doc == nullptr) {
    return;
  }
  doc->Show();
  doc->Select();
  DocHost->DocClipboardShown() = true;
  CascadeWindows();
  if (TMenuLists* lists = Lists()) {
    lists->AddFront(mlWindowList, doc->NumberedTitle(menuEntryWidth), doc);
  }
}

void RunOpenDialog(std::string_view wildcard, bool readOnly) {
  const uint16_t options =
      fdOpenButton | fdReplaceButton | fdHelpButton | fdReadCheck | FileListOptions();
  // The program's own Dutch text; the catalogue holds only the framework's texts.
  auto dialog = std::make_unique<TFileDialog>(wildcard, std::string("Open bestand"_cp),
                                              CatalogueText(msgNameLabel), options, hlOpenName,
                                              hlExtension, hcOpenDialog, DirOpen);
  const bool lockReadOnly = AllReadOnly || readOnly;
  if (lockReadOnly && dialog->CheckBox != nullptr) {
    dialog->CheckBox->SetButtonState(1, false);
  }
  TFileDialogRec record;
  record.Ext = ExtMask;
  record.CheckBox = lockReadOnly ? 1 : 0;
  const uint16_t result = TProgram::Application->ExecuteDialog(std::move(dialog), &record);
  if (result != cmOK && result != cmFileOpen && result != cmFileReplace) {
    return;
  }
  if (result == cmFileReplace) {
    if (TDocWindow* front = FrontDocWindow()) {
      front->Close();
    }
  }
  OpenWindow(record.FileName, readOnly || (record.CheckBox & 1) != 0);
  ExtMask = record.Ext;
}

void AddToFileHistory(std::string_view name) {
  if (TMenuLists* lists = Lists()) {
    lists->AddFront(mlFileHistory, name, nullptr);
  }
}

void OpenFileHistoryEntry(std::size_t index) {
  TMenuLists* lists = Lists();
  if (lists == nullptr || index >= lists->Count(mlFileHistory)) {
    return;
  }
  const std::string name = lists->EntryText(mlFileHistory, index);
  if (DocFileExists(name)) {
    OpenWindow(name, false);
  } else {
    // The program's own Dutch text; the catalogue holds only the framework's texts.
    ReportWithName("Bestand niet gevonden"_cp, name);
  }
}

void SelectWindowListEntry(std::size_t index) {
  TMenuLists* lists = Lists();
  // A stale entry (its window gone) does nothing.
  if (TDocWindow* doc =
          DocWindowOnDesktop(lists != nullptr ? lists->EntryValue(mlWindowList, index) : nullptr)) {
    doc->Select();
  }
}

void RefreshWindowListTitles() {
  TMenuItemList* list = Lists() != nullptr ? Lists()->GetList(mlWindowList) : nullptr;
  if (list == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < list->Count(); ++i) {
    // Only windows still on the desktop are asked; an entry never outlives its window
    // (closing rebuilds the list), but a pointer is not trusted blindly.
    if (TDocWindow* doc = DocWindowOnDesktop(list->Entry(i)->Value)) {
      list->SetEntryText(i, doc->NumberedTitle(menuEntryWidth));
    }
  }
  list->Rebuild();
}
