#include "print/print_range.h"

#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "editor/editor_core.h"
#include "editor/file_editor.h"
#include "framework/message_box.h"
#include "os/path.h"
#include "print/print_job.h"
#include "print/print_output.h"

namespace {

void ShowStatus(std::string_view message) {
  if (EditorStatusHook != nullptr) {
    EditorStatusHook(message);
  }
}

// Holds the editor's screen updates and shows the message for as long as the job runs.
class TPrintingState {
 public:
  explicit TPrintingState(TEditorCore& editor) : Editor(editor) {
    ShowStatus(CatalogueTextView(msgPrinting));
    Editor.Lock();
  }
  TPrintingState(const TPrintingState&) = delete;
  TPrintingState& operator=(const TPrintingState&) = delete;
  ~TPrintingState() {
    Editor.Unlock();
    ShowStatus({});
  }

 private:
  TEditorCore& Editor;
};

void ReportFailure(std::string_view text, const TPrintDestination& destination) {
  const std::string name = DestinationName(destination);
  MessageBox(text, {TFormatArg(name)}, mfError | mfOKButton);
}

}  // namespace

bool PrintRange(TEditorCore& editor, uint32_t start, uint32_t end, int32_t firstPage,
                int32_t lastPage) {
  const TPrintDestination destination = CurrentPrintDestination();
  bool opened = false;
  bool ok = false;
  {
    TPrintingState printing(editor);
    TResult<std::unique_ptr<TPrintOutput>> output = TPrintOutput::Open(destination);
    if (output.IsOk()) {
      opened = true;
      // An untitled text names the current directory, as its full name would.
      TPrintJob job(editor, *output.Get(), ExpandPath(editor.FileName));
      ok = job.Run(start, end, firstPage, lastPage);
      ok = output.Get()->Close().IsOk() && ok;
    }
  }
  // The box comes once the status line is clear again.
  if (!opened) {
    ReportFailure(CatalogueTextView(msgPrintOpenFailed), destination);
  } else if (!ok) {
    ReportFailure(CatalogueTextView(msgPrintWriteFailed), destination);
  }
  return ok;
}
