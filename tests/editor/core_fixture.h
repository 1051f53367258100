// core_fixture.h: an editor engine with a fixed view size, loaded with a text, for tests.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "editor/editor_core.h"
#include "editor/key_map.h"

class TTestEditor : public TEditorCore {
 public:
  explicit TTestEditor(std::string_view text = {}, int width = 80, int height = 25)
      : TEditorCore(0), Width(width), Height(height) {
    Load(text);
  }

  // Puts `text` at the end of the block and adopts it, as a file load does.
  void Load(std::string_view text) {
    SetTextLength(0);
    if (!ResizeBuffer(static_cast<uint32_t>(text.size()))) {
      return;
    }
    if (!text.empty()) {
      std::memcpy(Buffer + BufferSize - text.size(), text.data(), text.size());
    }
    SetTextLength(static_cast<uint32_t>(text.size()));
  }

  // Offset of the first occurrence of `needle`.
  uint32_t OffsetOf(std::string_view needle) const {
    return static_cast<uint32_t>(Text().find(needle));
  }

  void Run(uint16_t command, uint8_t selectMode = 0) { ExecuteCommand(command, selectMode, false); }
  void Type(std::string_view chars) {
    for (char c : chars) {
      HandleTypedKey(static_cast<uint8_t>(c), false);
    }
  }
  void Goto(uint16_t offset) { MoveCursorTo(offset, 0); }
  // A key as the view hands it on: through the key map, then as a command or typed key.
  void Press(uint16_t keyCode, uint16_t shiftState = 0) {
    const TKeyConversion r = ConvertKey(KeyState, keyCode, shiftState);
    if (r.Kind == TKeyConversion::TKind::Command) {
      ExecuteCommand(r.Command, SelectModeFor(shiftState), !CursorVisible());
    } else if (r.Kind == TKeyConversion::TKind::Key) {
      HandleTypedKey(r.KeyCode, !CursorVisible());
    }
  }

  int Width;
  int Height;
  int Updates = 0;

 protected:
  int ViewWidth() const override { return Width; }
  int ViewHeight() const override { return Height; }
  void ApplyUpdates() override { ++Updates; }
};
