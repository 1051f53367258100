// goto_line_dialog.cpp: the go-to-line dialog.
#include "dialogs/goto_line_dialog.h"

#include "catalogue/catalogue.h"
#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "framework/dialog_help.h"
#include "framework/range_validator.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/param_text.h"
#include "ui/program.h"
#include "ui/static_text.h"
#include "ui/view_constants.h"

namespace {

// Asks for a line number and moves an editor's cursor there. RunGotoLineDialog fills a record with
// the cursor's line and the line count, and the same record brings the typed number back after
// cmOK. BigTextsAllowed decides the field width, the accepted range and the figure format
// together, so the three have to stay in step.
constexpr int dialogWidth = 44;
// The label, number and figure columns are centred as a 26-column block.
constexpr int indent = (dialogWidth - 26) / 2;
constexpr int buttonWidth = 13;

// The number of digits of a line number: four, or nine (a text of 256 MiB has fewer lines
// than 999,999,999) while big texts are allowed.
int LineDigits() { return BigTextsAllowed ? 9 : 4; }
int32_t MaxLineNumber() { return BigTextsAllowed ? 999999999 : 9999; }

}  // namespace

TGotoLineDialog::TGotoLineDialog()
    : TDialogWithHelp(TRect(0, 0, dialogWidth, 10), "Ga naar regel") {
  Options |= ofCentered;
  HelpCtx = hcGotoLineDialog;
  constexpr int o = indent;
  const int digits = LineDigits();
  // Four digits give "%4d", so both figures are padded to the same width and line up on the right.
  const std::string figure = "%" + std::to_string(digits) + "d";
  NumberLine =
      Insert(std::make_unique<TInputLine>(TRect(o + 17, 2, o + 19 + digits, 3), digits,
                                          std::make_unique<TRangeValidator>(0, MaxLineNumber())));
  // The label takes a pointer to its field, so the field has to be inserted first.
  Insert(std::make_unique<TLabel>(TRect(o + 2, 2, o + 16, 3), "~R~egelnummer", NumberLine));
  Insert(std::make_unique<TStaticText>(TRect(o + 3, 4, o + 16, 5), "Huidige regel"));
  CurrentText =
      Insert(std::make_unique<TParamText>(TRect(o + 18, 4, o + 20 + digits, 5), figure, 1));
  Insert(std::make_unique<TStaticText>(TRect(o + 3, 5, o + 16, 6), "Aantal regels"));
  CountText = Insert(std::make_unique<TParamText>(TRect(o + 18, 5, o + 20 + digits, 6), figure, 1));
  const auto slot = [](int i) {
    const int left = 2 + i * buttonWidth;
    return TRect(left, 7, left + buttonWidth, 9);
  };
  Insert(std::make_unique<TButton>(slot(0), CatalogueText(msgOK), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(slot(1), CatalogueText(msgCancel), cmCancel, bfNormal));
  Insert(std::make_unique<TButton>(slot(2), CatalogueText(msgHelp), cmHelp, bfNormal));
}

size_t TGotoLineDialog::DataSize() { return sizeof(TGotoLineRecord); }

void TGotoLineDialog::GetData(void* record) {
  auto& r = *static_cast<TGotoLineRecord*>(record);
  const std::optional<int32_t> n = ParseRangeNumber(NumberLine->Data);
  // Text that does not parse or lies out of range yields 0, so a negative number never reaches the
  // unsigned cast; with small texts 12000 also gives 0.
  r.Line = n && *n >= 0 && *n <= MaxLineNumber() ? static_cast<uint32_t>(*n) : 0;
}

void TGotoLineDialog::SetData(const void* record) {
  const auto& r = *static_cast<const TGotoLineRecord*>(record);
  // Only the two figures are taken from the record; its Line is ignored here.
  CurrentText->SetParams({r.CurrentLine});
  CountText->SetParams({r.LineCount});
  DrawView();
}

void RunGotoLineDialog(TEditorCore& editor) {
  if (TProgram::Application == nullptr) {
    return;
  }
  // CursorPos.Y counts the line breaks before the cursor, so on the third line it is 2 and the
  // dialog shows 3.
  TGotoLineRecord record{0, editor.CursorPos.Y + 1, editor.LineCount()};
  if (TProgram::Application->ExecuteDialog(std::make_unique<TGotoLineDialog>(), &record) == cmOK) {
    editor.GotoLine(record.Line);
  }
}
