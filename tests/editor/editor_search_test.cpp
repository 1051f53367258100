// Tests of find, replace, search again, the word at the cursor and bracket matching in the
// editor engine. The dialogs are stood in for by a scripted dialog hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/search_records.h"
#include "os/key_codes.h"

namespace {

// Both the script and the record of the dialogs: a test fills in the answers beforehand and reads
// afterwards what the editor asked for. Assigning an empty log clears the answers too, so they
// must be set up again after a reset.
struct THookLog {
  std::vector<uint16_t> Kinds;
  std::vector<TEditPoint> PromptPoints;
  std::vector<std::string> FailedTexts;
  std::deque<uint16_t> PromptAnswers;  // empty: answer cmYes
  // What the find or replace dialog does with its record; null: the dialog is cancelled.
  std::function<uint16_t(TFindRecord&)> FindDialog;
  std::function<uint16_t(TReplaceRecord&)> ReplaceDialog;
  // The records as the editor passed them in, copied before the scripted dialog changes them.
  TFindRecord LastFind;
  TReplaceRecord LastReplace;

  int Count(uint16_t kind) const {
    int n = 0;
    for (uint16_t k : Kinds) {
      n += k == kind ? 1 : 0;
    }
    return n;
  }
};

// The hook has no state of its own and finds the running test's log here. The pointer is null
// between tests, so the hook must not be called without the fixture.
THookLog* hookLog = nullptr;

uint16_t ScriptedHook(uint16_t kind, void* info) {
  THookLog& log = *hookLog;
  log.Kinds.push_back(kind);
  // The kind decides what the untyped info pointer refers to: a record for the two dialogs, a
  // point for the prompt and a string for a failed search. A wrong pairing would not be caught by
  // the compiler.
  switch (kind) {
    case dhFind: {
      auto& record = *static_cast<TFindRecord*>(info);
      log.LastFind = record;
      return log.FindDialog ? log.FindDialog(record) : cmCancel;
    }
    case dhReplace: {
      auto& record = *static_cast<TReplaceRecord*>(info);
      log.LastReplace = record;
      return log.ReplaceDialog ? log.ReplaceDialog(record) : cmCancel;
    }
    case dhReplacePrompt: {
      log.PromptPoints.push_back(*static_cast<TEditPoint*>(info));
      // Without scripted answers each question gets Yes, so a run of replacements goes through to
      // its end.
      if (log.PromptAnswers.empty()) {
        return cmYes;
      }
      const uint16_t answer = log.PromptAnswers.front();
      log.PromptAnswers.pop_front();
      return answer;
    }
    case dhSearchFailed:
      log.FailedTexts.push_back(*static_cast<std::string*>(info));
      return cmOK;
    // Other messages, such as the one for lack of memory, are acknowledged; they can be counted
    // through Kinds.
    default:
      return cmOK;
  }
}

// Installs the scripted hook and gives each test the same options and empty search texts. These
// are globals shared with other tests, so the options and word characters are saved first and
// restored afterwards.
class EditorSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    hookLog = &Log;
    EditorDialogHook = ScriptedHook;
    SavedOptions = EditOptions;
    SavedWordChars = WordChars;
    EditOptions = 0x0700;
    FindText.clear();
    ReplaceText.clear();
  }
  void TearDown() override {
    // The standard dialog goes back in before the log pointer is cleared, so the scripted hook is
    // not left installed without a log.
    EditorDialogHook = DefaultEditorDialog;
    hookLog = nullptr;
    EditOptions = SavedOptions;
    WordChars = SavedWordChars;
    FindText.clear();
    ReplaceText.clear();
  }

  // A find dialog that the user closes with OK after entering `text` and `options`.
  void AnswerFind(std::string text, uint16_t options) {
    Log.FindDialog = [text, options](TFindRecord& r) {
      r.Find = text;
      // Replaces the low four bits and keeps the rest, as a dialog does that shows a few of the
      // options. With options 1, 0x0730 becomes 0x0731.
      r.Options = static_cast<uint16_t>((r.Options & ~0x000F) | options);
      return cmOK;
    };
  }
  void AnswerReplace(std::string find, std::string replace, uint16_t options) {
    Log.ReplaceDialog = [find, replace, options](TReplaceRecord& r) {
      r.Find = find;
      r.Replace = replace;
      // The mask covers six bits here, two more than for the find dialog, so 0x0730 with options 1
      // becomes 0x0701.
      r.Options = static_cast<uint16_t>((r.Options & ~0x003F) | options);
      return cmOK;
    };
  }

  THookLog Log;
  uint16_t SavedOptions = 0;
  TCharSet SavedWordChars;
};

