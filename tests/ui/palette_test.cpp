// The built-in application palettes: full size, the black-and-white one without colour, the
// monochrome one made only of what a monochrome screen shows, and in every kind the states
// a user must tell apart drawn differently.
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ui/group.h"

namespace {

bool IsGrey(uint8_t nibble) { return nibble == 0 || nibble == 7 || nibble == 8 || nibble == 15; }

TEST(DefaultAppPalette, KindsHaveTheirColoursAndDistinguishStates) {
  struct Pair {
    const char* what;
    size_t a;
    size_t b;
  };
  const Pair mustDiffer[] = {
      {"menu normal / disabled", apMenu, apMenu + 1},
      {"menu normal / selected", apMenu, apMenu + 3},
      {"menu selected / selected disabled", apMenu + 3, apMenu + 4},
      {"menu normal / shortcut", apMenu, apMenu + 2},
      {"edit frame passive / active", apBlueWindow, apBlueWindow + 1},
      {"edit text / selection", apBlueWindow + 5, apBlueWindow + 6},
      {"clipboard text / selection", apCyanWindow + 5, apCyanWindow + 6},
      {"read text / selection", apGrayWindow + 5, apGrayWindow + 6},
      {"dialog button / default button", apGrayDialog + 9, apGrayDialog + 10},
      {"dialog input / input selection", apGrayDialog + 18, apGrayDialog + 19},
      {"dialog list normal / focused", apGrayDialog + 25, apGrayDialog + 26},
      {"dialog label / label shortcut", apGrayDialog + 6, apGrayDialog + 8},
      {"help text / cross reference", apHelpWindow + 5, apHelpWindow + 6},
      {"help reference / selected reference", apHelpWindow + 6, apHelpWindow + 7},
  };
  const std::set<uint8_t> mono = {0x00, 0x01, 0x07, 0x09, 0x0F, 0x70, 0x7F};
  for (int kind : {apColor, apBlackWhite, apMonochrome}) {
    SCOPED_TRACE(kind);
    const TPalette& p = DefaultAppPalette(kind);
    ASSERT_EQ(p.Size(), appPaletteSize);
    for (const Pair& pair : mustDiffer) {
      EXPECT_NE(p[pair.a], p[pair.b]) << pair.what;
    }
    for (size_t i = 1; i <= p.Size(); ++i) {
      if (kind == apBlackWhite) {
        EXPECT_TRUE(IsGrey(p[i] & 0x0F) && IsGrey(p[i] >> 4)) << i;
      } else if (kind == apMonochrome) {
        EXPECT_TRUE(mono.count(p[i]) == 1) << i;
      }
    }
  }
  // The three window kinds look different in colour.
  const TPalette& c = DefaultAppPalette(apColor);
  EXPECT_NE(c[apBlueWindow + 5], c[apCyanWindow + 5]);
  EXPECT_NE(c[apBlueWindow + 5], c[apGrayWindow + 5]);
  EXPECT_EQ(DefaultAppPalette(7).Bytes(), c.Bytes());  // an unknown kind falls back to colour
}

// A view whose palette the test chooses (none when empty).
template <class TBase>
class TPaletteView : public TBase {
 public:
  TPaletteView(std::initializer_list<uint8_t> palette)
      : TBase(TRect(0, 0, 10, 10)), Palette(palette) {}
  const TPalette* GetPalette() const override { return &Palette; }
  TPalette Palette;
};

// A colour pair maps in one walk up the owners exactly as its two halves map alone,
// through palettes with zero entries, short palettes and an empty one between them.
TEST(ViewColours, PairMapsAsItsHalvesAlone) {
  TPaletteView<TGroup> outer({3, 0, 9, 4, 200});
  auto* middle =
      outer.Insert(std::make_unique<TPaletteView<TGroup>>(std::initializer_list<uint8_t>{}));
  auto* leaf = middle->Insert(
      std::make_unique<TPaletteView<TView>>(std::initializer_list<uint8_t>{2, 1, 5, 3, 0, 7}));
  for (uint16_t low = 0; low < 9; ++low) {
    for (uint16_t high = 0; high < 9; ++high) {
      SCOPED_TRACE(testing::Message() << low << " " << high);
      const uint16_t alone =
          static_cast<uint16_t>(leaf->MapColor(static_cast<uint8_t>(low)) |
                                (high != 0 ? leaf->MapColor(static_cast<uint8_t>(high)) << 8 : 0));
      EXPECT_EQ(leaf->GetColor(static_cast<uint16_t>(high << 8 | low)), alone);
    }
  }
}

}  // namespace
