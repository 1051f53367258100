/*
 * Lets the user edit the print layout settings through a modal dialog that works on a copy of
 * them. PageLayoutCommand fills a PageLayoutData record from the global settings, runs the dialog
 * on it and writes the record back when the dialog ends with cmOK. SetData and GetData move the
 * record into and out of the controls, and Valid reads the controls the same way to refuse margins
 * that leave no room for text. The number fields are matched by position alone, so the table and
 * both field arrays must keep one order.
 */
#include "print/page_layout_dialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "framework/message_box.h"
#include "framework/num_input_line.h"
#include "print/print_settings.h"
#include "program/option_settings.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/radio_buttons.h"
#include "ui/view_constants.h"

namespace {

// Limits the title input lines and also the copy taken from the settings, so a longer stored title
// is cut when the dialog opens and OK stores the cut text.
constexpr int titleLength = 115;

struct TNumberField {
  TRect Bounds;
  TRect LabelBounds;
  const char* Caption;
  uint16_t Options;
};

// In Tab order: left, right, top, bottom, lines, characters, header skip, footer skip.
const TNumberField numberFields[8] = {
    {{16, 2, 20, 3}, {1, 2, 13, 3}, "~L~inkermarge", 0},
    {{16, 3, 20, 4}, {1, 3, 14, 4}, "~R~echtermarge", 0},
    {{16, 5, 20, 6}, {1, 5, 12, 6}, "~B~overmarge", 0},
    {{16, 6, 20, 7}, {1, 6, 12, 7}, "On~d~ermarge", 0},
    {{47, 2, 51, 3}, {26, 2, 44, 3}, "Regels per ~p~agina", nlEmptyIsZero},
    {{47, 3, 51, 4}, {26, 3, 46, 4}, "K~a~rakters per regel", nlEmptyIsZero},
    {{47, 5, 51, 6}, {26, 5, 40, 6}, "~N~a boventitel", 0},
    {{47, 6, 51, 7}, {26, 6, 42, 7}, "~V~oor ondertitel", 0},
};

// What a dialog field shows of a setting the options file may have set to anything.
int32_t Shown(int16_t value) { return std::clamp<int32_t>(value, 0, 99); }

void ShowCentredError(TMessageId text) {
  MessageBox("\x03" + CatalogueText(text), {}, mfError | mfOKButton);
}

}  // namespace

// Out-of-range settings are clamped in the copy only: a left margin of 120 shows as 99, and the
// setting itself becomes 99 only after OK.
PageLayoutData PageLayoutFromSettings() {
  PageLayoutData d;
  d.PrnLeft = Shown(PrnLeft);
  d.PrnRight = Shown(PrnRight);
  d.PrnTop = Shown(PrnTop);
  d.PrnBottom = Shown(PrnBottom);
  d.PrnLPP = Shown(PrnLPP);
  d.PrnCPL = Shown(PrnCPL);
  d.PrnHdrSkip = Shown(PrnHdrSkip);
  d.PrnFtrSkip = Shown(PrnFtrSkip);
  d.Options = static_cast<uint16_t>((PrintLineNumbers ? plLineNumbers : 0) |
                                    (PrnFormFeed ? plFormFeed : 0) | (PrnFill ? plFill : 0));
  // Limited to 0 to 2 because there are three overflow buttons.
  d.Overflow = static_cast<uint16_t>(std::clamp<int16_t>(PrnOverflow, 0, 2));
  d.Header = PrnHeader.substr(0, titleLength);
  d.Footer = PrnFooter.substr(0, titleLength);
  return d;
}

// Narrowing to int16_t loses nothing for the 0 to 99 range the fields are built with.
void ApplyPageLayout(const PageLayoutData& d) {
  PrnLeft = static_cast<int16_t>(d.PrnLeft);
  PrnRight = static_cast<int16_t>(d.PrnRight);
  PrnTop = static_cast<int16_t>(d.PrnTop);
  PrnBottom = static_cast<int16_t>(d.PrnBottom);
  PrnLPP = static_cast<int16_t>(d.PrnLPP);
  PrnCPL = static_cast<int16_t>(d.PrnCPL);
  PrnHdrSkip = static_cast<int16_t>(d.PrnHdrSkip);
  PrnFtrSkip = static_cast<int16_t>(d.PrnFtrSkip);
  PrintLineNumbers = (d.Options & plLineNumbers) != 0;
  PrnFormFeed = (d.Options & plFormFeed) != 0;
  PrnFill = (d.Options & plFill) != 0;
  PrnOverflow = static_cast<int16_t>(d.Overflow);
  PrnHeader = d.Header;
  PrnFooter = d.Footer;
}