// The cursor is compared along with the range because it tells the direction: a forward match
// leaves it at the end, a backward match at the start.
struct TSelection {
  uint32_t Start;
  uint32_t End;
  uint32_t Cursor;
  friend bool operator==(const TSelection&, const TSelection&) = default;
};

TSelection SelectionOf(const TTestEditor& ed) {
  return {ed.SelectionStart, ed.SelectionEnd, ed.CursorOffset};
}

// Picked up by GoogleTest through argument-dependent lookup, so that a failed comparison prints a
// line like "[2,4) cursor 4".
void PrintTo(const TSelection& s, std::ostream* os) {
  *os << "[" << s.Start << "," << s.End << ") cursor " << s.Cursor;
}

TEST_F(EditorSearchTest, SearchStepFindsAndSelects) {
  struct TCase {
    const char* Name;
    std::string Text;
    uint16_t From;
    std::string Pattern;
    uint16_t Options;
    bool Found;
    TSelection Selected;
  };
  constexpr uint16_t cs = eoCaseSensitive;
  constexpr uint16_t ww = eoWholeWords;
  constexpr uint16_t bw = eoBackward;
  // In "xaab" the attempt at 1 fails on its second character and the search has to retry at 2. "["
  // and "{" differ by 0x20, as upper and lower case letters do, so folding must be limited to
  // letters. In "a-a-ab" the match at 2 is rejected because "b" follows it, and the one at 0
  // overlaps it, so a rejected match may be stepped over by one character and not by its length.
  const TCase cases[] = {
      {"partial match at the end", "xyzazb", 0, "ab", cs, false, {}},
      {"overlapping start", "xaab", 0, "ab", cs, true, {2, 4, 4}},
      {"ASCII letters fold", "xAbY", 0, "aBy", 0, true, {1, 4, 4}},
      {"no folding when case-sensitive", "xAB", 0, "ab", cs, false, {}},
      {"brackets are not letters", "a{b", 0, "[", 0, false, {}},
      {"grave is not a letter", "a@b", 0, "`", 0, false, {}},
      {"accented letters do not fold", "\x84", 0, "\x8E", 0, false, {}},
      {"whole words skip inside a word", "concatenate cat", 0, "cat", ww, true, {12, 15, 15}},
      {"whole word at the text start", "cat!", 0, "cat", ww, true, {0, 3, 3}},
      {"underscore is a word character", "a_cat cat", 0, "cat", ww, true, {6, 9, 9}},
      {"only inside words", "concatenate", 0, "cat", ww, false, {}},
      {"forward starts at the cursor", "abab", 1, "ab", 0, true, {2, 4, 4}},
      {"backward ends at the cursor", "abcabc", 6, "bc", bw, true, {4, 6, 4}},
      {"backward skips a match over the cursor", "abcabc", 5, "bc", bw, true, {1, 3, 1}},
      {"backward whole word", "cat concatenate x", 17, "cat", bw | ww, true, {0, 3, 0}},
      {"backward whole word overlapping a rejected one",
       "a-a-ab",
       6,
       "a-a",
       bw | ww,
       true,
       {0, 3, 0}},
      {"forward whole word overlapping a rejected one", "ba-a-a", 0, "a-a", ww, true, {3, 6, 6}},
      {"pattern longer than the text", "ab", 0, "abc", 0, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestEditor ed(c.Text);
    ed.Goto(c.From);
    EXPECT_EQ(ed.Search(c.Pattern, c.Options), c.Found);
    if (c.Found) {
      EXPECT_EQ(SelectionOf(ed), c.Selected);
    } else {
      // A failed search leaves the cursor where it was and selects nothing.
      EXPECT_EQ(SelectionOf(ed), (TSelection{c.From, c.From, c.From}));
    }
    EXPECT_EQ(ed.Text(), c.Text);
  }
}

TEST_F(EditorSearchTest, SearchFollowsTheWordCharacterSet) {
  TTestEditor ed("x-cat cat");
  // With "-" in the set, "x-cat" is one word and its "cat" at 2 no longer stands alone, so the
  // match is the one at 6. The fixture restores the set.
  WordChars.set('-');
  EXPECT_TRUE(ed.Search("cat", eoWholeWords));
  EXPECT_EQ(SelectionOf(ed), (TSelection{6, 9, 9}));
}

TEST_F(EditorSearchTest, ForwardSearchAcrossTheGapAndOnAfterTheMatch) {
  // With the cursor in the middle the text lies on both sides of the gap.
  TTestEditor ed("one two one two one");
  ed.Goto(5);
  ed.Type("X");  // "one tXwo ..."; the gap sits after the X
  // The cursor is past the first "one", so the search finds the one at 9. The next call goes on
  // from its end at 12 and finds the one at 17. After that nothing is left, and the search does
  // not wrap round to the start.
  ed.Goto(3);
  EXPECT_TRUE(ed.Search("one", eoCaseSensitive));
  EXPECT_EQ(SelectionOf(ed), (TSelection{9, 12, 12}));
  EXPECT_TRUE(ed.Search("one", eoCaseSensitive));
  EXPECT_EQ(SelectionOf(ed), (TSelection{17, 20, 20}));
  EXPECT_FALSE(ed.Search("one", eoCaseSensitive));
}

TEST_F(EditorSearchTest, FindTakesTheDialogAndSearchAgainContinues) {
  TTestEditor ed("abcabc");
  ed.Goto(6);
  EditOptions |= eoReplaceAll | eoDoReplace;  // left from an earlier replace
  AnswerFind("bc", eoBackward);
  ed.Find();
  EXPECT_EQ(FindText, "bc");
  EXPECT_EQ(SelectionOf(ed), (TSelection{4, 6, 4}));
  // Clearing the replace bit is what makes the SearchAgain calls below find text and not replace
  // it.
  EXPECT_EQ(EditOptions & (eoNewSearch | eoDoReplace), 0);
  EXPECT_NE(EditOptions & eoReplaceAll, 0) << "bits without a check box pass through";
  EXPECT_EQ(ed.Text(), "abcabc");
  ed.SearchAgain();
  EXPECT_EQ(SelectionOf(ed), (TSelection{1, 3, 1}));
  // The match at 1 leaves the cursor at 1 and nothing ends before that. The search fails, reports
  // its text once and keeps the old match selected.
  ed.SearchAgain();
  EXPECT_EQ(SelectionOf(ed), (TSelection{1, 3, 1}));
  EXPECT_EQ(Log.FailedTexts, std::vector<std::string>{"bc"});
  // The previous position is where the last successful search started.
  ed.Marks->GotoMark(emPrevPos);
  // The successful SearchAgain started at 4. The failed one after it started at 1 and must not
  // overwrite that position.
  EXPECT_EQ(ed.CursorOffset, 4);
}

TEST_F(EditorSearchTest, FindDialogRecord) {
  struct TCase {
    const char* Name;
    std::string Text;
    uint16_t Cursor;
    bool CurWord;
    std::string Expected;
  };
  const TCase cases[] = {
      {"the last search text", "hello world", 7, false, "previous"},
      {"the word at the cursor", "hello world", 7, true, "world"},
      {"a blank gives an empty text", "hello world", 5, true, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestEditor ed(c.Text);
    ed.Goto(c.Cursor);
    // Differs from each word in the text, so the check shows which source filled the record. On a
    // blank the field has to be empty and not fall back to this text.
    FindText = "previous";
    EditOptions = static_cast<uint16_t>(0x0700 | (c.CurWord ? eoFindCurWord : 0));
    // No find dialog is scripted, so the hook records what it was offered and answers with cancel.
    ed.Find();  // cancelled
    EXPECT_EQ(Log.LastFind.Find, c.Expected);
    EXPECT_EQ(Log.LastFind.Options, EditOptions);
    EXPECT_EQ(FindText, "previous") << "a cancelled dialog changes nothing";
    EXPECT_EQ(SelectionOf(ed), (TSelection{c.Cursor, c.Cursor, c.Cursor}));
  }
}

TEST_F(EditorSearchTest, WordAtCursor) {
  struct TCase {
    std::string Text;
    uint16_t Cursor;
    std::string Word;
  };
  const std::string longWord(300, 'w');
  // The character at the cursor decides: 10 is on the "d" of "world", while 11 is behind it and
  // gives nothing. The result is cut to 255 characters.
  const TCase cases[] = {
      {"hello world", 0, "hello"},       {"hello world", 3, "hello"},
      {"hello world", 10, "world"},      {"hello world", 5, ""},
      {"hello world", 11, ""},           {"", 0, ""},
      {"(snake_case)", 3, "snake_case"}, {longWord, 100, std::string(255, 'w')},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 20) + " @" + std::to_string(c.Cursor));
    TTestEditor ed(c.Text);
    ed.Goto(c.Cursor);
    // Filled beforehand to show that the result is cleared when there is no word at the cursor.
    std::string word = "junk";
    ed.WordAtCursor(word);
    EXPECT_EQ(word, c.Word);
  }
}

