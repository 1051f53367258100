/*
 * Gives document windows and their editor the program's behaviour on top of the general text
 * window and file editor. The window takes the read-only switch and the renumbering itself and
 * passes what is left of an event to its base class; the editor saves before its base sees the
 * command and handles its other commands afterwards. Dialogs, the local menu and the window counts
 * are reached through DocHost and skipped while it is null. A new file name and a close both lead
 * to RenumberWindows, which sends cmRenumberWindow back to the windows.
 */
#include "windows/doc_window.h"

#include <array>
#include <memory>
#include <typeinfo>

#include "catalogue/catalogue.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"
#include "editor/standard_editor_dialog.h"
#include "framework/file_dialog.h"
#include "framework/help_contexts.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "program/unbuilt_commands.h"
#include "ui/desktop.h"
#include "ui/frame.h"
#include "ui/menu_bar.h"
#include "ui/menu_box.h"
#include "ui/program.h"
#include "ui/status_line.h"
#include "windows/doc_host.h"
#include "windows/doc_titles.h"
#include "windows/doc_windows.h"
#include "windows/short_path.h"

namespace {

constexpr uint8_t hlOpenName = 2;
constexpr uint8_t hlExtension = 4;

void RedrawStatusLine() {
  if (TProgram::StatusLine != nullptr) {
    TProgram::StatusLine->DrawView();
  }
}

// The check marks of the front editor's modes, set after every key. The items are looked up
// once for each menu tree (and again after any menu changed); their marks are read from
// the items themselves, so a mark set from elsewhere is still seen.
constexpr std::array<uint16_t, 4> markedCommands = {cmIndentMode, cmReadOnly, cmRuler,
                                                    cmLineNumbers};

// `marks` runs parallel to markedCommands, so marks[2] belongs to cmRuler; a change in one order
// needs the same change in the other.
void MarkMenuItems(const std::array<bool, markedCommands.size()>& marks) {
  struct TMarkItems {
    TMenuView* Bar = nullptr;
    TMenu* Menu = nullptr;
    uint64_t Revision = 0;
    std::array<TMenuItem*, markedCommands.size()> Items{};
  };
  static TMarkItems found;
  TMenuView* bar = TProgram::MenuBar;
  if (bar == nullptr) {
    return;
  }
  // Another bar, another menu in the same bar or a changed item list can each leave the stored
  // item pointers stale, so the lookup must come before the loop below reads through them.
  if (found.Bar != bar || found.Menu != bar->Menu || found.Revision != TMenuItems::Revision) {
    for (std::size_t i = 0; i < markedCommands.size(); ++i) {
      found.Items[i] = bar->ItemByCommand(markedCommands[i]);
    }
    found.Bar = bar;
    found.Menu = bar->Menu;
    found.Revision = TMenuItems::Revision;
  }
  for (std::size_t i = 0; i < markedCommands.size(); ++i) {
    // A command without a menu item has a null entry and is skipped. The bar is called only for a
    // mark that differs, so a key that changes no mode leaves the menu alone.
    if (found.Items[i] != nullptr && found.Items[i]->Marked != marks[i]) {
      bar->SetItemMarked(markedCommands[i], marks[i]);
    }
  }
}

}  // namespace

// --- TDocEditor ---

TDocEditor::TDocEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                       TIndicator* indicator, const std::string& fileName)
    : TFileEditor(bounds, hScrollBar, vScrollBar, indicator, fileName) {}

void TDocEditor::HandleEvent(TEvent& event) {
  if (event.What == evCommand) {
    const uint16_t command = event.Message.Command;
    if (command == cmSave || command == cmSaveAs) {
      HandleFileCommand(command);
      // Whatever became of the save, the name is the one the user works with.
      AddToFileHistory(FileName);
      ClearEvent(event);
      return;
    }
  }
  // The base may use up the event or change its type, so the type is tested again before the
  // remaining commands are tried.
  TFileEditor::HandleEvent(event);
  if (event.What != evCommand) {
    return;
  }
  switch (event.Message.Command) {
    case cmSelectAll:
      // The lock holds back the display until both the selection and the cursor tracking are done;
      // each Lock needs its Unlock.
      Lock();
      SelectAll();
      TrackCursor(false);
      Unlock();
      ClearEvent(event);
      break;
    case cmToggleCase:
      Lock();
      ToggleCase();
      TrackCursor(false);
      Unlock();
      ClearEvent(event);
      break;
    case cmTextSize:
      // Cleared before the dialog runs, so the command is used up even when there is no host to
      // show one.
      ClearEvent(event);
      if (DocHost != nullptr) {
        DocHost->RunTextSizeDialog(*this);
      }
      break;
    case cmInsertChar:
      ClearEvent(event);
      if (DocHost != nullptr && !ReadOnly) {
        DocHost->RunInsertCharDialog(*this);
      }
      break;
    default:
      break;
  }
}