TPageLayoutDialog::TPageLayoutDialog() : TDialogWithHelp(TRect(0, 0, 53, 21), "Pagina indeling") {
  Options |= ofCentered;
  HelpCtx = hcPageLayoutDialog;
  for (int i = 0; i < 8; ++i) {
    const TNumberField& f = numberFields[i];
    // Insert takes over the view, and the pointer kept in Numbers serves the label link and the
    // later data transfer.
    Numbers[i] = Insert(std::make_unique<TNumInputLine>(f.Bounds, 2, 0, 99, f.Options));
    Insert(std::make_unique<TLabel>(f.LabelBounds, f.Caption, Numbers[i]));
  }
  // The box order has to agree with the pl... bits, since the group's value is copied to and from
  // Options unchanged.
  OptionBoxes = Insert(std::make_unique<TCheckBoxes>(
      TRect(2, 9, 30, 12),
      std::vector<std::string>{"Regelnummers", "Pagina opvoer", "Laatste blad uitvullen"}));
  Insert(std::make_unique<TLabel>(TRect(1, 8, 8, 9), "~O~pties", OptionBoxes));
  OverflowButtons = Insert(std::make_unique<TRadioButtons>(
      TRect(31, 9, 51, 12), std::vector<std::string>{"Toevoegen", "Afkappen", "Volgende regel"}));
  Insert(std::make_unique<TLabel>(TRect(30, 8, 45, 9), "Re~g~el overloop", OverflowButtons));
  HeaderLine = Insert(std::make_unique<TInputLine>(TRect(2, 14, 51, 15), titleLength));
  Insert(std::make_unique<TLabel>(TRect(1, 13, 12, 14), "Boven~t~itel", HeaderLine));
  FooterLine = Insert(std::make_unique<TInputLine>(TRect(2, 16, 51, 17), titleLength));
  Insert(std::make_unique<TLabel>(TRect(1, 15, 12, 16), "Ond~e~rtitel", FooterLine));
  Insert(std::make_unique<TButton>(TRect(3, 18, 16, 20), "O~K~", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(19, 18, 32, 20), "Annuleren", cmCancel, bfNormal));
  Insert(std::make_unique<TButton>(TRect(36, 18, 49, 20), "Help", cmHelp, bfNormal));
}

// The record must be a PageLayoutData, as the cast from void* checks nothing.
void TPageLayoutDialog::GetData(void* record) {
  auto& d = *static_cast<PageLayoutData*>(record);
  int32_t* fields[8] = {&d.PrnLeft, &d.PrnRight, &d.PrnTop,     &d.PrnBottom,
                        &d.PrnLPP,  &d.PrnCPL,   &d.PrnHdrSkip, &d.PrnFtrSkip};
  for (int i = 0; i < 8; ++i) {
    Numbers[i]->GetData(fields[i]);
  }
  d.Options = static_cast<uint16_t>(OptionBoxes->Value);
  d.Overflow = static_cast<uint16_t>(OverflowButtons->Value);
  d.Header = HeaderLine->Data;
  d.Footer = FooterLine->Data;
}

void TPageLayoutDialog::SetData(const void* record) {
  const auto& d = *static_cast<const PageLayoutData*>(record);
  const int32_t fields[8] = {d.PrnLeft, d.PrnRight, d.PrnTop,     d.PrnBottom,
                             d.PrnLPP,  d.PrnCPL,   d.PrnHdrSkip, d.PrnFtrSkip};
  for (int i = 0; i < 8; ++i) {
    Numbers[i]->SetData(&fields[i]);
  }
  OptionBoxes->SetData(&d.Options);
  OverflowButtons->SetData(&d.Overflow);
  HeaderLine->SetText(d.Header);
  FooterLine->SetText(d.Footer);
  DrawView();
}

// Only cmOK runs the margin checks, so the dialog can be cancelled with margins that do not fit.
// Both checks run, so two messages can follow each other.
bool TPageLayoutDialog::Valid(uint16_t command) {
  if (!TDialogWithHelp::Valid(command)) {
    return false;
  }
  if (command != cmOK) {
    return true;
  }
  PageLayoutData d;
  GetData(&d);
  bool valid = true;
  // Zero characters per line skips this check. With 80 per line, margins of 40 and 40 are refused,
  // while 40 and 39 leave one column and pass.
  if (d.PrnCPL > 0 && d.PrnLeft + d.PrnRight >= d.PrnCPL) {
    ShowCentredError(msgHorizontalMargins);
    valid = false;
  }
  // The title skips count as used lines too: with 10 lines per page, 3 + 3 + 2 + 2 is refused and
  // 3 + 3 + 2 + 1 passes.
  if (d.PrnLPP > 0 && d.PrnTop + d.PrnBottom + d.PrnHdrSkip + d.PrnFtrSkip >= d.PrnLPP) {
    ShowCentredError(msgVerticalMargins);
    valid = false;
  }
  return valid;
}

void PageLayoutCommand() {
  if (TProgram::Application == nullptr) {
    return;
  }
  PageLayoutData data = PageLayoutFromSettings();
  // Any result other than cmOK drops the copy and leaves the settings as they were.
  if (TProgram::Application->ExecuteDialog(std::make_unique<TPageLayoutDialog>(), &data) == cmOK) {
    ApplyPageLayout(data);
  }
}
