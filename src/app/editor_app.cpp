// editor_app.cpp: start-up, command dispatch, idle work and shut-down of the application.
#include "app/editor_app.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "app/app_color_groups.h"
#include "app/app_menu_bar.h"
#include "app/directories_dialog.h"
#include "app/dos_command.h"
#include "app/dos_shell.h"
#include "app/emergency_save.h"
#include "app/general_preferences.h"
#include "app/program_paths.h"
#include "app/show_help.h"
#include "catalogue/catalogue.h"
#include "dialogs/char_dialogs.h"
#include "dialogs/display_mode_dialog.h"
#include "dialogs/goto_line_dialog.h"
#include "dialogs/info_dialog.h"
#include "editor/editor_command_table.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/standard_editor_dialog.h"
#include "editor/text_file_format.h"
#include "framework/color_dialog.h"
#include "framework/dir_dialog.h"
#include "framework/help_contexts.h"
#include "framework/message_box.h"
#include "framework/mouse_dialog.h"
#include "os/clock.h"
#include "os/cp437.h"
#include "os/emergency.h"
#include "os/file_system.h"
#include "os/osc52.h"
#include "os/utf8_text.h"
#include "print/page_layout_dialog.h"
#include "print/print_dialog.h"
#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "program/unbuilt_commands.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/event.h"
#include "ui/history_store.h"
#include "ui/list_viewer.h"
#include "ui/palette.h"
#include "ui/window.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"
#include "windows/menu_item_list.h"

namespace {

// The history list of the file dialogs' extension input.
constexpr uint8_t extHistoryId = 4;
// The change-directory dialog: its history list and help topic.
constexpr uint8_t dirHistoryId = 1;

// Their check marks, which the focused document window sets.
constexpr std::initializer_list<uint16_t> windowMarks = {cmReadOnly, cmIndentMode, cmRuler,
                                                         cmLineNumbers};
// Commands that need at least one window.
constexpr std::initializer_list<uint16_t> windowCommands = {
    cmClose, cmCascade, cmSaveAll, cmCloseAll, cmTileVertical, cmTileHorizontal, cmTextSize};
// Commands that need two windows.
constexpr std::initializer_list<uint16_t> twoWindowCommands = {cmNext, cmPrev};

void EnableIf(std::initializer_list<uint16_t> commands, bool enable) {
  if (enable) {
    TView::EnableCommands(commands);
  } else {
    TView::DisableCommands(commands);
  }
}

// The status-line message of reading and saving, while the application is up.
void ShowEditorStatus(std::string_view message) {
  if (DocHost != nullptr) {
    DocHost->ShowStatusMessage(message);
  }
}

// Cut and copy also reach the terminal's clipboard: UTF-8 with LF line ends.
void SendToSystemClipboard(std::string_view text) {
  if (!Osc52 || TProgram::Application == nullptr || !TerminalTakesOsc52(std::getenv("TERM"))) {
    return;
  }
  std::string utf8;
  AppendUtf8Text(utf8, ToUnixLineEnds(text));
  const std::string sequence = Osc52Sequence(utf8);
  if (!sequence.empty()) {
    TProgram::Application->Terminal().SendControl(sequence);
  }
}

uint16_t ScreenModeOfKind(int16_t kind) {
  switch (kind) {
    case apBlackWhite:
      return smBW80;
    case apMonochrome:
      return smMono;
    default:
      return smCO80;
  }
}

}  // namespace

