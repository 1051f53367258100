// dos_command_dialog.cpp: the DOS command dialog.
#include "app/dos_command_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/option_lists.h"
#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "os/cp437.h"
#include "os/key_codes.h"
#include "program/program_commands.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/event.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "ui/view_constants.h"

namespace {

// Lays out the dialog, moves a TDosCommandRecord in and out of its views, and turns events into
// edits of the command list. HandleEvent lets the base class act first, then copies, adds, deletes
// or moves an entry, and finally refreshes the enabled commands. These steps share List->Focused
// and the vector behind Commands(), so each change to the vector is followed by telling the list
// box its new range or focus.
constexpr int dialogWidth = 71;
constexpr int listWidth = 51;
constexpr int buttonWidth = 15;
constexpr int dialogHeight = 19;

}  // namespace

TDosCommandDialog::TDosCommandDialog()
    : TDialogWithHelp(TRect(0, 0, dialogWidth, dialogHeight), std::string("DOS commando"_cp)) {
  Options |= ofCentered;
  HelpCtx = hcDosCommandDialog;
  constexpr int l = listWidth;
  CommandLine = Insert(
      std::make_unique<TInputLine>(TRect(2, 2, l + 2, 3), static_cast<int>(dosCommandMaxLength)));
  Insert(std::make_unique<TLabel>(TRect(2, 1, l + 2, 2), std::string("Commando:"_cp), CommandLine));
  // The bar takes column 52 and the list columns 2 to 51, so together they are as wide as the
  // input line above.
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(l + 1, 3, l + 2, 15)));
  List = Insert(std::make_unique<TListBox>(TRect(2, 3, l + 1, 15), 1, bar));
  // Named first: clang 14 crashes constant-evaluating a string built straight from the literal.
  constexpr std::string_view remainLabel = "~B~lijf in DOS ("_cp;
  std::string remain(remainLabel);
  remain += CatalogueTextView(msgShellNotice);
  remain += ')';
  RemainBox = Insert(
      std::make_unique<TCheckBoxes>(TRect(2, 16, l + 2, 17), std::vector<std::string>{remain}));

  struct TButtonDef {
    std::string_view Title;
    uint16_t Command;
  };
  const TButtonDef buttons[] = {
      {"~U~itvoeren"_cp, cmRunDos},         {"~S~luiten"_cp, cmCloseDosDialog},
      {"~T~oevoegen"_cp, cmAddCommand},     {"~V~erwijderen"_cp, cmDeleteCommand},
      {"~O~mhoog"_cp, cmCommandUp},         {"Om~l~aag"_cp, cmCommandDown},
      {CatalogueTextView(msgHelp), cmHelp},
  };
  // 71 - 15 - 2 gives 54, one column clear of the list area, which ends at 53. Seven buttons of
  // two rows each run from row 2 to 16.
  const int left = dialogWidth - buttonWidth - 2;
  int top = 2;
  for (const TButtonDef& b : buttons) {
    Insert(std::make_unique<TButton>(TRect(left, top, dialogWidth - 2, top + 2),
                                     std::string(b.Title), b.Command,
                                     b.Command == cmRunDos ? bfDefault : bfNormal));
    top += 2;
  }
  CommandLine->Select();
  UpdateCommandStates();
}

size_t TDosCommandDialog::DataSize() { return sizeof(TDosCommandRecord); }

void TDosCommandDialog::GetData(void* record) {
  // The cast is unchecked: record must point to a constructed TDosCommandRecord, because its
  // string member is assigned to.
  auto& r = *static_cast<TDosCommandRecord*>(record);
  r.Command = CommandLine->Data;
  List->GetData(&r.List);
  r.Remain = static_cast<uint16_t>(RemainBox->Value & 1);
}

void TDosCommandDialog::SetData(const void* record) {
  const auto& r = *static_cast<const TDosCommandRecord*>(record);
  // The input line takes a stored command longer than it is typed whole, so that running
  // or adding it again does not cut it.
  std::size_t longest = std::max(dosCommandMaxLength, r.Command.size());
  if (r.List.Items != nullptr) {
    for (const std::string& command : *r.List.Items) {
      longest = std::max(longest, command.size());
    }
  }
  // Set before the list and the text go in, as both can put a long entry on the input line. With a
  // limit of 255 and a stored entry of 300 characters, MaxLen becomes 300.
  CommandLine->MaxLen = static_cast<int>(longest);
  List->SetData(&r.List);
  // After the list: focusing its entry must not replace the command given.
  CommandLine->SetText(r.Command);
  RemainBox->Value = r.Remain & 1;
  UpdateCommandStates();
  DrawView();
}

