// dos_shell.cpp: the shell escape and the messages of a failed start.
#include "app/dos_shell.h"

#include "catalogue/catalogue.h"
#include "framework/message_box.h"
#include "os/child_process.h"
#include "os/cp437.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/desktop.h"
#include "ui/event.h"
#include "ui/program.h"

namespace {

// Runs a child program on the borrowed terminal and reports a failed start from a fixed table of
// DOS error texts. DosShell saves first, then passes the interactive shell to RunWithTerminalLent,
// whose resulting status goes through DosErrorCodeOf to DosErrorBox. A code without a table entry
// yields an empty text and therefore no box.
struct TDosError {
  int Code;
  std::string_view Text;
};

const TDosError dosErrors[] = {
    {2, "Bestand niet gevonden"_cp}, {3, "Directorypad bestaand niet"_cp},
    {5, "Toegang geweigerd"_cp},     {6, "Ongeldige handle"_cp},
    {8, "Onvoldoende geheugen"_cp},  {10, "Ongeldige omgeving"_cp},
    {11, "Ongeldig formaat"_cp},     {18, "Geen bestanden meer"_cp},
};

}  // namespace

std::string_view DosErrorText(int code) {
  for (const TDosError& e : dosErrors) {
    if (e.Code == code) {
      return e.Text;
    }
  }
  return {};
}

void DosErrorBox(int code) {
  const std::string_view text = DosErrorText(code);
  if (!text.empty()) {
    static_cast<void>(ErrorBox(text));
  }
}

void SaveAllBeforeShell() {
  if (AutoSave && TProgram::Desktop != nullptr) {
    Message(TProgram::Desktop, evBroadcast, cmSaveAll);
  }
}

std::string ShellNoticeUtf8() { return Cp437ToUtf8(CatalogueTextView(msgShellNotice)); }

void RunWithTerminalLent(const std::function<TStatus()>& child) {
  TProgram* app = TProgram::Application;
  if (app == nullptr) {
    // Without an application the child is not run at all, and nothing is reported.
    return;
  }
  app->Suspend();
  const TStatus status = child();
  // Must precede the error box, which is drawn on the application's own screen.
  app->Resume();
  DosErrorBox(DosErrorCodeOf(status));
}

void DosShell() {
  SaveAllBeforeShell();
  RunWithTerminalLent([] { return RunInteractiveShell(ShellNoticeUtf8()); });
}
