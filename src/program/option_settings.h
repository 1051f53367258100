// option_settings.h: the user's preferences, one global per options-file key, readable by
// every part of the program above the framework. Strings hold code page 437 bytes; path
// settings are never cut. The settings themselves are listed in option_table.h; the options
// file reader and writer and the setters that make a change take effect live with the
// application.
#pragma once

#include <cstdint>
#include <string>

#include "program/option_table.h"

#define ZARNO_DECLARE_OPTION(name, kind, byDefault, maxLength, storage) \
  extern ZARNO_OPTION_TYPE_##kind name;
ZARNO_OPTION_TABLE(ZARNO_DECLARE_OPTION)
#undef ZARNO_DECLARE_OPTION

// Puts every setting back to its default.
void ResetOptionSettings();
