// option_store.cpp: the application's copy of the saved lists and palettes.
#include "app/option_store.h"

#include "app/option_lists.h"
#include "app/options_file.h"

namespace {

bool IsKind(int kind) { return kind >= 0 && kind < paletteKinds; }

}  // namespace

TOptionStore::TOptionStore() : Lists(std::make_unique<TOptionLists>()) {}

// Defined here because the unique_ptr must see the whole TOptionLists to delete it, and the header
// only declares that type.
TOptionStore::~TOptionStore() = default;

bool TOptionStore::Load() { return LoadOptions(*Lists); }

bool TOptionStore::Save() { return SaveOptions(*Lists); }

std::string TOptionStore::Palette(int kind) const {
  if (!IsKind(kind)) {
    return {};
  }
  return Lists->Palettes[static_cast<size_t>(kind)].Bytes();
}

bool TOptionStore::PaletteIsDefault(int kind) const {
  // An unknown kind answers false, the test of the kind coming first so that the array is not
  // indexed with it.
  return IsKind(kind) && Lists->Palettes[static_cast<size_t>(kind)] == DefaultAppPalette(kind);
}

void TOptionStore::SetPalette(int kind, std::string_view bytes, bool isDefault) {
  if (!IsKind(kind)) {
    return;
  }
  TPalette& palette = Lists->Palettes[static_cast<size_t>(kind)];
  // Bytes of any length other than appPaletteSize also give the standard palette of the kind; the
  // palette held before is replaced in either case.
  palette = isDefault || bytes.size() != appPaletteSize ? DefaultAppPalette(kind) : TPalette(bytes);
}

std::string_view TOptionStore::SaveFailedText() { return optionsSaveFailedText; }

std::vector<std::string>& TOptionStore::DosCommands() { return Lists->DosCommands; }

std::vector<std::string>& TOptionStore::FileHistory() { return Lists->FileHistory; }

std::vector<std::string>& TOptionStore::ExtHistory() { return Lists->ExtHistory; }
std::vector<std::string>& TOptionStore::Recovered() { return Lists->Recovered; }
