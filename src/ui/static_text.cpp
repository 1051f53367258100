/*
 * Breaks a string into rows and writes them into the view. Draw wraps anew each time from GetText
 * and the current width, so no stored layout can go stale. Rows below the view's last line are not
 * shown.
 */
#include "ui/static_text.h"

TStaticText::TStaticText(const TRect& bounds, const std::string& text)
    : TView(bounds), Text(text) {}

const TPalette* TStaticText::GetPalette() const {
  static const TPalette palette{0x06};
  return &palette;
}

std::string TStaticText::GetText() const { return Text; }

void TStaticText::SetText(const std::string& text) {
  Text = text;
  DrawView();
}

std::vector<TTextRow> WrapStaticText(const std::string& text, int width) {
  std::vector<TTextRow> rows;
  // With no width the loop below would cut words to nothing and never advance.
  if (width <= 0) {
    return rows;
  }
  const size_t length = text.size();
  size_t p = 0;
  bool centred = false;
  bool lineStart = true;
  while (p < length) {
    if (lineStart && text[p] == centreMark) {
      centred = true;
      ++p;
    }
    lineStart = false;
    // Take words while they fit; a word longer than the width is cut at the width.
    const size_t start = p;
    size_t end = p;
    size_t scan = p;
    while (scan < length && text[scan] != lineBreak) {
      // A step takes the blanks before a word together with the word. In width 10, "one two three"
      // grows to 3, then 7; 13 is too long, so the row is "one two" and the next starts at
      // "three".
      size_t wordEnd = scan;
      while (wordEnd < length && text[wordEnd] == ' ') {
        ++wordEnd;
      }
      while (wordEnd < length && text[wordEnd] != ' ' && text[wordEnd] != lineBreak) {
        ++wordEnd;
      }
      if (wordEnd - start > static_cast<size_t>(width)) {
        // Nothing fitted yet, so this first word is itself too long.
        if (end == start) {
          end = start + static_cast<size_t>(width);
        }
        break;
      }
      end = wordEnd;
      scan = wordEnd;
    }
    if (scan >= length || text[scan] == lineBreak) {
      end = std::max(end, scan);
    }
    std::string row = text.substr(start, end - start);
    while (!row.empty() && row.back() == ' ') {
      row.pop_back();
    }
    // Three characters in width 10 start at column (10 - 3) / 2 = 3.
    const int column = centred ? (width - static_cast<int>(row.size())) / 2 : 0;
    rows.push_back({std::max(column, 0), std::move(row)});
    p = end;
    while (p < length && text[p] == ' ') {
      ++p;
    }
    if (p < length && text[p] == lineBreak) {
      ++p;
      if (p < length && text[p] == '\n') {
        ++p;
      }
      centred = false;
      lineStart = true;
      // A break at the very end of the text adds no empty row.
      if (p >= length) {
        break;
      }
    }
  }
  return rows;
}

void TStaticText::Draw() {
  const uint8_t color = MapColor(1);
  const std::vector<TTextRow> rows = WrapStaticText(GetText(), Size.X);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (y < static_cast<int>(rows.size())) {
      b.MoveStr(rows[static_cast<size_t>(y)].Column, rows[static_cast<size_t>(y)].Text, color);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}
