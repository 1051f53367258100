// Model test of the editor engine: long random runs of edits, cursor moves, selections, undo
// and mark commands applied both to the editor and to a plain string model, compared after
// every step. The gap buffer, the undo record and the physical marks must always describe
// the same text, cursor and marks as the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_globals.h"

namespace {

constexpr int markCount = 15;  // marks -5..9

// A text with a cursor, a selection and marks as text offsets; edits follow the editor's
// rules in their plainest form.
struct TModel {
  size_t Limit = smallTextLimit;  // text plus undo record
  std::string Text;
  size_t Cursor = 0;
  size_t SelStart = 0;
  size_t SelEnd = 0;
  std::array<long, markCount> Marks;  // -1: unset
  // The edit run: the text before its first change, and how many bytes before the cursor
  // it inserted.
  std::string Snapshot;
  bool RunOpen = false;
  size_t Inserted = 0;

  TModel() { Marks.fill(-1); }

  long& Mark(int i) { return Marks[static_cast<size_t>(i + 5)]; }

  bool PairAt(size_t p) const {
    return p + 1 < Text.size() && Text[p] == '\r' && Text[p + 1] == '\n';
  }
  size_t Next(size_t p) const { return p >= Text.size() ? p : p + (PairAt(p) ? 2 : 1); }
  size_t Prev(size_t p) const { return p == 0 ? 0 : p - (p >= 2 && PairAt(p - 2) ? 2 : 1); }
  size_t LineStart(size_t p) const {
    const size_t cr = p == 0 ? std::string::npos : Text.rfind('\r', p - 1);
    if (cr == std::string::npos) {
      return 0;
    }
    return cr + 1 < Text.size() && Text[cr + 1] == '\n' ? cr + 2 : cr + 1;
  }
  size_t LineEnd(size_t p) const {
    const size_t cr = Text.find('\r', p);
    return cr == std::string::npos ? Text.size() : cr;
  }
  // Display column of p: a Tab advances to the next multiple of 8.
  size_t Column(size_t p) const {
    size_t col = 0;
    for (size_t q = LineStart(p); q < p; ++q) {
      col = Text[q] == '\t' ? (col / 8 + 1) * 8 : col + 1;
    }
    return col;
  }
  // The offset on the line at `lineStart` where the column reaches `target`; inside a Tab
  // it stays before the Tab.
  size_t AtColumn(size_t lineStart, size_t target) const {
    size_t col = 0;
    size_t p = lineStart;
    const size_t end = LineEnd(lineStart);
    while (col < target && p < end) {
      col = Text[p] == '\t' ? (col / 8 + 1) * 8 : col + 1;
      ++p;
    }
    return col > target ? p - 1 : p;
  }
  size_t Line(size_t p) const {
    return static_cast<size_t>(std::count(Text.begin(), Text.begin() + static_cast<long>(p), '\r'));
  }

  // A cursor move to `p` (extending the selection or not).
  void MoveTo(size_t p, bool extend) {
    if (p != Cursor) {
      Mark(-1) = static_cast<long>(Cursor);
      RunOpen = false;
      Inserted = 0;
    }
    const size_t anchor = extend ? (Cursor == SelStart ? SelEnd : SelStart) : p;
    SelStart = std::min(p, anchor);
    SelEnd = std::max(p, anchor);
    Cursor = p;
  }

  void MoveLines(int count) {
    const size_t column = Column(Cursor);
    size_t p = LineStart(Cursor);
    size_t i = p;
    for (int k = 0; k < std::abs(count); ++k) {
      i = p;
      p = count < 0 ? LineStart(Prev(p)) : Next(LineEnd(p));
    }
    if (p != i) {
      p = AtColumn(p, column);
    }
    MoveTo(p, false);
  }

  void AdjustMarks(size_t s, size_t e, size_t n) {
    for (long& m : Marks) {
      if (m < 0) {
        continue;
      }
      const auto t = static_cast<size_t>(m);
      if (t < s) {
        continue;
      }
      if (t < e) {
        m = static_cast<long>(t - s < n ? s : s + n);
      } else if (!(s == e && t == s)) {
        m = static_cast<long>(t + n - (e - s));
      }
    }
  }

  // What the run's undo record holds: the bytes of the snapshot the run deleted.
  size_t RecordBytes() const {
    return RunOpen ? Snapshot.size() - (Text.size() - Cursor) - (Cursor - Inserted) : 0;
  }

