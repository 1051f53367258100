// option_settings.cpp: storage and defaults of the user's preferences.
#include "program/option_settings.h"

// DblClickDelay and MouseReverse belong to the event driver (ui/event.cpp).
#define ZARNO_DEFINE_OPTION_Program(type, name) type name;
#define ZARNO_DEFINE_OPTION_Events(type, name)
#define ZARNO_DEFINE_OPTION_Extra(type, name) type name;
#define ZARNO_DEFINE_OPTION(name, kind, byDefault, maxLength, storage) \
  ZARNO_DEFINE_OPTION_##storage(ZARNO_OPTION_TYPE_##kind, name)
ZARNO_OPTION_TABLE(ZARNO_DEFINE_OPTION)
#undef ZARNO_DEFINE_OPTION
#undef ZARNO_DEFINE_OPTION_Events
#undef ZARNO_DEFINE_OPTION_Program
#undef ZARNO_DEFINE_OPTION_Extra

namespace {
// Defaults are in place before main runs, so code that reads a setting early sees them.
const bool defaultsSet = (ResetOptionSettings(), true);
}  // namespace

void ResetOptionSettings() {
#define ZARNO_RESET_OPTION(name, kind, byDefault, maxLength, storage) name = byDefault;
  ZARNO_OPTION_TABLE(ZARNO_RESET_OPTION)
#undef ZARNO_RESET_OPTION
}
