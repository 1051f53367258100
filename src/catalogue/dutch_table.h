// dutch_table.h: the Dutch texts, month names and dialog metrics.
#pragma once

#include "catalogue/catalogue.h"
#include "os/cp437.h"

// The macro keeps the id and the Dutch wording and drops the English one, so the array grows with
// the shared list.
inline constexpr TCatalogueEntry dutchTexts[] = {
#define ZARNO_DUTCH_ENTRY(id, dutch, english) {id, dutch},
    ZARNO_CATALOGUE_TEXTS(ZARNO_DUTCH_ENTRY)
#undef ZARNO_DUTCH_ENTRY
};
static_assert(std::size(dutchTexts) == catalogueTextCount, "one Dutch text per message id");
// TextsById stores by id, so a doubled id would pass the count above yet leave another slot empty;
// this check stops that.
static_assert(IsInIdOrder(dutchTexts), "Dutch texts stand in the order of their ids");

inline constexpr TLanguageTable dutchTable = {
    TextsById(dutchTexts),
    {
        "???"_cp,
        "jan"_cp,
        "feb"_cp,
        "mrt"_cp,
        "apr"_cp,
        "mei"_cp,
        "jun"_cp,
        "jul"_cp,
        "aug"_cp,
        "sep"_cp,
        "okt"_cp,
        "nov"_cp,
        "dec"_cp,
    },
    {
        .MessageBox = {.BoxWidth = 45, .ButtonWidth = 13, .ButtonGap = 1},
        .FileDialog = {.DialogWidth = 65, .ButtonWidth = 13},
        .FindDialog = {.DialogWidth = 43, .ButtonWidth = 13, .ButtonGap = 0},
        .ReplaceDialog = {.DialogWidth = 43, .ButtonWidth = 13, .ButtonGap = 0},
        .MouseDialog = {.DialogWidth = 39, .ButtonWidth = 13},
        .ColorDialog = {.DialogWidth = 76,
                        .ButtonWidth = 13,
                        .GroupListWidth = 14,
                        .ItemListWidth = 21,
                        .SelectorWidth = 16,
                        .SampleWidth = 14},
        .DirDialog = {.DialogWidth = 52, .ButtonWidth = 14},
    },
};
