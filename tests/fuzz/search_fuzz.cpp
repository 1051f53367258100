// Fuzz target for the editor's search, replace-all and bracket matching. Input: an options
// byte, the pattern and replacement lengths, the cursor offset, then pattern, replacement
// and text. Each search and replace-all is checked against a plain string model; bracket
// matching must keep the selection inside the text and land on the partner.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "support/fuzz_support.h"

namespace {

// Gives the editor core a concrete form that runs without a window: the two view sizes are
// constants, and the text goes straight into the protected buffer instead of through the editing
// calls.
class TFuzzEditor : public TEditorCore {
 public:
  // Puts the text at the high end of the buffer, so the free gap lies in front of it. The order
  // matters: ResizeBuffer has to come first because the copy uses Buffer and BufferSize, and
  // SetTextLength follows once the bytes are in place.
  explicit TFuzzEditor(std::string_view text) : TEditorCore(0) {
    if (!ResizeBuffer(static_cast<uint32_t>(text.size()))) {
      std::abort();
    }
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) {
      std::memcpy(Buffer + BufferSize - text.size(), text.data(), text.size());
    }
    SetTextLength(static_cast<uint32_t>(text.size()));
  }

 protected:
  int ViewWidth() const override { return 40; }
  int ViewHeight() const override { return 10; }
};

bool Letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Setting bit 0x20 folds ASCII case, but it also maps '@' (0x40) to '`' (0x60), so both bytes must
// be letters first. Bytes above 0x7F match nothing but themselves.
bool SameChar(unsigned char a, unsigned char b, bool caseSensitive) {
  if (a == b) {
    return true;
  }
  return !caseSensitive && Letter(a) && Letter(b) && (a | 0x20) == (b | 0x20);
}

bool MatchAt(const std::string& text, size_t i, const std::string& pattern, uint16_t options) {
  if (i + pattern.size() > text.size()) {
    return false;
  }
  for (size_t k = 0; k < pattern.size(); ++k) {
    if (!SameChar(static_cast<unsigned char>(text[i + k]), static_cast<unsigned char>(pattern[k]),
                  (options & eoCaseSensitive) != 0)) {
      return false;
    }
  }
  // For whole words just the two neighbours of the match count, and an edge of the text serves as
  // a word boundary. The characters of the pattern itself are not looked up in WordChars.
  if ((options & eoWholeWords) == 0) {
    return true;
  }
  const size_t end = i + pattern.size();
  const bool before = i == 0 || !WordChars.test(static_cast<unsigned char>(text[i - 1]));
  const bool after = end == text.size() || !WordChars.test(static_cast<unsigned char>(text[end]));
  return before && after;
}