TEST_F(EditorSearchTest, ReplaceTakesBothTextsAndReplacesOne) {
  TTestEditor ed("a cat, a cat");
  AnswerReplace("cat", "dog", 0);
  ed.Replace();
  EXPECT_EQ(ed.Text(), "a dog, a cat");
  EXPECT_EQ(FindText, "cat");
  EXPECT_EQ(ReplaceText, "dog");
  // The replace bit stays set after the dialog, so SearchAgain replaces as well. The new-search
  // bit is cleared, so it goes on from the cursor without asking again.
  EXPECT_NE(EditOptions & eoDoReplace, 0);
  EXPECT_EQ(EditOptions & eoNewSearch, 0);
  EXPECT_TRUE(ed.Modified);
  // Search again repeats the replace.
  ed.SearchAgain();
  EXPECT_EQ(ed.Text(), "a dog, a dog");
  // Both words are replaced by now. The text stays as it is and the failure is reported, unlike at
  // the end of a replace-all run.
  ed.SearchAgain();
  EXPECT_EQ(ed.Text(), "a dog, a dog");
  EXPECT_EQ(Log.Count(dhSearchFailed), 1);
}

TEST_F(EditorSearchTest, ReplaceRecordWithTheWordAtTheCursor) {
  TTestEditor ed("some word");
  ed.Goto(6);
  FindText = "old";
  ReplaceText = "kept";
  EditOptions |= eoFindCurWord;
  ed.Replace();
  EXPECT_EQ(Log.LastReplace.Find, "word");
  // Taking the word at the cursor also empties the replacement field. "kept" is not offered,
  // although it is still the last replacement text.
  EXPECT_EQ(Log.LastReplace.Replace, "");
}

