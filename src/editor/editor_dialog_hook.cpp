// editor_dialog_hook.cpp: the default editor dialog hook.
#include "editor/editor_dialog_hook.h"

uint16_t DefaultEditorDialog(uint16_t /*kind*/, void* /*info*/) { return dhDefaultAnswer; }

TEditorDialogFunc EditorDialogHook = DefaultEditorDialog;
