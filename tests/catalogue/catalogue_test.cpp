/*
 * Checks the message catalogue in Dutch and English: its texts, month names and dialog
 * measurements. Each language has one table, and installing a language makes its table the one
 * that CatalogueText, CatalogueTextView, MonthName and DialogMetrics answer from. Some tests read
 * the two tables directly and do not depend on the active language; others go through the lookups
 * and expect Dutch unless they install something else. The active language is shared by the whole
 * binary, so the fixture puts Dutch back after each test.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "os/cp437.h"

namespace {

using namespace std::string_literals;

// Leaves the program's language in place for the other tests of this binary.
class CatalogueTest : public testing::Test {
 protected:
  // Runs after a failed assertion too. MonthNamesFallBackToThePlaceholder ends with English
  // installed, and without this step the later check for "Fout" would get "Error".
  void TearDown() override { InstallDutch(); }
};

// The numbers are part of the interface: the critical-error handler shows text N for error
// code N, and a text keeps its number when another is added.
static_assert(msgCriticalDiskError == 0 && msgCriticalErrorKeys == 14 && msgErrorTitle == 40 &&
              msgCancel == 75 && msgDirectoryMark == 133 && msgUnexpectedFailure == 134 &&
              msgRecoveredTexts == 136 && msgNoPrintFile == 146 && catalogueTextCount == 147);

// Nothing is installed here on purpose: the texts must already be Dutch from program start, before
// any code has chosen a language.
TEST_F(CatalogueTest, DutchIsActiveBeforeAnyTestRuns) {
  EXPECT_EQ(CatalogueText(msgErrorTitle), "Fout");
  EXPECT_EQ(CatalogueText(msgDirectoryMark), "Directory");
  EXPECT_EQ(CatalogueText(msgCancel), "Annuleren");
}

TEST_F(CatalogueTest, EveryTextIsPresentInBothLanguagesAndFitsAShortString) {
  // Reads the tables themselves, so both languages are covered without switching the active one.
  for (const TLanguageTable* table : {&EnglishTable(), &DutchTable()}) {
    for (size_t id = 0; id < catalogueTextCount; ++id) {
      SCOPED_TRACE(id);
      // An empty entry could not be told from a number beyond the table, for which the lookup also
      // gives an empty text.
      EXPECT_FALSE(table->Texts[id].empty());
      // 255 is the longest text whose length fits in one byte.
      EXPECT_LE(table->Texts[id].size(), 255u);
    }
  }
}

// Texts, month names and dialog measurements must change together. A mix would, for example, put
// Dutch words on buttons measured for English ones.
TEST_F(CatalogueTest, InstallingALanguageReplacesEverything) {
  InstallEnglish();
  EXPECT_EQ(CatalogueText(msgErrorTitle), "Error");
  EXPECT_EQ(MonthName(3), "Mar");
  EXPECT_EQ(DialogMetrics().MessageBox.ButtonWidth, 10);
  EXPECT_EQ(DialogMetrics().MessageBox.ButtonGap, 2);

  const std::string kept = CatalogueText(msgCancel);
  InstallDutch();
  EXPECT_EQ(kept, "Cancel");  // a copy taken earlier stays as it was
  // Goes through every number rather than a sample, so that no English entry can survive the
  // switch back to Dutch.
  for (size_t id = 0; id < catalogueTextCount; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CatalogueTextView(static_cast<TMessageId>(id)), DutchTable().Texts[id]);
  }
  EXPECT_EQ(MonthName(3), "mrt");
  EXPECT_EQ(DialogMetrics().MessageBox.ButtonWidth, 13);
  EXPECT_EQ(DialogMetrics().MessageBox.ButtonGap, 1);
}

// The comparison is byte for byte: tildes, closing blanks, %s and %c, and the control characters
// in the help message all count. A change to a catalogue text listed here needs the same change in
// its row.
TEST_F(CatalogueTest, HoldsTheExactTextsTheDialogsQuote) {
  struct TCase {
    TMessageId Id;
    std::string_view Dutch;
    std::string_view English;
  };
  // The _cp suffix turns the source text into code page 437, the form the tables hold. The English
  // help message is split after "\x03" because the C of "Cannot" is a hex digit and would
  // otherwise be read as part of the escape.
  const TCase cases[] = {
      {msgCriticalDiskError, "Ernstige fout bij schijf in station %c"_cp,
       "Critical disk error on drive %c"_cp},
      {msgCriticalErrorKeys, "~Enter~ Opnieuw  ~Esc~ Annuleren"_cp,
       "~Enter~ Retry  ~Esc~ Cancel"_cp},
      {msgWriteError, "Fout bij schrijven naar %s"_cp, "Error writing file %s"_cp},
      {msgSaveModified, "%s is gewijzigd. Opslaan?"_cp, "%s has been modified. Save?"_cp},
      {msgSearchNotFound, "Zoektekst niet gevonden:"_cp, "Search string not found:"_cp},
      {msgReplacePrompt, "Vervang deze tekst?"_cp, "Replace this occurence?"_cp},
      {msgShellNotice, "Type EXIT om terug te keren..."_cp, "Type EXIT to return..."_cp},
      {msgRangeError, "Waarde buiten toegestane bereik "_cp, "Value is not in the range "_cp},
      {msgRangeJoiner, " tot "_cp, " to "_cp},
      {msgSaveAsTitle, "Opslaan als"_cp, "Save file as"_cp},
      {msgCopyToTitle, "Kopiëren naar"_cp, "Copy to"_cp},
      {msgSpeedScale, "Snel      Langzaam"_cp, "Fast          Slow"_cp},
      {msgTestArea, "### Testgebied ###"_cp, "#### Test Area ###"_cp},
      {msgClear, "W~i~sse"_cp, "~C~lear"_cp},
      {msgDrives, "Stations"_cp, "Drives"_cp},
      {msgAfternoonMark, "nm"_cp, "pm"_cp},
      {msgMorningMark, "vm"_cp, "am"_cp},
      {msgColorSample, " Tekst "_cp, "Text "_cp},
      {msgHelpFileUnusable, "\x03Kan helpbestand niet openen\r\x03%s"_cp,
       "\x03"
       "Cannot open help file\r\x03%s"_cp},
      {msgNoHelpForContext, "Geen helptekst beschikbaar in deze context"_cp,
       "No help available in this context"_cp},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Id));
    EXPECT_EQ(DutchTable().Texts[c.Id], c.Dutch);
    EXPECT_EQ(EnglishTable().Texts[c.Id], c.English);
  }
  // The one text outside ASCII, byte for byte: ë is 0x89 in code page 437.
  EXPECT_EQ(CatalogueText(msgCopyToTitle), "Kopi\x89ren naar"s);
}

TEST_F(CatalogueTest, MonthNamesFallBackToThePlaceholder) {
  struct TCase {
    int Month;
    std::string_view Dutch;
    std::string_view English;
  };
  // The message numbers in the first column serve as plain integers; msgCriticalDiskError is 0 by
  // the static_assert above, which makes its row the case just below January.
  const TCase cases[] = {
      {msgWriteProtected, "jan", "Jan"},
      {5, "mei", "May"},
      {10, "okt", "Oct"},
      {12, "dec", "Dec"},
      {msgCriticalDiskError, "???", "???"},
      {13, "???", "???"},
      {-1, "???", "???"},
      {1000, "???", "???"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Month);
    // Both languages are installed for each row, so a month is looked up right after a switch each
    // time.
    InstallDutch();
    EXPECT_EQ(MonthName(c.Month), c.Dutch);
    InstallEnglish();
    EXPECT_EQ(MonthName(c.Month), c.English);
  }
}

// The measurements are read straight from the two tables, so nothing is installed. Each row pairs
// a table's value with the wanted number, first for Dutch and then for English.
TEST_F(CatalogueTest, DialogMetricsOfBothLanguages) {
  const TDialogMetrics& nl = DutchTable().Metrics;
  const TDialogMetrics& en = EnglishTable().Metrics;
  struct TCase {
    const char* Name;
    int Dutch, WantDutch, English, WantEnglish;
  };
  const TCase cases[] = {
      {"message box width", nl.MessageBox.BoxWidth, 45, en.MessageBox.BoxWidth, 40},
      {"message box button", nl.MessageBox.ButtonWidth, 13, en.MessageBox.ButtonWidth, 10},
      {"message box gap", nl.MessageBox.ButtonGap, 1, en.MessageBox.ButtonGap, 2},
      {"file dialog width", nl.FileDialog.DialogWidth, 65, en.FileDialog.DialogWidth, 63},
      {"file dialog button", nl.FileDialog.ButtonWidth, 13, en.FileDialog.ButtonWidth, 11},
      {"find dialog width", nl.FindDialog.DialogWidth, 43, en.FindDialog.DialogWidth, 49},
      {"find dialog button", nl.FindDialog.ButtonWidth, 13, en.FindDialog.ButtonWidth, 11},
      {"find dialog gap", nl.FindDialog.ButtonGap, 0, en.FindDialog.ButtonGap, 2},
      {"replace dialog width", nl.ReplaceDialog.DialogWidth, 43, en.ReplaceDialog.DialogWidth, 49},
      {"replace dialog button", nl.ReplaceDialog.ButtonWidth, 13, en.ReplaceDialog.ButtonWidth, 11},
      {"replace dialog gap", nl.ReplaceDialog.ButtonGap, 0, en.ReplaceDialog.ButtonGap, 2},
      {"mouse dialog width", nl.MouseDialog.DialogWidth, 39, en.MouseDialog.DialogWidth, 36},
      {"mouse dialog button", nl.MouseDialog.ButtonWidth, 13, en.MouseDialog.ButtonWidth, 10},
      {"colour dialog width", nl.ColorDialog.DialogWidth, 76, en.ColorDialog.DialogWidth, 69},
      {"colour dialog button", nl.ColorDialog.ButtonWidth, 13, en.ColorDialog.ButtonWidth, 10},
      {"colour group list", nl.ColorDialog.GroupListWidth, 14, en.ColorDialog.GroupListWidth, 13},
      {"colour item list", nl.ColorDialog.ItemListWidth, 21, en.ColorDialog.ItemListWidth, 20},
      {"colour selector", nl.ColorDialog.SelectorWidth, 16, en.ColorDialog.SelectorWidth, 15},
      {"colour sample", nl.ColorDialog.SampleWidth, 14, en.ColorDialog.SampleWidth, 14},
      {"directory dialog width", nl.DirDialog.DialogWidth, 52, en.DirDialog.DialogWidth, 48},
      {"directory dialog button", nl.DirDialog.ButtonWidth, 14, en.DirDialog.ButtonWidth, 10},
  };
  for (const TCase& c : cases) {
    // All rows share the same two checks, so the name is what tells which measurement failed.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Dutch, c.WantDutch);
    EXPECT_EQ(c.English, c.WantEnglish);
  }
}

TEST_F(CatalogueTest, IdsBeyondTheTableGiveEmptyTexts) {
  // 147 is the first number past the last text and 255 the highest that fits in 8 bits, so both
  // edges of the unused range are tried.
  for (const int id : {static_cast<int>(catalogueTextCount), 200, 255}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CatalogueText(static_cast<TMessageId>(id)), "");
    EXPECT_TRUE(CatalogueTextView(static_cast<TMessageId>(id)).empty());
  }
  // Only the low 8 bits of a wider number count.
  const int wide = 256 + 40;
  // 256 + 40 is 296, whose low byte is 40, the number of msgErrorTitle. The Dutch text comes back
  // because the fixture restored that language after the earlier tests.
  EXPECT_EQ(CatalogueText(static_cast<TMessageId>(wide)), "Fout");
}

}  // namespace
