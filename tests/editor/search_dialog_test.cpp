// Tests of the find and replace dialogs: layout by the catalogue metrics, the data record,
// the history lists, the Help button, and the way from the editor's Ctrl+Q,F through the
// standard dialog hook to a selected match.
#include "editor/search_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/standard_editor_dialog.h"
#include "editor/text_editor.h"
#include "framework/dialog_help.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/frame.h"
#include "ui/history.h"
#include "ui/history_store.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/window.h"

namespace {

// One control of a dialog as laid out: its kind, bounds and caption.
struct TControl {
  std::string Kind;
  TRect Bounds;
  std::string Caption;
  friend bool operator==(const TControl&, const TControl&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TControl; a failed comparison then lists bounds and captions instead of raw bytes.
void PrintTo(const TControl& c, std::ostream* os) {
  *os << c.Kind << " (" << c.Bounds.A.X << "," << c.Bounds.A.Y << ")-(" << c.Bounds.B.X << ","
      << c.Bounds.B.Y << ") \"" << c.Caption << "\"";
}

// Walks the dialog's views from back to front, the order the tables below use, and leaves out the
// frame. The history id and the input's MaxLen become part of the kind, so "history10" or
// "input80" is checked by plain string comparison.
std::vector<TControl> ControlsOf(TGroup& dialog) {
  std::vector<TControl> out;
  for (TView* v : dialog.BackToFront()) {
    if (dynamic_cast<TFrame*>(v) != nullptr) {
      continue;
    }
    // A view of a kind not tested for below keeps the "?" and still goes into the list, so an
    // unexpected control makes the comparison fail instead of passing unnoticed.
    TControl c{"?", v->GetBounds(), ""};
    if (auto* b = dynamic_cast<TButton*>(v)) {
      c.Kind = "button";
      c.Caption = b->Title;
    } else if (auto* l = dynamic_cast<TLabel*>(v)) {
      c.Kind = "label";
      c.Caption = l->GetText();
    } else if (auto* h = dynamic_cast<THistory*>(v)) {
      c.Kind = "history" + std::to_string(h->HistoryId);
    } else if (auto* i = dynamic_cast<TInputLine*>(v)) {
      c.Kind = "input" + std::to_string(i->MaxLen);
    } else if (auto* k = dynamic_cast<TCheckBoxes*>(v)) {
      c.Kind = "boxes";
      // Each box's caption is followed by a "|", the last one too, which is why the expected
      // strings end in one.
      for (const std::string& s : k->Strings) {
        c.Caption += s + "|";
      }
    }
    out.push_back(c);
  }
  return out;
}

class SearchDialogLayoutTest : public testing::Test {
 protected:
  // The options word and the installed catalogue are global; without this a test that ran the
  // English case would hand its language on to the next.
  void TearDown() override {
    EditOptions = 0x0700;
    InstallDutch();
  }
};

// Each case installs a language, builds the dialog without running it and compares the whole
// control list, so a wrong order or an extra control fails as well as a wrong position.
TEST_F(SearchDialogLayoutTest, FindAndReplaceDialogsFollowTheMetrics) {
  const std::string findBoxes =
      "~H~oofdlettergevoelig|Alleen ~w~oorden|~A~chterwaarts|~G~ehele tekst|";
  const std::string replaceBoxes = findBoxes + "~B~evestig wijziging|~V~ervang alles|";
  struct TCase {
    const char* Name;
    bool English;
    bool Replace;
    bool Help;
    std::string Title;
    TPoint Size;
    std::vector<TControl> Controls;
  };
  // The edges follow from the dialog's width: the inputs end 4 columns before it (43 gives 39, 49
  // gives 45) and the last button slot 2 before it (41 and 47). Replace is 4 rows higher than
  // find, two for the second text with its label and two for the extra check boxes, so its buttons
  // move from row 9 to row 13.
  const TCase cases[] = {
      {"Dutch find with Help",
       false,
       false,
       true,
       "Zoek tekst",
       {43, 12},
       {{"input80", {3, 2, 39, 3}, ""},
        {"label", {2, 1, 39, 2}, "~Z~oek tekst"},
        {"history10", {39, 2, 40, 3}, ""},
        {"boxes", {3, 4, 40, 8}, findBoxes},
        {"button", {2, 9, 15, 11}, "O~K~"},
        {"button", {15, 9, 28, 11}, "Annuleren"},
        {"button", {28, 9, 41, 11}, "Help"}}},
      {"Dutch find without Help keeps the slots",
       false,
       false,
       false,
       "Zoek tekst",
       {43, 12},
       {{"input80", {3, 2, 39, 3}, ""},
        {"label", {2, 1, 39, 2}, "~Z~oek tekst"},
        {"history10", {39, 2, 40, 3}, ""},
        {"boxes", {3, 4, 40, 8}, findBoxes},
        {"button", {2, 9, 15, 11}, "O~K~"},
        {"button", {15, 9, 28, 11}, "Annuleren"}}},
      {"Dutch replace",
       false,
       true,
       true,
       "Vervang",
       {43, 16},
       {{"input80", {3, 2, 39, 3}, ""},
        {"label", {2, 1, 39, 2}, "~Z~oek tekst"},
        {"history10", {39, 2, 40, 3}, ""},
        {"input80", {3, 4, 39, 5}, ""},
        {"label", {2, 3, 39, 4}, "Vervang ~d~oor"},
        {"history11", {39, 4, 40, 5}, ""},
        {"boxes", {3, 6, 40, 12}, replaceBoxes},
        {"button", {2, 13, 15, 15}, "O~K~"},
        {"button", {15, 13, 28, 15}, "Annuleren"},
        {"button", {28, 13, 41, 15}, "Help"}}},
      {"English find: 49 wide, 11-wide buttons two apart",
       true,
       false,
       true,
       "Find",
       {49, 12},
       {{"input80", {3, 2, 45, 3}, ""},
        {"label", {2, 1, 45, 2}, "~T~ext to find"},
        {"history10", {45, 2, 46, 3}, ""},
        {"boxes", {3, 4, 46, 8}, "~C~ase sensitive|~W~hole words only|~B~ackward|~E~ntire text|"},
        {"button", {10, 9, 21, 11}, "O~K~"},
        {"button", {23, 9, 34, 11}, "Cancel"},
        {"button", {36, 9, 47, 11}, "Help"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The catalogue must be in place before the dialog is built, since captions, width and button
    // sizes are checked straight after construction.
    if (c.English) {
      InstallEnglish();
    } else {
      InstallDutch();
    }
    // The two values differ only in bit 0x0200, which decides here whether the Help button is
    // there.
    EditOptions = static_cast<uint16_t>(c.Help ? 0x0700 : 0x0500);
    TSearchDialog dialog(c.Replace);
    EXPECT_EQ(dialog.Title, c.Title);
    EXPECT_EQ(dialog.Size, c.Size);
    EXPECT_EQ(dialog.HelpCtx, c.Replace ? hcReplaceDialog : hcFindDialog);
    EXPECT_EQ(ControlsOf(dialog), c.Controls);
    EXPECT_EQ(dialog.Current, dialog.FindLine) << "the search text has the focus";
  }
}

class SearchDialogTest : public UiDriverTest {
 protected:
  // The history and the options word are shared by the whole test program; the checks for exactly
  // one history entry need an empty store at the start.
  void SetUp() override {
    ClearHistory();
    EditOptions = 0x0700;
    ShowHelpHook = RecordHelp;
    helpShown.clear();
  }
  void TearDown() override {
    ShowHelpHook = nullptr;
    EditorDialogHook = DefaultEditorDialog;
    EditOptions = 0x0700;
    FindText.clear();
    ReplaceText.clear();
    ClearHistory();
  }
  // A static function has no fixture object to write to, so the contexts go into a static vector.
  // That vector outlives a single test and has to be cleared before each use.
  static void RecordHelp(uint16_t context) { helpShown.push_back(context); }
  static inline std::vector<uint16_t> helpShown;
};

// Of 0x1744, Alt+H sets bit 0x0001 and Alt+A clears bit 0x0004, while 0x1740 passes through
// untouched: the result is 0x1741. An implementation that rebuilt the word from the check boxes
// alone would lose those upper bits.
TEST_F(SearchDialogTest, FindDialogEditsTheRecordAndKeepsTheOtherBits) {
  TFindRecord record{"old", 0x1744};  // eoBackward plus bits the dialog has no box for
  uint16_t result = 0;
  std::string shown;
  Run([&] { result = RunFindDialog(record); }, {[&] {
        // Read before the first key, so it shows what the record put into the dialog. The rows lie
        // two apart, like dialog rows 2, 4 and 6: the search text, the first check box and the
        // third, Achterwaarts.
        shown = Row(8) + Row(10) + Row(12);
        Type("new");     // replaces the selected old text
        Press(kbAltH);   // case sensitive on
        Press(kbAltA);   // backward off
        Press(kbEnter);  // OK is the default button
      }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(record.Find, "new");
  EXPECT_EQ(record.Options, 0x1741);
  EXPECT_NE(shown.find("old"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[X] Achterwaarts"), std::string::npos) << shown;
  // A fatal check, because entry 0 can only be read when there is one.
  ASSERT_EQ(HistoryCount(hlFindText), 1);
  EXPECT_EQ(HistoryStr(hlFindText, 0), "new");
}

// Both the text and a check box are changed before Esc, so the unchanged record shows that edits
// reach it only when the dialog is accepted.
TEST_F(SearchDialogTest, CancelLeavesTheRecord) {
  TFindRecord record{"keep", eoWholeWords};
  uint16_t result = 0;
  Run([&] { result = RunFindDialog(record); }, {[&] {
        Type("other");
        Press(kbAltW);
        Press(kbEsc);
      }});
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(record.Find, "keep");
  EXPECT_EQ(record.Options, eoWholeWords);
}

// The record starts with only the prompt bit. Alt+V adds replace all and Alt+B takes the prompt
// away, which leaves exactly eoReplaceAll. One Tab is enough to reach the second text, although a
// label and a history view lie between the two inputs.
TEST_F(SearchDialogTest, ReplaceDialogFillsBothTextsAndBothHistories) {
  TReplaceRecord record{"a", "b", eoPromptReplace};
  uint16_t result = 0;
  Run([&] { result = RunReplaceDialog(record); }, {[&] {
        Type("cat");
        Press(kbTab);  // to the replacement text
        Type("dog");
        Press(kbAltV);  // replace all on
        Press(kbAltB);  // prompt off
        Press(kbEnter);
      }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(record.Find, "cat");
  EXPECT_EQ(record.Replace, "dog");
  EXPECT_EQ(record.Options, eoReplaceAll);
  ASSERT_EQ(HistoryCount(hlFindText), 1);
  EXPECT_EQ(HistoryStr(hlFindText, 0), "cat");
  ASSERT_EQ(HistoryCount(hlReplaceText), 1);
  EXPECT_EQ(HistoryStr(hlReplaceText, 0), "dog");
}

// "second" was added last and so heads the list; one more Down reaches "first". Two Enters are
// needed: one takes the entry and closes the list, the other accepts the dialog.
TEST_F(SearchDialogTest, HistoryListOffersEarlierSearchTexts) {
  HistoryAdd(hlFindText, "first");
  HistoryAdd(hlFindText, "second");
  TFindRecord record{"", 0};
  Run([&] { RunFindDialog(record); }, {[&] { Press(kbDown); },  // opens the list, newest first
                                       [&] {
                                         Press(kbDown);
                                         Press(kbEnter);  // takes "first"
                                       },
                                       [&] { Press(kbEnter); }});
  EXPECT_EQ(record.Find, "first");
}

// Goes through RunSearchDialog, which gets the kind and an untyped record, so the record passed
// must be of the type that belongs to the kind.
TEST_F(SearchDialogTest, HelpButtonShowsTheDialogsContextAndStaysOpen) {
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    helpShown.clear();
    TReplaceRecord replaceRecord{"x", "y", 0};
    TFindRecord findRecord{"x", 0};
    uint16_t result = 0;
    Run(
        [&] {
          result = replace ? RunSearchDialog(dhReplace, &replaceRecord)
                           : RunSearchDialog(dhFind, &findRecord);
        },
        {[&] {
           Press(kbShiftTab);  // from the search text back to the last control, Help
           Press(' ');
         },
         [&] {
           Press(kbTab);  // round to the search text, so that Enter means OK again
           Press(kbEnter);
         }});
    // The Help button handled the command itself; the dialog then closed with OK.
    EXPECT_EQ(result, cmOK);
    // Counts only this dialog's own context: showing it twice fails the test, and so does showing
    // the context of the other dialog instead.
    EXPECT_EQ(
        std::count(helpShown.begin(), helpShown.end(), replace ? hcReplaceDialog : hcFindDialog),
        1);
  }
}

// An editor filling a window on desktop line `top`, focused, holding `text`.
TTextEditor* OpenEditor(std::string_view text, int top = 0) {
  // Needs a running program, because the window goes to TProgram::Desktop; the tests therefore
  // call this from inside Run. The window owns the editor and the desktop owns the window, so the
  // returned pointer is valid only as long as the window exists.
  auto window = std::make_unique<TWindow>(TRect(0, top, 60, top + 10), "t", 1);
  TTextEditor* editor = window->Insert(
      std::make_unique<TTextEditor>(TRect(1, 1, 59, 9), nullptr, nullptr, nullptr, 0));
  editor->InsertText(text, false);
  // Puts the cursor back at the start of the text, from where the offsets expected by the tests
  // are counted.
  editor->SetSelection(0, 0, false);
  TProgram::Desktop->Insert(std::move(window));
  return editor;
}

// In "a-a" the first match is answered with Ja and the second with Nee, which gives "b-a". Four
// steps must have run: the chord, the dialog and two questions; a lower count means a question
// never came.
TEST_F(SearchDialogTest, CtrlQAReplacesWithTheQuestionClearOfTheMatch) {
  EditorDialogHook = StandardEditorDialog;
  struct TCase {
    int WindowTop;
    bool QuestionAtTheBottom;
  };
  // The match is on the editor's first line: on screen line 2 the question would hide it
  // and goes to the bottom of the desktop; on screen line 13 it stays at the top.
  for (const TCase& c : {TCase{0, true}, TCase{11, false}}) {
    SCOPED_TRACE(c.WindowTop);
    // Alt+B and Alt+V toggle their boxes, so the word is set again on each pass; a box that was
    // already on would be switched off by the same keys.
    EditOptions = 0x0700;  // the dialog's check boxes start from the options word
    TTextEditor* editor = nullptr;
    int questionRow = -1;
    Run([&] { editor = OpenEditor("a-a", c.WindowTop); },
        {[&] {
           Press(kbCtrlQ);
           Press('a');
         },
         [&] {
           Type("a");
           Press(kbTab);
           Type("b");
           Press(kbAltB);  // ask before each replacement
           Press(kbAltV);  // replace all
           Press(kbEnter);
         },
         [&] {
           questionRow = RowOf("Vervang deze tekst?");
           Press(kbAltJ);  // Ja
         },
         [&] { Press(kbAltN); }});  // Nee
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), "b-a");
    EXPECT_EQ(StepsRun, 4u);
    if (c.QuestionAtTheBottom) {
      EXPECT_GT(questionRow, 12);
    } else {
      // The lower limit is needed because questionRow starts at -1, which would pass the check
      // against 9 if the question was never seen.
      EXPECT_GT(questionRow, 0);
      EXPECT_LT(questionRow, 9);
    }
  }
}

// In "f(a[1])" the outer pair stands at offsets 1 and 6 and the inner pair at 3 and 5. Right puts
// the cursor on the "("; the jump to 6 and back to 1 shows that the inner brackets are passed
// over.
TEST_F(SearchDialogTest, BracketChordsMoveBetweenPartners) {
  TTextEditor* editor = nullptr;
  uint16_t afterRight = 0;
  uint16_t afterLeft = 0;
  Run([&] { editor = OpenEditor("f(a[1])"); }, {[&] {
                                                  Press(kbRight);
                                                  Press(kbCtrlQ);
                                                  Press(']');
                                                },
                                                [&] {
                                                  // The offset is read at the start of the next step,
                                                  // when the chord of the step before has been
                                                  // handled.
                                                  afterRight = editor->CursorOffset;
                                                  Press(kbCtrlQ);
                                                  Press('[');
                                                },
                                                [&] { afterLeft = editor->CursorOffset; }});
  EXPECT_EQ(afterRight, 6);
  EXPECT_EQ(afterLeft, 1);
}

// "one two" and its line break take offsets 0 to 8, so the matches are at 4 to 7 and 15 to 18.
// Searching again goes on from the last match, even with the entire text box on, and the failed
// third search leaves the second match selected.
TEST_F(SearchDialogTest, CtrlQFFindsThroughTheStandardHook) {
  EditorDialogHook = StandardEditorDialog;
  TTextEditor* editor = nullptr;
  Run([&] { editor = OpenEditor("one two\r\nthree two"); },
      {[&] {
         Press(kbCtrlQ);
         Press('f');
       },
       [&] {
         Type("two");
         Press(kbAltG);  // entire text
         Press(kbEnter);
       },
       [&] {
         Press(kbCtrlL);  // search again: the second "two"
       },
       [&] {
         Press(kbCtrlL);  // nothing more: the not-found box
       },
       [&] {
         // Checked inside the step, while the box is still open; the Enter after it closes the box
         // so that the run can end.
         EXPECT_TRUE(ScreenHas("Zoektekst niet gevonden:"));
         EXPECT_TRUE(ScreenHas("\"two\""));
         Press(kbEnter);
       }});
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(FindText, "two");
  EXPECT_EQ(editor->SelectionStart, 15);
  EXPECT_EQ(editor->SelectionEnd, 18);
  EXPECT_EQ(StepsRun, 5u);
}

}  // namespace
