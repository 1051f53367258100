// char_table.cpp: the character table.
#include "dialogs/char_table.h"

#include <cstdio>

#include "ui/event.h"
#include "ui/group.h"
#include "ui/view_constants.h"

namespace {

// Shows character codes in a seven-column list, item 0 being FirstCode, and keeps the marked ones
// as bits in Marks, indexed by code. Selecting an item either closes the dialog or flips its bit,
// depending on MarkMode.
constexpr char markChar = 16;  // a right-pointing triangle
constexpr int tableColumns = 7;

}  // namespace

TCharTable::TCharTable(const TRect& bounds, TScrollBar* vScrollBar, uint8_t markMode)
    : TListViewer(bounds, tableColumns, nullptr, vScrollBar), MarkMode(markMode) {
  SetItemCount(LastCode - FirstCode + 1);
}

std::string TCharTable::GetText(int item, int maxLen) {
  const int code = FirstCode + item;
  // Three digits and the terminating null; the 0xFF mask keeps the number at 255 or below, so it
  // fits.
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", code & 0xFF);
  std::string text(1, Marks.test(static_cast<size_t>(code & 0xFF)) ? markChar : ' ');
  text += digits;
  text += ' ';
  text += static_cast<char>(code);
  if (maxLen >= 0 && static_cast<int>(text.size()) > maxLen) {
    text.resize(static_cast<size_t>(maxLen));
  }
  return text;
}

bool TCharTable::IsSelected(int item) {
  return Marks.test(static_cast<size_t>((FirstCode + item) & 0xFF));
}

void TCharTable::SelectItem(int item) {
  if (MarkMode == tmPickOne) {
    // Picking a character acts like the OK button: the owner receives cmOK and Marks stays
    // unchanged.
    Message(Owner, evCommand, cmOK, this);
    return;
  }
  Marks.flip(static_cast<size_t>((FirstCode + item) & 0xFF));
  DrawView();
}

void TCharTable::SetItemCount(int count) { SetRange(count); }
