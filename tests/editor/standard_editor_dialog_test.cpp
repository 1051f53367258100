/*
 * Checks how a request from the editor, given as a kind and an untyped pointer, becomes a message
 * box or a file dialog. The first tests call the helper functions directly and compare the text,
 * parameter, buttons, position or start directory they work out. The later ones go through
 * StandardEditorDialog itself: a posted command makes the program call it from its event loop, and
 * the tests read the screen, the answer and the changed record. The option settings are global, so
 * the tests that set directories reset them before and after.
 */
#include "editor/standard_editor_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_core.h"
#include "editor/editor_dialog_hook.h"
#include "framework/message_box.h"
#include "os/cp437.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "support/scratch_dir.h"
#include "support/ui_driver.h"
#include "ui/event.h"
#include "ui/view_constants.h"

namespace {

TEST(StandardEditorDialog, MessagesAndQuestions) {
  struct TCase {
    uint16_t Kind;
    // Points to a std::string for the kinds that name a file or a search text, and is null for the
    // kinds whose text has no parameter.
    const void* Info;
    std::string_view Format;
    std::string_view Param;
    uint16_t Options;
  };
  // The "%s" inside the name would be taken for a second placeholder if the name were pasted into
  // the format before formatting.
  const std::string name = "/home/jan/100%s rapport.txt";
  // The expected parameter is in code page 437: the two UTF-8 bytes of é become one character, and
  // the three bytes of € become a single "?".
  const std::string accented = "/tmp/caf\xc3\xa9\xe2\x82\xac.txt";  // é has a glyph, € not
  const std::string search = "50%";
  const uint16_t error = mfError | mfOKButton;
  const uint16_t question = mfInformation | mfYesButton | mfNoButton | mfCancelButton;
  const TCase cases[] = {
      {dhOutOfMemory, nullptr, "Onvoldoende geheugen voor deze actie"_cp, "", error},
      {dhReadError, &name, "Fout bij lezen van %s"_cp, name, error},
      {dhWriteError, &accented, "Fout bij schrijven naar %s"_cp, "/tmp/café?.txt"_cp, error},
      {dhCreateError, &name, "Fout bij aanmaken van %s"_cp, name, error},
      {dhSaveModified, &name, "%s is gewijzigd. Opslaan?"_cp, name, question},
      {dhSaveUntitled, nullptr, "Naamloos bestand opslaan?"_cp, "", question},
      {dhSearchFailed, &search, "Zoektekst niet gevonden:\r\n\"%s\""_cp, search, error},
      {dhReplacePrompt, nullptr, "Vervang deze tekst?"_cp, "", question},
      {dhChangedOutside, &name, "%s is buiten ZARNO gewijzigd. Toch opslaan?"_cp, name,
       mfWarning | mfYesButton | mfNoButton},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TEditorMessage message;
    ASSERT_TRUE(DescribeEditorMessage(c.Kind, c.Info, message));
    EXPECT_EQ(message.Format, c.Format);
    EXPECT_EQ(message.Param, c.Param);
    EXPECT_EQ(message.Options, c.Options);
    // The name goes in as a parameter: a "%" in it is shown as it is.
    EXPECT_NE(FormatStr(message.Format, {message.Param}).find(c.Param), std::string::npos);
  }
  TEditorMessage message;
  // The named kinds ask for a dialog with input fields instead of a message, and 15 stands for a
  // number that has no message; both must be refused.
  for (uint16_t kind : {dhSaveAs, dhFind, dhReplace, dhCutToFile, dhCopyToFile, uint16_t{15}}) {
    EXPECT_FALSE(DescribeEditorMessage(kind, nullptr, message)) << kind;
  }
}

TEST(StandardEditorDialog, ReplacePromptStaysClearOfTheCursor) {
  // An 80x23 desktop starting on screen line 1; a box 45 wide is centred at column 17 and
  // spans desktop lines 1 to 7, screen lines 2 to 8.
  struct TCase {
    int CursorLine;
    int Top;
  };
  const TCase cases[] = {
      {0, 14}, {9, 14}, {10, 14},  // under the box or the line below it: moved down
      {11, 1}, {22, 1},            // further down: the box stays on top
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CursorLine);
    // The columns do not depend on the cursor line: (80 - 45) / 2 is 17 in whole numbers, and 17 +
    // 45 gives the right edge 62.
    const TRect r = ReplacePromptBounds({80, 23}, 1, {5, c.CursorLine}, 45);
    EXPECT_EQ(r, TRect(17, c.Top, 62, c.Top + 7));
  }
}

