// Fuzz target: an editor engine driven by arbitrary text and command sequences, in every
// display mode. After each step the gap-buffer invariants must hold and the text must be
// readable whole; nothing may touch memory outside the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_core.h"
#include "support/fuzz_support.h"

namespace {

// An editor without a screen; the small view of 30 by 7 makes scrolling and paging happen even
// with short texts.
class TFuzzEditor : public TEditorCore {
 public:
  TFuzzEditor() : TEditorCore(0) {}

 protected:
  int ViewWidth() const override { return 30; }
  int ViewHeight() const override { return 7; }
};

void CheckInvariants(TFuzzEditor& ed) {
  ed.CheckInvariants();
  // Text() joins the parts on both sides of the gap, so a wrong gap shows up as a different
  // length.
  FuzzCheck(ed.Text().size() == ed.TextLength);
}

// Input bytes select by position, so reordering or inserting entries changes what existing inputs
// do.
const uint16_t commands[] = {
    cmEdCharLeft,
    cmEdCharRight,
    cmEdWordLeft,
    cmEdWordRight,
    cmEdLineStart,
    cmEdLineEnd,
    cmEdLineUp,
    cmEdLineDown,
    cmEdPageUp,
    cmEdPageDown,
    cmEdTextStart,
    cmEdTextEnd,
    cmEdNewLine,
    cmEdBackSpace,
    cmEdDelChar,
    cmEdDelWord,
    cmEdDelToLineStart,
    cmEdDelToLineEnd,
    cmEdDelLine,
    cmEdInsMode,
    cmEdStartSelect,
    cmEdHideSelect,
    cmEdSplitLine,
    cmEdBoundaryRight,
    cmEdBoundaryLeft,
    cmEdGotoSelStart,
    cmEdGotoSelEnd,
    cmEdSetMarker0,
    cmEdSetMarker0 + 3,
    cmEdGotoMarker0,
    cmEdGotoMarker0 + 3,
    cmEdGotoPrevPos,
    cmEdSelectWord,
    cmEdSelectLine,
    cmEdWindowTop,
    cmEdWindowBottom,
    cmEdScrollUp,
    cmEdScrollDown,
    cmEdHideLinks,
    cmUndo,
    cmClear,
    cmIndentMode,
    cmControlChars,
};

}  // namespace

// Byte 0 gives the text length, the text follows, and the rest is read as pairs of operation and
// argument. With 10 bytes and a first byte of 3, the text is bytes 1 to 3 and the pairs start at
// 4, 6 and 8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) {
    return 0;
  }
  LinkHidingAllowed = true;
  TFuzzEditor ed;
  // Limited to the bytes present: a first byte of 200 in a 50-byte input gives 49 characters and
  // no commands.
  const size_t textLen = std::min<size_t>(data[0], size - 1);
  ed.InsertText(std::string(reinterpret_cast<const char*>(data + 1), textLen), false);
  ed.MoveCursorTo(0, 0);
  CheckInvariants(ed);
  // An odd byte at the end is ignored.
  for (size_t i = 1 + textLen; i + 1 < size; i += 2) {
    const uint8_t op = data[i];
    const uint8_t arg = data[i + 1];
    if (op < 0x40) {
      ed.HandleTypedKey(arg, false);
    } else if (op < 0x48) {
      // Pastes 0 to 16 equal characters, so the empty paste is covered too.
      ed.InsertPastedText(std::string(static_cast<size_t>(arg % 17), static_cast<char>(op)));
    } else if (op < 0x50) {
      // Scales the argument to the text, so the target never lies past the end: with 100
      // characters, 0 gives 0, 128 gives 50 and 255 gives 100.
      ed.MoveCursorTo(static_cast<uint32_t>(arg * ed.TextLength / 255),
                      (op & 1) != 0 ? smExtend : 0);
    } else if (op < 0x54) {
      ed.SmartTab(false);
    } else if (op == 0x54) {
      ed.ToggleCase();
    } else if (op == 0x55) {
      ed.SelectAll();
    } else {
      // The argument helps pick the command and its two low bits also set the flags, so command
      // and flags are not independent.
      const uint16_t command = commands[(op + arg) % (sizeof(commands) / sizeof(commands[0]))];
      ed.ExecuteCommand(command, (arg & 1) != 0 ? smExtend : 0, (arg & 2) != 0);
    }
    CheckInvariants(ed);
  }
  // A global that outlives the call, so it is put back for the next input.
  LinkHidingAllowed = false;
  return 0;
}
