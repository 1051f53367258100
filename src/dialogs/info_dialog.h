// info_dialog.h: the small information dialogs of the Help menu and the document editor:
// text size, memory use and the about dialog. Each is a centred dialog with one OK button
// at the bottom; the about dialog also holds the hidden switch of the link-hiding mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/dialog.h"

class TEditorCore;
class TStaticText;

class TInfoDialog : public TDialog {
 public:
  // `width` by `height`, titled `title`, with the focused OK button centred on the last rows.
  TInfoDialog(int width, int height, const std::string& title);
};

// The figures of the text-size dialog. Words are the steps of the next-word movement from
// the start to the end; lines the steps of the next-line movement (a final line break
// starts no counted line).
struct TTextCounts {
  int64_t Characters = 0;
  int64_t Words = 0;
  int64_t Lines = 0;
  friend bool operator==(const TTextCounts&, const TTextCounts&) = default;
};
TTextCounts CountText(TEditorCore& editor);

std::unique_ptr<TInfoDialog> MakeTextSizeDialog(const TTextCounts& counts);
void RunTextSizeDialog(TEditorCore& editor);

// The text of the memory dialog: the system name centred, then both figures, every digit.
std::string MemoryText(std::string_view systemName, uint64_t available, uint64_t largest);
std::unique_ptr<TInfoDialog> MakeMemoryDialog(std::string_view systemName, uint64_t available,
                                              uint64_t largest);
// Reads the figures from the system; a failure to read them is reported in a box instead.
void RunMemoryDialog();

class TAboutDialog : public TInfoDialog {
 public:
  // `version` is the program's version number ("4.1").
  explicit TAboutDialog(std::string_view version);
  // cmToggleLinkMode (the hidden Ctrl+F1) flips LinkHidingAllowed and its mark.
  void HandleEvent(TEvent& event) override;

  TStaticText* LinkMark = nullptr;
};

void RunAboutDialog(std::string_view version);
