// goto_line_dialog.h: "Ga naar regel": asks for a line number (0 to 9999, refused with the
// range message otherwise) and shows the cursor's line and the number of lines. With big
// texts allowed the number and the figures take nine digits.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TEditorCore;
class TInputLine;
class TParamText;

// The dialog's data: the number typed (out) and the two figures shown (in).
struct TGotoLineRecord {
  uint32_t Line = 0;
  int32_t CurrentLine = 0;
  int32_t LineCount = 0;
};

class TGotoLineDialog : public TDialogWithHelp {
 public:
  TGotoLineDialog();

  // SetData shows the figures and leaves the number field empty; GetData reads the number,
  // which the range check has passed by then.
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  TInputLine* NumberLine = nullptr;
  TParamText* CurrentText = nullptr;
  TParamText* CountText = nullptr;
};

// Runs the dialog for `editor`; on OK the cursor goes to the line typed.
void RunGotoLineDialog(TEditorCore& editor);
