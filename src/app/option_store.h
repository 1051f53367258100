// option_store.h: the lists and palettes kept with the option settings, owned by the
// application for the whole run, and the options file they are read from and written to.
//
// The options file keeps the three screen palettes; a palette equal to the framework's
// standard one gets no colour block in the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TOptionLists;

class TOptionStore {
 public:
  TOptionStore();
  ~TOptionStore();
  TOptionStore(const TOptionStore&) = delete;
  TOptionStore& operator=(const TOptionStore&) = delete;

  // Reads OptionsFileName into the settings and the lists; false when there is no file.
  bool Load();
  // Rewrites OptionsFileName; false on any failure (the old file then stays as it was).
  [[nodiscard]] bool Save();

  // Palette `kind` (0..2) as it was read: 135 attribute bytes, and whether it is the
  // default one.
  std::string Palette(int kind) const;
  bool PaletteIsDefault(int kind) const;
  // Puts the program's palette back for saving; `isDefault` stores the file's default.
  void SetPalette(int kind, std::string_view bytes, bool isDefault);

  // First line of the warning for a failed save (English in every language); the file
  // name follows on the second.
  static std::string_view SaveFailedText();

  std::vector<std::string>& DosCommands();
  std::vector<std::string>& FileHistory();
  // The extension history, oldest first, as the file dialogs' history list holds it.
  std::vector<std::string>& ExtHistory();
  // What the last emergency save wrote (full paths, the system's bytes).
  std::vector<std::string>& Recovered();

 private:
  std::unique_ptr<TOptionLists> Lists;
};
