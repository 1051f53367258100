/*
 * Lets the user choose what to print and where, then starts the job. PrintText fills a
 * PrintDialogData from the settings and the window's page range, runs TPrintDialog over it, and
 * copies the record back for cmYes and cmNo. SetData and GetData carry the record into and out of
 * the controls, and Valid checks what GetData returns before it accepts cmYes. The settings must
 * be stored before PrintRange is called, because the job reads them and not the record.
 */
#include "print/print_dialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "editor/editor_core.h"
#include "framework/combo_button.h"
#include "framework/dialog_help.h"
#include "framework/message_box.h"
#include "framework/num_input_line.h"
#include "print/page_layout_dialog.h"
#include "print/print_job.h"
#include "print/print_range.h"
#include "print/print_settings.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/view_constants.h"

namespace {

constexpr int deviceLength = 10;
constexpr int fileNameLength = 255;
// The field takes ten characters but four are stored, so a typed "LPT2:" becomes "LPT2", the
// length that opening a port requires.
constexpr std::size_t storedDeviceLength = 4;
constexpr uint8_t downTriangle = 31;

void ShowError(TMessageId text) { MessageBox(CatalogueText(text), {}, mfError | mfOKButton); }

}  // namespace

void TMaskedRadioButtons::HandleEvent(TEvent& event) {
  // The broadcast stops here instead of going on to the base class; the redraw shows the new mask
  // at once.
  if (event.What == evBroadcast && event.Message.Command == cmSetRangeMask) {
    EnableMask = static_cast<uint32_t>(event.Message.InfoInt);
    DrawView();
    return;
  }
  TRadioButtons::HandleEvent(event);
}

TPrintDialog::TPrintDialog() : TDialogWithHelp(TRect(0, 0, 46, 17), "Afdrukken") {
  Options |= ofCentered;
  HelpCtx = hcPrintDialog;
  CopiesLine = Insert(std::make_unique<TNumInputLine>(TRect(25, 2, 30, 3), 3, 1, 999, 0));
  Insert(std::make_unique<TLabel>(TRect(1, 2, 18, 3), "Aa~n~tal afdrukken", CopiesLine));
  // The gap in the third label leaves room for FromLine, and ToLine follows "t/m". Both lie on row
  // 7, the third row of this view, so the text and the rectangles must change together.
  RangeButtons = Insert(std::make_unique<TMaskedRadioButtons>(
      TRect(2, 5, 30, 8), std::vector<std::string>{"Alles", "Selectie", "Pagina         t/m"}));
  RangeButtons->EventMask |= evBroadcast;
  Insert(std::make_unique<TLabel>(TRect(1, 4, 14, 5), "Afdruk~g~ebied", RangeButtons));
  FromLine = Insert(std::make_unique<TNumInputLine>(TRect(17, 7, 22, 8), 3, 0, 999, nlEmptyIsZero));
  ToLine = Insert(std::make_unique<TNumInputLine>(TRect(25, 7, 30, 8), 3, 0, 999, nlEmptyIsZero));
  DestinationButtons = Insert(std::make_unique<TRadioButtons>(
      TRect(2, 10, 30, 12), std::vector<std::string>{"Printer", "Bestand"}));
  Insert(std::make_unique<TLabel>(TRect(1, 9, 12, 10), "~B~estemming", DestinationButtons));
  DeviceLine = Insert(std::make_unique<TInputLine>(TRect(23, 10, 29, 11), deviceLength));
  DeviceCombo = Insert(std::make_unique<TComboButton>(
      TRect(29, 10, 30, 11), DeviceLine, cbComplete | cbOwnsList | cbNoTransfer,
      std::vector<std::string>{"LPT1", "LPT2", "LPT3"}));
  DeviceCombo->SetIcon(downTriangle);
  AppendBox = Insert(
      std::make_unique<TCheckBoxes>(TRect(15, 11, 30, 12), std::vector<std::string>{"Toevoegen"}));
  FileLine = Insert(std::make_unique<TInputLine>(TRect(2, 14, 44, 15), fileNameLength));
  Insert(std::make_unique<TLabel>(TRect(1, 13, 15, 14), "Afdrukbestand", FileLine));
  // The command is what PrintText acts on: cmYes stores and prints, cmNo only stores, and any
  // other result drops the choices.
  Insert(std::make_unique<TButton>(TRect(31, 2, 44, 4), "~A~fdrukken", cmYes, bfDefault));
  Insert(std::make_unique<TButton>(TRect(31, 4, 44, 6), "~S~luiten", cmNo, bfNormal));
  Insert(std::make_unique<TButton>(TRect(31, 6, 44, 8), "Annuleren", cmCancel, bfNormal));
  Insert(std::make_unique<TButton>(TRect(31, 9, 44, 11), "~I~ndeling", cmPageLayout, bfNormal));
  Insert(std::make_unique<TButton>(TRect(31, 11, 44, 13), "Help", cmHelp, bfNormal));
}

