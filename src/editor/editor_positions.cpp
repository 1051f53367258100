// editor_positions.cpp: text positions of the editor engine: characters, line starts and
// ends, line moves and word boundaries, all as offsets into the text without the gap.
#include <algorithm>
#include <cstring>

#include "editor/editor_core.h"
#include "editor/editor_globals.h"
#include "editor/text_bytes.h"

// ---------------------------------------------------------------------------------------
// Elementary positions

uint32_t TEditorCore::LogicalOffset(uint32_t physical) const {
  // Offsets up to the gap are the same in both counts; behind it they differ by GapLength. With
  // GapOffset 10 and GapLength 5, physical 7 stays 7 and physical 17 becomes 12.
  if (physical <= GapOffset) {
    return physical;
  }
  // A place inside the gap holds no text, so it maps to the gap's position, as does an unset mark.
  // With the same numbers, physical 12 gives 10.
  if (physical == emUnset || physical < static_cast<uint32_t>(GapOffset) + GapLength) {
    return GapOffset;
  }
  return static_cast<uint32_t>(std::min<uint32_t>(physical - GapLength, TextLength));
}

// Answers from the spans in LineEndSpans where it can, else scans and remembers the result. The
// end is the offset of the line's CR, or TextLength for the last line; an LF alone ends nothing.
uint32_t TEditorCore::LineEndOf(uint32_t p) const {
  if (p >= TextLength) {
    return TextLength;
  }
  for (const TLineEndSpan& span : LineEndSpans) {
    // No CR lies between a span's Start and End, so each offset from Start up to and including End
    // has that same line end.
    if (span.Valid && span.Start <= p && p <= span.End) {
      return span.End;
    }
  }
  const uint32_t end = ScanLineEnd(p);
  RememberLineEnd(p, end);
  return end;
}

void TEditorCore::RememberLineEnd(uint32_t p, uint32_t end) const {
  // Spans shorter than lineEndSpanMinimum are not kept; such lines are scanned again at each call.
  if (end - p < lineEndSpanMinimum) {
    return;
  }
  // A free place, or else the shortest span.
  TLineEndSpan* slot = LineEndSpans.data();
  for (TLineEndSpan& span : LineEndSpans) {
    if (span.Valid && span.End == end) {
      // The same line, scanned from earlier on.
      span.Start = std::min(span.Start, p);
      return;
    }
    // Once slot is a free place it stays chosen, but the loop runs on, because a later span may
    // still turn out to have the same End.
    if (slot->Valid && (!span.Valid || span.End - span.Start < slot->End - slot->Start)) {
      slot = &span;
    }
  }
  // With no place free, only a longer span displaces the shortest one: if that is 500 bytes long,
  // a new one of 700 replaces it and one of 400 is dropped.
  if (!slot->Valid || slot->End - slot->Start < end - p) {
    *slot = {p, end, true};
  }
}

// Keeps the remembered spans true when the bytes from start to end give way to length inserted
// ones. Any change to the text that bypasses this must call ForgetLineEnds, or LineEndOf returns
// stale offsets.
void TEditorCore::AdjustLineEndsForReplace(uint32_t start, uint32_t end, const uint8_t* inserted,
                                           uint32_t length) {
  // Signed, since the text may shrink: 3 bytes in place of 10 give a shift of -7.
  const int64_t shift = static_cast<int64_t>(length) - (end - start);
  for (TLineEndSpan& span : LineEndSpans) {
    if (!span.Valid || start > span.End) {
      continue;  // after the span's CR (or past the text): the span's bytes stay
    }
    if (start >= span.Start && end <= span.End) {
      // Within the line, its CR kept: the line now ends at the first inserted CR, if any.
      const void* cr = length > 0 ? std::memchr(inserted, chCr, length) : nullptr;
      // For a span 100 to 200, replacing 120 to 130 by 4 bytes without a CR moves End to 194; if
      // the third inserted byte is a CR, End becomes 122.
      span.End = cr != nullptr
                     ? start + static_cast<uint32_t>(static_cast<const uint8_t*>(cr) - inserted)
                     : static_cast<uint32_t>(span.End + shift);
    } else if (end <= span.Start) {
      // The change lies wholly before the span, so both its ends move by the same amount.
      span.Start = static_cast<uint32_t>(span.Start + shift);
      span.End = static_cast<uint32_t>(span.End + shift);
    } else {
      // The change crosses the span's Start or removes its CR, so its end is no longer known.
      span.Valid = false;
    }
  }
}

void TEditorCore::ForgetLineEnds() { LineEndSpans = {}; }

