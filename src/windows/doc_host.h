// doc_host.h: what document windows need from the application object, which lives in a
// layer above them: the menu bar's dynamic lists, the status-line message, the local menu
// and the window bookkeeping that the application's command enabling reads. The
// application implements it and installs itself in DocHost at start-up; while DocHost is
// null, windows keep no lists and show no messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class TEditorCore;
class TMenuBox;
class TMenuLists;
class TWindow;

class TDocHost {
 public:
  virtual ~TDocHost() = default;

  // The file history and window list; nullptr while there is no menu bar.
  virtual TMenuLists* DocMenuLists() = 0;
  // The message shown after the status keys ("" removes it).
  virtual void ShowStatusMessage(std::string_view text) = 0;
  // The local menu of a document window for the desktop point (x, y).
  virtual std::unique_ptr<TMenuBox> DocLocalMenu(int y, int x) = 0;

  // The application's window bookkeeping: open document windows besides the clipboard
  // window, whether the clipboard window is shown, and the clipboard window itself.
  virtual int16_t& DocWindowCount() = 0;
  virtual bool& DocClipboardShown() = 0;
  virtual TWindow*& DocClipboardWindow() = 0;

  // The dialogs of the document editor's go-to-line, text-size and insert-character
  // commands, run on `editor`.
  virtual void RunGotoLineDialog(TEditorCore& editor) = 0;
  virtual void RunTextSizeDialog(TEditorCore& editor) = 0;
  virtual void RunInsertCharDialog(TEditorCore& editor) = 0;
  // The print command on `editor`, with its window's page range kept in the two fields.
  virtual void RunPrintDialog(TEditorCore& editor, int16_t& fromPage, int16_t& toPage) = 0;
};

// Not owned; the application outlives every window.
extern TDocHost* DocHost;
