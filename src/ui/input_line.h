// input_line.h: a one-line text field of at most MaxLen characters that scrolls sideways
// (arrows at its ends show hidden text). Keys: Left/Right, Ctrl+Left/Ctrl+Right by word,
// Home/End, Shift with any of these extends the selection, Backspace/Del delete the
// selection or one character, Ctrl+Y clears the field, Ins switches between insert and
// overwrite. A mouse press places the cursor, a drag selects, a double click selects all.
// Pasted text inserts its first line. A validator (owned) sees every new text before it is
// accepted, and is asked again when the dialog closes or, with ofValidate, when the focus
// leaves the field.
//
// Data record: MaxLen + 1 bytes, the text followed by a 0 byte (the rest zero-filled);
// a validator with voTransfer replaces it with its own value.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/validator.h"
#include "ui/view.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator = nullptr);

  size_t DataSize() override;
  void Draw() override;
  void GetData(void* record) override;
  const TPalette* GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetData(const void* record) override;
  void SetState(uint16_t state, bool enable) override;
  bool Valid(uint16_t command) override;

  void SelectAll(bool enable);
  void SetValidator(std::unique_ptr<TValidator> validator);
  // Replaces the text (cut to MaxLen) without asking the validator; selects it all.
  void SetText(std::string_view text);
  // Inserts the first line of `text` at the cursor as if it had been typed.
  void InsertText(std::string_view text);

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;
  bool Overwrite = false;
  std::unique_ptr<TValidator> Validator;

 private:
  struct TSavedState {
    std::string Data;
    int CurPos, FirstPos, SelStart, SelEnd;
  };
  TSavedState Save() const;
  void Restore(TSavedState saved);
  bool CanScroll(int delta) const;
  bool CheckValid(bool noAutoFill, const TSavedState& before);
  void DeleteSelection();
  int MouseColumn(const TEvent& event) const;
  void MakeCursorVisible();
  void SetSelection(int anchor, int pos);
  void TrackMouse(TEvent& event);
  bool HandleKey(TEvent& event);
  void UpdateCursorShape();
};
