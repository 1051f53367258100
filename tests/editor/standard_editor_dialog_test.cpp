#include "editor/standard_editor_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_dialog_hook.h"
#include "framework/message_box.h"
#include "framework/option_settings.h"
#include "os/cp437.h"
#include "ui/view_constants.h"

namespace {

TEST(StandardEditorDialog, MessagesAndQuestions) {
  struct TCase {
    uint16_t Kind;
    const void* Info;
    std::string_view Format;
    std::string_view Param;
    uint16_t Options;
  };
  const std::string name = "/home/jan/100%s rapport.txt";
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
  for (uint16_t kind : {dhSaveAs, dhFind, dhReplace, dhCutToFile, dhCopyToFile, uint16_t{13}}) {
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
  const TCase cases[] = {
      {dhSaveAs, 36, "/save/", 1115},
      {dhCutToFile, 37, "/copy/", 1122},
      {dhCopyToFile, 38, "/copy/", 1129},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TFileDialogRequest request;
    ASSERT_TRUE(FileDialogRequestFor(c.Kind, request));
    EXPECT_EQ(CatalogueText(request.Title), CatalogueText(c.Title));
    EXPECT_EQ(request.StartDir, c.Dir);
    EXPECT_EQ(request.HelpCtx, c.Help);
  }
  EXPECT_EQ(CatalogueText(38), "Kopiëren naar"_cp);
  TFileDialogRequest request;
  EXPECT_FALSE(FileDialogRequestFor(dhReadError, request));
  ResetOptionSettings();
}

}  // namespace