void TDosCommandDialog::UpdateCommandStates() {
  const bool hasText = !CommandLine->Data.empty();
  const int count = Count();
  const int focused = List->Focused;
  bool changed = false;
  // Records a change only when a state really differs. The broadcast below comes back through
  // HandleEvent, which calls this method again; that inner call finds nothing to change and sends
  // no further broadcast.
  const auto enable = [&changed](uint16_t command, bool on) {
    if (CommandEnabled(command) == on) {
      return;
    }
    changed = true;
    if (on) {
      EnableCommand(command);
    } else {
      DisableCommand(command);
    }
  };
  enable(cmRunDos, hasText);
  enable(cmAddCommand, hasText);
  enable(cmDeleteCommand, count > 0);
  // With three entries, focus 0 allows only down, focus 1 both ways and focus 2 only up. A single
  // entry allows neither.
  enable(cmCommandUp, count > 0 && focused > 0);
  enable(cmCommandDown, count > 0 && focused < count - 1);
  // The buttons learn it now, not at the next idle pass: keys typed ahead (Enter after the
  // command) must find Uitvoeren as the text left it.
  if (changed) {
    Message(this, evBroadcast, cmCommandSetChanged);
  }
}

void TDosCommandDialog::CopyFocusedEntry() {
  const int focused = List->Focused;
  // An empty list can still report a focused index, so the index is checked against the vector
  // before use.
  if (focused < 0 || focused >= Count()) {
    return;
  }
  CommandLine->SetText(Commands()[static_cast<size_t>(focused)]);
  DrawView();
}

void TDosCommandDialog::AddEntry() {
  AddDosCommand(Commands(), CommandLine->Data);
  // The range must grow before the focus moves: going from 4 to 5 entries, index 4 lies outside
  // the old range.
  List->SetRange(Count());
  List->FocusItem(Count() - 1);
  List->DrawView();
}

void TDosCommandDialog::DeleteEntry() {
  const int focused = List->Focused;
  // The Del key calls this directly, whatever the state of cmDeleteCommand, so the check cannot be
  // left to the button.
  if (focused < 0 || focused >= Count()) {
    return;
  }
  // Later entries shift down one place: erasing index 1 of A, B, C leaves C at index 1.
  Commands().erase(Commands().begin() + focused);
  List->SetRange(Count());
  List->DrawView();
}

void TDosCommandDialog::MoveEntry(int delta) {
  const int from = List->Focused;
  const int to = from + delta;
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) {
    return;
  }
  std::swap(Commands()[static_cast<size_t>(from)], Commands()[static_cast<size_t>(to)]);
  // The focus follows the moved entry, so pressing the button again carries the same entry
  // further.
  List->FocusItem(to);
  List->DrawView();
}

void TDosCommandDialog::HandleEvent(TEvent& event) {
  // An event the base class or a focused view has used up arrives below cleared and matches no
  // case; Ins and Del act on the list only when they were left over.
  TDialogWithHelp::HandleEvent(event);
  switch (event.What) {
    case evBroadcast:
      switch (event.Message.Command) {
        case cmReceivedFocus:
          // Other views gaining focus must not overwrite the typed command.
          if (event.Message.InfoPtr == List) {
            CopyFocusedEntry();
          }
          break;
        case cmScrollBarChanged:
          CopyFocusedEntry();
          break;
        case cmListItemSelected:
          EndModal(cmOK);
          break;
        default:
          break;
      }
      break;
    case evCommand: {
      bool handled = true;
      switch (event.Message.Command) {
        case cmRunDos:
          // Ends with the same result as selecting a list entry, so the caller handles both alike.
          EndModal(cmOK);
          break;
        case cmCloseDosDialog:
          EndModal(cmCloseDosDialog);
          break;
        case cmAddCommand:
          AddEntry();
          break;
        case cmDeleteCommand:
          DeleteEntry();
          break;
        case cmCommandUp:
          MoveEntry(-1);
          break;
        case cmCommandDown:
          MoveEntry(1);
          break;
        default:
          // Leaves the event uncleared for commands this dialog does not know.
          handled = false;
          break;
      }
      if (handled) {
        ClearEvent(event);
      }
      break;
    }
    case evKeyDown:
      if (event.KeyDown.KeyCode == kbIns) {
        AddEntry();
        ClearEvent(event);
      } else if (event.KeyDown.KeyCode == kbDel) {
        DeleteEntry();
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
  UpdateCommandStates();
}
