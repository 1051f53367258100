// palette.h: colour palettes. A view's palette maps its colour index i (1-based) to an index
// into its owner's palette, up to the application palette, whose entries are attribute bytes
// (low nibble foreground, high nibble background). Entry 0 of a palette string is entry 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class TPalette {
 public:
  TPalette() = default;
  explicit TPalette(std::string_view bytes) : Data(bytes) {}
  TPalette(std::initializer_list<uint8_t> bytes) : Data(bytes.begin(), bytes.end()) {}

  size_t Size() const { return Data.size(); }
  bool IsEmpty() const { return Data.empty(); }
  // 1-based, as colour indexes are; callers check 1 <= index <= Size().
  uint8_t operator[](size_t index) const { return static_cast<uint8_t>(Data[index - 1]); }
  uint8_t& At(size_t index) { return reinterpret_cast<uint8_t&>(Data[index - 1]); }
  const std::string& Bytes() const { return Data; }
  std::string& Bytes() { return Data; }
  friend bool operator==(const TPalette&, const TPalette&) = default;

 private:
  std::string Data;
};

// Size of the application palette: desktop, menus, three window and three dialog palettes
// (entries 1 to 127) and the help window (128 to 135).
constexpr size_t appPaletteSize = 135;

// The palette kinds of TProgram::AppPaletteKind.
constexpr int apColor = 0;
constexpr int apBlackWhite = 1;
constexpr int apMonochrome = 2;

// The built-in application palette of a kind (apColor, apBlackWhite, apMonochrome).
const TPalette& DefaultAppPalette(int kind);

// Palette-index bases inside the application palette.
constexpr uint8_t apDesktop = 1;     // 1 entry: the background pattern
constexpr uint8_t apMenu = 2;        // 6 entries: menu bar, menu boxes and status line
constexpr uint8_t apBlueWindow = 8;  // 8 entries per window kind
constexpr uint8_t apCyanWindow = 16;
constexpr uint8_t apGrayWindow = 24;
constexpr uint8_t apGrayDialog = 32;  // 32 entries per dialog kind
constexpr uint8_t apBlueDialog = 64;
constexpr uint8_t apCyanDialog = 96;
constexpr uint8_t apHelpWindow = 128;  // 8 entries

// The attribute shown for a colour index that a palette cannot map (a programming error
// made visible: blinking-free bright white on red).
constexpr uint8_t errorAttr = 0xCF;

// Role of each entry of a window palette (1-based): frame passive, frame active, frame
// icons, scroll bar page, scroll bar icons, normal text, selected text, reserved.
// A dialog palette has 32 entries: 1 frame passive, 2 frame active, 3 frame icons,
// 4 scroll bar page, 5 scroll bar icons, 6 static text, 7 label normal, 8 label selected,
// 9 label shortcut, 10 button normal, 11 button default, 12 button selected, 13 button
// disabled, 14 button shortcut, 15 button shadow, 16 cluster normal, 17 cluster selected,
// 18 cluster shortcut, 19 input normal, 20 input selected, 21 input arrows, 22 history
// button, 23 history sides, 24 history bar page, 25 history bar icons, 26 list normal,
// 27 list focused, 28 list selected, 29 list divider, 30 information pane, 31 cluster
// disabled, 32 reserved.
// The menu palette: 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled,
// 6 selected shortcut.
