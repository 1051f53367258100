// doc_window.h: the document windows and their editor. Every text the user sees lives in a
// TDocWindow: an edit window (bound to a file or untitled), a read window (its editor is
// read-only) or the one clipboard window (hidden until shown, never destroyed before the
// program ends). The window handles the read-only switch, its number, its colours, the
// local menu, and the save-all, close-all and all-read-only broadcasts; TDocEditor adds to
// the editor view the block transfer to and from files, the file history after saving, and
// the command states and check marks of the front window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/file_editor.h"
#include "editor/text_window.h"

class TDocEditor : public TFileEditor {
 public:
  // Bound to `fileName` (loaded when not empty; IsValid tells whether that worked).
  TDocEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
             TIndicator* indicator, const std::string& fileName);

  void HandleEvent(TEvent& event) override;
  // Under SwapWMove the word-start moves and the boundary moves trade their keys. A chord
  // of a withheld command (a feature not built yet) does nothing, as its menu item would.
  void ConvertKeyEvent(TEvent& event) override;
  void UpdateCommandStates() override;
  void AdjustCommandStates(TCommandMask& enabled) const override;
  void CutToFile() override;
  void CopyToFile() override;
  void PasteFromFile() override;
  void PrintText() override;
  void SetControlCharMode(uint8_t mode) override;
  void ToggleAutoIndent() override;
  void ToggleHideLinks() override;
  bool WriteFile() override;
  void GotoLineDialog() override;

  // The page range of the print dialog.
  int16_t PrintFromPage = 1;
  int16_t PrintToPage = 999;

 protected:
  void FileNameChanged() override;
};

class TDocWindow : public TTextWindow {
 public:
  // The window for `fileName` with `number`; its editor is a TDocEditor.
  TDocWindow(const TRect& bounds, const std::string& fileName, int number);
  // The clipboard window takes the clipboard with it: ClipboardEditor becomes null.
  ~TDocWindow() override;

  void HandleEvent(TEvent& event) override;
  void Close() override;
  std::string GetTitle(int maxSize) override;

  // Closes after the save question (the clipboard window only hides); false when the user
  // kept the window.
  bool CloseWindow();
  // Makes the editor read-only or writable, refusing (with a message) to make a modified
  // text read-only unless ROifModified is on. The clipboard window ignores it.
  void SwitchReadOnly(bool state);
  // Grey while read-only under GreyReadOnly, else blue; the clipboard stays cyan.
  void UpdatePalette();

  // "Klembord", "Naamloos", or the file name (withPath: the path shortened to maxSize).
  std::string TitleText(std::size_t maxSize, bool withPath);
  // The Window menu entry: "~3~ BRIEF.TXT", "12 NOTES.TXT", "~0~ Klembord".
  std::string NumberedTitle(std::size_t maxSize);
  std::string PathTitle(std::size_t maxSize) { return TitleText(maxSize, true); }

  TDocEditor* DocEditor() const;
  bool IsClipboardWindow() const;

 private:
  void RunLocalMenu(TEvent& event);
};
