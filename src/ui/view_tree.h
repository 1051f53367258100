// view_tree.h: bookkeeping shared by the view, group and program code of the framework and
// by nothing else.
#pragma once

class TView;

// The modal view while a group's ExecView runs it (nullptr otherwise).
TView*& TopViewSlot();
// Brings sfExposed of `view` and its subviews in line with their visibility up to the
// program.
void SyncExposed(TView* view);
