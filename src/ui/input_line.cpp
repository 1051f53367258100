/*
 * Edits one line of text held in Data, with a cursor, a selection and a scroll offset that all
 * count characters of that string. HandleEvent acts on keys, mouse presses and pasted text only
 * while the view is selected. An edit takes a snapshot with Save, changes Data and then calls
 * CheckValid, where the validator may alter the text or refuse it, which puts the snapshot back.
 * MakeCursorVisible then adjusts FirstPos to the cursor, and Draw shows character p in column p -
 * FirstPos + 1.
 */
#include "ui/input_line.h"

#include <algorithm>
#include <cstring>

#include "ui/group.h"

namespace {

constexpr uint8_t leftArrow = 17;
constexpr uint8_t rightArrow = 16;

bool IsWordChar(char c) { return c != ' '; }

}  // namespace

// A negative maxLen counts as 0, because MaxLen is later cast to size_t, where a negative number
// would become a huge length.
TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(std::max(0, maxLen)), Validator(std::move(validator)) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
  EventMask |= evPaste;
}

// 1 passive, 2 focused, 3 selected text, 4 the scroll arrows.
const TPalette* TInputLine::GetPalette() const {
  static const TPalette palette{0x13, 0x13, 0x14, 0x15};
  return &palette;
}

size_t TInputLine::DataSize() {
  if (Validator != nullptr && (Validator->Options & voTransfer) != 0) {
    // A result of 0 means that the validator does not take part, and the plain text record is used
    // instead. GetData and SetData follow the same rule, so the three have to agree on the form of
    // the record.
    const size_t size = Validator->Transfer(Data, nullptr, TVTransfer::DataSize);
    if (size != 0) {
      return size;
    }
  }
  return static_cast<size_t>(MaxLen) + 1;
}

void TInputLine::GetData(void* record) {
  if (Validator != nullptr && (Validator->Options & voTransfer) != 0 &&
      Validator->Transfer(Data, record, TVTransfer::GetData) != 0) {
    return;
  }
  auto* out = static_cast<char*>(record);
  // At most MaxLen bytes are copied over the zeros, so the last byte stays 0 even when the field
  // is full.
  std::memset(out, 0, static_cast<size_t>(MaxLen) + 1);
  std::memcpy(out, Data.data(), std::min(Data.size(), static_cast<size_t>(MaxLen)));
}

void TInputLine::SetData(const void* record) {
  if (Validator != nullptr && (Validator->Options & voTransfer) != 0) {
    std::string text;
    if (Validator->Transfer(text, const_cast<void*>(record), TVTransfer::SetData) != 0) {
      SetText(text);
      return;
    }
  }
  const auto* in = static_cast<const char*>(record);
  // The search for the 0 byte stops after MaxLen characters, so a record without one is not read
  // beyond its text.
  SetText(std::string_view(in, strnlen(in, static_cast<size_t>(MaxLen))));
}

void TInputLine::SetText(std::string_view text) {
  Data.assign(text.substr(0, static_cast<size_t>(MaxLen)));
  SelectAll(true);
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) {
  Validator = std::move(validator);
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) {
    return FirstPos > 0;
  }
  if (delta > 0) {
    // The outer two columns hold the arrows, which leaves Size.X - 2 for text. With Size.X 10 and
    // 12 characters, FirstPos 0 gives 14 > 10, so there is more to show; at FirstPos 4 it is 10 >
    // 10, and the last 8 characters are in view.
    return static_cast<int>(Data.size()) - FirstPos + 2 > Size.X;
  }
  return false;
}

