// static_text.h: fixed text, wrapped at blanks to the view's width. Character 13 starts
// a new line (a following 10 is skipped, so CR LF works too); a line that starts with
// character 3 is centred, and so are the wrapped rows of that line.
#pragma once

#include <string>
#include <vector>

#include "ui/view.h"

constexpr char centreMark = 3;
constexpr char lineBreak = 13;

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, const std::string& text);

  void Draw() override;
  const TPalette* GetPalette() const override;
  // The text to show; parameter texts compute it.
  virtual std::string GetText() const;
  void SetText(const std::string& text);

  std::string Text;
};

// The rows `text` takes in a width of `width` columns, laid out as TStaticText draws it:
// each row is (column, text).
struct TTextRow {
  int Column;
  std::string Text;
};
std::vector<TTextRow> WrapStaticText(const std::string& text, int width);
