// editor_search.cpp: find, replace, search again, the word at the cursor and bracket and
// quote matching of the editor engine. The search texts and options are the globals
// FindText, ReplaceText and EditOptions, shared by every editor; the dialogs are reached
// only through EditorDialogHook.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/search_records.h"
#include "os/command_codes.h"

namespace {

// Marks kept across one search loop: where it started, the previous position then, and the
// selection then (as physical offsets, so they survive the gap moves of the search).
constexpr int emSearchStart = -5;
constexpr int emSearchPrevPos = -4;
constexpr int emSearchSelStart = -3;
constexpr int emSearchSelEnd = -2;

// The i-th opening character pairs with the i-th closing one. Slash and backslash, and
// the grave accent and 0xEF, are each other's partners both ways; the quotes pair with
// themselves and so never nest.
constexpr uint8_t openingChars[] = {'(', '{', '[', '<', '/', '\\', '\'', '"', 0x60, 0xEF, 0xAE};
constexpr uint8_t closingChars[] = {')', '}', ']', '>', '\\', '/', '\'', '"', 0xEF, 0x60, 0xAF};
constexpr size_t bracketPairs = sizeof openingChars;
static_assert(sizeof closingChars == bracketPairs);

// Index of `ch` in `chars`, or bracketPairs.
size_t PairIndex(const uint8_t* chars, uint8_t ch) {
  const void* hit = std::memchr(chars, ch, bracketPairs);
  return hit == nullptr ? bracketPairs
                        : static_cast<size_t>(static_cast<const uint8_t*>(hit) - chars);
}

// Only the ASCII letters fold; accented letters of the code page are distinct characters.
uint8_t FoldCase(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

bool MatchesAt(const uint8_t* at, std::string_view pattern, bool caseSensitive) {
  for (size_t k = 0; k < pattern.size(); ++k) {
    const uint8_t a = at[k];
    const uint8_t b = static_cast<uint8_t>(pattern[k]);
    if (a != b && (caseSensitive || FoldCase(a) != FoldCase(b))) {
      return false;
    }
  }
  return true;
}

// Start of the first (or, backwards, the last) occurrence of `pattern` lying wholly inside
// the `count` bytes at `bytes`; -1 if there is none. Every start position is tried.
long FindInBlock(const uint8_t* bytes, size_t count, std::string_view pattern, bool caseSensitive,
                 bool backward) {
  const size_t m = pattern.size();
  if (m == 0 || m > count) {
    return -1;
  }
  const size_t last = count - m;
  const uint8_t first = static_cast<uint8_t>(pattern[0]);
  const uint8_t firstFolded = FoldCase(first);
  const bool foldFirst = !caseSensitive && firstFolded >= 'A' && firstFolded <= 'Z';
  const auto candidate = [&](size_t i) {
    const uint8_t b = bytes[i];
    if (b != first && !(foldFirst && FoldCase(b) == firstFolded)) {
      return false;
    }
    return MatchesAt(bytes + i + 1, pattern.substr(1), caseSensitive);
  };
  if (backward) {
    for (size_t i = last + 1; i-- > 0;) {
      if (candidate(i)) {
        return static_cast<long>(i);
      }
    }
  } else {
    for (size_t i = 0; i <= last; ++i) {
      if (candidate(i)) {
        return static_cast<long>(i);
      }
    }
  }
  return -1;
}

std::string Limited(std::string text) {
  if (text.size() > maxSearchText) {
    text.resize(maxSearchText);
  }
  return text;
}

}  // namespace

void TEditorCore::WordAtCursor(std::string& word) {
  word.clear();
  if (CursorOffset >= TextLength || !IsWordChar(CharAt(CursorOffset))) {
    return;
  }
  const uint32_t begin = WordBeginAt(CursorOffset);
  uint32_t end = WordEndAt(CursorOffset);
  while (end > begin && !IsWordChar(CharAt(static_cast<uint32_t>(end - 1)))) {
    --end;
  }
  constexpr size_t maxWord = 255;
  for (uint32_t p = begin; p < end && word.size() < maxWord; ++p) {
    word.push_back(static_cast<char>(CharAt(p)));
  }
}

void TEditorCore::Find() {
  TFindRecord record;
  if ((EditOptions & eoFindCurWord) != 0) {
    WordAtCursor(record.Find);
  } else {
    record.Find = FindText;
  }
  record.Find = Limited(std::move(record.Find));
  record.Options = EditOptions;
  if (EditorDialogHook(dhFind, &record) == cmCancel) {
    return;
  }
  FindText = Limited(std::move(record.Find));
  EditOptions = static_cast<uint16_t>((record.Options & ~eoDoReplace) | eoNewSearch);
  DoSearchReplace();
}

void TEditorCore::Replace() {
  if (ReadOnly) {
    return;
  }
  TReplaceRecord record;
  if ((EditOptions & eoFindCurWord) != 0) {
    WordAtCursor(record.Find);
  } else {
    record.Find = FindText;
    record.Replace = ReplaceText;
  }
  record.Find = Limited(std::move(record.Find));
  record.Replace = Limited(std::move(record.Replace));
  record.Options = EditOptions;
  if (EditorDialogHook(dhReplace, &record) == cmCancel) {
    return;
  }
  FindText = Limited(std::move(record.Find));
  ReplaceText = Limited(std::move(record.Replace));
  EditOptions = static_cast<uint16_t>(record.Options | eoDoReplace | eoNewSearch);
  DoSearchReplace();
}

void TEditorCore::SearchAgain() { DoSearchReplace(); }

void TEditorCore::DoSearchReplace() {
  if (FindText.empty()) {
    return;
  }
  Marks->SetMark(emSearchStart);
  Marks->SetMarkValue(emSearchPrevPos, Marks->Mark(emPrevPos));
  Marks->SetMarkValue(emSearchSelStart, PhysicalOffset(SelectionStart));
  Marks->SetMarkValue(emSearchSelEnd, PhysicalOffset(SelectionEnd));
  const bool cursorAtStart = CursorOffset == SelectionStart;
  const bool wholeText =
      (EditOptions & (eoNewSearch | eoEntireText)) == (eoNewSearch | eoEntireText);
  if (wholeText) {
    const uint32_t from = (EditOptions & eoBackward) != 0 ? TextLength : 0;
    SetSelection(from, from, false);
  }
  uint16_t answer = cmCancel;
  do {
    answer = cmCancel;
    const uint16_t options = EditOptions;
    if (Search(FindText, options)) {
      if ((options & eoDoReplace) != 0 && !ReadOnly) {
        answer = cmYes;
        if ((options & eoPromptReplace) != 0) {
          // Where the cursor is on the screen, for placing the question clear of the match.
          TEditPoint where = CursorScreenPosition();
          answer = EditorDialogHook(dhReplacePrompt, &where);
        }
        if (answer == cmYes) {
          Lock();
          const uint32_t matchStart = SelectionStart;
          // Out of memory leaves the text as it was and the cursor at the match, so the next
          // search of a replace-all run goes on past it.
          InsertText(ReplaceText, false);
          if ((options & eoBackward) != 0) {
            SetSelection(matchStart, matchStart, false);
          }
          TrackCursor(false);
          Unlock();
        }
      }
      Marks->SetMarkValue(emPrevPos, Marks->Mark(emSearchStart));
    } else {
      if (wholeText) {
        const uint32_t start = LogicalOffset(Marks->Mark(emSearchSelStart));
        const uint32_t end = LogicalOffset(Marks->Mark(emSearchSelEnd));
        SetSelection(start, end, cursorAtStart);
        Marks->SetMarkValue(emPrevPos, Marks->Mark(emSearchPrevPos));
        if (!CursorVisible()) {
          TrackCursor(true);
        }
      }
      if ((options & (eoDoReplace | eoReplaceAll)) != (eoDoReplace | eoReplaceAll)) {
        EditorDialogHook(dhSearchFailed, &FindText);
      }
    }
  } while (answer != cmCancel && (EditOptions & eoReplaceAll) != 0);
  EditOptions = static_cast<uint16_t>(EditOptions & ~eoNewSearch);
}

bool TEditorCore::Search(std::string_view text, uint16_t options) {
  if (text.empty() || text.size() > TextLength || Buffer == nullptr) {
    return false;
  }
  const bool backward = (options & eoBackward) != 0;
  const bool caseSensitive = (options & eoCaseSensitive) != 0;
  const bool wholeWords = (options & eoWholeWords) != 0;
  const auto length = static_cast<uint32_t>(text.size());
  // From the cursor each scan below covers one run of the block.
  SettleGap();
  uint32_t p = CursorOffset;
  for (;;) {
    // Forwards the text from p lies after the gap, backwards the text before p before it,
    // so each scan covers one contiguous run of the block.
    long found = -1;
    if (backward) {
      found = FindInBlock(Buffer, p, text, caseSensitive, true);
    } else {
      found = FindInBlock(Buffer + PhysicalOffset(p), static_cast<size_t>(TextLength - p), text,
                          caseSensitive, false);
      if (found >= 0) {
        found += p;
      }
    }
    if (found < 0) {
      return false;
    }
    const auto at = static_cast<uint32_t>(found);
    const auto after = static_cast<uint32_t>(at + length);
    const bool wordStart = at == 0 || !IsWordChar(CharAt(static_cast<uint32_t>(at - 1)));
    const bool wordEnd = after >= TextLength || !IsWordChar(CharAt(after));
    if (!wholeWords || (wordStart && wordEnd)) {
      Lock();
      SetSelection(at, after, backward);
      TrackCursor(!CursorVisible());
      Unlock();
      return true;
    }
    // Go on with the occurrences starting before (or after) this one, overlapping ones
    // included, so that a backward search finds the same matches as a forward one.
    p = static_cast<uint32_t>(backward ? after - 1 : at + 1);
  }
}

bool TEditorCore::CanMatchBracket(bool forward) const {
  return CursorOffset < TextLength &&
         PairIndex(forward ? openingChars : closingChars, CharAt(CursorOffset)) < bracketPairs;
}

void TEditorCore::MatchBracket(bool forward, bool extend) {
  if (CursorOffset >= TextLength) {
    return;
  }
  const uint8_t same = CharAt(CursorOffset);
  const size_t pair = PairIndex(forward ? openingChars : closingChars, same);
  if (pair == bracketPairs) {
    return;
  }
  const uint8_t other = forward ? closingChars[pair] : openingChars[pair];
  const bool nested = same != other;
  Lock();
  const uint32_t origin = CursorOffset;
  uint32_t p = origin;
  int depth = 1;
  while (depth >= 1) {
    if (forward) {
      if (p + 1 >= TextLength) {
        break;
      }
      ++p;
    } else {
      if (p == 0) {
        break;
      }
      --p;
    }
    const uint8_t b = CharAt(p);
    if (b == other) {
      --depth;
    } else if (nested && b == same) {
      ++depth;
    }
  }
  if (depth == 0) {
    Marks->SetMark(emPrevPos);
    if (!extend) {
      SetSelection(p, p, false);
    } else if (forward) {
      SetSelection(origin, static_cast<uint32_t>(p + 1), false);
    } else {
      SetSelection(p, static_cast<uint32_t>(origin + 1), true);
    }
    TrackCursor(false);
  }
  Unlock();
}

void TEditorCore::MatchBracketLeft(bool extend) { MatchBracket(false, extend); }

void TEditorCore::MatchBracketRight(bool extend) { MatchBracket(true, extend); }
