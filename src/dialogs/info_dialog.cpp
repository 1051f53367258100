// info_dialog.cpp: text size, memory use and about.
#include "dialogs/info_dialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "editor/editor_core.h"
#include "framework/message_box.h"
#include "os/memory_info.h"
#include "program/program_commands.h"
#include "ui/button.h"
#include "ui/param_text.h"
#include "ui/program.h"
#include "ui/static_text.h"
#include "ui/view_constants.h"

namespace {

// Builds and runs the small information dialogs. For text size and memory, a Run function gathers
// the figures, a Make function turns them into a dialog without running it, and this function runs
// the result, or drops it when there is no application. The about dialog is assembled in its own
// constructor instead, and its event handler flips the global LinkHidingAllowed.
void Execute(std::unique_ptr<TView> dialog) {
  if (TProgram::Application != nullptr) {
    static_cast<void>(TProgram::Application->ExecuteDialog(std::move(dialog), nullptr));
  }
}

// The off state is a space rather than an empty string, so the mark fills its single cell either
// way.
std::string LinkMarkText() { return LinkHidingAllowed ? "*" : " "; }

}  // namespace

TInfoDialog::TInfoDialog(int width, int height, const std::string& title)
    : TDialog(TRect(0, 0, width, height), title) {
  Options |= ofCentered;
  HelpCtx = hcNoStatusKeys;
  // A width of 39 gives middle 19 and a button from column 14 to 24.
  const int middle = width / 2;
  Insert(std::make_unique<TButton>(TRect(middle - 5, height - 3, middle + 5, height - 1),
                                   CatalogueText(msgOK), cmOK, bfDefault));
}

// --- Text size ---

TTextCounts CountText(TEditorCore& editor) {
  TTextCounts counts;
  // TextLength counts bytes, so a CR LF line end adds two characters.
  counts.Characters = editor.TextLength;
  for (uint32_t p = 0; p < editor.TextLength;) {
    const uint32_t next = editor.NextWordBegin(p);
    // A step that does not move forward ends the count; without this check the loop would never
    // finish.
    if (next <= p) {
      break;
    }
    p = next;
    ++counts.Words;
  }
  for (uint32_t p = 0; p < editor.TextLength;) {
    const uint32_t next = editor.NextLineOffset(p);
    if (next <= p) {
      break;
    }
    p = next;
    ++counts.Lines;
  }
  return counts;
}

std::unique_ptr<TInfoDialog> MakeTextSizeDialog(const TTextCounts& counts) {
  auto dialog = std::make_unique<TInfoDialog>(30, 9, "Tekstgrootte");
  // The widest row, nine digits and " karakters", takes 19 of the 22 columns.
  auto* text = dialog->Insert(std::make_unique<TParamText>(
      TRect(4, 2, 26, 5), "%9d karakters\r%9d woorden\r%9d regels", 3));
  text->SetParams({counts.Characters, counts.Words, counts.Lines});
  return dialog;
}

void RunTextSizeDialog(TEditorCore& editor) { Execute(MakeTextSizeDialog(CountText(editor))); }

// --- Memory ---

std::string MemoryText(std::string_view systemName, uint64_t available, uint64_t largest) {
  // The figures are far below 2^63, so the signed form FormatStr takes holds every digit.
  std::string format(1, centreMark);
  format += systemName;
  format += "\rVrij geheugen : %9d byte\rGrootste blok : %9d byte";
  return FormatStr(format, {static_cast<long long>(available), static_cast<long long>(largest)});
}

std::unique_ptr<TInfoDialog> MakeMemoryDialog(std::string_view systemName, uint64_t available,
                                              uint64_t largest) {
  const std::string text = MemoryText(systemName, available, largest);
  // 40 columns hold figures of up to eleven digits; more memory widens the dialog rather
  // than wrap a figure's unit onto a row of its own.
  int longest = 0;
  // Wrapping at 1000 columns leaves the rows as the text's own breaks make them, so their natural
  // length can be measured.
  for (const TTextRow& row : WrapStaticText(text, 1000)) {
    longest = std::max(longest, static_cast<int>(row.Text.size()));
  }
  // The 8 covers the four columns left free on each side of the text. A twelve-digit free-memory
  // figure makes a row of 33 characters and so a width of 41.
  const int width = std::max(40, longest + 8);
  auto dialog = std::make_unique<TInfoDialog>(width, 9, "Geheugengebruik");
  dialog->Insert(std::make_unique<TStaticText>(TRect(4, 2, width - 4, 6), text));
  return dialog;
}

void RunMemoryDialog() {
  const TResult<TMemoryInfo> memory = SystemMemory();
  if (!memory.IsOk()) {
    MessageBox("\x03Geheugengebruik is niet op te vragen", {}, mfError | mfOKButton);
    return;
  }
  Execute(
      MakeMemoryDialog(SystemName(), memory.Get().AvailableBytes, memory.Get().LargestBlockBytes));
}

// --- About ---

TAboutDialog::TAboutDialog(std::string_view version) : TInfoDialog(39, 13, "Over dit programma") {
  // Replaces the hcNoStatusKeys that the base constructor has just set.
  HelpCtx = hcAboutDialog;
  LinkMark = Insert(std::make_unique<TStaticText>(TRect(19, 1, 20, 2), LinkMarkText()));
  std::string text = "\x03ZARNO\r\x03Versie ";
  text += version;
  text += "\r\x03\r\x03Teksteditor met vensters\r\x03voor Linux-terminals";
  Insert(std::make_unique<TStaticText>(TRect(2, 3, 37, 9), text));
  // The OK button came first; it keeps the focus over the texts, which take none.
}

void TAboutDialog::HandleEvent(TEvent& event) {
  if (event.What == evCommand && event.Message.Command == cmToggleLinkMode) {
    // The flag has to change first, because LinkMarkText reads it to choose the new mark.
    LinkHidingAllowed = !LinkHidingAllowed;
    LinkMark->SetText(LinkMarkText());
    DrawView();
    // The command is used up here and does not go on to the base class.
    ClearEvent(event);
    return;
  }
  TInfoDialog::HandleEvent(event);
}

void RunAboutDialog(std::string_view version) { Execute(std::make_unique<TAboutDialog>(version)); }