  // Replaces the selection by `bytes`, as the editor's one change primitive does. Text and
  // undo record share the limit: an edit that fits only without the record drops the run's
  // record, one that fits only without keeping its own deleted bytes keeps no record, and
  // one whose result does not fit is refused (the selection collapses).
  bool Replace(const std::string& bytes) {
    const size_t selLen = SelEnd - SelStart;
    const size_t used = Text.size() + RecordBytes();
    const size_t keep = Cursor == SelStart ? selLen : (selLen > Inserted ? selLen - Inserted : 0);
    const size_t newSize = used - selLen + keep + bytes.size();
    bool record = true;
    if (newSize > Limit && newSize > used) {
      if (Text.size() - selLen + bytes.size() > Limit) {
        SelStart = SelEnd = Cursor;
        return false;
      }
      RunOpen = false;
      record = Text.size() + bytes.size() <= Limit;
    }
    if (!RunOpen) {
      Snapshot = Text;
      RunOpen = true;
      Inserted = 0;
    }
    const size_t len = SelEnd - SelStart;
    if (Cursor == SelEnd) {
      Inserted -= std::min(Inserted, len);
    }
    AdjustMarks(SelStart, SelEnd, bytes.size());
    Text.replace(SelStart, len, bytes);
    Cursor = SelStart + bytes.size();
    SelStart = SelEnd = Cursor;
    Inserted += bytes.size();
    if (!record) {
      RunOpen = false;
      Inserted = 0;
    }
    return true;
  }

  void DeleteRange(size_t from, size_t to) {
    if (SelStart == SelEnd) {
      if (from == to) {
        return;
      }
      // The part after the cursor goes first, then the part before it.
      SelStart = Cursor;
      SelEnd = to;
      Replace("");
      SelStart = from;
      SelEnd = Cursor;
    }
    Replace("");
  }