TEditorApp::TEditorApp(TTerminal& terminal, const TCommandLine& commandLine)
    : TApplication(terminal), ClockSource(CurrentClockTime) {
  DocHost = this;
  // Features not built yet stay disabled wherever the menus, status line or keys offer them.
  WithholdCommands(UnbuiltCommandSet());
  InstallEditorDialogHook();
  // The framework's lists say "<empty>"; this program speaks Dutch.
  TListViewer::EmptyText = "<leeg>";
  // The menu bar comes up with the program's title; the clock follows with the options.
  ShowClock = false;
  Init();
  CreateClipboardWindow();
  Store.DosCommands().clear();
  Clock = {};
  WindowCount = 0;
  ClipboardShown = false;
  ResetOptionState(static_cast<int16_t>(AppPaletteKind));
  AllReadOnly = false;
  for (int kind = apColor; kind <= apMonochrome; ++kind) {
    AppPalette(kind) = DefaultAppPalette(kind);
  }
  // A missing or unreadable options file leaves the defaults.
  static_cast<void>(Store.Load());
  // The notes of the last emergency save are shown once and then dropped.
  RecoveredNames = std::move(Store.Recovered());
  Store.Recovered().clear();
  if (TAppMenuBar* bar = AppMenuBar()) {
    for (const std::string& name : Store.FileHistory()) {
      bar->Lists.Append(mlFileHistory, name, nullptr);
    }
  }
  TakeStoredPalettes();
  HistoryStore().Clear(extHistoryId);
  for (const std::string& ext : Store.ExtHistory()) {
    HistoryAdd(extHistoryId, ext);
  }
  InstallOptionEffects(this);
  if (commandLine.BigTexts) {
    AllowBigTextsForRun();
  }
  ApplyOptionSettings();
  SetEmergencyAction(EmergencyExit);
  SetEmergencyArmed(EmergencySave);
  ProcessCommandLine(commandLine);
  if (InitialWin && !AllReadOnly && WindowCount == 0) {
    OpenDocument("", false);
  }
  if (AllReadOnly) {
    SetAllReadOnly(true);
  }
  // The menus just built have not seen the enabled set yet; the first idle pass tells
  // them even when it changes nothing.
  CommandSetChanged = true;
}

TEditorApp::~TEditorApp() {
  SetEmergencyArmed(false);
  SetEmergencyAction(nullptr);
  if (!ShutDownDone) {
    static_cast<void>(SaveOptionsNow());
  }
  InstallOptionEffects(nullptr);
  if (DocHost == this) {
    DocHost = nullptr;
  }
  EditorStatusHook = nullptr;
  ClipboardCopyHook = nullptr;
  WithholdCommands(TCommandSet::Empty());
}

void TEditorApp::ShutDown() {
  if (ShutDownDone) {
    return;
  }
  ShutDownDone = true;
  if (!SaveOptionsNow()) {
    const std::string shownName = Utf8ToCp437(OptionsFileName);
    std::string format(1, '\x03');
    format += TOptionStore::SaveFailedText();
    format += "\r\x03%s";
    MessageBox(format, {TFormatArg(shownName)}, mfWarning | mfOKButton);
  }
}

bool TEditorApp::SaveOptionsNow() {
  PutBackPalettes();
  if (TAppMenuBar* bar = AppMenuBar()) {
    std::vector<std::string>& history = Store.FileHistory();
    history.clear();
    for (std::size_t i = 0; i < bar->Lists.Count(mlFileHistory); ++i) {
      history.push_back(bar->Lists.EntryText(mlFileHistory, i));
    }
  }
  std::vector<std::string>& exts = Store.ExtHistory();
  exts.clear();
  for (int i = 0; i < HistoryCount(extHistoryId); ++i) {
    exts.push_back(HistoryStr(extHistoryId, i));
  }
  return Store.Save();
}

void TEditorApp::TakeStoredPalettes() {
  for (int kind = apColor; kind <= apMonochrome; ++kind) {
    if (!Store.PaletteIsDefault(kind)) {
      AppPalette(kind) = TPalette(Store.Palette(kind));
    }
  }
}

void TEditorApp::PutBackPalettes() {
  for (int kind = apColor; kind <= apMonochrome; ++kind) {
    const TPalette& palette = AppPalette(kind);
    Store.SetPalette(kind, palette.Bytes(), palette == DefaultAppPalette(kind));
  }
}

// Menu bar and status line.

std::unique_ptr<TMenuBar> TEditorApp::InitMenuBar(const TRect& bounds) {
  TRect r = bounds;
  r.B.Y = r.A.Y + 1;
  const std::string title = MenuTitle(Clock, ClockSource(), ClockMarks());
  return std::make_unique<TAppMenuBar>(r, BuildMenuTree(), title);
}

std::unique_ptr<TStatusLine> TEditorApp::InitStatusLine(const TRect& bounds) {
  TRect r = bounds;
  r.A.Y = r.B.Y - 1;
  auto line = std::make_unique<TAppStatusLine>(r, BuildStatusDefs());
  line->FrontDocument = [this] { return FrontDocIndicators(); };
  return line;
}

