/*
 * Works out the room that margins and titles leave for text on a page.
 */
#include "print/print_settings.h"

#include <algorithm>

#include "program/option_settings.h"

int16_t PrintCopies = 1;
bool PrintLineNumbers = false;

int32_t PrintableWidth() { return std::max<int32_t>(0, int32_t{PrnCPL} - PrnLeft - PrnRight); }

int32_t PrintBodyLines() {
  int32_t lines = int32_t{PrnLPP} - PrnTop - PrnBottom;
  if (!PrnHeader.empty()) {
    // The 1 is the title line itself: 66 lines, margins of 3 and 3 and a header with skip 1 leave
    // 58.
    lines -= int32_t{PrnHdrSkip} + 1;
  }
  if (!PrnFooter.empty()) {
    lines -= int32_t{PrnFtrSkip} + 1;
  }
  return std::max<int32_t>(0, lines);
}
