// print_settings.h: the print settings that the options file does not keep, and the page
// quantities every job derives from all of them. The saved ones (PrnDevice ... PrnFooter)
// live with the other option settings. Any 16-bit value is coped with: the derived
// quantities are computed in 32 bits and never negative.
#pragma once

#include <cstdint>

// Copies of the next job; the print dialog sets it each time it is confirmed.
extern int16_t PrintCopies;
// Every printed text line starts with its number. Never saved: each run starts without.
extern bool PrintLineNumbers;

// PrnCPL minus both side margins, at least 0; 0 means no width limit.
int32_t PrintableWidth();
// Text lines per page: PrnLPP minus the vertical margins and the title lines in use, at
// least 0; 0 means the output is not divided into pages.
int32_t PrintBodyLines();
