// search_dialog.cpp: the find and replace dialogs.
#include "editor/search_dialog.h"

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "framework/dialog_help.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/view_constants.h"

namespace {

// Builds and runs the find and replace dialogs from one class, with a flag choosing between them.
// RunSearchDialog picks the kind and casts the caller's record, and RunDialog executes a
// TSearchDialog on a copy, which is stored back unless the result is cmCancel. Both kinds exchange
// a TReplaceRecord with the dialog, so RunFindDialog converts to and from its smaller record.
constexpr int findHeight = 12;
// Both heights follow from the constructor's layout and must change with it. For replace, six
// options from row 6 put the buttons on rows 13 and 14, leaving row 15 for the frame; for find,
// four options from row 4 put them on rows 9 and 10.
constexpr int replaceHeight = 16;
constexpr int findOptionCount = 4;
constexpr int replaceOptionCount = 6;
// One caption per option bit from bit 0; the find dialog shows the first four.
constexpr TMessageId optionCaptions[replaceOptionCount] = {
    msgCaseSensitive, msgWholeWords, msgBackward, msgEntireText, msgPromptReplace, msgReplaceAll};

const TFindDialogMetrics& MetricsFor(bool replace) {
  return replace ? DialogMetrics().ReplaceDialog : DialogMetrics().FindDialog;
}

}  // namespace

TSearchDialog::TSearchDialog(bool replace)
    : TDialog(TRect(0, 0, MetricsFor(replace).DialogWidth, replace ? replaceHeight : findHeight),
              CatalogueText(replace ? msgReplaceTitle : msgFindTitle)) {
  Options |= ofCentered;
  HelpCtx = replace ? hcReplaceDialog : hcFindDialog;
  const TFindDialogMetrics& metrics = MetricsFor(replace);
  const int w = metrics.DialogWidth;
  const int bw = metrics.ButtonWidth;
  const int gap = metrics.ButtonGap;

  FindLine =
      Insert(std::make_unique<TInputLine>(TRect(3, 2, w - 4, 3), static_cast<int>(maxSearchText)));
  Insert(std::make_unique<TLabel>(TRect(2, 1, w - 4, 2), CatalogueText(msgFindLabel), FindLine));
  Insert(std::make_unique<THistory>(TRect(w - 4, 2, w - 3, 3), FindLine, hlFindText));
  int y = 4;
  if (replace) {
    ReplaceLine = Insert(
        std::make_unique<TInputLine>(TRect(3, 4, w - 4, 5), static_cast<int>(maxSearchText)));
    Insert(std::make_unique<TLabel>(TRect(2, 3, w - 4, 4), CatalogueText(msgReplaceLabel),
                                    ReplaceLine));
    Insert(std::make_unique<THistory>(TRect(w - 4, 4, w - 3, 5), ReplaceLine, hlReplaceText));
    y = 6;
  }
  const int optionCount = replace ? replaceOptionCount : findOptionCount;
  std::vector<std::string> captions;
  // The position in optionCaptions is the bit number in the options word, so reordering captions
  // would change what a stored option means.
  for (int i = 0; i < optionCount; ++i) {
    captions.push_back(CatalogueText(optionCaptions[i]));
  }
  OptionBoxes =
      Insert(std::make_unique<TCheckBoxes>(TRect(3, y, w - 3, y + optionCount), captions));

  // Slots from the right: Help (only with eoHelpButtons), Cancel, OK; the Cancel and OK
  // slots stay where they are whether or not Help is there.
  const int buttonTop = y + optionCount + 1;
  // With w 40, bw 10 and gap 2, slot 0 spans columns 28 to 38, slot 1 16 to 26 and slot 2 4 to 14,
  // right ends excluded.
  const auto slot = [&](int fromRight) {
    const int right = w - 2 - fromRight * (bw + gap);
    return TRect(right - bw, buttonTop, right, buttonTop + 2);
  };
  Insert(std::make_unique<TButton>(slot(2), CatalogueText(msgOK), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(slot(1), CatalogueText(msgCancel), cmCancel, bfNormal));
  if ((EditOptions & eoHelpButtons) != 0) {
    Insert(std::make_unique<TButton>(slot(0), CatalogueText(msgHelp), cmHelp, bfNormal));
  }
}

// The size is the same for both kinds. The record holds std::string members, so it must be
// assigned member by member as below, not copied as raw bytes.
size_t TSearchDialog::DataSize() { return sizeof(TReplaceRecord); }

void TSearchDialog::GetData(void* record) {
  auto& r = *static_cast<TReplaceRecord*>(record);
  r.Find = FindLine->Data;
  if (ReplaceLine != nullptr) {
    r.Replace = ReplaceLine->Data;
  }
  r.Options = static_cast<uint16_t>(OptionBoxes->Value);
}

void TSearchDialog::SetData(const void* record) {
  const auto& r = *static_cast<const TReplaceRecord*>(record);
  FindLine->SetText(r.Find);
  if (ReplaceLine != nullptr) {
    ReplaceLine->SetText(r.Replace);
  }
  // The whole word is kept in the boxes' Value, from which GetData later takes it back, including
  // bits without a box.
  OptionBoxes->Value = r.Options;
  DrawView();
}

void TSearchDialog::HandleEvent(TEvent& event) {
  // The base class goes first; only a help command it has left in the event is answered here.
  TDialog::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmHelp) {
    ShowDialogHelp(HelpCtx);
    ClearEvent(event);
  }
}

namespace {

uint16_t RunDialog(bool replace, TReplaceRecord& record) {
  if (TProgram::Application == nullptr) {
    return cmCancel;
  }
  // The dialog works on this copy, so a cancelled run cannot alter the caller's record.
  TReplaceRecord data = record;
  const uint16_t result =
      TProgram::Application->ExecuteDialog(std::make_unique<TSearchDialog>(replace), &data);
  if (result != cmCancel) {
    record = std::move(data);
  }
  return result;
}

}  // namespace

uint16_t RunFindDialog(TFindRecord& record) {
  // The dialog casts its data pointer to TReplaceRecord, so a TFindRecord must not be handed to it
  // directly. Replace starts empty and is dropped afterwards.
  TReplaceRecord data{record.Find, {}, record.Options};
  const uint16_t result = RunDialog(false, data);
  if (result != cmCancel) {
    record.Find = std::move(data.Find);
    record.Options = data.Options;
  }
  return result;
}

uint16_t RunReplaceDialog(TReplaceRecord& record) { return RunDialog(true, record); }

uint16_t RunSearchDialog(uint16_t kind, void* info) {
  if (info == nullptr) {
    return cmCancel;
  }
  // The kind alone decides the cast of info, so the caller must pass exactly the record type that
  // belongs to it.
  switch (kind) {
    case dhFind:
      return RunFindDialog(*static_cast<TFindRecord*>(info));
    case dhReplace:
      return RunReplaceDialog(*static_cast<TReplaceRecord*>(info));
    default:
      return cmCancel;
  }
}
