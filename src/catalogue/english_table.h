// english_table.h: the English texts, month names and dialog metrics.
#pragma once

#include "catalogue/catalogue.h"
#include "os/cp437.h"

// The catalogue's own default. Its wording (including "occurence") is kept as it has
// always been shown.
inline constexpr TCatalogueEntry englishTexts[] = {
#define ZARNO_ENGLISH_ENTRY(id, dutch, english) {id, english},
    ZARNO_CATALOGUE_TEXTS(ZARNO_ENGLISH_ENTRY)
#undef ZARNO_ENGLISH_ENTRY
};
// The expected count comes from the same list, one +1 per entry: ids 0 to 146 make 147.
static_assert(std::size(englishTexts) == catalogueTextCount, "one English text per message id");
// CatalogueTextView uses an id directly as an index, so entry 16 has to be msgReadError.
static_assert(IsInIdOrder(englishTexts), "English texts stand in the order of their ids");

// This has to stay a constant expression, because the constinit `active` in catalogue.cpp is
// initialised from it. InstallDutch overwrites only that copy, so EnglishTable and InstallEnglish
// still find these values unchanged. The widths are set per language: a message box is 40 cells
// wide with 10-cell buttons here, against 45 and 13 in Dutch.
inline constexpr TLanguageTable englishTable = {
    TextsById(englishTexts),
    {
        "???"_cp,
        "Jan"_cp,
        "Feb"_cp,
        "Mar"_cp,
        "Apr"_cp,
        "May"_cp,
        "Jun"_cp,
        "Jul"_cp,
        "Aug"_cp,
        "Sep"_cp,
        "Oct"_cp,
        "Nov"_cp,
        "Dec"_cp,
    },
    {
        .MessageBox = {.BoxWidth = 40, .ButtonWidth = 10, .ButtonGap = 2},
        .FileDialog = {.DialogWidth = 63, .ButtonWidth = 11},
        .FindDialog = {.DialogWidth = 49, .ButtonWidth = 11, .ButtonGap = 2},
        .ReplaceDialog = {.DialogWidth = 49, .ButtonWidth = 11, .ButtonGap = 2},
        .MouseDialog = {.DialogWidth = 36, .ButtonWidth = 10},
        .ColorDialog = {.DialogWidth = 69,
                        .ButtonWidth = 10,
                        .GroupListWidth = 13,
                        .ItemListWidth = 20,
                        .SelectorWidth = 15,
                        .SampleWidth = 14},
        .DirDialog = {.DialogWidth = 48, .ButtonWidth = 10},
    },
};
