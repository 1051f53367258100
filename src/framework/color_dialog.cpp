// color_dialog.cpp: the colour dialog, laid out from the catalogue's metrics.
#include "framework/color_dialog.h"

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "framework/color_controls.h"
#include "framework/dialog_help.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/draw_buffer.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "ui/view_constants.h"

// One instance for the whole program, made on the first call. It starts with a group count of 0,
// so the first dialog that has groups takes the reset branch in SetData.
TColorIndexes& RememberedColorIndexes() {
  static TColorIndexes indexes;
  return indexes;
}

// The lists and the sample keep raw pointers into this object: the group list gets the address of
// Groups, and the sample later points into Palette. The dialog must therefore stay in place while
// its controls live. All columns follow from the metrics, while the rows are fixed for a height of
// 14.
TColorDialog::TColorDialog(std::vector<TColorGroup> groups, bool monochrome)
    : TDialogWithHelp(TRect(0, 0, DialogMetrics().ColorDialog.DialogWidth, 14),
                      CatalogueText(msgColorsTitle)),
      Groups(std::move(groups)) {
  Options |= ofCentered;
  HelpCtx = hcColorDialog;
  const TColorDialogMetrics& m = DialogMetrics().ColorDialog;
  const int g1 = m.GroupListWidth;
  const int g2 = m.ItemListWidth;

  auto* groupBar = Insert(std::make_unique<TScrollBar>(TRect(g1 + 2, 2, g1 + 3, 13)));
  GroupList = Insert(std::make_unique<TColorGroupList>(TRect(2, 2, g1 + 2, 13), groupBar, &Groups));
  Insert(std::make_unique<TLabel>(TRect(1, 1, g1 + 2, 2), CatalogueText(msgGroupLabel), GroupList));

  const int itemLeft = g1 + 4;
  auto* itemBar =
      Insert(std::make_unique<TScrollBar>(TRect(itemLeft + g2, 2, itemLeft + g2 + 1, 13)));
  ItemList =
      Insert(std::make_unique<TColorItemList>(TRect(itemLeft, 2, itemLeft + g2, 13), itemBar));
  Insert(std::make_unique<TLabel>(TRect(itemLeft - 1, 1, itemLeft + g2, 2),
                                  CatalogueText(msgItemLabel), ItemList));

  // A selector is 12 columns wide, four colours of three cells. Half of what SelectorWidth has
  // beyond 11 goes in front of it to centre it: a width of 15 shifts it 2 columns.
  const int left = itemLeft + (m.SelectorWidth - 11) / 2 + g2 + 2;
  const int right = left + 12;
  Foreground = Insert(std::make_unique<TColorSelector>(TRect(left, 2, right, 6),
                                                       TColorSelector::TKind::Foreground));
  auto* foreLabel = Insert(std::make_unique<TLabel>(TRect(left - 1, 1, right + 1, 2),
                                                    CatalogueText(msgForegroundLabel), Foreground));
  Background = Insert(std::make_unique<TColorSelector>(TRect(left, 8, right, 10),
                                                       TColorSelector::TKind::Background));
  auto* backLabel = Insert(std::make_unique<TLabel>(TRect(left - 1, 7, right + 1, 8),
                                                    CatalogueText(msgBackgroundLabel), Background));

  const int sampleWiden = (m.SampleWidth - 11) / 2;
  Sample = Insert(std::make_unique<TColorDisplay>(
      TRect(left - sampleWiden, 11, right + sampleWiden, 13), CatalogueText(msgColorSample)));

  const int monoWiden = (m.SelectorWidth - 11) / 2;
  // Built first and inserted later, because its strings have to be measured before the final
  // bounds are known.
  auto mono = std::make_unique<TMonoSelector>(TRect(left - monoWiden, 2, right + monoWiden, 6));
  // A name longer than the metrics allow for ("Onderstreept") takes the free columns up to
  // the buttons rather than lose its last letters.
  int monoRight = right + monoWiden;
  for (const std::string& name : mono->Strings) {
    monoRight = std::max(monoRight, left - monoWiden + clusterTextColumn + CStrLen(name));
  }
  // The buttons start at column DialogWidth - ButtonWidth - 3, so a long name is cut there instead
  // of running under them.
  monoRight = std::min(monoRight, m.DialogWidth - m.ButtonWidth - 3);
  mono->Locate(TRect(left - monoWiden, 2, monoRight, 6));
  Mono = Insert(std::move(mono));
  auto* monoLabel =
      Insert(std::make_unique<TLabel>(TRect(left - monoWiden - 1, 1, right + monoWiden, 2),
                                      CatalogueText(msgAttributeLabel), Mono));
  // Both sets of controls are built in either mode and one is hidden, so Foreground, Background
  // and Mono are all set whatever the screen.
  if (monochrome) {
    Foreground->Hide();
    foreLabel->Hide();
    Background->Hide();
    backLabel->Hide();
  } else {
    Mono->Hide();
    monoLabel->Hide();
  }

  const int w = m.DialogWidth;
  const int b = m.ButtonWidth;
  struct TButtonDef {
    TMessageId Title;
    uint16_t Command;
    uint16_t Flags;
  };
  const TButtonDef buttons[] = {{msgOK, cmOK, bfDefault},
                                {msgCancel, cmCancel, bfNormal},
                                {msgApply, cmColorApply, bfNormal},
                                {msgDefault, cmColorDefaults, bfNormal},
                                {msgHelp, cmHelp, bfNormal}};
  int y = 2;
  for (const TButtonDef& def : buttons) {
    Insert(std::make_unique<TButton>(TRect(w - b - 3, y, w - 3, y + 2), CatalogueText(def.Title),
                                     def.Command, def.Flags));
    y += 2;
  }
  GroupList->Select();
}

