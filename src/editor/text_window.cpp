// text_window.cpp: the base edit window.
#include "editor/text_window.h"

#include <algorithm>

#include "editor/editor_commands.h"
#include "editor/indicator.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"
#include "editor/text_editor.h"
#include "program/program_commands.h"
#include "ui/frame.h"
#include "ui/scroll_bar.h"

namespace {

// Moves the left edge of `view` to `x`, keeping its right edge.
void SetLeft(TView* view, int x) {
  TRect r = view->GetBounds();
  // The minimum stops the left edge at the right one, so a view too narrow for the move ends with
  // zero width, not a negative one.
  r.A.X = std::min(x, r.B.X);
  view->ChangeBounds(r);
}

void SetTop(TView* view, int y) {
  TRect r = view->GetBounds();
  r.A.Y = std::min(y, r.B.Y);
  view->ChangeBounds(r);
}

}  // namespace

TTextWindow::TTextWindow(const TRect& bounds, const std::string& fileName, int number,
                         const TEditorMaker& makeEditor)
    : TWindow(bounds, std::string(), number) {
  Options |= ofTileable;
  const int w = Size.X;
  const int h = Size.Y;

  // The bars and the indicator are made before the editor, which takes pointers to them. They
  // start hidden: the editor shows them when it becomes active and hides them when it no longer
  // is.
  auto hBar = std::make_unique<TScrollBar>(TRect(4 + TIndicator::Width(), h - 1, w - 2, h));
  hBar->Hide();
  TScrollBar* hScrollBar = Insert(std::move(hBar));
  auto vBar = std::make_unique<TScrollBar>(TRect(w - 1, 1, w, h - 1));
  vBar->Hide();
  TScrollBar* vScrollBar = Insert(std::move(vBar));
  auto indicator = std::make_unique<TIndicator>(TRect(2, h - 1, 2 + TIndicator::Width(), h));
  indicator->Hide();
  TIndicator* ind = Insert(std::move(indicator));
  auto ruler = std::make_unique<TRuler>(TRect(1, 1, w - 1, 2));
  ruler->Hide();
  Ruler = Insert(std::move(ruler));
  // This width is provisional: ToggleLineNumbers sets the right edge anew each time before it
  // shows the column.
  auto numbers = std::make_unique<TLineNumberColumn>(TRect(1, 1, 6, h - 1));
  numbers->Hide();
  LineNumbers = Insert(std::move(numbers));

  const TRect interior(1, 1, w - 1, h - 1);
  std::unique_ptr<TTextEditor> editor;
  // A maker gets the file name as an argument; only the plain editor has it set here.
  if (makeEditor) {
    editor = makeEditor(interior, hScrollBar, vScrollBar, ind, fileName);
  } else {
    editor = std::make_unique<TTextEditor>(interior, hScrollBar, vScrollBar, ind, 0);
    editor->FileName = fileName;
  }
  Editor = Insert(std::move(editor));
}

void TTextWindow::Close() {
  if (Editor != nullptr && Editor->IsClipboard()) {
    // The window owns its editor, so hiding it keeps the clipboard text alive.
    Hide();
  } else {
    TWindow::Close();
  }
}

void TTextWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  min.X = std::max(min.X, minTextWindowWidth);
}

// The ruler takes row 1, so showing it moves the top of the editor from 1 to 2 and hiding it moves
// it back. The number column moves along even while hidden, so that it lines up when it is shown
// later.
void TTextWindow::ToggleRuler() {
  if (Editor == nullptr || Ruler == nullptr) {
    return;
  }
  // Moving an edge changes the editor's bounds, which asks for an update of its own; the lock
  // gathers these until Unlock.
  Editor->Lock();
  const int delta = Ruler->GetState(sfVisible) ? -1 : 1;
  SetTop(Editor, Editor->GetBounds().A.Y + delta);
  if (LineNumbers != nullptr) {
    SetTop(LineNumbers, LineNumbers->GetBounds().A.Y + delta);
  }
  if (delta < 0) {
    Ruler->Hide();
  } else {
    Ruler->Show();
  }
  Editor->RequestUpdate(ufView);
  Editor->Unlock();
}

// With 4 digits the column is 6 cells wide, x = 1 to 6, but the editor's left edge moves by only
// 5, from 1 to 6, and so covers the column's last cell. The ruler moves by the same amount, hidden
// or not, to stay aligned with the text.
void TTextWindow::ToggleLineNumbers() {
  if (Editor == nullptr || LineNumbers == nullptr) {
    return;
  }
  Editor->Lock();
  const bool shown = LineNumbers->GetState(sfVisible);
  const int digits = LineNumbers->DigitsNeeded();
  const int delta = shown ? -(digits + 1) : digits + 1;
  if (shown) {
    LineNumbers->Hide();
  } else {
    // The column takes its width for the lines it will show before it appears.
    TRect r = LineNumbers->GetBounds();
    r.B.X = r.A.X + digits + 2;
    LineNumbers->ChangeBounds(r);
    LineNumbers->Show();
  }
  SetLeft(Editor, Editor->GetBounds().A.X + delta);
  if (Ruler != nullptr) {
    SetLeft(Ruler, Ruler->GetBounds().A.X + delta);
  }
  Editor->RequestUpdate(ufView);
  Editor->Unlock();
}

void TTextWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  // cmEdVScrolled comes in two forms: as a broadcast from the number column it carries a new left
  // edge, as a command from the editor the vertical scroll position.
  if (event.What == evBroadcast) {
    if (event.Message.Command == cmUpdateTitle) {
      if (Frame != nullptr) {
        Frame->DrawView();
      }
      ClearEvent(event);
    } else if (event.Message.Command == cmEdVScrolled && event.Message.InfoPtr != nullptr &&
               event.Message.InfoPtr == LineNumbers) {
      // The column starts at x = 1 and the editor covers its last cell.
      const int left = static_cast<int>(event.Message.InfoInt);
      if (Editor != nullptr) {
        SetLeft(Editor, left);
      }
      if (Ruler != nullptr) {
        SetLeft(Ruler, left);
      }
      ClearEvent(event);
    }
  } else if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmRuler:
        ToggleRuler();
        ClearEvent(event);
        break;
      case cmLineNumbers:
        ToggleLineNumbers();
        ClearEvent(event);
        break;
      case cmEdHScrolled:
        if (Ruler != nullptr) {
          // The editor's scroll origin counts from 0, the value handed on from 1: origin 0 gives
          // 1.
          Ruler->SetValue(static_cast<uint16_t>(event.Message.InfoInt + 1));
        }
        ClearEvent(event);
        break;
      case cmEdVScrolled:
        if (LineNumbers != nullptr) {
          LineNumbers->SetValue(static_cast<uint32_t>(event.Message.InfoInt + 1));
        }
        ClearEvent(event);
        break;
      default:
        break;
    }
  }
}
