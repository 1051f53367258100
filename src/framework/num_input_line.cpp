/*
 * Limits what can be entered into a number field and checks the result against Min and Max before
 * the field is left. HandleEvent filters keys and pasted text first, then hands the event to
 * TInputLine for the editing itself. That filter looks at characters alone, so a lone "-" or a
 * number beyond Max can stand in the field until Tab or Valid calls IsValueValid. On refusal the
 * error box is shown and the whole text is selected.
 */
#include "framework/num_input_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "catalogue/catalogue.h"
#include "framework/message_box.h"
#include "framework/picture_matcher.h"
#include "framework/range_validator.h"
#include "ui/group.h"
#include "ui/label.h"

TNumInputLine::TNumInputLine(const TRect& bounds, int maxLen, int32_t min, int32_t max,
                             uint16_t options)
    : TInputLine(bounds, maxLen), Min(min), Max(max), NumOptions(options) {
  if ((NumOptions & nlEmptyIsZero) != 0) {
    Data.assign(1, '0');
  }
}

size_t TNumInputLine::DataSize() { return sizeof(int32_t); }

void TNumInputLine::GetData(void* record) {
  const int32_t value = Value().value_or(0);
  std::memcpy(record, &value, sizeof value);
}

void TNumInputLine::SetData(const void* record) {
  int32_t value = 0;
  std::memcpy(&value, record, sizeof value);
  // std::clamp needs a lower bound that is not above the upper one; with Min 5 and Max 3 both
  // bounds become 5.
  value = std::clamp(value, Min, std::max(Min, Max));
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > MaxLen) {
    text.resize(static_cast<size_t>(std::max(0, MaxLen)));
  }
  SetText(text);
}

std::optional<int32_t> TNumInputLine::Value() const {
  if (Data.empty() && (NumOptions & nlEmptyIsZero) != 0) {
    return 0;
  }
  return ParseRangeNumber(Data);
}

bool TNumInputLine::IsValueValid() {
  if (Data.empty() && (NumOptions & nlEmptyIsZero) != 0) {
    Data.assign(1, '0');
    CurPos = SelStart = SelEnd = FirstPos = 0;
    DrawView();
  }
  // Without nlEmptyIsZero an empty text has no value here and is refused.
  const std::optional<int32_t> value = ParseRangeNumber(Data);
  return value.has_value() && *value >= Min && *value <= Max;
}

std::string TNumInputLine::LabelCaption() const {
  if (Owner == nullptr) {
    return {};
  }
  const TView* self = this;
  // The label is recognised by its Link to this very object, not by its place in the group.
  TView* found = Owner->FirstThat([self](TView* v) {
    const auto* label = dynamic_cast<const TLabel*>(v);
    return label != nullptr && label->Link == self;
  });
  if (found == nullptr) {
    return {};
  }
  std::string caption = static_cast<TLabel*>(found)->Text;
  std::erase(caption, '~');
  return caption;
}

void TNumInputLine::ShowRangeError() {
  const std::string caption = LabelCaption();
  const std::string quoted = caption.empty() ? std::string() : "\"" + caption + "\"";
  (void)MessageBox(
      "%s\r\n%s%d%s%d",
      {quoted, CatalogueTextView(msgRangeError), Min, CatalogueTextView(msgRangeJoiner), Max},
      mfError | mfOKButton);
}

void TNumInputLine::HandleEvent(TEvent& event) {
  if (event.What == evPaste && GetState(sfSelected)) {
    // Pasted text passes the same filter as typed keys.
    std::string kept;
    // Only the first pasted line is used. Without a line break lineEnd is npos, and substr then
    // keeps the whole text.
    const size_t lineEnd = event.PasteText.find_first_of("\r\n");
    const bool insertsAtStart = SelStart != SelEnd ? SelStart == 0 : CurPos == 0;
    for (char c : std::string_view(event.PasteText).substr(0, lineEnd)) {
      // With Min -5 and the cursor at the start, "a-1b2" becomes "-12": the dropped "a" leaves
      // kept empty, so the minus still counts as first.
      const bool isMinus = c == '-' && Min < 0 && insertsAtStart && kept.empty();
      if ((c >= '0' && c <= '9') || isMinus) {
        kept.push_back(c);
      }
    }
    event.PasteText = kept;
  }
  if (event.What == evKeyDown && GetState(sfSelected)) {
    const uint16_t key = event.KeyDown.KeyCode;
    if (key == kbTab || key == kbShiftTab) {
      if (!IsValueValid()) {
        ShowRangeError();
        SelectAll(true);
        ClearEvent(event);
        return;
      }
    } else {
      const auto ch = static_cast<uint8_t>(UpCaseCp437(static_cast<char>(event.KeyDown.CharCode)));
      // Character code 0 also lies below the space, so keys without a character go on to
      // TInputLine, as do Ctrl and Alt combinations.
      const bool isControl =
          ch < ' ' || (event.KeyDown.ControlKeyState & (kbCtrlShift | kbAltShift)) != 0;
      if (!isControl) {
        const bool isDigit = ch >= '0' && ch <= '9';
        const bool isMinus = ch == '-' && Min < 0 && CurPos == 0;
        if (!isDigit && !isMinus) {
          ClearEvent(event);
          return;
        }
        event.KeyDown.CharCode = ch;
        event.KeyDown.KeyCode = static_cast<uint16_t>((key & 0xFF00) | ch);
      }
    }
  }
  TInputLine::HandleEvent(event);
}

bool TNumInputLine::Valid(uint16_t command) {
  // These two commands skip the range check, so a dialog can be cancelled while the field holds a
  // bad number.
  if (command == cmValid || command == cmCancel) {
    return TInputLine::Valid(command);
  }
  if (!IsValueValid()) {
    ShowRangeError();
    Select();
    SelectAll(true);
    return false;
  }
  return TInputLine::Valid(command);
}