// The record is a live std::string, not raw bytes. GetData assigns to it, so the caller must pass
// a constructed string and not just memory of this size.
size_t TColorDialog::DataSize() { return sizeof(std::string); }

void TColorDialog::GetData(void* record) {
  *static_cast<std::string*>(record) = Palette;
  TColorIndexes& remembered = RememberedColorIndexes();
  remembered.GroupCount = Groups.size();
  remembered.Group = GroupList->Focused;
  // Emptied first, so that the list ends with one entry per group; SetData refuses the remembered
  // state when the two counts differ.
  remembered.Items.clear();
  for (const TColorGroup& group : Groups) {
    remembered.Items.push_back(group.Focused);
  }
}

// The palette and each group's remembered item are put in place before a group is focused, because
// that focus starts the announcements that end in ShowIndex, which points into Palette.
void TColorDialog::SetData(const void* record) {
  Palette = *static_cast<const std::string*>(record);
  const TColorIndexes& remembered = RememberedColorIndexes();
  int group = 0;
  if (remembered.GroupCount == Groups.size() && remembered.Items.size() == Groups.size()) {
    group = remembered.Group;
    for (std::size_t i = 0; i < Groups.size(); ++i) {
      Groups[i].Focused = remembered.Items[i];
    }
  } else {
    for (TColorGroup& g : Groups) {
      g.Focused = 0;
    }
  }
  // Without groups the upper limit would be -1, below the lower one, which std::clamp does not
  // allow.
  if (!Groups.empty()) {
    GroupList->FocusItem(std::clamp(group, 0, static_cast<int>(Groups.size()) - 1));
  }
  DrawView();
}

// Entries count from 1, so index 1 edits Palette[0]; index 0 and anything above the size go to
// Scratch. The index is kept even then, so that LoadPalette can find the entry in a longer
// palette. The sample holds a pointer into the string's buffer, so any code that replaces Palette
// must call this again.
void TColorDialog::ShowIndex(int index) {
  CurrentIndex = index;
  if (index >= 1 && index <= static_cast<int>(Palette.size())) {
    Sample->SetColor(reinterpret_cast<uint8_t*>(&Palette[static_cast<size_t>(index - 1)]));
  } else {
    // A damaged palette may be shorter than the items say: edit a scratch byte instead.
    Scratch = 0;
    Sample->SetColor(&Scratch);
  }
}

void TColorDialog::LoadPalette(const std::string& bytes) {
  Palette = bytes;
  // The assignment may have moved the string's buffer. Pointing the sample again renews its
  // pointer and also announces the new attribute to the selectors.
  ShowIndex(CurrentIndex);
}

void TColorDialog::HandleEvent(TEvent& event) {
  TDialogWithHelp::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex) {
    ShowIndex(static_cast<int>(event.Message.InfoInt));
    return;
  }
  if (event.What != evCommand) {
    return;
  }
  switch (event.Message.Command) {
    case cmColorApply:
      // Calling an empty std::function throws, so without a handler the button does nothing. The
      // command is cleared either way and the dialog stays open.
      if (Apply) {
        Apply(Palette);
      }
      ClearEvent(event);
      break;
    case cmColorDefaults:
      if (Defaults) {
        // This changes the dialog's copy alone; the application sees it after Apply or through the
        // data record.
        LoadPalette(Defaults());
      }
      ClearEvent(event);
      break;
    default:
      break;
  }
}
