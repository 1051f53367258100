#include "catalogue/catalogue.h"

#include "catalogue/dutch_table.h"
#include "catalogue/english_table.h"

namespace {

// Constant initialisation: English is in place before any code of the program runs.
constinit TCatalogue active = englishTable;

// The Dutch language module's own start-up step. It runs before main, so no dialog can
// ever appear with the English default.
const bool dutchInstalled = (InstallDutch(), true);

}  // namespace

const TLanguageTable& EnglishTable() { return englishTable; }
const TLanguageTable& DutchTable() { return dutchTable; }

void InstallEnglish() { active = englishTable; }
void InstallDutch() { active = dutchTable; }

const TCatalogue& ActiveCatalogue() { return active; }

std::string_view CatalogueTextView(TMessageId id) {
  return id < active.Texts.size() ? active.Texts[id] : std::string_view();
}

std::string CatalogueText(TMessageId id) { return std::string(CatalogueTextView(id)); }

std::string_view MonthName(int month) {
  return month >= 1 && month < static_cast<int>(monthNameCount) ? active.MonthNames[month]
                                                                : active.MonthNames[0];
}

const TDialogMetrics& DialogMetrics() { return active.Metrics; }