TAppMenuBar* TEditorApp::AppMenuBar() const {
  // Asked on every idle pass: the exact type first, as a full cast walks the class tree.
  if (MenuBar != nullptr && typeid(*MenuBar) == typeid(TAppMenuBar)) {
    return static_cast<TAppMenuBar*>(MenuBar);
  }
  return dynamic_cast<TAppMenuBar*>(MenuBar);
}

TAppStatusLine* TEditorApp::AppStatusLine() const {
  return dynamic_cast<TAppStatusLine*>(StatusLine);
}

void TEditorApp::SetMessage(std::string_view text) {
  if (TAppStatusLine* line = AppStatusLine()) {
    line->SetMessage(text);
  }
}

void TEditorApp::SetItemMarked(uint16_t command, bool marked) {
  if (MenuBar != nullptr) {
    MenuBar->SetItemMarked(command, marked);
  }
}

bool TEditorApp::ItemMarked(uint16_t command) {
  return MenuBar != nullptr && MenuBar->ItemMarked(command);
}

void TEditorApp::SetTitle(std::string_view text) {
  if (TAppMenuBar* bar = AppMenuBar()) {
    bar->SetTitle(text);
  }
}

TClockMarks TEditorApp::ClockMarks() const { return CatalogueClockMarks(); }

const TPalette* TEditorApp::GetPalette() const {
  const int kind =
      AppPaletteKind >= apColor && AppPaletteKind <= apMonochrome ? AppPaletteKind : apColor;
  return &const_cast<TEditorApp*>(this)->AppPalette(kind);
}

// Document windows.

TWindow* TEditorApp::FrontDocWindow() { return ::FrontDocWindow(); }

std::optional<TDocIndicators> TEditorApp::FrontDocIndicators() {
  TDocWindow* window = ::FrontDocWindow();
  TDocEditor* editor = window != nullptr ? window->DocEditor() : nullptr;
  if (editor == nullptr) {
    return std::nullopt;
  }
  TDocIndicators indicators;
  indicators.HideLinks = editor->HideLinks;
  indicators.UnixFlag = editor->UnixFlag;
  indicators.Utf8Flag = editor->Utf8Flag;
  indicators.AutoIndent = editor->AutoIndent;
  indicators.ControlCharMode = editor->ControlCharMode;
  indicators.ReadOnly = editor->ReadOnly;
  indicators.IsHiddenClipboard = window->IsClipboardWindow() && !ClipboardShown;
  return indicators;
}

TMenuLists* TEditorApp::DocMenuLists() {
  TAppMenuBar* bar = AppMenuBar();
  return bar != nullptr ? &bar->Lists : nullptr;
}

void TEditorApp::ShowStatusMessage(std::string_view text) {
  SetMessage(text);
  // Reading and saving run outside the event loop, which would show the message only
  // after the work is done; the screen is brought up to date at once instead.
  if (!InRepaint()) {
    Repaint();
  }
}

std::unique_ptr<TMenuBox> TEditorApp::DocLocalMenu(int y, int x) { return BuildLocalMenu(y, x); }

// Commands.

void TEditorApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.What != evCommand) {
    return;
  }
  const uint16_t command = event.Message.Command;
  if (HandleAppCommand(command)) {
    ClearEvent(event);
  } else if (command >= cmFileHistoryFirst && command <= cmFileHistoryLast) {
    OpenFileHistoryEntry(command - cmFileHistoryFirst);
    ClearEvent(event);
  } else if (command >= cmWindowListFirst && command <= cmWindowListLast) {
    SelectWindowListEntry(command - cmWindowListFirst);
    ClearEvent(event);
  }
}

