// Tests of the cursor's column bookkeeping: however the cursor got where it is (a move along
// the line, a jump, typing, a replacement, undo, a search), its display and logical columns,
// the line start the drawing starts from and the cross-reference state must be what a
// measurement from the start of its line gives, in every display mode.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "editor/core_fixture.h"
#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"

namespace {

struct TColumnMode {
  const char* Name;
  uint8_t ControlMode;
  bool HideLinks;
};

const TColumnMode columnModes[] = {
    {"raw", ccRaw, false},
    {"caret", ccCaret, false},
    {"hidden", ccHidden, false},
    {"raw, links hidden", ccRaw, true},
    {"caret, links hidden", ccCaret, true},
    {"hidden, links hidden", ccHidden, true},
};

void ExpectMeasured(TTestEditor& ed, const std::string& step) {
  SCOPED_TRACE(step);
  const uint32_t cursor = ed.CursorOffset;
  const uint32_t lineStart = ed.LineStartOf(cursor);
  ASSERT_EQ(ed.CursorPos.X, ed.DisplayColumn(lineStart, cursor));
  ASSERT_EQ(ed.IndicatorPos.X, ed.LogicalColumn(lineStart, cursor));
  ASSERT_EQ(ed.DrawLine, ed.CursorPos.Y);
  ASSERT_EQ(ed.DrawOffset, lineStart);
  uint8_t linkState = 0;
  ed.LinkStateAt(cursor, linkState);
  ASSERT_EQ(ed.LinkCursorState, linkState);
}

uint16_t QuietHook(uint16_t, void*) { return dhDefaultAnswer; }

class CursorColumnsTest : public testing::TestWithParam<TColumnMode> {
 protected:
  void SetUp() override {
    LinkHidingAllowed = true;
    EditorDialogHook = QuietHook;
  }
  void TearDown() override {
    LinkHidingAllowed = false;
    EditorDialogHook = DefaultEditorDialog;
    FindText.clear();
    ReplaceText.clear();
    EditOptions = 0;
  }
  void SetMode(TTestEditor& ed) const {
    ed.SetControlCharMode(GetParam().ControlMode);
    if (ed.HideLinks != GetParam().HideLinks) {
      ed.ToggleHideLinks();
    }
  }
};

// Random runs over lines full of tabs, control characters, cross-references and every kind
// of line end, with moves along a line both ways, jumps, typing, replacements, undo and
// replace-all runs in both directions.
TEST_P(CursorColumnsTest, EveryStepMatchesAMeasurementFromTheLineStart) {
  const std::vector<std::string> allPieces = {"ab", "\t",   "x\ty",  "{:ref}", "{", ":",
                                              "}",  "\x01", "word ", "\x1b",   "a", "aa",
                                              "{:", "\r\n", "\n",    "\r"};
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    // Even seeds keep to one line of a few thousand bytes (broken only where a step types a
    // line end), where moves back start from the points left along the line.
    const bool oneLine = seed % 2 == 0;
    const std::vector<std::string> pieces(allPieces.begin(), allPieces.end() - (oneLine ? 3 : 0));
    std::string text;
    while (text.size() < (oneLine ? 3000u : 600u)) {
      text += pieces[pick(pieces.size())];
    }
    TTestEditor ed(text);
    SetMode(ed);
    for (int step = 0; step < 400; ++step) {
      const size_t op = pick(12);
      const uint32_t len = ed.TextLength;
      switch (op) {
        case 0:  // a short step forward
          ed.Goto(static_cast<uint32_t>(std::min<size_t>(len, ed.CursorOffset + pick(6))));
          break;
        case 1:  // anywhere
          ed.Goto(static_cast<uint16_t>(pick(len + 1u)));
          break;
        case 2:
          ed.Type(pieces[pick(pieces.size())]);
          break;
        case 3:  // a selection just ahead, replaced with the cursor at either end
        {
          const auto from = ed.CursorOffset;
          const auto to = static_cast<uint16_t>(std::min<size_t>(len, from + pick(4)));
          ed.SetSelection(from, to, pick(2) == 0);
          ed.InsertText(pieces[pick(pieces.size())], pick(2) == 0);
          break;
        }
        case 4:
          ed.Run(cmEdBackSpace);
          break;
        case 5:
          ed.Run(cmUndo);
          break;
        case 6:
          ed.Run(pick(2) == 0 ? cmEdCharRight : cmEdWordRight, pick(3) == 0 ? smExtend : 0);
          break;
        case 7:
          ed.Run(pick(2) == 0 ? cmEdLineEnd : cmEdCharLeft);
          break;
        case 8:
          ed.Run(pick(2) == 0 ? cmEdLineDown : cmEdDelChar);
          break;
        case 9:  // a replace-all from the cursor, forwards or backwards
        {
          FindText = pick(2) == 0 ? "a" : "\t";
          ReplaceText = pieces[pick(pieces.size())];
          EditOptions = eoDoReplace | eoReplaceAll | (pick(2) == 0 ? eoBackward : 0);
          ed.DoSearchReplace();
          EditOptions = 0;
          if (ed.TextLength > 6000) {
            ed.Load(text);
            SetMode(ed);
          }
          break;
        }
        case 10:  // a step back along the line
          ed.Goto(static_cast<uint32_t>(ed.CursorOffset -
                                        std::min<size_t>(ed.CursorOffset, pick(300))));
          break;
        default:
          ed.SetSelection(ed.CursorOffset, ed.CursorOffset, false);
          break;
      }
      ExpectMeasured(ed, "step " + std::to_string(step) + " op " + std::to_string(op));
      if (HasFatalFailure()) {
        return;
      }
    }
  }
}

// The run the bookkeeping exists for: replace-all along one line many thousands of bytes
// long, with tabs in it, ends with the columns of a measurement.
TEST_P(CursorColumnsTest, ReplaceAllAlongOneLongLine) {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text += i % 7 == 0 ? "\ta{" : "a.";
  }
  TTestEditor ed(text);
  SetMode(ed);
  FindText = "a";
  ReplaceText = "b\t";
  EditOptions = eoDoReplace | eoReplaceAll | eoCaseSensitive;
  ed.DoSearchReplace();
  EXPECT_EQ(ed.Text().find('a'), std::string::npos);
  EXPECT_EQ(ed.CursorOffset, ed.Text().rfind('\t') + 1);
  ExpectMeasured(ed, "after the run");
}

INSTANTIATE_TEST_SUITE_P(Modes, CursorColumnsTest, testing::ValuesIn(columnModes),
                         [](const testing::TestParamInfo<TColumnMode>& param) {
                           std::string name;
                           for (const char* c = param.param.Name; *c != 0; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                               name += *c;
                             }
                           }
                           return name;
                         });

}  // namespace
