// all_read_only.cpp: storage of the run-wide read-only mode.
#include "program/all_read_only.h"

bool AllReadOnly = false;