bool TEditorApp::HandleAppCommand(uint16_t command) {
  if (command >= cmRunCommand1 && command <= cmRunCommand10) {
    RunStoredDosCommand(command - cmRunCommand1);
    return true;
  }
  switch (command) {
    case cmHelp:
      ShowHelp(hcNoContext);
      return true;
    case cmNew:
      OpenDocument("", false);
      return true;
    case cmOpen:
      RunOpenDialog("*.*", false);
      return true;
    case cmReadFile:
      RunOpenDialog("*.*", true);
      return true;
    case cmSaveAll:
    case cmCloseAll:
      Message(Desktop, evBroadcast, command);
      return true;
    case cmChangeDir:
      RunChangeDirDialog();
      return true;
    case cmDosPrompt:
      RunDosShell();
      return true;
    case cmPageLayout:
      RunPageLayoutDialog();
      return true;
    case cmDosCommand:
      RunDosCommandDialog();
      return true;
    case cmShowClipboard:
      ShowClipboard();
      return true;
    case cmEgaLines:
      ToggleEgaLines();
      return true;
    case cmClearFileHistory:
      if (TAppMenuBar* bar = AppMenuBar()) {
        bar->Lists.Clear(mlFileHistory);
      }
      Store.FileHistory().clear();
      return true;
    case cmPrefWordChars:
      RunWordCharsDialog();
      return true;
    case cmPrefColors:
      RunColorsDialog();
      return true;
    case cmPrefMouse:
      RunMouseDialog();
      return true;
    case cmPrefGeneral:
      RunGeneralPreferences();
      return true;
    case cmPrefDisplayMode:
      RunDisplayModeDialog();
      return true;
    case cmAllReadOnly:
      SetAllReadOnly(!AllReadOnly);
      return true;
    case cmPrefDirectories:
      RunDirectoriesDialog();
      return true;
    case cmTileVertical:
    case cmTileHorizontal:
      if (Desktop != nullptr) {
        Desktop->TileColumnsFirst = command == cmTileHorizontal;
      }
      Tile();
      return true;
    case cmMemoryUsage:
      RunMemoryDialog();
      return true;
    case cmAbout:
      RunAboutDialog();
      return true;
    default:
      return false;
  }
}

void TEditorApp::SetAllReadOnly(bool value) {
  AllReadOnly = value;
  // Each document window switches its own read-only state to the one carried along.
  Message(Desktop, evBroadcast, cmAllReadOnly, nullptr, value ? 1 : 0);
  SetItemMarked(cmAllReadOnly, value);
  if (StatusLine != nullptr) {
    StatusLine->DrawView();
  }
}

void TEditorApp::ToggleEgaLines() {
  SetScreenMode(static_cast<uint16_t>(ScreenMode ^ smFont8x8));
  SetItemMarked(cmEgaLines, (ScreenMode & smFont8x8) != 0);
}

void TEditorApp::ProcessCommandLine(const TCommandLine& commandLine) {
  for (const TCommandLineAction& action : commandLine.Actions) {
    switch (action.Kind) {
      case TCommandLineAction::TKind::AllReadOnly:
        AllReadOnly = true;
        break;
      case TCommandLineAction::TKind::OpenWildcard:
        RunOpenDialog(action.Text, false);
        break;
      case TCommandLineAction::TKind::OpenFile: {
        TWindow* before = FrontDocWindow();
        OpenDocument(action.Text, false);
        // Every open makes a new front window; none is there when the file did not open.
        auto* opened = dynamic_cast<TDocWindow*>(FrontDocWindow());
        if (action.Line != 0 && opened != nullptr && opened != before &&
            opened->DocEditor() != nullptr) {
          opened->DocEditor()->GotoLine(action.Line);
        }
        break;
      }
    }
  }
}

// Idle.

void TEditorApp::EmergencyExit(int sig) {
  auto* app = dynamic_cast<TEditorApp*>(TProgram::Application);
  if (app != nullptr) {
    const char* home = std::getenv("HOME");
    app->Store.Recovered() = SaveModifiedTexts(home != nullptr ? home : "");
    // Nothing is shown: the terminal may be gone. A failed options save loses the notes
    // only; the copies are written.
    static_cast<void>(app->SaveOptionsNow());
    app->ShutDownDone = true;
  }
  // Exit gives the terminal back, as far as it still exists.
  std::exit(128 + sig);
}

void TEditorApp::Idle() {
  if (!RecoveredNames.empty()) {
    const std::string text = RecoveredTextsMessage(RecoveredNames);
    RecoveredNames.clear();
    MessageBox("%s", {TFormatArg(text)}, mfInformation | mfOKButton);
  }
  UpdateCommands();
  UpdateClock();
  TApplication::Idle();
}

int TEditorApp::IdleWaitMs() {
  if (MenuBar == nullptr || !ShowClock) {
    return -1;  // nothing on the screen changes by itself
  }
  // A wake-up just after the clock turns over, so the new time shows at once.
  constexpr int lateMs = 2;
  return MsToNextWallPeriod(ClockSeconds ? 1000 : 60000) + lateMs;
}

