// search_dialog.h: the find and replace dialogs. Their widths and button row come from the
// catalogue's dialog metrics, their texts from the catalogue; the search text keeps history
// list 10 and the replacement text list 11. A Help button (when eoHelpButtons is set in
// EditOptions) shows the dialog's own help context.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/search_records.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TCheckBoxes;
class TInputLine;

constexpr uint8_t hlFindText = 10;
constexpr uint8_t hlReplaceText = 11;

class TSearchDialog : public TDialog {
 public:
  // The find dialog, or with `replace` the replace dialog.
  explicit TSearchDialog(bool replace);

  // The data record is a TReplaceRecord (the find dialog leaves Replace alone). The
  // options word passes through whole; the check boxes show and change its low bits.
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;

  TInputLine* FindLine = nullptr;
  TInputLine* ReplaceLine = nullptr;  // null in the find dialog
  TCheckBoxes* OptionBoxes = nullptr;
};

// Runs the find dialog modally on the desktop over `record`; the closing command (cmCancel
// when cancelled or when there is no application to run it in; the record is then as it was).
uint16_t RunFindDialog(TFindRecord& record);
uint16_t RunReplaceDialog(TReplaceRecord& record);

// The editor dialog hook's answer to dhFind (info TFindRecord*) and dhReplace (info
// TReplaceRecord*); cmCancel for any other kind.
uint16_t RunSearchDialog(uint16_t kind, void* info);
