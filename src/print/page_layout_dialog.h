// page_layout_dialog.h: "Pagina indeling", where the page settings of printing are edited:
// margins, lines per page, characters per line, title skips, line numbers, form feeds,
// filling of the last page, long-line handling, and the header and footer templates.
// OK refuses margins that leave no room on the line or the page.
#pragma once

#include <cstdint>
#include <string>

#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TCheckBoxes;
class TInputLine;
class TNumInputLine;
class TRadioButtons;

// Option bits of PageLayoutData.
constexpr uint16_t plLineNumbers = 0x0001;
constexpr uint16_t plFormFeed = 0x0002;
constexpr uint16_t plFill = 0x0004;

struct PageLayoutData {
  int32_t PrnLeft = 0;
  int32_t PrnRight = 0;
  int32_t PrnTop = 0;
  int32_t PrnBottom = 0;
  int32_t PrnLPP = 0;
  int32_t PrnCPL = 0;
  int32_t PrnHdrSkip = 0;
  int32_t PrnFtrSkip = 0;
  uint16_t Options = 0;
  uint16_t Overflow = 0;
  std::string Header;
  std::string Footer;
};

// The dialog's record from the current print settings, and back.
PageLayoutData PageLayoutFromSettings();
void ApplyPageLayout(const PageLayoutData& data);

class TPageLayoutDialog : public TDialogWithHelp {
 public:
  TPageLayoutDialog();

  size_t DataSize() override { return sizeof(PageLayoutData); }
  void GetData(void* record) override;
  void SetData(const void* record) override;
  bool Valid(uint16_t command) override;

  // Left, right, top, bottom, lines, characters, header skip, footer skip.
  TNumInputLine* Numbers[8] = {};
  TCheckBoxes* OptionBoxes = nullptr;
  TRadioButtons* OverflowButtons = nullptr;
  TInputLine* HeaderLine = nullptr;
  TInputLine* FooterLine = nullptr;
};

// Runs the dialog over the current settings and stores them on OK.
void PageLayoutCommand();