void TEditorApp::ReportFailure(std::string_view what) {
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  }
  // A log that cannot be written loses only the log line; the box still tells the user.
  (void)WriteAppend(FailureLogName, std::string(stamp) + std::string(what) + "\n");
  MessageBox(CatalogueText(msgUnexpectedFailure), {TFormatArg(Utf8ToCp437(what))},
             mfError | mfOKButton);
}

void TEditorApp::UpdateCommands() {
  const int windows = WindowCount + (ClipboardShown ? 1 : 0);
  const TAppMenuBar* bar = AppMenuBar();
  const bool history = bar != nullptr && bar->Lists.Count(mlFileHistory) > 0;
  // This runs after every key: with the same windows and history as last time, and nobody's
  // change of the command set since, it would change nothing.
  if (windows > 0 && windows == CommandsAppliedFor.Windows &&
      history == CommandsAppliedFor.History && CommandSetRevision == CommandsAppliedFor.Revision) {
    return;
  }
  if (windows == 0) {
    // The editor commands need a text to work on.
    for (const TEditorCommand& entry : EditorCommands()) {
      if (entry.InMenus) {
        DisableCommand(entry.Command);
      }
    }
    for (const uint16_t command : windowMarks) {
      SetItemMarked(command, false);
    }
  }
  EnableIf(windowCommands, windows > 0);
  EnableIf(twoWindowCommands, windows > 1);
  EnableIf({cmClearFileHistory}, history);
  UpdateHelpCommand();
  CommandsAppliedFor = {windows, history, CommandSetRevision};
}

// Without a help file the desktop's help is disabled, but a dialog's Help button and F1
// still work and report the missing file. Checked before every event, as a key typed
// right after a dialog opens may come before the next idle pass.
void TEditorApp::UpdateHelpCommand() {
  if (HelpFilePresent || dynamic_cast<TDialog*>(TopView()) != nullptr) {
    EnableCommand(cmHelp);
  } else {
    DisableCommand(cmHelp);
  }
}

void TEditorApp::GetEvent(TEvent& event) {
  // Every event loop, a dialog's too, passes here: a hang-up is answered at once.
  ActOnEmergency();
  UpdateHelpCommand();
  TApplication::GetEvent(event);
  ActOnEmergency();
}

void TEditorApp::UpdateClock() {
  if (MenuBar == nullptr || !ShowClock) {
    return;
  }
  // Asked after every key: the marks are looked up only when the text changes.
  const TClockTime now = ClockSource();
  if (AdvanceClock(Clock, now)) {
    SetTitle(FormatClockText(now, Hours24, ClockSeconds, ClockMarks()));
  }
}

// Effects of the option setters.

void TEditorApp::SetCriticalErrorAbort(bool) {
  // No device prompts for a retry here: failures are ordinary I/O errors.
}

void TEditorApp::RedrawStatusLine() {
  if (StatusLine != nullptr) {
    StatusLine->DrawView();
  }
}

void TEditorApp::RedrawWindowTitles() {
  if (Desktop != nullptr) {
    Message(Desktop, evBroadcast, cmRedrawTitles);
  }
  RefreshWindowListTitles();
}

void TEditorApp::RefreshMenuTitle() { SetTitle(MenuTitle(Clock, ClockSource(), ClockMarks())); }

void TEditorApp::UpdateWindowPalettes() {
  if (Desktop != nullptr) {
    Message(Desktop, evBroadcast, cmUpdatePalette);
  }
}

int16_t TEditorApp::CurrentPaletteKind() const { return static_cast<int16_t>(AppPaletteKind); }

void TEditorApp::SwitchDisplayMode(int16_t kind) {
  SetScreenMode(static_cast<uint16_t>(ScreenModeOfKind(kind) | (ScreenMode & smFont8x8)));
  RedrawAll();
}

void TEditorApp::RepaintScreen() { RedrawAll(); }

// Document windows.

