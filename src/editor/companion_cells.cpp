// companion_cells.cpp: the cell contents of the indicator, the ruler and the line-number
// column, apart from the views so that they need no screen.
#include <charconv>
#include <string>

#include "editor/editor_globals.h"
#include "editor/indicator.h"
#include "editor/line_number_column.h"
#include "editor/ruler.h"

namespace {

constexpr uint8_t chDoubleBar = 205;
constexpr uint8_t chSingleBar = 196;
constexpr uint8_t chModified = 15;
constexpr uint8_t chSeparator = 179;

}  // namespace

int TIndicator::Width() { return BigTextsAllowed ? 22 : 14; }

int TIndicator::ColonCell() { return BigTextsAllowed ? 11 : 7; }

void TIndicator::Format(TCell* cells, int width, TEditPoint location, bool modified, bool dragging,
                        uint8_t attr, int colonCell) {
  for (int i = 0; i < width; ++i) {
    cells[i] = TCell{dragging ? chSingleBar : chDoubleBar, attr};
  }
  if (modified && width > 0) {
    cells[0].Char = chModified;
  }
  // " line:column ", built in place: this runs after nearly every key.
  constexpr int numberRoom = 21;  // the digits of any long, with a sign
  char text[2 * numberRoom + 3];
  text[0] = ' ';
  char* colon = std::to_chars(text + 1, text + 1 + numberRoom, location.Y + 1L).ptr;
  *colon = ':';
  char* last = std::to_chars(colon + 1, colon + 1 + numberRoom, location.X + 1L).ptr;
  *last++ = ' ';
  int x = colonCell - static_cast<int>(colon - text);
  for (const char* c = text; c != last; ++c) {
    if (x >= 0 && x < width) {
      cells[x].Char = static_cast<uint8_t>(*c);
    }
    ++x;
  }
}

void TRuler::Format(TCell* cells, int width, uint16_t firstColumn, uint8_t attr) {
  for (int i = 0; i < width; ++i) {
    cells[i] = TCell{'.', attr};
  }
  for (int i = 0; i < width; ++i) {
    const long k = static_cast<long>(firstColumn) + i;
    if (k % 10 == 0) {
      // The tens count stands so that it ends over its column.
      long tens = k / 10;
      for (int x = i; x >= 0 && tens > 0; --x, tens /= 10) {
        cells[x].Char = static_cast<uint8_t>('0' + tens % 10);
      }
    } else if (k % 5 == 0) {
      cells[i].Char = 'v';
    }
  }
}

void TLineNumberColumn::FormatRow(TCell* cells, int digits, long number, uint8_t attr) {
  const std::string text = std::to_string(number);
  const int pad = digits - static_cast<int>(text.size());
  for (int i = 0; i < digits; ++i) {
    const int k = i - pad;
    cells[i] =
        TCell{k >= 0 ? static_cast<uint8_t>(text[static_cast<size_t>(k)]) : uint8_t{' '}, attr};
  }
  cells[digits] = TCell{chSeparator, attr};
}