void TDocEditor::PrintText() {
  // The host gets both page fields by reference, so the range it stores stays with this editor for
  // the next print.
  if (DocHost != nullptr) {
    DocHost->RunPrintDialog(*this, PrintFromPage, PrintToPage);
  }
}

void TDocEditor::GotoLineDialog() {
  if (DocHost != nullptr) {
    DocHost->RunGotoLineDialog(*this);
  }
}

void TDocEditor::ConvertKeyEvent(TEvent& event) {
  // Must be read before the base call, which turns the key into a command. It limits the filter
  // and the swap below to commands that came from a key here; the same command from a menu passes
  // unchanged.
  const bool wasKey = event.What == evKeyDown;
  TFileEditor::ConvertKeyEvent(event);
  if (wasKey && event.What == evCommand && CommandWithheld(event.Message.Command)) {
    ClearEvent(event);
    return;
  }
  if (!wasKey || event.What != evCommand || !SwapWMove) {
    return;
  }
  // A reference into the event, so an assignment changes the command that is sent on: under
  // SwapWMove a key bound to cmEdWordRight yields cmEdBoundaryRight, and the reverse.
  uint16_t& command = event.Message.Command;
  switch (command) {
    case cmEdBoundaryRight:
      command = cmEdWordRight;
      break;
    case cmEdWordRight:
      command = cmEdBoundaryRight;
      break;
    case cmEdBoundaryLeft:
      command = cmEdWordLeft;
      break;
    case cmEdWordLeft:
      command = cmEdBoundaryLeft;
      break;
    default:
      break;
  }
}

void TDocEditor::AdjustCommandStates(TCommandMask& enabled) const {
  static const TCommandMask readOnlyBit = CommandBit(cmReadOnly);
  static const TCommandMask bracketLeftBit = CommandBit(cmBracketLeft);
  static const TCommandMask bracketRightBit = CommandBit(cmBracketRight);
  const auto set = [&enabled](TCommandMask bit, bool on) {
    enabled = on ? enabled | bit : enabled & ~bit;
  };
  // A modified text may only become read-only where the user allowed it. (The clipboard's
  // own entry is not applied.)
  set(readOnlyBit, ReadOnly || ROifModified || !Modified);
  // The bracket commands apply where the cursor stands on a bracket or quote to match.
  set(bracketLeftBit, CanMatchBracket(false));
  set(bracketRightBit, CanMatchBracket(true));
}

void TDocEditor::UpdateCommandStates() {
  TFileEditor::UpdateCommandStates();
  // The menu bar is shared by all windows, so an editor in the background must not overwrite the
  // marks of the active one.
  if (!GetState(sfActive)) {
    return;
  }
  // The owner is a document window but in tests: its exact type is asked first, as this
  // runs after every key and a full cast walks the class tree.
  auto* window = Owner != nullptr && typeid(*Owner) == typeid(TDocWindow)
                     ? static_cast<TDocWindow*>(Owner)
                     : dynamic_cast<TTextWindow*>(Owner);
  // The order is that of markedCommands. A ruler or line number column that does not exist counts
  // as not shown.
  MarkMenuItems(
      {AutoIndent, ReadOnly,
       window != nullptr && window->Ruler != nullptr && window->Ruler->GetState(sfVisible),
       window != nullptr && window->LineNumbers != nullptr &&
           window->LineNumbers->GetState(sfVisible)});
}

void TDocEditor::CutToFile() {
  // Deletion waits for a true result from the write, and a read-only text is turned away before
  // any dialog appears.
  if (!ReadOnly && AskFileAndWriteSelection(dhCutToFile)) {
    DeleteSelection();
  }
}

// Copying leaves the text as it is, so read-only texts are allowed and the result needs no
// follow-up.
void TDocEditor::CopyToFile() { (void)AskFileAndWriteSelection(dhCopyToFile); }