  void Undo() {
    if (!RunOpen) {
      return;
    }
    const size_t start = Cursor - Inserted;
    const size_t restored = Snapshot.size() - (Text.size() - Cursor) - start;
    if (Inserted == 0 && restored == 0) {
      return;
    }
    AdjustMarks(start, Cursor, restored);
    Text = Snapshot;
    SelStart = start;
    Cursor = SelEnd = start + restored;
    // The next change starts a new run from here.
    RunOpen = false;
    Inserted = 0;
  }
};

class EditorModelTest : public testing::TestWithParam<unsigned> {};

// Turns big texts on for one test.
class TBigTexts {
 public:
  TBigTexts() { BigTextsAllowed = true; }
  TBigTexts(const TBigTexts&) = delete;
  TBigTexts& operator=(const TBigTexts&) = delete;
  ~TBigTexts() { BigTextsAllowed = false; }
};

// The block holds what is used rounded up to the 4096-byte steps, except that the step
// that reaches past 65520 is cut short to it.
uint32_t WantBufferSize(uint32_t used) {
  if (used > 61440 && used <= 65520) {
    return 65520;
  }
  return std::max<uint32_t>(4096, (used + 4095) / 4096 * 4096);
}

// `full`: also the whole text and the line counts, which cost time proportional to the
// text; the rest is checked at every step.
void Compare(TTestEditor& ed, const TModel& model, int step, bool full = true) {
  SCOPED_TRACE(testing::Message() << "step " << step);
  if (full) {
    ed.CheckInvariants();
    ASSERT_EQ(ed.Text(), model.Text);
    ASSERT_EQ(ed.CursorPos.Y, static_cast<int>(model.Line(model.Cursor)));
    ASSERT_EQ(ed.Extent.Y, static_cast<int>(model.Line(model.Text.size()) + 1));
  }
  ASSERT_EQ(ed.TextLength, model.Text.size());
  ASSERT_EQ(ed.CursorOffset, model.Cursor);
  ASSERT_EQ(ed.SelectionStart, model.SelStart);
  ASSERT_EQ(ed.SelectionEnd, model.SelEnd);
  ASSERT_EQ(ed.CursorPos.X, static_cast<int>(model.Column(model.Cursor)));
  ASSERT_EQ(ed.IndicatorPos, ed.CursorPos);
  ASSERT_EQ(ed.BufferSize, ed.TextLength + ed.GapLength);
  ASSERT_GE(ed.GapLength, ed.UndoDeleted);
  ASSERT_EQ(ed.BufferSize, WantBufferSize(ed.TextLength + ed.UndoDeleted));
  for (int i = emFirst; i <= emLast; ++i) {
    SCOPED_TRACE(testing::Message() << "mark " << i);
    const uint32_t m = ed.Marks->Mark(i);
    const long want = model.Marks[static_cast<size_t>(i + 5)];
    if (want < 0) {
      ASSERT_EQ(m, emUnset);
    } else {
      ASSERT_NE(m, emUnset);
      const bool inFreeGap = m >= ed.GapOffset && m < ed.GapOffset + ed.GapLength - ed.UndoDeleted;
      ASSERT_FALSE(inFreeGap);
      ASSERT_EQ(ed.LogicalOffset(m), want);
    }
  }
}

struct TSession {
  size_t StartBytes = 200;
  bool AlwaysGrowing = false;  // keeps the session in its growing phase throughout
  size_t Limit = smallTextLimit;
  int Steps = 6000;
  int FullCompareEvery = 1;
};

// A random session from a text of at least `StartBytes` bytes.
void RunRandomSession(unsigned seed, const TSession& session) {
  const bool alwaysGrowing = session.AlwaysGrowing;
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string start;
  while (start.size() < session.StartBytes) {
    start += pick(8) == 0 ? std::string("\r\n") : std::string(1, static_cast<char>('a' + pick(26)));
  }
  TTestEditor ed(start);
  TModel model;
  model.Limit = session.Limit;
  model.Text = start;
  bool overwrite = false;
  // Phases of growth and shrinking take the block across several 4096-byte steps.
  for (int step = 0; step < session.Steps; ++step) {
    const bool growing = alwaysGrowing || (step / (session.Steps / 4)) % 2 == 0;
    const int op = pick(100);
    if (op < (growing ? 30 : 12)) {
      const int kind = pick(12);
      const char ch = kind == 0 ? ' ' : kind == 1 ? '\t' : static_cast<char>('a' + pick(26));
      if (overwrite && model.SelStart == model.SelEnd &&
          model.Cursor < model.LineEnd(model.Cursor)) {
        model.SelEnd = model.Next(model.Cursor);
      }
      ed.Type(std::string(1, ch));
      model.Replace(std::string(1, ch));
    } else if (op < (growing ? 34 : 16)) {
      ed.Run(cmEdNewLine);
      model.Replace("\r\n");
    } else if (op < 40) {
      std::string block;
      const int n = pick(growing ? 400 : 20);
      for (int i = 0; i < n; ++i) {
        block += pick(12) == 0 ? std::string("\r\n") : std::string(1, 'A' + pick(26));
      }
      ed.InsertText(block, false);
      model.Replace(block);
    } else if (op < 41) {
      ed.Run(cmEdInsMode);
      overwrite = !overwrite;
    } else if (op < 52) {
      ed.Run(cmEdBackSpace);
      model.DeleteRange(model.Prev(model.Cursor), model.Cursor);
    } else if (op < 62) {
      ed.Run(cmEdDelChar);
      model.DeleteRange(model.Cursor, model.Next(model.Cursor));
    } else if (op < 64) {
      ed.Run(cmEdDelToLineEnd);
      model.SelStart = model.SelEnd = model.Cursor;
      model.DeleteRange(model.Cursor, model.LineEnd(model.Cursor));
    } else if (op < 69) {
      ed.Run(cmUndo);
      model.Undo();
    } else if (op < 73) {
      ed.Run(cmEdCharLeft);
      model.MoveTo(model.Prev(model.Cursor), false);
    } else if (op < 77) {
      ed.Run(cmEdCharRight);
      model.MoveTo(model.Next(model.Cursor), false);
    } else if (op < 79) {
      ed.Run(cmEdLineUp);
      model.MoveLines(-1);
    } else if (op < 81) {
      ed.Run(cmEdLineDown);
      model.MoveLines(1);
    } else if (op < 82) {
      ed.Run(cmEdLineStart);
      model.MoveTo(model.LineStart(model.Cursor), false);
    } else if (op < 83) {
      ed.Run(cmEdLineEnd);
      model.MoveTo(model.LineEnd(model.Cursor), false);
    } else if (op < 84) {
      const bool toEnd = pick(2) == 0;
      ed.Run(toEnd ? cmEdTextEnd : cmEdTextStart);
      model.MoveTo(toEnd ? model.Text.size() : 0, false);
    } else if (op < 88) {
      // Near the limit a jump stays close by, so that replacing a selection does not
      // throw most of the text away; in a big text a far jump that extends the selection
      // would do the same.
      const bool extend = pick(3) == 0;
      const bool near = alwaysGrowing || (extend && session.Limit > smallTextLimit);
      const int span = near ? 100 : static_cast<int>(model.Text.size()) + 1;
      const int from = near ? static_cast<int>(model.Cursor) - 50 : 0;
      size_t p = static_cast<size_t>(
          std::clamp(from + pick(span), 0, static_cast<int>(model.Text.size())));
      if (p > 0 && model.PairAt(p - 1)) {
        --p;
      }
      ed.MoveCursorTo(static_cast<uint32_t>(p), extend ? smExtend : 0);
      model.MoveTo(p, extend);
    } else if (op < 93) {
      const int i = pick(markCount) - 5;
      ed.Marks->SetMark(i);
      model.Mark(i) = static_cast<long>(model.Cursor);
    } else {
      const int i = pick(11) - 1;  // -1 is the previous position
      ed.Marks->GotoMark(i);
      const long target = model.Mark(i);
      if (target >= 0 && static_cast<size_t>(target) != model.Cursor) {
        model.MoveTo(static_cast<size_t>(target), false);
      }
    }
    Compare(ed, model, step, step % session.FullCompareEvery == 0 || step + 1 == session.Steps);
    if (testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

TEST_P(EditorModelTest, RandomEditsMatchAPlainStringModel) { RunRandomSession(GetParam(), {}); }

// Texts that grow against the limit, where the undo record and the text compete for room.
TEST_P(EditorModelTest, RandomEditsAtTheLimitMatchAPlainStringModel) {
  RunRandomSession(GetParam(), {.StartBytes = 65300, .AlwaysGrowing = true});
}

// With big texts on, the same edits in texts of megabytes, far past 65520 and 65536.
TEST_P(EditorModelTest, RandomEditsInABigTextMatchAPlainStringModel) {
  const TBigTexts big;
  RunRandomSession(
      GetParam(),
      {.StartBytes = 3 << 20, .Limit = bigTextLimit, .Steps = 3000, .FullCompareEvery = 250});
}

// At the big limit the text fills the block to the byte and an edit that would pass it is
// refused with the text unchanged, as at 65520; with big texts off the same text could not
// have grown past 65520.
TEST(EditorBigTextLimit, TheBigLimitHoldsToTheByte) {
  {
    const TBigTexts big;
    // Lines of 64 bytes, so that the cursor's columns are measured over short lines.
    std::string text(bigTextLimit - 2, 'x');
    for (size_t p = 62; p + 1 < text.size(); p += 64) {
      text[p] = '\r';
      text[p + 1] = '\n';
    }
    const int lines = static_cast<int>((text.size() - 62 + 63) / 64);
    TTestEditor ed(text);
    text = {};
    ASSERT_EQ(ed.TextLength, bigTextLimit - 2);
    EXPECT_EQ(ed.Extent.Y, lines + 1);
    ed.MoveCursorTo(ed.TextLength, 0);
    EXPECT_FALSE(ed.InsertText("abc", false));
    EXPECT_EQ(ed.TextLength, bigTextLimit - 2);
    EXPECT_TRUE(ed.InsertText("ab", false));
    EXPECT_EQ(ed.TextLength, bigTextLimit);
    EXPECT_EQ(ed.BufferSize, bigTextLimit);
    EXPECT_EQ(ed.CursorPos.Y, lines);
    EXPECT_EQ(ed.IndicatorPos.Y, lines);
    EXPECT_FALSE(ed.InsertText("c", false));
    // The record of the run goes when only it stands in the way of an overwrite.
    ed.SetSelection(0, 1, false);
    EXPECT_TRUE(ed.InsertText("y", false));
    EXPECT_EQ(ed.CharAt(0), 'y');
    EXPECT_EQ(ed.TextLength, bigTextLimit);
  }
  TTestEditor small(std::string(smallTextLimit, 'x'));
  small.MoveCursorTo(small.TextLength, 0);
  EXPECT_FALSE(small.InsertText("a", false));
  EXPECT_EQ(small.TextLength, smallTextLimit);
  EXPECT_EQ(small.BufferSize, smallTextLimit);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditorModelTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