void TInputLine::Draw() {
  const uint8_t color = GetState(sfFocused) ? MapColor(2) : MapColor(1);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  if (FirstPos < static_cast<int>(Data.size())) {
    b.MoveStr(
        1, Data.substr(static_cast<size_t>(FirstPos), static_cast<size_t>(std::max(0, Size.X - 2))),
        color);
  }
  if (CanScroll(1)) {
    b.MoveChar(Size.X - 1, rightArrow, MapColor(4), 1);
  }
  if (GetState(sfSelected)) {
    if (CanScroll(-1)) {
      b.MoveChar(0, leftArrow, MapColor(4), 1);
    }
    // The selection is clipped to the visible text. With Size.X 10, FirstPos 4 and a selection
    // from 2 to 7, l is 0 and r is 3, so columns 1 to 3 get the selection colour.
    const int l = std::max(0, SelStart - FirstPos);
    const int r = std::min(Size.X - 2, SelEnd - FirstPos);
    if (l < r) {
      b.MoveChar(l + 1, 0, MapColor(3), r - l);
    }
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? static_cast<int>(Data.size()) : 0;
  CurPos = SelEnd;
  // The cursor goes to the end of the selection, and a long text scrolls until the cursor stands
  // in the last column: 12 characters in a width of 10 give FirstPos 4 and cursor column 9.
  FirstPos = std::max(0, CurPos - Size.X + 2);
  DrawView();
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Becoming selected marks the whole text, and losing the selection unmarks it and returns to the
  // start. A change of the active state does the same, but only for the line that is selected at
  // that time.
  if (state == sfSelected || (state == sfActive && GetState(sfSelected))) {
    SelectAll(enable);
  } else if ((state & sfFocused) != 0) {
    DrawView();
  }
}

bool TInputLine::Valid(uint16_t command) {
  if (Validator == nullptr) {
    return TView::Valid(command);
  }
  // cmValid asks about the state of the validator itself, not about the text. The other commands
  // check the text, except cmCancel, so that a dialog can be left while the field holds a refused
  // text.
  if (command == cmValid) {
    return Validator->Status == vsOk;
  }
  if (command != cmCancel && !Validator->Valid(Data)) {
    Select();
    return false;
  }
  return true;
}

TInputLine::TSavedState TInputLine::Save() const {
  return {Data, CurPos, FirstPos, SelStart, SelEnd};
}

void TInputLine::Restore(TSavedState saved) {
  Data = std::move(saved.Data);
  CurPos = saved.CurPos;
  FirstPos = saved.FirstPos;
  SelStart = saved.SelStart;
  SelEnd = saved.SelEnd;
}

// The validator works on a copy, which it may change. A refusal restores the snapshot and returns
// false; otherwise the copy, cut to MaxLen, becomes Data. Deletions and pastes pass noAutoFill as
// true, a typed character passes false.
bool TInputLine::CheckValid(bool noAutoFill, const TSavedState& before) {
  if (Validator == nullptr) {
    return true;
  }
  const int oldLength = static_cast<int>(before.Data.size());
  std::string text = Data;
  if (!Validator->IsValidInput(text, noAutoFill)) {
    Restore(before);
    return false;
  }
  if (static_cast<int>(text.size()) > MaxLen) {
    text.resize(static_cast<size_t>(MaxLen));
  }
  // If "12" becomes "123" by typing and the validator returns "123-", the text grew and the cursor
  // at 3 is not before the old length 2, so it moves on to 4. A cursor further left stays where it
  // is.
  const bool grew = static_cast<int>(text.size()) > static_cast<int>(Data.size());
  Data = std::move(text);
  // Literals filled in at the end move the cursor past them.
  if (grew && CurPos >= oldLength) {
    CurPos = static_cast<int>(Data.size());
  }
  CurPos = std::min(CurPos, static_cast<int>(Data.size()));
  return true;
}

// The cursor may stand at either end of the selection, so it is moved to the start, which is still
// a valid position after the erase. Without a selection only the two marks are drawn to the
// cursor.
void TInputLine::DeleteSelection() {
  if (SelStart < SelEnd) {
    Data.erase(static_cast<size_t>(SelStart), static_cast<size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  SelStart = SelEnd = CurPos;
}

void TInputLine::MakeCursorVisible() {
  CurPos = std::clamp(CurPos, 0, static_cast<int>(Data.size()));
  if (FirstPos > CurPos) {
    FirstPos = CurPos;
  }
  // This is the smallest FirstPos that still shows the cursor, in the last column. The view
  // therefore scrolls no further than needed in either direction.
  const int lastVisible = CurPos - Size.X + 2;
  if (FirstPos < lastVisible) {
    FirstPos = lastVisible;
  }
  FirstPos = std::max(0, FirstPos);
}

void TInputLine::SetSelection(int anchor, int pos) {
  SelStart = std::min(anchor, pos);
  SelEnd = std::max(anchor, pos);
}

void TInputLine::InsertText(std::string_view text) {
  const auto lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) {
    text = text.substr(0, lineEnd);
  }
  const TSavedState before = Save();
  DeleteSelection();
  std::string piece;
  for (char c : text) {
    // The cast keeps bytes from 0x80 up, which would compare as negative where char is signed.
    // Tabs and other control characters are dropped.
    if (static_cast<unsigned char>(c) >= ' ') {
      piece.push_back(c);
    }
  }
  // Room is counted after the selection is deleted, so a paste can use its space: a full field of
  // 10 with 4 characters selected takes 4 new ones. The comparison keeps the unsigned subtraction
  // from wrapping.
  const size_t room = static_cast<size_t>(MaxLen) > Data.size() ? MaxLen - Data.size() : 0;
  piece.resize(std::min(piece.size(), room));
  Data.insert(static_cast<size_t>(CurPos), piece);
  CurPos += static_cast<int>(piece.size());
  // The snapshot was taken before the deletion, so a refused paste also brings the selected text
  // back.
  if (!CheckValid(true, before)) {
    return;
  }
  SelStart = SelEnd = CurPos;
  MakeCursorVisible();
  DrawView();
}

int TInputLine::MouseColumn(const TEvent& event) const {
  // Outside the text area the nearest visible column counts, so the cursor stays in view.
  const int x = std::clamp(MakeLocal(event.Mouse.Where).X, 1, std::max(1, Size.X - 2));
  // Column 1 shows character FirstPos, hence the - 1. A press to the right of a short text gives
  // the position after its last character.
  return std::clamp(x - 1 + FirstPos, 0, static_cast<int>(Data.size()));
}

void TInputLine::TrackMouse(TEvent& event) {
  const TPoint local = MakeLocal(event.Mouse.Where);
  const int arrow = local.X <= 0 ? -1 : (local.X >= Size.X - 1 ? 1 : 0);
  if (arrow != 0 && CanScroll(arrow)) {
    // A press on an arrow scrolls by one character and keeps going while it is held.
    do {
      // Mouse moves keep the loop running but do not scroll, so moving the mouse does not speed up
      // the scrolling.
      if (event.What != evMouseMove && CanScroll(arrow)) {
        FirstPos += arrow;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto | evMouseMove));
    return;
  }
  if (((event.Mouse.EventFlags & meDoubleClick) != 0)) {
    SelectAll(true);
    return;
  }
  const int anchor = MouseColumn(event);
  do {
    if (event.What == evMouseAuto) {
      const TPoint at = MakeLocal(event.Mouse.Where);
      if (at.X <= 0 && CanScroll(-1)) {
        --FirstPos;
      } else if (at.X >= Size.X - 1 && CanScroll(1)) {
        ++FirstPos;
      }
    }
    // The column is taken after the scroll step, so the selection reaches the character that has
    // just come into view.
    CurPos = MouseColumn(event);
    SetSelection(anchor, CurPos);
    DrawView();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::UpdateCursorShape() {
  if (Overwrite) {
    BlockCursor();
  } else {
    NormalCursor();
  }
}

bool TInputLine::HandleKey(TEvent& event) {
  const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
  const bool shift = (event.KeyDown.ControlKeyState & kbShift) != 0;
  const int length = static_cast<int>(Data.size());
  // The snapshot must precede every change below, since CheckValid and the full-field case go back
  // to it.
  const TSavedState before = Save();
  // Movement keys, with Shift extending the selection from where it was anchored.
  int target = -1;
  switch (key) {
    case kbLeft:
      target = std::max(0, CurPos - 1);
      break;
    case kbRight:
      target = std::min(length, CurPos + 1);
      break;
    case kbHome:
      target = 0;
      break;
    case kbEnd:
      target = length;
      break;
    case kbCtrlLeft: {
      int p = CurPos;
      // Going left skips spaces first and then the word, going right the word first and then the
      // spaces, so both stop at the start of a word. In "ab  cd", Ctrl+Left from 4 goes to 0 and
      // Ctrl+Right from 0 goes to 4.
      while (p > 0 && !IsWordChar(Data[static_cast<size_t>(p - 1)])) {
        --p;
      }
      while (p > 0 && IsWordChar(Data[static_cast<size_t>(p - 1)])) {
        --p;
      }
      target = p;
      break;
    }
    case kbCtrlRight: {
      int p = CurPos;
      while (p < length && IsWordChar(Data[static_cast<size_t>(p)])) {
        ++p;
      }
      while (p < length && !IsWordChar(Data[static_cast<size_t>(p)])) {
        ++p;
      }
      target = p;
      break;
    }
    default:
      break;
  }
  if (target >= 0) {
    if (shift) {
      // The anchor is not stored; it is the end of the selection away from the cursor. With 2 to 5
      // selected and the cursor at 5, Shift+Left gives 2 to 4; with the cursor at 2 it gives 1 to
      // 5.
      int anchor = CurPos;
      if (SelStart < SelEnd) {
        anchor = CurPos == SelStart ? SelEnd : SelStart;
      }
      CurPos = target;
      SetSelection(anchor, CurPos);
    } else {
      CurPos = target;
      SelStart = SelEnd = CurPos;
    }
    return true;
  }
  switch (key) {
    case kbBack:
      // Without a selection the character before the cursor is selected first, so DeleteSelection
      // serves both cases. At the start of the text nothing is deleted, but the key still counts
      // as handled.
      if (SelStart == SelEnd && CurPos > 0) {
        SelStart = CurPos - 1;
        SelEnd = CurPos;
      }
      DeleteSelection();
      CheckValid(true, before);
      return true;
    case kbDel:
      if (SelStart == SelEnd && CurPos < length) {
        SelStart = CurPos;
        SelEnd = CurPos + 1;
      }
      DeleteSelection();
      CheckValid(true, before);
      return true;
    case kbIns:
      Overwrite = !Overwrite;
      UpdateCursorShape();
      return true;
    case kbCtrlY:
      Data.clear();
      CurPos = SelStart = SelEnd = 0;
      CheckValid(true, before);
      return true;
    default:
      break;
  }
  const uint8_t ch = event.KeyDown.CharCode;
  // Returning false leaves the event uncleared, so keys that are not text can still be handled by
  // other views.
  if (ch < ' ' || ch == 0x7F || key == kbBack ||
      (event.KeyDown.ControlKeyState & (kbCtrlShift | kbAltShift)) != 0) {
    return false;
  }
  // A typed character replaces the selection; only without one does overwrite mode
  // replace the character at the cursor as well.
  const bool replacesSelection = SelStart < SelEnd;
  DeleteSelection();
  if (Overwrite && !replacesSelection && CurPos < static_cast<int>(Data.size())) {
    Data[static_cast<size_t>(CurPos)] = static_cast<char>(ch);
  } else if (static_cast<int>(Data.size()) < MaxLen) {
    Data.insert(static_cast<size_t>(CurPos), 1, static_cast<char>(ch));
  } else {
    // The field is full, so the character is swallowed and the state before the key returns.
    Restore(before);
    return true;
  }
  ++CurPos;
  // After a refusal CheckValid has already restored the old cursor and selection, so they must not
  // be touched here.
  if (CheckValid(false, before)) {
    SelStart = SelEnd = CurPos;
  }
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The base class has run before this test, so a selection it makes for this event already
  // counts.
  if (!GetState(sfSelected)) {
    return;
  }
  switch (event.What) {
    case evMouseDown:
      // No MakeCursorVisible here: a click on an arrow scrolls the text away from the
      // cursor on purpose.
      TrackMouse(event);
      DrawView();
      ClearEvent(event);
      break;
    case evKeyDown:
      if (HandleKey(event)) {
        MakeCursorVisible();
        DrawView();
        ClearEvent(event);
      }
      break;
    case evPaste:
      InsertText(event.PasteText);
      ClearEvent(event);
      break;
    default:
      break;
  }
}