// `record` must point to a PrintDialogData. Its strings rule out a plain byte copy, so the fields
// are assigned one by one.
void TPrintDialog::GetData(void* record) {
  auto& d = *static_cast<PrintDialogData*>(record);
  CopiesLine->GetData(&d.Copies);
  d.Range = static_cast<uint16_t>(RangeButtons->Value);
  FromLine->GetData(&d.FromPage);
  ToLine->GetData(&d.ToPage);
  d.Destination = static_cast<uint16_t>(DestinationButtons->Value);
  d.Device = DeviceLine->Data;
  d.Append = static_cast<uint16_t>(AppendBox->Value);
  d.FileName = FileLine->Data;
}

void TPrintDialog::SetData(const void* record) {
  const auto& d = *static_cast<const PrintDialogData*>(record);
  CopiesLine->SetData(&d.Copies);
  RangeButtons->SetData(&d.Range);
  FromLine->SetData(&d.FromPage);
  ToLine->SetData(&d.ToPage);
  DestinationButtons->SetData(&d.Destination);
  DeviceLine->SetText(d.Device);
  AppendBox->SetData(&d.Append);
  FileLine->SetText(d.FileName);
  DrawView();
}

void TPrintDialog::HandleEvent(TEvent& event) {
  TDialogWithHelp::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmPageLayout) {
    // The layout dialog stores its own changes on OK, so they stay even if this dialog is
    // cancelled afterwards.
    PageLayoutCommand();
    ClearEvent(event);
  }
}

bool TPrintDialog::Valid(uint16_t command) {
  if (!TDialogWithHelp::Valid(command)) {
    return false;
  }
  // Only printing needs a complete destination; "Sluiten" may store an empty file name or a
  // reversed page range.
  if (command != cmYes) {
    return true;
  }
  PrintDialogData d;
  GetData(&d);
  // Equal pages pass: 5 to 5 prints one page, 6 to 5 is refused. The page fields are not compared
  // for the other ranges.
  if (d.Range == prPages && d.FromPage > d.ToPage) {
    ShowError(msgPageOrder);
    return false;
  }
  if (d.Destination == 0 && d.Device.empty()) {
    ShowError(msgNoPrinter);
    return false;
  }
  if (d.Destination == 1 && d.FileName.empty()) {
    ShowError(msgNoPrintFile);
    return false;
  }
  return true;
}

void PrintText(TEditorCore& editor, int16_t& fromPage, int16_t& toPage) {
  if (editor.TextLength == 0 || TProgram::Application == nullptr) {
    return;
  }
  auto dialog = std::make_unique<TPrintDialog>();
  PrintDialogData d;
  if (editor.HasSelection()) {
    d.Range = prSelection;
  } else {
    d.Range = prAll;
    TEvent mask = TEvent::Command(cmSetRangeMask, evBroadcast);
    // ~(1 << 1) is 0xFFFFFFFD, which clears bit 1, the selection, and leaves the other choices
    // enabled. It is sent before ExecuteDialog takes the dialog over.
    mask.Message.InfoInt = static_cast<int64_t>(~uint32_t{1u << prSelection});
    dialog->HandleEvent(mask);
  }
  d.Copies = 1;
  d.FromPage = fromPage;
  d.ToPage = toPage;
  d.Device = PrnDevice;
  d.FileName = PrnFileName;
  d.Destination = PrnToFile ? 1 : 0;
  d.Append = PrnAppend ? 1 : 0;
  const uint16_t result = TProgram::Application->ExecuteDialog(std::move(dialog), &d);
  if (result != cmYes && result != cmNo) {
    return;
  }
  // PrintRange takes copies and destination from these globals, so they are set before the switch
  // below.
  PrintCopies = static_cast<int16_t>(d.Copies);
  fromPage = static_cast<int16_t>(d.FromPage);
  toPage = static_cast<int16_t>(d.ToPage);
  PrnDevice = d.Device.substr(0, storedDeviceLength);
  PrnFileName = d.FileName;
  PrnToFile = d.Destination == 1;
  PrnAppend = d.Append != 0;
  if (result != cmYes) {
    return;
  }
  switch (d.Range) {
    case prSelection:
      // A selection is paged as a text of its own, starting at page 1.
      PrintRange(editor, editor.SelectionStart, editor.SelectionEnd, 1, noLastPage);
      break;
    case prPages:
      if (toPage >= fromPage) {
        PrintRange(editor, 0, editor.TextLength, fromPage, toPage);
      }
      break;
    default:
      PrintRange(editor, 0, editor.TextLength, 1, noLastPage);
      break;
  }
}