TEST_F(EditorSearchTest, ReplaceAllTerminates) {
  struct TCase {
    std::string Text;
    std::string Find;
    std::string Replace;
    uint16_t Options;
    std::string Result;
  };
  // Entire text is needed because the cursor starts at 2: a forward run from there would miss the
  // matches before it.
  constexpr uint16_t all = eoReplaceAll | eoEntireText;
  // In the first two cases the replacement contains the search text. The run has to go on behind
  // the inserted text, or before it when going backwards; otherwise it would find its own output
  // and never end. Three a's become exactly six.
  const TCase cases[] = {
      {"aaa", "a", "aa", all, "aaaaaa"},
      {"aaa", "a", "aa", all | eoBackward, "aaaaaa"},
      {"xAxa", "a", "b", all, "xbxb"},
      {"xAxa", "a", "b", all | eoCaseSensitive, "xAxb"},
      {"a cat concatenated", "cat", "", all | eoWholeWords, "a  concatenated"},
      {"abab", "ab", "ba", all, "baba"},
      {"abab", "ab", "ba", all | eoBackward, "baba"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text + " " + c.Find + "->" + c.Replace + " " + std::to_string(c.Options));
    // Has to come before the answer is set up, since the dialog script is part of the log.
    Log = {};
    TTestEditor ed(c.Text);
    ed.Goto(2);
    AnswerReplace(c.Find, c.Replace, c.Options);
    ed.Replace();
    EXPECT_EQ(ed.Text(), c.Result);
    EXPECT_EQ(Log.Count(dhSearchFailed), 0) << "the end of a replace-all run is silent";
  }
}

