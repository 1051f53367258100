// print_range.h: a print job as the user sees it: "Afdrukken..." in the status line and
// the editor's screen updates held back while it runs, and a message box when the
// destination cannot be opened or a write fails. It runs to its end inside the command
// that started it.
#pragma once

#include <cstdint>

class TEditorCore;

// Prints text offsets [start, end) of `editor`, pages firstPage to lastPage (noLastPage:
// all), with the current print settings. False if nothing or not everything was printed
// (the user has been told).
bool PrintRange(TEditorCore& editor, uint32_t start, uint32_t end, int32_t firstPage,
                int32_t lastPage);
