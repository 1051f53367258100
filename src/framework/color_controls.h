// color_controls.h: the controls of the colour dialog and the broadcasts they exchange
// inside it. The group list announces the group focused, the item list the palette index
// of the item focused; the dialog points the sample at that palette entry, which tells the
// selectors its attribute; a selector's change goes back to the sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/color_items.h"
#include "ui/list_viewer.h"
#include "ui/radio_buttons.h"
#include "ui/view.h"

// Broadcasts inside the colour dialog; the number travels in InfoInt, the group in InfoPtr.
constexpr uint16_t cmColorForegroundChanged = 71;  // colour 0 to 15
constexpr uint16_t cmColorBackgroundChanged = 72;  // colour 0 to 7 or 0 to 15
constexpr uint16_t cmColorSet = 73;                // the attribute
constexpr uint16_t cmNewColorGroup = 74;           // the group (TColorGroup*)
constexpr uint16_t cmNewColorIndex = 75;           // the palette index
constexpr uint16_t cmSaveColorIndex = 76;          // the item's position in its group

// Blocks of three cells, four colours to a row: 16 foreground colours in 4 rows or 8
// background colours in 2.
class TColorSelector : public TView {
 public:
  enum class TKind { Foreground, Background };
  TColorSelector(const TRect& bounds, TKind kind);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // The highest colour: 15 or 7.
  int MaxColor() const { return Kind == TKind::Foreground ? 15 : 7; }
  // The colour a cursor key moves to from `color`.
  static int Step(uint16_t key, int color, int maxColor);

  int Color = 0;
  TKind Kind;

 private:
  void Choose(int color);
};

// The four monochrome attributes as radio buttons.
class TMonoSelector : public TRadioButtons {
 public:
  explicit TMonoSelector(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  void MovedTo(int item) override;
  void Press(int item) override;

 private:
  void Announce();
};

// The attributes of the monochrome choices, in their order.
inline constexpr uint8_t monoAttributes[4] = {0x07, 0x0F, 0x01, 0x70};

// Fills its area with a sample text in the attribute it points at.
class TColorDisplay : public TView {
 public:
  TColorDisplay(const TRect& bounds, std::string text);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Points at `color` (not owned; it lives in the dialog's palette copy) and announces it.
  void SetColor(uint8_t* color);

  uint8_t* Color = nullptr;
  std::string Text;
};

class TColorGroupList : public TListViewer {
 public:
  // `groups` is not owned; the dialog keeps it for as long as the list.
  TColorGroupList(const TRect& bounds, TScrollBar* vScrollBar, std::vector<TColorGroup>* groups);
  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;

  std::vector<TColorGroup>* Groups;
};

class TColorItemList : public TListViewer {
 public:
  explicit TColorItemList(const TRect& bounds, TScrollBar* vScrollBar);
  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;

  TColorGroup* Group = nullptr;  // not owned; one of the dialog's groups
};
