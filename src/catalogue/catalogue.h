// catalogue.h: the message catalogue: the numbered user-interface texts of the framework's
// dialogs and messages, the month abbreviations and the dialog metrics, which differ by
// language. The English table is installed when the program image starts; the Dutch table
// replaces it before main runs, so the program always shows Dutch. Texts are code page 437
// and may hold "~" hot-key marks and "%c"/"%s" placeholders for FormatStr.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/message_id.h"

inline constexpr size_t monthNameCount = 13;  // 0 is the name of an impossible month

// Dialog dimensions in character cells.
struct TMessageBoxMetrics {
  int16_t BoxWidth;
  int16_t ButtonWidth;
  int16_t ButtonGap;
};

struct TFileDialogMetrics {
  int16_t DialogWidth;
  int16_t ButtonWidth;
};

// Shared by the find and the replace dialog, which lay out their button rows alike.
struct TFindDialogMetrics {
  int16_t DialogWidth;
  int16_t ButtonWidth;
  int16_t ButtonGap;
};

struct TMouseDialogMetrics {
  int16_t DialogWidth;
  int16_t ButtonWidth;
};

struct TColorDialogMetrics {
  int16_t DialogWidth;
  int16_t ButtonWidth;
  int16_t GroupListWidth;
  int16_t ItemListWidth;
  int16_t SelectorWidth;
  int16_t SampleWidth;
};

struct TDirDialogMetrics {
  int16_t DialogWidth;
  int16_t ButtonWidth;
};

struct TDialogMetrics {
  TMessageBoxMetrics MessageBox;
  TFileDialogMetrics FileDialog;
  TFindDialogMetrics FindDialog;
  TFindDialogMetrics ReplaceDialog;
  TMouseDialogMetrics MouseDialog;
  TColorDialogMetrics ColorDialog;
  TDirDialogMetrics DirDialog;
};

// One text of a language, written beside its id so that the table reads by name.
struct TCatalogueEntry {
  TMessageId Id;
  std::string_view Text;
};

// True when entry n holds text n: a text left out, doubled or moved then stops the build
// instead of shifting every text after it.
template <size_t N>
constexpr bool IsInIdOrder(const TCatalogueEntry (&entries)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (entries[i].Id != i) {
      return false;
    }
  }
  return true;
}

template <size_t N>
constexpr std::array<std::string_view, catalogueTextCount> TextsById(
    const TCatalogueEntry (&entries)[N]) {
  static_assert(N == catalogueTextCount, "a language holds one text per message id");
  std::array<std::string_view, catalogueTextCount> texts{};
  for (const TCatalogueEntry& entry : entries) {
    texts[entry.Id] = entry.Text;
  }
  return texts;
}

// One language. The views point into constant storage that lives for the whole run.
struct TLanguageTable {
  std::array<std::string_view, catalogueTextCount> Texts;
  std::array<std::string_view, monthNameCount> MonthNames;
  TDialogMetrics Metrics;
};

// The installed language, read by every dialog.
using TCatalogue = TLanguageTable;

const TLanguageTable& EnglishTable();
const TLanguageTable& DutchTable();

// Installing replaces every text, month name and metric; copies already taken stay as
// they were.
void InstallEnglish();
void InstallDutch();

const TCatalogue& ActiveCatalogue();

// A copy of the active text with that id; empty for an id beyond the table.
std::string CatalogueText(TMessageId id);
// The same text without a copy; the view stays valid for the whole run.
std::string_view CatalogueTextView(TMessageId id);
// The abbreviation of month 1 to 12; any other number gives the placeholder "???".
std::string_view MonthName(int month);
const TDialogMetrics& DialogMetrics();