TEST_F(EditorSearchTest, EntireTextNotFoundRestoresTheSelection) {
  for (bool cursorAtStart : {false, true}) {
    SCOPED_TRACE(cursorAtStart);
    Log = {};
    TTestEditor ed("alpha beta gamma");
    ed.Goto(cursorAtStart ? 10 : 6);
    // Selects "beta", 6 to 10, with the cursor at one end or the other. A search of the entire
    // text starts away from the cursor, so after a failure both the range and the cursor's side
    // have to be put back.
    ed.MoveCursorTo(cursorAtStart ? 6 : 10, smExtend);
    // Set after the moves above, which could change the previous position themselves. Marks hold
    // physical offsets, hence the conversion.
    ed.Marks->SetMarkValue(emPrevPos, ed.PhysicalOffset(2));
    AnswerReplace("delta", "x", eoEntireText | eoPromptReplace);
    ed.Replace();
    EXPECT_EQ(SelectionOf(ed), (TSelection{6, 10, static_cast<uint16_t>(cursorAtStart ? 6 : 10)}));
    EXPECT_EQ(Log.FailedTexts, std::vector<std::string>{"delta"});
    EXPECT_EQ(ed.LogicalOffset(ed.Marks->Mark(emPrevPos)), 2) << "previous position kept";
    EXPECT_FALSE(ed.Modified);
  }
}

TEST_F(EditorSearchTest, EntireTextStartsAtTheEndThatMatchesTheDirection) {
  TTestEditor ed("cat cat cat");
  ed.Goto(5);
  AnswerFind("cat", eoEntireText);
  ed.Find();
  EXPECT_EQ(SelectionOf(ed), (TSelection{0, 3, 3}));
  AnswerFind("cat", eoEntireText | eoBackward);
  // Going backwards the search starts at the end of the text, so it finds the last "cat" at 8 and
  // not the one before the current match.
  ed.Find();
  EXPECT_EQ(SelectionOf(ed), (TSelection{8, 11, 8}));
  // Search again goes on from the cursor, not from the end again.
  ed.SearchAgain();
  EXPECT_EQ(SelectionOf(ed), (TSelection{4, 7, 4}));
}

TEST_F(EditorSearchTest, PromptAnswersYesNoCancel) {
  TTestEditor ed("a1 a2 a3 a4", 40, 10);
  ed.ScrollOrigin = {0, 0};
  Log.PromptAnswers = {cmYes, cmNo, cmYes, cmCancel};
  AnswerReplace("a", "b", eoReplaceAll | eoPromptReplace);
  ed.Replace();
  // The matches are at 0, 3, 6 and 9. No skips the one at 3 and goes on, while Cancel ends the run
  // and leaves the last one alone.
  EXPECT_EQ(ed.Text(), "b1 a2 b3 a4");
  ASSERT_EQ(Log.PromptPoints.size(), 4u);
  // Each question gets the cursor's position at the selected match.
  EXPECT_EQ(Log.PromptPoints[0].X, 1);
  EXPECT_EQ(Log.PromptPoints[1].X, 4);
  EXPECT_EQ(Log.PromptPoints[3].X, 10);
  EXPECT_EQ(Log.PromptPoints[3].Y, 0);
  EXPECT_EQ(Log.Count(dhSearchFailed), 0);
  // Without replace-all one question, then the loop ends; No leaves the text alone.
  Log = {};
  Log.PromptAnswers = {cmNo};
  ed.Goto(0);
  AnswerReplace("a", "b", eoPromptReplace);
  ed.Replace();
  EXPECT_EQ(ed.Text(), "b1 a2 b3 a4");
  EXPECT_EQ(Log.Count(dhReplacePrompt), 1);
  // After No the match stays selected, as after a plain find.
  EXPECT_EQ(SelectionOf(ed), (TSelection{3, 4, 4}));
}