// Searches the run before the gap, then the one behind it. The second search relies on the text
// behind the gap reaching exactly to the end of the block.
uint32_t TEditorCore::ScanLineEnd(uint32_t p) const {
  if (p < GapOffset) {
    const void* hit = std::memchr(Buffer + p, chCr, GapOffset - p);
    if (hit != nullptr) {
      return static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - Buffer);
    }
    p = GapOffset;
  }
  const uint32_t phys = static_cast<uint32_t>(p) + GapLength;
  const void* hit = std::memchr(Buffer + phys, chCr, BufferSize - phys);
  if (hit != nullptr) {
    // Back to an offset without the gap.
    return static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - Buffer - GapLength);
  }
  return TextLength;
}

uint32_t TEditorCore::LineStartOf(uint32_t p) const {
  p = std::min(p, TextLength);
  // Search backwards from p - 1 for a CR: first after the gap, then before it.
  int found = -1;
  if (p > GapOffset) {
    const uint32_t from = static_cast<uint32_t>(GapOffset) + GapLength;
    const void* hit = memrchr(Buffer + from, chCr, p - GapOffset);
    if (hit != nullptr) {
      found = static_cast<int>(static_cast<const uint8_t*>(hit) - Buffer) - GapLength;
    }
  }
  if (found < 0) {
    // Behind the gap there was no CR, so the run before it is searched, but no further than p.
    const uint32_t limit = std::min(p, GapOffset);
    const void* hit = limit > 0 ? memrchr(Buffer, chCr, limit) : nullptr;
    if (hit != nullptr) {
      found = static_cast<int>(static_cast<const uint8_t*>(hit) - Buffer);
    }
  }
  if (found < 0) {
    return 0;
  }
  uint32_t start = static_cast<uint32_t>(found + 1);
  // Steps over the LF of a CR LF pair: in "ab", CR, LF, "cd" the CR is at 2 and the line starts at
  // 4. A cursor standing between the two bytes keeps the start at 3. The test for TextLength comes
  // before the read of CharAt.
  if (start != CursorOffset && start != TextLength && CharAt(start) == chLf) {
    ++start;
  }
  return start;
}

// Takes one cursor step forward: CR LF counts as one character, and hidden control characters and
// hidden links are passed over. LinkCursorState is a member, so its value carries over from one
// call to the next.
uint32_t TEditorCore::NextCharOffset(uint32_t p) {
  if (p >= TextLength) {
    return TextLength;
  }
  for (;;) {
    ++p;
    // Must come before CharAt(p), which would otherwise read past the last byte.
    if (p == TextLength) {
      return p;
    }
    const uint8_t a = CharAt(p - 1);
    const uint8_t b = CharAt(p);
    if (a < 32) {
      if (a == chCr && b == chLf) {
        return static_cast<uint32_t>(p + 1);
      }
      // A lone CR ends its line: the step ends at the start of the next one.
      if (a == chTab || a == chCr || ControlCharMode != ccHidden) {
        return p;
      }
      continue;
    }
    // From here on a is visible, and b decides whether a link begins. In "a{:x}b" with links
    // hidden, a step from 0 passes the states 1, 2 and 0 and ends at 5.
    if (!HideLinks) {
      return p;
    }
    switch (LinkCursorState) {
      case 0:
        if (b != '{') {
          return p;
        }
        LinkCursorState = 1;
        break;
      case 1:
        if (b != ':') {
          return p;
        }
        LinkCursorState = 2;
        break;
      default:
        if (b == '}') {
          LinkCursorState = 0;
        }
        break;
    }
  }
}

// Goes back through a link in the opposite order: state 2 from the brace that closes it to the
// colon, then 1 until the opening brace. In "a{:x}b" with links hidden, 5 leads to 0.
uint32_t TEditorCore::PrevCharOffset(uint32_t p) {
  p = std::min(p, TextLength);
  if (p == 0) {
    return 0;
  }
  for (;;) {
    --p;
    // Returning here keeps p - 1 below from wrapping round.
    if (p == 0) {
      return 0;
    }
    const uint8_t b = CharAt(p);
    const uint8_t a = CharAt(p - 1);
    if (b < 32) {
      if (a == chCr && b == chLf) {
        return static_cast<uint32_t>(p - 1);
      }
      if (b == chTab || b == chCr || ControlCharMode != ccHidden) {
        return p;
      }
      continue;
    }
    if (!HideLinks) {
      return p;
    }
    switch (LinkCursorState) {
      case 0:
        if (b != '}') {
          return p;
        }
        LinkCursorState = 2;
        break;
      case 2:
        if (b == ':') {
          LinkCursorState = 1;
        }
        break;
      default:
        if (b != '{') {
          return p;
        }
        LinkCursorState = 0;
        break;
    }
  }
}

