// char_dialogs.cpp: the insert-character and word-characters dialogs.
#include "dialogs/char_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "dialogs/char_table.h"
#include "editor/default_word_chars.h"
#include "editor/editor_core.h"
#include "framework/dialog_help.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"
#include "ui/view_constants.h"

namespace {

// Builds one dialog around a character table and runs it in two modes: picking a single code, or
// toggling marks in a character set. The mode fixes the title, help context, buttons and the type
// of the data record. Both Run functions hand a local record to ExecuteDialog and use it only when
// the result is cmOK, so cancelling changes neither the editor nor WordChars.
constexpr int dialogWidth = 80;
constexpr int buttonWidth = 13;
constexpr int buttonStep = buttonWidth + 2;
constexpr int buttonsEnd = 78;
constexpr int tableBlock = 16;

// Without a desktop 23 rows are assumed, which gives a dialog 22 rows high.
int DesktopHeight() { return TProgram::Desktop != nullptr ? TProgram::Desktop->Size.Y : 23; }

}  // namespace

int CharDialogHeight(int desktopHeight) {
  // The 6 is the part of the height the constructor keeps outside the table. A desktop of 50 rows
  // gives 44 / 16 = 2 blocks and a height of 38; one of 20 gives no block and keeps 20.
  const int blocks = (desktopHeight - 6) / tableBlock;
  if (blocks >= 1) {
    return blocks * tableBlock + 6;
  }
  return std::max(desktopHeight, 7);
}

TCharTableDialog::TCharTableDialog(uint8_t markMode, int height)
    : TDialogWithHelp(TRect(0, 0, dialogWidth, height),
                      markMode == tmPickOne ? "Karakter invoegen" : "Woordkarakters") {
  Options |= ofCentered;
  HelpCtx = markMode == tmPickOne ? hcInsertCharDialog : hcWordCharsDialog;
  const int h = height;
  // The bar is made before the table, whose constructor needs the pointer to it.
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(77, 2, 78, h - 4)));
  Table = Insert(std::make_unique<TCharTable>(TRect(2, 2, 77, h - 4), bar, markMode));

  struct TButtonDef {
    std::string Title;
    uint16_t Command;
    uint16_t Flags;
  };
  std::vector<TButtonDef> buttons = {{CatalogueText(msgOK), cmOK, bfDefault},
                                     {CatalogueText(msgCancel), cmCancel, bfNormal}};
  if (markMode != tmPickOne) {
    buttons.push_back({CatalogueText(msgDefault), cmDefaultWordChars, bfNormal});
  }
  buttons.push_back({CatalogueText(msgHelp), cmHelp, bfNormal});
  // From the right: the last button ends at column 78.
  const int count = static_cast<int>(buttons.size());
  for (int i = 0; i < count; ++i) {
    // The word dialog's four buttons end at columns 33, 48, 63 and 78; the insert dialog's three
    // at 48, 63 and 78.
    const int right = buttonsEnd - (count - 1 - i) * buttonStep;
    Insert(std::make_unique<TButton>(
        TRect(right - buttonWidth, h - 3, right, h - 1), buttons[static_cast<size_t>(i)].Title,
        buttons[static_cast<size_t>(i)].Command, buttons[static_cast<size_t>(i)].Flags));
  }
  Table->Select();
}

// The size must match the type that GetData and SetData cast the record to in the same mode.
size_t TCharTableDialog::DataSize() {
  return Table->MarkMode == tmPickOne ? sizeof(uint8_t) : sizeof(TCharSet);
}

void TCharTableDialog::GetData(void* record) {
  if (Table->MarkMode == tmPickOne) {
    *static_cast<uint8_t*>(record) = Table->FocusedCode();
  } else {
    *static_cast<TCharSet*>(record) = Table->Marks;
  }
}

void TCharTableDialog::SetData(const void* record) {
  if (Table->MarkMode == tmPickOne) {
    // The table focuses by item number, so FirstCode is subtracted from the character code.
    Table->FocusItemNum(*static_cast<const uint8_t*>(record) - Table->FirstCode);
  } else {
    Table->Marks = *static_cast<const TCharSet*>(record);
  }
  Table->DrawView();
}

void TCharTableDialog::HandleEvent(TEvent& event) {
  TDialogWithHelp::HandleEvent(event);
  if (event.What != evCommand) {
    return;
  }
  switch (event.Message.Command) {
    case cmDefaultWordChars:
      // This changes only the table's marks; WordChars follows when the dialog ends with cmOK.
      Table->Marks = DefaultWordChars();
      Table->DrawView();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

void RunInsertCharDialog(TEditorCore& editor) {
  if (TProgram::Application == nullptr || editor.ReadOnly) {
    return;
  }
  uint8_t code = 0;
  const uint16_t result = TProgram::Application->ExecuteDialog(
      std::make_unique<TCharTableDialog>(tmPickOne, CharDialogHeight(DesktopHeight())), &code);
  if (result != cmOK) {
    return;
  }
  // As typed text: it replaces a selection, can be undone and is not left selected. A text
  // at its size limit refuses it with the engine's own message.
  editor.Lock();
  static_cast<void>(editor.InsertText(&code, 1, false));
  editor.TrackCursor(false);
  editor.Unlock();
}

void RunWordCharsDialog() {
  if (TProgram::Application == nullptr) {
    return;
  }
  TCharSet marks = WordChars;
  if (TProgram::Application->ExecuteDialog(
          std::make_unique<TCharTableDialog>(tmToggleMarks, CharDialogHeight(DesktopHeight())),
          &marks) == cmOK) {
    WordChars = marks;
  }
}