TEST_F(EditorSearchTest, ReadOnlyEditorOnlyFinds) {
  TTestEditor ed("cat cat");
  AnswerReplace("cat", "dog", 0);
  ed.Replace();
  ed.SetReadOnly(true);
  // The replace bit is still on from the Replace above, but the editor is read-only by now: the
  // second "cat" is selected and left unchanged.
  ed.SearchAgain();
  EXPECT_EQ(ed.Text(), "dog cat");
  EXPECT_EQ(SelectionOf(ed), (TSelection{4, 7, 7}));
  // Through the command, Replace does not even ask.
  Log = {};
  ed.Run(cmReplace);
  EXPECT_EQ(Log.Count(dhReplace), 0);
}

TEST_F(EditorSearchTest, CommandsNeedTextAndASearchText) {
  TTestEditor empty;
  AnswerFind("x", 0);
  empty.Run(cmFind);
  // With an empty text the command ends before the dialog is opened, although an answer is
  // waiting.
  EXPECT_EQ(Log.Count(dhFind), 0);
  TTestEditor ed("xyz");
  ed.Run(cmSearchAgain);
  EXPECT_TRUE(Log.Kinds.empty()) << "no search text yet";
  ed.Run(cmFind);
  EXPECT_EQ(SelectionOf(ed), (TSelection{0, 1, 1}));
}

TEST_F(EditorSearchTest, ReplaceAllStopsGrowingAtTheLimit) {
  // Each replacement grows the text by one byte (and keeps the replaced byte for undo);
  // once that no longer fits every further occurrence reports the memory message.
  constexpr int occurrences = 30;
  std::string text(65500 - occurrences, '.');
  for (int i = 0; i < occurrences; ++i) {
    // Going upwards, each insertion lands behind the earlier ones, so the letters stay at 0, 1000,
    // 2000 and so on. The text ends up exactly 65500 bytes long.
    text.insert(static_cast<size_t>(i) * 1000, "a");
  }
  TTestEditor ed(text);
  ASSERT_EQ(ed.TextLength, 65500);
  AnswerReplace("a", "aa", eoReplaceAll);
  ed.Replace();
  // Twenty bytes are free and a replacement uses two, one for the growth and one for the undo
  // copy. Thirty replacements cannot fit, so some have to be refused.
  const int memoryReports = Log.Count(dhOutOfMemory);
  const int replaced = ed.TextLength - 65500;
  // Each occurrence is either replaced or reported. The run goes on after a refusal instead of
  // stopping at the first one.
  EXPECT_EQ(replaced + memoryReports, occurrences);
  EXPECT_LE(ed.TextLength + ed.UndoDeleted, 65520);
  EXPECT_GE(ed.TextLength + ed.UndoDeleted, 65519) << "the text grows as far as it fits";
  EXPECT_GT(memoryReports, 0);
  const std::string result = ed.Text();
  // A replaced letter counts twice and a refused one still counts once, so a refusal must not have
  // deleted the letter already.
  EXPECT_EQ(std::count(result.begin(), result.end(), 'a'), occurrences + replaced);
  EXPECT_EQ(Log.Count(dhSearchFailed), 0);
}