void TDocEditor::PasteFromFile() {
  if (ReadOnly || TProgram::Application == nullptr) {
    return;
  }
  // The program's own Dutch text; the catalogue holds only the framework's texts.
  auto dialog = std::make_unique<TFileDialog>("*.*", std::string("Plakken uit"_cp),
                                              CatalogueText(msgNameLabel),
                                              fdOpenButton | fdHelpButton | FileListOptions(),
                                              hlOpenName, hlExtension, hcPasteDialog, DirPaste);
  TFileDialogRec record;
  record.FileName = "*.*";
  record.Ext = ExtMask;
  const uint16_t result = TProgram::Application->ExecuteDialog(std::move(dialog), &record);
  if (result == cmCancel) {
    return;
  }
  // Stored before the file is loaded, so the chosen mask is kept even when the load fails; a
  // cancel leaves the old one.
  ExtMask = record.Ext;
  // A loader outside any window, with the load rules (line ends, size limit, reports) of
  // every editor; the insertion then goes through the replace primitive, with its undo
  // record and its size check.
  TFileEditor source(TRect(0, 0, 0, 0), nullptr, nullptr, nullptr, record.FileName);
  if (!source.IsValid) {
    return;
  }
  // InsertFromEditor works from the source's selection, so the whole loaded text has to be
  // selected first.
  source.SetSelection(0, source.TextLength, true);
  InsertFromEditor(source);
}

void TDocEditor::SetControlCharMode(uint8_t mode) {
  TFileEditor::SetControlCharMode(mode);
  RedrawStatusLine();
}

void TDocEditor::ToggleAutoIndent() {
  TFileEditor::ToggleAutoIndent();
  RedrawStatusLine();
}

void TDocEditor::ToggleHideLinks() {
  // While hiding is not allowed the call changes nothing in either direction.
  if (!LinkHidingAllowed) {
    return;
  }
  TFileEditor::ToggleHideLinks();
  RedrawStatusLine();
}

bool TDocEditor::WriteFile() {
  const bool written = TFileEditor::WriteFile();
  // The clipboard forgets its name after a save as; the history keeps it.
  if (written && IsClipboard()) {
    // This runs inside the save, so the entry HandleEvent makes afterwards finds the name already
    // gone and adds nothing.
    AddToFileHistory(FileName);
  }
  return written;
}

void TDocEditor::FileNameChanged() {
  TFileEditor::FileNameChanged();
  // The window list holds title texts made earlier, so a new name appears there only once the list
  // is rebuilt.
  RenumberWindows();
}

// --- TDocWindow ---

TDocWindow::TDocWindow(const TRect& bounds, const std::string& fileName, int number)
    : TTextWindow(bounds, fileName, number,
                  [](const TRect& r, TScrollBar* h, TScrollBar* v, TIndicator* indicator,
                     const std::string& name) -> std::unique_ptr<TTextEditor> {
                    // The base class builds its editor through this function. DocEditor() relies
                    // on it: its static_cast is valid because the editor made here is a
                    // TDocEditor.
                    return std::make_unique<TDocEditor>(r, h, v, indicator, name);
                  }) {
  // Without this bit the broadcasts handled in HandleEvent, such as cmSaveAll and cmCloseAll,
  // would not reach the window.
  EventMask |= evBroadcast;
}

TDocWindow::~TDocWindow() {
  // This body runs before the base class destructor, so the editor can still be asked; the global
  // pointer would otherwise outlive it.
  if (Editor != nullptr && Editor->IsClipboard()) {
    ClipboardEditor = nullptr;
  }
}

TDocEditor* TDocWindow::DocEditor() const { return static_cast<TDocEditor*>(Editor); }

bool TDocWindow::IsClipboardWindow() const { return Editor != nullptr && Editor->IsClipboard(); }

std::string TDocWindow::TitleText(std::size_t maxSize, bool withPath) {
  // A missing editor is treated as an empty name, which gives the title of a text without a file.
  return DocTitleText(Editor != nullptr ? std::string_view(Editor->FileName) : std::string_view(),
                      IsClipboardWindow(), maxSize, withPath);
}

std::string TDocWindow::NumberedTitle(std::size_t maxSize) {
  // With maxSize 31, window 3 spends four characters on "~3~" and the space and leaves 27 for the
  // title; window 12 spends three and leaves 28.
  return NumberedDocTitle(Number, maxSize,
                          [this](std::size_t width) { return TitleText(width, ShowPath); });
}

std::string TDocWindow::GetTitle(int maxSize) {
  // A negative width would become a huge unsigned number in the cast, so it is turned into 0.
  return TitleText(maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0, ShowPath);
}

void TDocWindow::SwitchReadOnly(bool state) {
  if (IsClipboardWindow() || Editor == nullptr) {
    return;
  }
  // Only the step from writable to read-only can be refused; switching back, or repeating the
  // present state, passes.
  if (state && !Editor->ReadOnly && Editor->Modified && !ROifModified) {
    // The program's own Dutch text; the catalogue holds only the framework's texts.
    std::string text = "\x03";
    text += "Kan niet op alleen lezen overgaan voor"_cp;
    text += "\r\x03";
    text += PathTitle(36);
    text += "\r\x03";
    text += "Tekst is gewijzigd"_cp;
    // The text is passed as an argument to "%s", so a percent sign in a file name is not read as a
    // format.
    MessageBox("%s", {std::string_view(text)}, mfError | mfOKButton);
    return;
  }
  Editor->SetReadOnly(state);
  UpdatePalette();
}

