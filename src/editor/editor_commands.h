// editor_commands.h: the editor's command numbers: those of its command table, and the
// notifications an editor sends, which no key or menu gives.
#pragma once

#include <cstdint>

#include "editor/editor_command_table.h"

constexpr uint16_t cmUpdateTitle = 523;  // broadcast: a window's title changed
constexpr uint16_t cmEdHScrolled = 558;  // to the window; info: new ScrollOrigin column
constexpr uint16_t cmEdVScrolled = 559;  // to the window; info: new ScrollOrigin line
static_assert(!IsEditorCommand(cmUpdateTitle) && !IsEditorCommand(cmEdHScrolled) &&
                  !IsEditorCommand(cmEdVScrolled),
              "a notification has the number of an editor command");
