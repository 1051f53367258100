// text_window.h: TTextWindow, the base edit window: a window holding an editor with its two
// scroll bars, its position indicator, a ruler and a line-number column. The ruler and the
// column start hidden and are shown per window; they follow the editor's scrolling through
// the commands it sends (cmEdHScrolled, cmEdVScrolled).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/window.h"

class TTextEditor;
class TIndicator;
class TRuler;
class TLineNumberColumn;
class TScrollBar;

// Makes the window's editor; the document window passes its own editor class here.
using TEditorMaker = std::function<std::unique_ptr<TTextEditor>(
    const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
    const std::string& fileName)>;

class TTextWindow : public TWindow {
 public:
  // Without `makeEditor` the editor is a plain TTextEditor bound to `fileName`.
  TTextWindow(const TRect& bounds, const std::string& fileName, int number,
              const TEditorMaker& makeEditor = nullptr);

  void Close() override;
  void HandleEvent(TEvent& event) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  virtual void ToggleRuler();
  virtual void ToggleLineNumbers();

  // Subviews, owned by the window.
  TTextEditor* Editor = nullptr;
  TRuler* Ruler = nullptr;
  TLineNumberColumn* LineNumbers = nullptr;
};

// The narrowest an edit window can be made.
constexpr int minTextWindowWidth = 23;
