// dos_command.cpp: stored and typed command lines.
#include "app/dos_command.h"

#include <memory>

#include "app/dos_command_dialog.h"
#include "app/dos_shell.h"
#include "os/child_process.h"
#include "os/cp437.h"
#include "print/expand_template.h"
#include "program/option_settings.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "ui/view_constants.h"
#include "windows/doc_window.h"
#include "windows/doc_windows.h"

void ExecuteCommandLine(std::string_view commandTemplate) {
  SaveAllBeforeShell();
  TTemplateContext context;
  if (TDocWindow* window = FrontDocWindow()) {
    if (TDocEditor* editor = window->DocEditor()) {
      context.fileName = editor->FileName;
    }
  }
  // The template is typed in the code page; the file name is in the system's
  // bytes already.
  const std::string line =
      ExpandTemplate(Cp437ToUtf8(commandTemplate), context, TTemplateForm::Command);
  const bool remain = Remain;
  RunWithTerminalLent([&] { return RunShellCommand(line, remain, ShellNoticeUtf8()); });
}

void RunDosCommand(std::vector<std::string>& commands, int n) {
  if (n >= 1 && static_cast<std::size_t>(n) <= commands.size() &&
      !commands[static_cast<std::size_t>(n - 1)].empty()) {
    ExecuteCommandLine(commands[static_cast<std::size_t>(n - 1)]);
    return;
  }
  TProgram* app = TProgram::Application;
  if (app == nullptr || TProgram::Desktop == nullptr) {
    return;
  }
  TDosCommandRecord record;
  record.Command = commands.empty() ? std::string() : commands.front();
  record.List = {&commands, 0};
  record.Remain = Remain ? 1 : 0;
  std::unique_ptr<TView> dialog = app->ValidView(std::make_unique<TDosCommandDialog>());
  if (!dialog) {
    return;
  }
  dialog->SetData(&record);
  // On the desktop, like every dialog: the help and its messages open there too, and a view
  // of the application itself would cover them.
  const uint16_t result = TProgram::Desktop->ExecView(dialog.get());
  if (result == cmCancel) {
    return;
  }
  dialog->GetData(&record);
  dialog.reset();
  Remain = (record.Remain & 1) != 0;
  if (result == cmOK) {
    ExecuteCommandLine(record.Command);
  }
}
