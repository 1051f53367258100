// char_dialogs.h: the two dialogs built on the character table. "Karakter invoegen" picks one
// character and inserts it at the cursor as typed text; "Woordkarakters" marks the
// characters that count as letters of a word and makes them WordChars on OK.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/editor_globals.h"
#include "framework/dialog_help.h"
#include "framework/help_contexts.h"
#include "ui/dialog.h"

class TCharTable;
class TEditorCore;

// The word-characters dialog's "~S~tandaard": the default set back into the table.
constexpr uint16_t cmDefaultWordChars = 1000;

// The height of both dialogs for a desktop `desktopHeight` rows high: whole blocks of 16
// table rows plus 6; a desktop too low for one block gets its own height, but never fewer
// than one table row.
int CharDialogHeight(int desktopHeight);

class TCharTableDialog : public TDialogWithHelp {
 public:
  // The insert-character dialog (tmPickOne) or the word-characters dialog (tmToggleMarks),
  // `height` rows high.
  TCharTableDialog(uint8_t markMode, int height);

  // The insert dialog's data is one byte, the focused code; the word dialog's a TCharSet.
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;

  TCharTable* Table = nullptr;
};

// The dialogs on the desktop. On OK the character is inserted into `editor` (nothing on a
// read-only one); the word characters replace WordChars.
void RunInsertCharDialog(TEditorCore& editor);
void RunWordCharsDialog();
