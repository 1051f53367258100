// general_preferences.cpp: the general preferences dialog and its record.
#include "app/general_preferences.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/option_setters.h"
#include "catalogue/catalogue.h"
#include "framework/dialog_help.h"
#include "os/cp437.h"
#include "program/option_settings.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/label.h"
#include "ui/view_constants.h"

namespace {

// One check box: where its bit lives, the setting it shows and the setter that makes a
// change felt (null for a setting that is only read where it matters).
struct TPrefBox {
  int Word;  // 0, 1, 2: Options, Display, Seconds
  std::string_view Caption;
  // Points at the live setting. CaptureGeneralPrefs reads through it, and ApplyGeneralPrefs writes
  // through it only when `Setter` is null.
  bool* Setting;
  void (*Setter)(bool);
};

// In bit order within each word; this is also the order in which the setters run.
const TPrefBox prefBoxes[] = {
    {0, "~A~fbreken bij systeemfout"_cp, &AbortErr, SetAbortErr},
    {0, "Maak ~R~eservekopie"_cp, &Backup, SetBackup},
    {0, "~B~evestig Opslaan als"_cp, &SaveWarning, SetSaveWarning},
    {0, "Opslaan voor DOS/~C~ommando"_cp, &AutoSave, SetAutoSave},
    {0, "Behoudt ~U~nix regeleinden"_cp, &UnixLineEnds, SetUnixLineEnds},
    {0, "Alleen ~L~ezen OK indien gewijzigd"_cp, &ROifModified, nullptr},
    {0, "Wiss~e~l woordsprongcommando's"_cp, &SwapWMove, nullptr},
    {0, "E~x~tensiemasker opslaan"_cp, &SaveExtMask, SetSaveExtMask},
    {0, "Nee~m~ huidig woord als zoektekst"_cp, &FindCurWord, SetFindCurWord},
    {1, "Bestands~p~ad tonen"_cp, &ShowPath, SetShowPath},
    {1, "D~i~rectories eerst"_cp, &DirsFirst, SetDirsFirst},
    {1, "Too~n~ klok"_cp, &ShowClock, SetShowClock},
    {1, "~T~ijd in 24-uurs formaat"_cp, &Hours24, SetHours24},
    {1, "Bewaar ~h~istorie bestandsnamen"_cp, &SaveFileHist, SetSaveFileHist},
    {1, "~D~ubbelklik selecteert woord"_cp, &DblClickSelWord, SetDblClickSelWord},
    {1, "Alleen Lezen vensters ~g~rijs"_cp, &GreyReadOnly, SetGreyReadOnly},
    {1, "Initieel tekst~v~enster"_cp, &InitialWin, nullptr},
    {2, "met ~s~econden"_cp, &ClockSeconds, SetClockSeconds},
};

// Keeps table order, so a caption's position in its cluster equals the bit number ForEachBox
// counts for the same box.
std::vector<std::string> CaptionsOf(int word) {
  std::vector<std::string> captions;
  for (const TPrefBox& box : prefBoxes) {
    if (box.Word == word) {
      captions.emplace_back(box.Caption);
    }
  }
  return captions;
}

// Returns a reference into `record`, so callers can set bits through it. Any number other than 0
// or 1 selects Seconds.
uint16_t& WordOf(TGeneralPrefsRecord& record, int word) {
  return word == 0 ? record.Options : word == 1 ? record.Display : record.Seconds;
}

// Calls `visit(box, bit)` for every box, bits counted within the box's word.
template <class TVisit>
void ForEachBox(TVisit visit) {
  // One counter per word: ShowPath is the tenth table entry but the first of word 1, so it gets
  // bit 0. A box inserted in the middle renumbers the later bits of its word.
  int bits[3] = {0, 0, 0};
  for (const TPrefBox& box : prefBoxes) {
    visit(box, bits[box.Word]++);
  }
}

}  // namespace

TGeneralPrefsDialog::TGeneralPrefsDialog()
    : TDialogWithHelp(TRect(1, 4, 79, 18), std::string("Algemene voorkeuren"_cp)) {
  Options |= ofCentered;
  HelpCtx = hcGeneralPrefsDialog;
  // Nine rows, 2 up to 11, for the nine captions of word 0; another box needs a taller rectangle.
  OptionBoxes = Insert(std::make_unique<TCheckBoxes>(TRect(2, 2, 40, 11), CaptionsOf(0)));
  Insert(std::make_unique<TLabel>(TRect(1, 1, 8, 2), std::string("~O~pties"_cp), OptionBoxes));
  DisplayBoxes = Insert(std::make_unique<TCheckBoxes>(TRect(41, 2, 76, 10), CaptionsOf(1)));
  Insert(std::make_unique<TLabel>(TRect(40, 1, 49, 2), std::string("~W~eergave"_cp), DisplayBoxes));
  // Row 4 is the row of ShowClock, which has bit 2 in a cluster starting at row 2. Moving that
  // entry in the table means moving this box as well.
  SecondsBox = Insert(std::make_unique<TCheckBoxes>(TRect(56, 4, 76, 5), CaptionsOf(2)));
  Insert(std::make_unique<TButton>(TRect(41, 11, 52, 13), CatalogueText(msgOK), cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(52, 11, 65, 13), CatalogueText(msgCancel), cmCancel,
                                   bfNormal));
  Insert(
      std::make_unique<TButton>(TRect(65, 11, 76, 13), CatalogueText(msgHelp), cmHelp, bfNormal));
  // Comes after all insertions so that the options cluster is the current view when the dialog
  // opens.
  OptionBoxes->Select();
}

// Must match the structure that GetData and SetData cast their untyped pointer to.
size_t TGeneralPrefsDialog::DataSize() { return sizeof(TGeneralPrefsRecord); }

void TGeneralPrefsDialog::GetData(void* record) {
  auto& r = *static_cast<TGeneralPrefsRecord*>(record);
  r.Options = static_cast<uint16_t>(OptionBoxes->Value);
  r.Display = static_cast<uint16_t>(DisplayBoxes->Value);
  r.Seconds = static_cast<uint16_t>(SecondsBox->Value);
}

// Fills only the boxes; the settings themselves change in ApplyGeneralPrefs.
void TGeneralPrefsDialog::SetData(const void* record) {
  const auto& r = *static_cast<const TGeneralPrefsRecord*>(record);
  OptionBoxes->Value = r.Options;
  DisplayBoxes->Value = r.Display;
  SecondsBox->Value = r.Seconds;
  // The values were stored directly in the clusters, so one repaint here shows all three.
  DrawView();
}

// The record starts at zero and only settings that are on add a bit. With just Backup and
// ShowClock on, Options is 2 and Display is 4.
TGeneralPrefsRecord CaptureGeneralPrefs() {
  TGeneralPrefsRecord record;
  ForEachBox([&](const TPrefBox& box, int bit) {
    if (*box.Setting) {
      WordOf(record, box.Word) |= static_cast<uint16_t>(1u << bit);
    }
  });
  return record;
}

void ApplyGeneralPrefs(const TGeneralPrefsRecord& record) {
  // WordOf needs a record it may modify, so the bits are read from a copy.
  TGeneralPrefsRecord r = record;
  ForEachBox([&](const TPrefBox& box, int bit) {
    const bool value = (WordOf(r, box.Word) & (1u << bit)) != 0;
    if (box.Setter != nullptr) {
      box.Setter(value);
    } else {
      *box.Setting = value;
    }
  });
}