TEST_F(EditorSearchTest, MatchBracket) {
  struct TCase {
    const char* Name;
    std::string Text;
    uint16_t Cursor;
    bool Forward;
    bool Extend;
    TSelection Result;  // Start == End == Cursor == the start cursor: no match
  };
  // Brackets nest: from 0 in "(a(b)c)" the inner pair is counted and the partner is at 6. Quotes
  // do not, so the nearest equal quote is the partner. Extending includes both brackets, giving 0
  // to 7 whichever way the search goes. Slash and backslash can each open or close, depending on
  // the direction.
  const TCase cases[] = {
      {"nested forwards", "(a(b)c)", 0, true, false, {6, 6, 6}},
      {"nested backwards", "(a(b)c)", 6, false, false, {0, 0, 0}},
      {"inner pair", "(a(b)c)", 2, true, false, {4, 4, 4}},
      {"extend forwards", "(a(b)c)", 0, true, true, {0, 7, 7}},
      {"extend backwards", "(a(b)c)", 6, false, true, {0, 7, 0}},
      {"braces and brackets", "{[x]}", 0, true, false, {4, 4, 4}},
      {"angle brackets", "x<y>", 3, false, false, {1, 1, 1}},
      {"quote skips the other quote", "'a\"b\"c'", 0, true, false, {6, 6, 6}},
      {"double quote", "'a\"b\"c'", 2, true, false, {4, 4, 4}},
      {"quotes do not nest backwards", "\"a\"b\"", 4, false, false, {2, 2, 2}},
      {"slash pairs with backslash", "/a/b\\c\\", 0, true, false, {6, 6, 6}},
      {"backslash then slash", "\\x/", 0, true, false, {2, 2, 2}},
      {"slash closes a backslash", "\\x/", 2, false, false, {0, 0, 0}},
      {"grave and 0xEF", "`x\xEF", 0, true, false, {2, 2, 2}},
      {"0xEF back to grave", "`x\xEF", 2, false, false, {0, 0, 0}},
      {"guillemets",
       "\xAE"
       "ab\xAF",
       0,
       true,
       false,
       {3, 3, 3}},
      {"unmatched", "(a(b)", 0, true, false, {0, 0, 0}},
      {"closing char going forwards", "a)", 1, true, false, {1, 1, 1}},
      {"opening char going backwards", "(a)", 0, false, false, {0, 0, 0}},
      {"not a bracket", "abc", 1, true, false, {1, 1, 1}},
      {"at the end of the text", "()", 2, false, false, {2, 2, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestEditor ed(c.Text);
    ed.Goto(c.Cursor);
    // Cleared so that the checks below can tell whether the match recorded a previous position.
    ed.Marks->SetMarkValue(emPrevPos, emUnset);
    // Asked first, because a successful match moves the cursor off the bracket.
    const bool canStart = ed.CanMatchBracket(c.Forward);
    ed.MatchBracket(c.Forward, c.Extend);
    EXPECT_EQ(SelectionOf(ed), c.Result);
    const bool moved = !(c.Result == TSelection{c.Cursor, c.Cursor, c.Cursor});
    // The test for starting looks at the character under the cursor and not for a partner. An
    // unmatched bracket therefore passes it although the cursor does not move.
    EXPECT_EQ(canStart, moved || std::string(c.Name) == "unmatched")
        << "enabled on a starting character";
    if (moved) {
      ed.Marks->GotoMark(emPrevPos);
      EXPECT_EQ(ed.CursorOffset, c.Cursor) << "the previous position is the bracket";
    } else {
      EXPECT_EQ(ed.Marks->Mark(emPrevPos), emUnset);
    }
  }
}

TEST_F(EditorSearchTest, BracketCommandsExtendWithShiftOrSelecting) {
  TTestEditor ed("f(x) + g(y)");
  ed.Goto(1);
  ed.Run(cmBracketRight);
  EXPECT_EQ(SelectionOf(ed), (TSelection{3, 3, 3}));
  // The cursor is on the ")" at 3. With Shift the selection takes in that bracket too, so it runs
  // from 1 to 4 with the cursor at 1.
  ed.Run(cmBracketLeft, ed.SelectModeFor(kbShift));
  EXPECT_EQ(SelectionOf(ed), (TSelection{1, 4, 1}));
  ed.Goto(8);
  ed.StartSelection();
  // No Shift this time: the selection mode started at 8 is enough to extend, up to and including
  // the ")" at 10.
  ed.Run(cmBracketRight, ed.SelectModeFor(0));
  EXPECT_EQ(SelectionOf(ed), (TSelection{8, 11, 11}));
}

}  // namespace
