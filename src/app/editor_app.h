// editor_app.h: TEditorApp, the editor's application object. It builds the menu bar, the
// status line and their menus, brings the option settings from the options file into
// effect, opens what the command line names, carries out the commands that belong to no
// window, keeps commands enabled and disabled while idle, shows the clock and rewrites
// the options file when the program ends.
//
// Use: construct it on a terminal with the parsed command line, Run(), then ShutDown()
// (which saves the options and reports a failed save while the screen is still there).
// The destructor saves the options if ShutDown did not run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_status_line.h"
#include "app/clock_text.h"
#include "app/command_line.h"
#include "app/option_setters.h"
#include "app/option_store.h"
#include "ui/application.h"
#include "ui/menu_box.h"
#include "ui/status_line.h"
#include "windows/doc_host.h"

class TAppMenuBar;
class TWindow;

class TEditorApp : public TApplication, private TOptionEffects, private TDocHost {
 public:
  TEditorApp(TTerminal& terminal, const TCommandLine& commandLine);
  ~TEditorApp() override;

  // Saves the options; a failed save shows a warning. Runs once.
  void ShutDown();

  std::unique_ptr<TMenuBar> InitMenuBar(const TRect& bounds) override;
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override;
  void GetEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  int IdleWaitMs() override;
  // Appends the failure to the log beside the options file and shows it in a message box.
  void ReportFailure(std::string_view what) override;
  const TPalette* GetPalette() const override;

  virtual std::unique_ptr<TMenu> BuildMenuTree();
  // A local menu box for the point (x, y) of the desktop, kept inside its interior.
  virtual std::unique_ptr<TMenuBox> BuildLocalMenu(int y, int x);
  virtual std::vector<TStatusDef> BuildStatusDefs();

  // Services for the rest of the program.
  void SetMessage(std::string_view text);
  void SetItemMarked(uint16_t command, bool marked);
  bool ItemMarked(uint16_t command);
  void SetTitle(std::string_view text);
  // The all-read-only mode: every document window follows, the menu shows the mark and
  // the status line its indicator.
  void SetAllReadOnly(bool value);
  // Toggles the 43/50-line mode and its check mark.
  void ToggleEgaLines();

  // The frontmost document window and what the status line shows of it; nullptr/nullopt
  // while no document window is open.
  virtual TWindow* FrontDocWindow();
  virtual std::optional<TDocIndicators> FrontDocIndicators();

  TAppMenuBar* AppMenuBar() const;
  TAppStatusLine* AppStatusLine() const;
  TOptionStore& Options() { return Store; }

  TWindow* ClipboardWindow = nullptr;  // owned by the desktop
  bool ClipboardShown = false;
  int16_t WindowCount = 0;  // document windows besides the clipboard window
  TClockState Clock;
  // The time of day the clock shows; tests replace it.
  std::function<TClockTime()> ClockSource;

 protected:
  // The steps of the commands that open windows, dialogs and viewers; tests replace them.
  virtual void OpenDocument(const std::string& name, bool readOnly);
  virtual void RunOpenDialog(const std::string& wildcard, bool readOnly);
  virtual void ShowClipboard();
  virtual void ShowHelp(uint16_t context);
  virtual void RunChangeDirDialog();
  virtual void RunDosShell();
  virtual void RunDosCommandDialog();
  virtual void RunStoredDosCommand(int index);
  virtual void RunPageLayoutDialog();
  virtual void RunWordCharsDialog();
  virtual void RunColorsDialog();
  virtual void RunMouseDialog();
  virtual void RunGeneralPreferences();
  virtual void RunDisplayModeDialog();
  virtual void RunDirectoriesDialog();
  virtual void RunMemoryDialog();
  virtual void RunAboutDialog();
  virtual void OpenFileHistoryEntry(int index);
  virtual void SelectWindowListEntry(int index);
  virtual void CreateClipboardWindow();
  virtual void InstallEditorDialogHook();

 private:
  // TDocHost.
  TMenuLists* DocMenuLists() override;
  void ShowStatusMessage(std::string_view text) override;
  std::unique_ptr<TMenuBox> DocLocalMenu(int y, int x) override;
  int16_t& DocWindowCount() override { return WindowCount; }
  bool& DocClipboardShown() override { return ClipboardShown; }
  TWindow*& DocClipboardWindow() override { return ClipboardWindow; }
  void RunGotoLineDialog(TEditorCore& editor) override;
  void RunPrintDialog(TEditorCore& editor, int16_t& fromPage, int16_t& toPage) override;
  void RunTextSizeDialog(TEditorCore& editor) override;
  void RunInsertCharDialog(TEditorCore& editor) override;

  // TOptionEffects.
  void SetCriticalErrorAbort(bool abort) override;
  void RedrawStatusLine() override;
  void RedrawWindowTitles() override;
  void RefreshMenuTitle() override;
  void UpdateWindowPalettes() override;
  int16_t CurrentPaletteKind() const override;
  void SwitchDisplayMode(int16_t kind) override;
  void RepaintScreen() override;

  void ProcessCommandLine(const TCommandLine& commandLine);
  bool HandleAppCommand(uint16_t command);
  void UpdateCommands();
  void UpdateHelpCommand();
  void UpdateClock();
  void TakeStoredPalettes();
  void PutBackPalettes();
  bool SaveOptionsNow();
  TClockMarks ClockMarks() const;

  // A hang-up or termination: saves the modified texts, notes them in the options file,
  // ends the program with 128 + `sig`.
  static void EmergencyExit(int sig);

  TOptionStore Store;
  bool ShutDownDone = false;
  // The texts the last run's emergency save kept, shown once the screen is up.
  std::vector<std::string> RecoveredNames;
  // What UpdateCommands last applied, and the command-set count just after.
  struct TCommandsApplied {
    int Windows = -1;
    bool History = false;
    uint64_t Revision = 0;
  };
  TCommandsApplied CommandsAppliedFor;
};

// The bounds a local menu for (x, y) asks for: 13 columns and 12 rows below and right of
// the point, moved into `area` left, right, top, bottom in that order.
TRect LocalMenuBounds(int y, int x, const TRect& area);
