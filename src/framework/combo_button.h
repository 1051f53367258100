// combo_button.h: a button beside an input line that offers a fixed list of choices. Down
// (or a click on the button) drops the list under the line; Enter or a double click there
// takes the focused choice. In completion mode (cbComplete) the line only accepts keys that
// keep its text a prefix of some choice, and shows the first such choice in full: typing
// l, p, t, 2 shows "LPT1", "LPT1", "LPT1", "LPT2"; Space and Shift+Space step through the
// choices; Right, End, Ins and Del do nothing. Choices compare without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/collections.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_box.h"

constexpr uint8_t cbComplete = 1;    // completion mode
constexpr uint8_t cbOwnsList = 2;    // kept for the record layout: the button always owns it
constexpr uint8_t cbNoTransfer = 4;  // no part in the dialog's data record

class TComboList : public TListBox {
 public:
  TComboList(const TRect& bounds, TScrollBar* vScrollBar);

  void HandleEvent(TEvent& event) override;
  void NewList(std::vector<std::string>* items) override;

  // Characters of the focused choice matched by the typed search so far.
  int SearchPos = 0;
};

// The drop-down: a frameless-title dialog that may be moved and resized.
class TComboPopup : public TDialog {
 public:
  explicit TComboPopup(const TRect& bounds);

  const TPalette* GetPalette() const override { return nullptr; }
  void HandleEvent(TEvent& event) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  TComboList* List = nullptr;  // owned by the popup as its child

 private:
  int MadeWidth;
};

class TComboButton : public TView {
 public:
  // `link` is not owned; it belongs to the same dialog.
  TComboButton(const TRect& bounds, TInputLine* link, uint8_t options,
               std::vector<std::string> choices);

  void Draw() override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  // The button character; 25 and 31 (arrows) open with Down, any other opens when typed.
  virtual void SetIcon(uint8_t code);
  // Drops the list down under the input line and runs it.
  virtual void MakeList();
  // Replaces the choices; in completion mode a non-empty list shows its first choice.
  virtual void NewList(std::unique_ptr<TNoCaseStringCollection> list);
  virtual std::unique_ptr<TComboPopup> MakePopup(const TRect& bounds);
  // Both strings have at least n characters and agree in the first n, regardless of case.
  virtual bool Match(const std::string& choice, const std::string& typed, int n);
  // One completing keystroke; false when it is to pass on to the input line.
  virtual bool Complete(const TEvent& event);
  // A choice was taken from the drop-down.
  virtual void ItemChosen(int index);
  // The line's text, cut to its length, redrawn.
  virtual void SetText(const std::string& text);

  TInputLine* Link;
  std::unique_ptr<TNoCaseStringCollection> List;
  uint8_t ComboOptions;
  uint8_t Icon = 25;
  uint16_t OpenKey = 0x5000;  // Down

 private:
  void StepChoice(bool backwards);
  void CollapseSelection();
};