// LineEndOf stops at the CR, and the character step then passes the CR together with a following
// LF. On the last line the result is TextLength.
uint32_t TEditorCore::NextLineOffset(uint32_t p) { return NextCharOffset(LineEndOf(p)); }

// Expects p at a line start, where one step back reaches the CR of the line before. From the
// middle of a line it would only find that line's own start.
uint32_t TEditorCore::PrevLineOffset(uint32_t p) { return LineStartOf(PrevCharOffset(p)); }

uint32_t TEditorCore::MoveLines(uint32_t p, int count) {
  uint32_t i = p;
  // The steps need a line start; the original offset, still in i, gives the column to return to.
  p = LineStartOf(p);
  const int column = LogicalColumn(p, i);
  const int steps = count < 0 ? -count : count;
  for (int k = 0; k < steps; ++k) {
    i = p;
    p = count < 0 ? PrevLineOffset(p) : NextLineOffset(p);
    if (p == i) {
      break;  // first or last line reached; further steps change nothing
    }
  }
  // A move that ran into the start or end of the text stays at the offset reached, without going
  // back to the column. With count 0 the column is looked up again on the same line.
  if (p != i) {
    p = OffsetAtLogicalColumn(p, column);
  }
  return p;
}

int TEditorCore::CountLineBreaks(uint32_t from, uint32_t to) const {
  to = std::min(to, TextLength);
  if (from >= to) {
    return 0;
  }
  int n = 0;
  if (from < GapOffset) {
    const uint32_t end = std::min(to, GapOffset);
    n += CountCr(Buffer + from, end - from);
    // The count goes on at the first byte behind the gap; if to does not reach past the gap,
    // nothing is left.
    from = end;
  }
  if (from < to) {
    n += CountCr(Buffer + from + GapLength, to - from);
  }
  return n;
}

// ---------------------------------------------------------------------------------------
// Words

bool TEditorCore::IsWordChar(uint8_t ch) const { return WordChars.test(ch); }

// Leaves the word at p, if any, then skips what separates it from the next. In "foo  bar" 1 leads
// to 5, and 5 to the end, 8.
uint32_t TEditorCore::NextWordBegin(uint32_t p) {
  while (p < TextLength && IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  while (p < TextLength && !IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  return p;
}

// Judges by the character before p, so from the start of one word it goes to the start of the
// previous one: in "foo  bar" 5 leads to 0.
uint32_t TEditorCore::PrevWordBegin(uint32_t p) {
  while (p > 0 && !IsWordChar(CharAt(PrevCharOffset(p)))) {
    p = PrevCharOffset(p);
  }
  while (p > 0 && IsWordChar(CharAt(PrevCharOffset(p)))) {
    p = PrevCharOffset(p);
  }
  return p;
}

// Goes to the end of the run of word or non-word characters at p: in "foo  bar" 0 leads to 3, and
// 3 to 5.
uint32_t TEditorCore::NextBoundary(uint32_t p) {
  if (p < TextLength) {
    const bool word = IsWordChar(CharAt(p));
    while (p < TextLength && IsWordChar(CharAt(p)) == word) {
      p = NextCharOffset(p);
    }
  }
  return p;
}

uint32_t TEditorCore::PrevBoundary(uint32_t p) {
  if (p > 0) {
    const bool word = IsWordChar(CharAt(PrevCharOffset(p)));
    while (p > 0 && IsWordChar(CharAt(PrevCharOffset(p))) == word) {
      p = PrevCharOffset(p);
    }
  }
  return p;
}

uint32_t TEditorCore::WordBeginAt(uint32_t p) {
  while (p > 0 && !IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  // Stops on the character before the word, or at 0; the last loop then moves forward onto the
  // word's first character. It also finds the first word when only non-word characters lie before
  // p.
  while (p > 0 && IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  while (p < TextLength && !IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  return p;
}

uint32_t TEditorCore::WordEndAt(uint32_t p) {
  while (p > 0 && !IsWordChar(CharAt(p))) {
    p = PrevCharOffset(p);
  }
  while (p < TextLength && IsWordChar(CharAt(p))) {
    p = NextCharOffset(p);
  }
  // Still 0 means the text is empty or begins with non-word characters and p was among them. The
  // two calls pass those and then the first word: "  ab c" gives 2, then 4.
  if (p == 0) {
    p = NextBoundary(NextBoundary(0));
  }
  return p;
}