void TDocWindow::UpdatePalette() {
  if (IsClipboardWindow()) {
    return;
  }
  const bool grey = GreyReadOnly && Editor != nullptr && Editor->ReadOnly;
  Palette = grey ? wpGrayWindow : wpBlueWindow;
  DrawView();
}

bool TDocWindow::CloseWindow() {
  if (!Valid(cmClose)) {
    return false;
  }
  // Asked before the window is destroyed, because the answer comes from its editor.
  const bool clipboard = IsClipboardWindow();
  if (DocHost != nullptr) {
    if (clipboard) {
      DocHost->DocClipboardShown() = false;
    } else {
      // Must precede RenumberWindows, which starts numbering at this count: after closing one of
      // three windows the others become 2 and 1, not 3 and 2.
      --DocHost->DocWindowCount();
    }
  }
  if (clipboard) {
    Hide();
    // Hidden, it must not stand in front of the windows the user works in.
    PutInFrontOf(nullptr);
  } else if (Owner != nullptr) {
    // The window is gone after this call, so nothing below may touch a member.
    Owner->Destroy(this);
  }
  RenumberWindows();
  return true;
}

void TDocWindow::Close() { (void)CloseWindow(); }

void TDocWindow::RunLocalMenu(TEvent& event) {
  ClearEvent(event);
  TDesktop* desktop = TProgram::Desktop;
  if (DocHost == nullptr || desktop == nullptr) {
    return;
  }
  // Selected first, so that the command chosen from the menu, which is posted as an ordinary
  // event, finds this window in front.
  if (!GetState(sfSelected)) {
    Select();
  }
  const TPoint where = desktop->MakeLocal(event.Mouse.Where);
  // The host takes y before x, the reverse of the usual order. The box stays owned here and is
  // freed on return, after ExecView has finished with it.
  std::unique_ptr<TMenuBox> box = DocHost->DocLocalMenu(where.Y, where.X);
  if (box == nullptr) {
    return;
  }
  if (TMenuItem* item = FindItemByCommand(box->Menu, cmReadOnly)) {
    item->Marked = Editor != nullptr && Editor->ReadOnly;
  }
  const uint16_t command = desktop->ExecView(box.get());
  if (command != 0) {
    TProgram::Application->PutEvent(TEvent::Command(command));
  }
}

void TDocWindow::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown && event.Mouse.Buttons == mbRightButtonDown) {
    RunLocalMenu(event);
    return;
  }
  if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmReadOnly:
        if (Editor != nullptr) {
          SwitchReadOnly(!Editor->ReadOnly);
          ClearEvent(event);
        }
        break;
      case cmRenumberWindow:
        if (!IsClipboardWindow()) {
          Number = static_cast<int>(event.Message.InfoInt);
          if (Frame != nullptr) {
            Frame->DrawView();
          }
          // Clearing is the answer RenumberWindows waits for: it then counts down and lists this
          // window. The clipboard window leaves the event alone and so uses up no number.
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evBroadcast) {
    switch (event.Message.Command) {
      case cmSaveAll:
        // The event is not cleared, so the broadcast goes on to the other windows.
        if (!IsClipboardWindow() && Editor != nullptr && !Editor->ReadOnly) {
          (void)DocEditor()->Save();
        }
        break;
      case cmCloseAll:
        if (!CloseWindow()) {
          // Clearing stops the broadcast: once the user keeps one window, the windows after it are
          // not asked to close.
          ClearEvent(event);
        }
        // A successful close may have destroyed this object, so the base handler must not be
        // reached.
        return;
      case cmAllReadOnly:
        SwitchReadOnly(AllReadOnly);
        break;
      case cmQueryDocWindow:
        // The cleared event carries this window back as the result of Message. The broadcast
        // starts at the front, so FrontDocWindow gets the first document window that answers.
        ClearEvent(event);
        return;
      case cmRedrawTitles:
        if (Frame != nullptr) {
          Frame->DrawView();
        }
        break;
      case cmUpdatePalette:
        UpdatePalette();
        break;
      default:
        break;
    }
  }
  // Broadcasts that were handled but not cleared still go to the base class, and through it to the
  // views inside the window.
  if (event.What != evNothing) {
    TTextWindow::HandleEvent(event);
  }
}
