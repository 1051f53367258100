// all_read_only.h: the run-wide read-only mode. While it is on every document window is
// read-only; the command line's -R switch and the Options menu switch it.
#pragma once

extern bool AllReadOnly;