void TEditorApp::OpenDocument(const std::string& name, bool readOnly) {
  static_cast<void>(OpenWindow(name, readOnly));
}
void TEditorApp::RunOpenDialog(const std::string& wildcard, bool readOnly) {
  ::RunOpenDialog(wildcard, readOnly);
}
void TEditorApp::ShowClipboard() { ShowClipboardWindow(); }
void TEditorApp::ShowHelp(uint16_t context) { ::ShowHelp(context); }
void TEditorApp::OpenFileHistoryEntry(int index) {
  ::OpenFileHistoryEntry(static_cast<std::size_t>(index));
}
void TEditorApp::SelectWindowListEntry(int index) {
  ::SelectWindowListEntry(static_cast<std::size_t>(index));
}
void TEditorApp::CreateClipboardWindow() { ::CreateClipboardWindow(); }
void TEditorApp::InstallEditorDialogHook() {
  // The standard hook shows the program's file, find and replace dialogs and its boxes.
  EditorDialogHook = StandardEditorDialog;
  EditorStatusHook = ShowEditorStatus;
  ClipboardCopyHook = SendToSystemClipboard;
}

// The shell and the preference dialogs.

void TEditorApp::RunDosShell() { DosShell(); }
void TEditorApp::RunDosCommandDialog() { RunDosCommand(Store.DosCommands(), 0); }
void TEditorApp::RunStoredDosCommand(int index) { RunDosCommand(Store.DosCommands(), index + 1); }

void TEditorApp::RunGeneralPreferences() {
  TGeneralPrefsRecord record = CaptureGeneralPrefs();
  if (ExecuteDialog(std::make_unique<TGeneralPrefsDialog>(), &record) == cmOK) {
    ApplyGeneralPrefs(record);
  }
  // Cancelled or not, the front text is drawn again.
  if (TDocWindow* window = ::FrontDocWindow()) {
    if (TDocEditor* editor = window->DocEditor()) {
      editor->DrawView();
    }
  }
}

void TEditorApp::RunDirectoriesDialog() {
  TDirectoriesRecord record = CaptureDirectories();
  if (ExecuteDialog(std::make_unique<TDirectoriesDialog>(), &record) == cmOK) {
    ApplyDirectories(record);
  }
}

// Steps of the dialogs and viewers. A stub only reports being reached: its command is
// withheld until the feature is built (program/unbuilt_commands.h).

void TEditorApp::RunChangeDirDialog() {
  // Change mode with a Help button and sorted subdirectories; OK changes the directory.
  static_cast<void>(ExecuteDialog(
      std::make_unique<TDirDialog>(cdHelpButton | cdSortSubdirs, dirHistoryId, hcChangeDirDialog),
      nullptr));
}
void TEditorApp::RunPageLayoutDialog() { PageLayoutCommand(); }
void TEditorApp::RunWordCharsDialog() { ::RunWordCharsDialog(); }
void TEditorApp::RunColorsDialog() {
  const int kind = std::clamp(AppPaletteKind, apColor, apMonochrome);
  const auto putInEffect = [this, kind](const std::string& bytes) {
    AppPalette(kind) = TPalette(bytes);
    RedrawAll();
  };
  auto dialog = std::make_unique<TColorDialog>(AppColorGroups(GreyReadOnly), kind == apMonochrome);
  dialog->Apply = putInEffect;
  dialog->Defaults = [kind] { return DefaultAppPalette(kind).Bytes(); };
  // The dialog edits a copy: Annuleren leaves the palette as it was, or as the last
  // Toepassen left it.
  std::string palette = AppPalette(kind).Bytes();
  if (ExecuteDialog(std::move(dialog), &palette) != cmCancel) {
    putInEffect(palette);
  }
}
void TEditorApp::RunMouseDialog() {
  if (const std::optional<TMouseSettings> settings = ::RunMouseDialog()) {
    SetMouseReverse(settings->Reverse);
    SetDblClickDelay(settings->DblClickDelay);
  }
}
void TEditorApp::RunDisplayModeDialog() {
  if (const std::optional<int16_t> kind = AskDisplayMode(DisplayMode)) {
    SetDisplayMode(*kind);
  }
}
void TEditorApp::RunMemoryDialog() { ::RunMemoryDialog(); }
void TEditorApp::RunAboutDialog() { ::RunAboutDialog(programVersion); }
void TEditorApp::RunGotoLineDialog(TEditorCore& editor) { ::RunGotoLineDialog(editor); }
void TEditorApp::RunPrintDialog(TEditorCore& editor, int16_t& fromPage, int16_t& toPage) {
  PrintText(editor, fromPage, toPage);
}
void TEditorApp::RunTextSizeDialog(TEditorCore& editor) { ::RunTextSizeDialog(editor); }
void TEditorApp::RunInsertCharDialog(TEditorCore& editor) { ::RunInsertCharDialog(editor); }
