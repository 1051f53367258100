/*
 * Opens the help file, builds a reader on it and hands that reader to a help window run as a
 * dialog. Failure before the window ends in one shared message box. The stream is a local declared
 * before the reader, so it outlives both.
 */
#include "app/show_help.h"

#include <memory>
#include <string_view>

#include "app/program_paths.h"
#include "catalogue/catalogue.h"
#include "framework/message_box.h"
#include "help/help_reader.h"
#include "help/topic_window.h"
#include "os/cp437.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "ui/stream.h"

namespace {

void ReportUnusable(const std::string& helpFileName) {
  const std::string path = Utf8ToCp437(helpFileName);
  MessageBox(CatalogueText(msgHelpFileUnusable), {TFormatArg(path)}, mfError | mfOKButton);
}

}  // namespace

void ShowHelp(uint16_t context) { ShowHelpFrom(context, HelpFileName, HelpFilePresent); }

void ShowHelpFrom(uint16_t context, const std::string& helpFileName, bool present) {
  if (!present || TProgram::Application == nullptr || TProgram::Desktop == nullptr) {
    ReportUnusable(helpFileName);
    return;
  }
  TFileStream stream(helpFileName, TFileMode::Read);
  if (!stream.IsOk()) {
    ReportUnusable(helpFileName);
    return;
  }
  auto reader = std::make_unique<THelpReader>(stream);
  // Checked again because building the reader uses the stream: a file can open and still fail
  // here.
  if (!stream.IsOk()) {
    // The reader goes first, so none is left on the failed stream while the message box is up.
    reader.reset();
    ReportUnusable(helpFileName);
    return;
  }
  static_cast<void>(TProgram::Application->ExecuteDialog(
      std::make_unique<TTopicWindow>(TProgram::Desktop->Size, std::move(reader), context),
      nullptr));
  // The window, its viewer and the reader are gone; the stream closes here.
}