TEST(StandardEditorDialog, FileDialogRequests) {
  ResetOptionSettings();
  DirSave = "/save/";
  DirCopy = "/copy/";
  struct TCase {
    uint16_t Kind;
    TMessageId Title;
    std::string Dir;
    uint16_t Help;
  };
  // Cutting and copying to a file share the copy directory; only saving starts in DirSave. The two
  // directories differ so that a mix-up shows.
  const TCase cases[] = {
      {dhSaveAs, msgSaveAsTitle, "/save/", 1115},
      {dhCutToFile, msgCutToTitle, "/copy/", 1122},
      {dhCopyToFile, msgCopyToTitle, "/copy/", 1129},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TFileDialogRequest request;
    ASSERT_TRUE(FileDialogRequestFor(c.Kind, request));
    EXPECT_EQ(CatalogueText(request.Title), CatalogueText(c.Title));
    EXPECT_EQ(request.StartDir, c.Dir);
    EXPECT_EQ(request.HelpCtx, c.Help);
  }
  EXPECT_EQ(CatalogueText(msgCopyToTitle), "Kopiëren naar"_cp);
  TFileDialogRequest request;
  EXPECT_FALSE(FileDialogRequestFor(dhReadError, request));
  ResetOptionSettings();
}

}  // namespace

namespace {

constexpr uint16_t cmRunHook = 3000;

// Runs the standard hook from inside the event loop, as an editor command would.
class StandardHookOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    D.Start();
    // The event carries only the command number, so the kind, the pointer and the answer pass
    // through members of the fixture. Returning false leaves other commands to the program.
    D.App->OnCommand = [this](uint16_t command) {
      if (command != cmRunHook) {
        return false;
      }
      Answer = StandardEditorDialog(Kind, Info);
      return true;
    };
  }
  // Only queues the command; the hook runs in the next D.Run or D.RunAndInspect. What info points
  // to must therefore live until that call returns.
  void Post(uint16_t kind, void* info) {
    Kind = kind;
    Info = info;
    D.App->PutEvent(TEvent::Command(cmRunHook));
  }
  // The screen row holding `text`, or -1.
  int RowOf(const std::string& text) const {
    // The number of rows must match the height given to D below.
    for (int y = 0; y < 25; ++y) {
      if (D.Utf8(y).find(text) != std::string::npos) {
        return y;
      }
    }
    return -1;
  }

  TUiDriver D{80, 25};
  uint16_t Kind = 0;
  void* Info = nullptr;
  uint16_t Answer = 0;
};

TEST_F(StandardHookOnScreen, SaveQuestionShowsTheNameAndAnswers) {
  std::string name = "/tmp/brief.txt";
  Post(dhSaveModified, &name);
  D.RunAndInspect([&] {
    EXPECT_GE(RowOf("/tmp/brief.txt is gewijzigd. Opslaan?"), 0) << D.Dump();
    EXPECT_GE(RowOf("Informatie"), 0);
  });
  EXPECT_EQ(Answer, cmCancel);  // closed without an answer
  struct TCase {
    uint16_t Key;
    uint16_t Answer;
  };
  for (const TCase& c : {TCase{kbAltJ, cmYes}, TCase{kbAltN, cmNo}, TCase{kbEsc, cmCancel}}) {
    SCOPED_TRACE(c.Key);
    // Cleared on each pass, so that an answer left from the pass before cannot satisfy the check.
    Answer = 0;
    Post(dhSaveModified, &name);
    // The key is queued behind the command: the command opens the box first, and the box's own
    // loop then reads the key.
    D.Term.InjectKey(c.Key);
    D.Run();
    EXPECT_EQ(Answer, c.Answer);
  }
}

TEST_F(StandardHookOnScreen, ReplaceQuestionAvoidsTheCursorLine) {
  // The desktop runs from screen row 1 to 23; the box is 7 rows high.
  struct TCase {
    int CursorLine;
    int TitleRow;
  };
  for (const TCase& c : {TCase{3, 15}, TCase{20, 2}}) {
    SCOPED_TRACE(c.CursorLine);
    TEditPoint cursor{10, c.CursorLine};
    Post(dhReplacePrompt, &cursor);
    D.RunAndInspect([&] {
      EXPECT_EQ(RowOf("Informatie"), c.TitleRow) << D.Dump();
      EXPECT_EQ(RowOf("Vervang deze tekst?"), c.TitleRow + 2);
    });
  }
}

TEST_F(StandardHookOnScreen, SaveAsShowsTheFileDialog) {
  TScratchDir dir;
  ResetOptionSettings();
  DirSave = dir.Path();
  DirCopy = dir.Path();
  // The name, extension and options are handed over in one record, which the dialog also writes
  // its result to; a cancelled dialog must leave the name as it was.
  TFileNameRecord record{dir.Path("nieuw.txt"), "TXT", fnUnixLineEnds};
  Post(dhSaveAs, &record);
  D.RunAndInspect([&] {
    EXPECT_GE(RowOf("Opslaan als"), 0) << D.Dump();
    EXPECT_GE(RowOf("Unix"), 0);
  });
  EXPECT_EQ(Answer, cmCancel);
  EXPECT_EQ(record.Name, dir.Path("nieuw.txt"));

  // Enter accepts the name, taken in the start directory: the record comes back with the
  // full path and the check box.
  record = {"nieuw.txt", "", fnUnixLineEnds};
  Post(dhCopyToFile, &record);
  D.Term.InjectKey(kbEnter);
  D.Run();
  // Any answer but cancel counts as accepted here; the record checked below carries the result.
  EXPECT_NE(Answer, cmCancel);
  ResetOptionSettings();
  EXPECT_EQ(record.Name, dir.Path("nieuw.txt"));
  EXPECT_EQ(record.Options, fnUnixLineEnds);
}

}  // namespace