// The model of one search step from `from`: the start of the match, or -1.
long ModelSearch(const std::string& text, size_t from, const std::string& pattern,
                 uint16_t options) {
  // Adding the pattern length to `i`, instead of subtracting it from the text size, keeps the
  // unsigned comparison right when the pattern is longer than the text.
  if ((options & eoBackward) == 0) {
    for (size_t i = from; i + pattern.size() <= text.size(); ++i) {
      if (MatchAt(text, i, pattern, options)) {
        return static_cast<long>(i);
      }
    }
    return -1;
  }
  // Backward, `from` bounds the end of the match, not its start. In "abab" with pattern "ab" and
  // `from` 3, end 3 tries "ba" and end 2 matches, giving 0. The pattern must not be empty, or
  // `end` would wrap below zero.
  for (size_t end = from; end >= pattern.size(); --end) {
    if (MatchAt(text, end - pattern.size(), pattern, options)) {
      return static_cast<long>(end - pattern.size());
    }
  }
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) {
    return 0;
  }
  const auto options =
      static_cast<uint16_t>(data[0] & (eoCaseSensitive | eoWholeWords | eoBackward | eoEntireText));
  // The pattern has 1 to 8 bytes, never 0, as the backward loop of ModelSearch needs. The
  // replacement has 0 to 8, and 0 makes replace-all delete the matches.
  const size_t patternLength = 1 + data[1] % 8;
  const size_t replaceLength = data[2] % 9;
  const size_t cursorSeed = data[3] | (static_cast<size_t>(data[4]) << 8);
  data += 5;
  size -= 5;
  if (size < patternLength + replaceLength) {
    return 0;
  }
  const std::string pattern(reinterpret_cast<const char*>(data), patternLength);
  const std::string replacement(reinterpret_cast<const char*>(data) + patternLength, replaceLength);
  // Text past 2000 bytes is ignored. Even if each byte is replaced by 8, the result is 16000
  // bytes, so offsets still fit in 16 bits.
  const size_t textLength = std::min<size_t>(size - patternLength - replaceLength, 2000);
  const std::string text(reinterpret_cast<const char*>(data) + patternLength + replaceLength,
                         textLength);
  // The extra 1 lets the cursor stand behind the last character and avoids a division by zero for
  // an empty text.
  const auto cursor = static_cast<uint16_t>(cursorSeed % (textLength + 1));
  EditorDialogHook = DefaultEditorDialog;

  // One search step, with the gap away from the cursor first.
  {
    TFuzzEditor ed(text);
    ed.MoveCursorTo(static_cast<uint16_t>(textLength / 2), 0);
    ed.MoveCursorTo(cursor, 0);
    const long want = ModelSearch(text, cursor, pattern, options);
    const bool found = ed.Search(pattern, options);
    FuzzCheck(found == (want >= 0));
    if (found) {
      FuzzCheck(ed.SelectionStart == want);
      FuzzCheck(ed.SelectionEnd == want + static_cast<long>(patternLength));
      // The cursor ends on the side the search is heading for, so that a repeated search goes on
      // beyond this match.
      FuzzCheck(ed.CursorOffset ==
                ((options & eoBackward) != 0 ? ed.SelectionStart : ed.SelectionEnd));
    } else {
      // A failed search leaves the cursor where it was, with an empty selection there.
      FuzzCheck(ed.CursorOffset == cursor && ed.SelectionStart == cursor &&
                ed.SelectionEnd == cursor);
    }
  }

  // Replace all from the cursor (or from the end that Entire text picks).
  {
    TFuzzEditor ed(text);
    ed.MoveCursorTo(cursor, 0);
    // These globals are the input of DoSearchReplace and outlive one run, so all three are set
    // anew for each input.
    FindText = pattern;
    ReplaceText = replacement;
    EditOptions = static_cast<uint16_t>(options | eoDoReplace | eoReplaceAll | eoNewSearch);
    ed.DoSearchReplace();
    std::string model = text;
    const bool backward = (options & eoBackward) != 0;
    size_t p = (options & eoEntireText) != 0 ? (backward ? model.size() : 0) : cursor;
    // Inserted text is not searched again: forward, `p` steps over the replacement; backward, the
    // next match must end at or before `at`. Replacing "a" by "aa" in "aa" thus gives "aaaa" after
    // two steps and stops. Whole-word tests do see replacements already made next to a candidate.
    for (long at; (at = ModelSearch(model, p, pattern, options)) >= 0;) {
      model.replace(static_cast<size_t>(at), patternLength, replacement);
      p = backward ? static_cast<size_t>(at) : static_cast<size_t>(at) + replaceLength;
    }
    FuzzCheck(ed.Text() == model);
    FuzzCheck((EditOptions & eoNewSearch) == 0);
    FuzzCheck(ed.SelectionStart <= ed.SelectionEnd && ed.SelectionEnd <= ed.TextLength);
  }

  // Bracket matching both ways from the cursor.
  for (bool forward : {true, false}) {
    TFuzzEditor ed(text);
    ed.MoveCursorTo(cursor, 0);
    // Both values describe the position before the jump, so they are read before MatchBracket can
    // move the cursor.
    const bool canStart = ed.CanMatchBracket(forward);
    const uint8_t start = ed.CharAt(cursor);
    ed.MatchBracket(forward, (data[0] & 0x80) != 0);
    FuzzCheck(ed.SelectionStart <= ed.SelectionEnd && ed.SelectionEnd <= ed.TextLength);
    FuzzCheck(ed.CursorOffset == ed.SelectionStart || ed.CursorOffset == ed.SelectionEnd);
    if (!canStart) {
      FuzzCheck(ed.CursorOffset == cursor && ed.SelectionStart == ed.SelectionEnd);
    } else if (ed.CursorOffset != cursor && (data[0] & 0x80) == 0) {
      FuzzCheck(forward ? ed.CursorOffset > cursor : ed.CursorOffset < cursor);
      // A bracket's partner is a different character; a quote is its own partner, so there the
      // same character is right.
      FuzzCheck(ed.CharAt(ed.CursorOffset) != start || start == '\'' || start == '"');
    }
  }
  return 0;
}
