// editor_dialog_messages.cpp: what the standard editor dialog hook shows for each kind.
#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "editor/standard_editor_dialog.h"
#include "framework/help_contexts.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "program/option_settings.h"
#include "ui/view_constants.h"

namespace {

// Help contexts of the three file dialogs.

constexpr int replacePromptHeight = 7;

const std::string* TextInfo(const void* info) { return static_cast<const std::string*>(info); }

// A file name as shown: code page 437, characters it lacks as "?".
std::string ShownName(const void* info) {
  return info == nullptr ? std::string() : Utf8ToCp437(*TextInfo(info));
}

}  // namespace

bool DescribeEditorMessage(uint16_t kind, const void* info, TEditorMessage& message) {
  constexpr uint16_t errorBox = mfError | mfOKButton;
  constexpr uint16_t question = mfInformation | mfYesNoCancel;
  message = {};
  switch (kind) {
    case dhOutOfMemory:
      message = {CatalogueText(msgOutOfMemory), {}, errorBox};
      return true;
    case dhFileTooLarge:
      // Past the classic limit the way out is the option; past the big limit there is none.
      message = {CatalogueText(msgOutOfMemory), {}, errorBox};
      if (MaxTextSize() < bigTextLimit) {
        message.Format += "\r\n";
        // The program's own Dutch text; the catalogue holds only the framework's texts.
        message.Format += "Grotere teksten: BigTexts=1 of --big-texts"_cp;
      }
      return true;
    case dhReadError:
      message = {CatalogueText(msgReadError), ShownName(info), errorBox};
      return true;
    case dhWriteError:
      message = {CatalogueText(msgWriteError), ShownName(info), errorBox};
      return true;
    case dhCreateError:
      message = {CatalogueText(msgCreateError), ShownName(info), errorBox};
      return true;
    case dhSaveModified:
      message = {CatalogueText(msgSaveModified), ShownName(info), question};
      return true;
    case dhChangedOutside:
      message = {CatalogueText(msgChangedOutside), ShownName(info),
                 mfWarning | mfYesButton | mfNoButton};
      return true;
    case dhSaveUntitled:
      message = {CatalogueText(msgSaveUntitled), {}, question};
      return true;
    case dhSearchFailed:
      // The search text is a parameter, so a "%" in it is shown, not interpreted.
      message = {CatalogueText(msgSearchNotFound) + "\r\n\"%s\"",
                 info == nullptr ? "" : *TextInfo(info), errorBox};
      return true;
    case dhReplacePrompt:
      message = {CatalogueText(msgReplacePrompt), {}, question};
      return true;
    default:
      return false;
  }
}

TRect ReplacePromptBounds(TPoint desktopSize, int desktopTop, TPoint cursor, int boxWidth) {
  const int left = (desktopSize.X - boxWidth) / 2;
  TRect bounds(left, 1, left + boxWidth, 1 + replacePromptHeight);
  if (cursor.Y <= desktopTop + bounds.B.Y + 1) {
    const int bottom = desktopSize.Y - 2;
    bounds.A.Y = bottom - replacePromptHeight;
    bounds.B.Y = bottom;
  }
  return bounds;
}

bool FileDialogRequestFor(uint16_t kind, TFileDialogRequest& request) {
  switch (kind) {
    case dhSaveAs:
      request = {msgSaveAsTitle, DirSave, hcSaveAsDialog};
      return true;
    case dhCutToFile:
      request = {msgCutToTitle, DirCopy, hcCutToFileDialog};
      return true;
    case dhCopyToFile:
      request = {msgCopyToTitle, DirCopy, hcCopyToFileDialog};
      return true;
    default:
      return false;
  }
}
