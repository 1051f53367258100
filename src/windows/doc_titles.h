// doc_titles.h: the titles of document windows: what the frame shows, and the numbered
// entries of the Window menu. Texts are code page 437; file names are converted for display.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest title a frame or menu entry is given.
inline constexpr std::size_t maxTitleLength = 80;
// Width of the entries of the Window menu list and the file history.
inline constexpr std::size_t menuEntryWidth = 31;

// The bare title: "Klembord" for the clipboard, "Naamloos" for a text without a file, else
// the file's name (withPath: the whole path, shortened to `maxSize`).
std::string DocTitleText(std::string_view fileName, bool isClipboard, std::size_t maxSize,
                         bool withPath);

// The Window menu entry: the number (numbers below 10 as a hot key, "~3~") and `bareTitle`
// computed for the width that is left, e.g. "~3~ BRIEF.TXT" or "12 NOTES.TXT".
// `titleFor(width)` gives the bare title for the width left after the number.
template <class TTitleFor>
std::string NumberedDocTitle(int number, std::size_t maxSize, TTitleFor&& titleFor) {
  std::string n = std::to_string(number);
  if (number < 10) {
    n = "~" + n + "~";
  }
  const std::size_t used = n.size() + 1;
  const std::size_t left = maxSize > used ? maxSize - used : 0;
  return n + " " + titleFor(left);
}
