// emergency_save.cpp: the emergency copies of modified texts.
#include "app/emergency_save.h"

#include <sys/stat.h>

#include "catalogue/catalogue.h"
#include "editor/file_editor.h"
#include "os/cp437.h"
#include "os/file_system.h"
#include "ui/desktop.h"
#include "ui/program.h"
#include "windows/doc_window.h"

namespace {

// No directory holds this many emergency copies of one file; past it the next place is tried.
constexpr int maxCopies = 999;

// Tries `base` + suffix for suffix "", "2", "3" ... while the names exist; stops at the
// first name that is free, with its outcome.
std::string WriteFirstFree(const TFileEditor& editor, const std::string& base,
                           const std::string& first, mode_t mode) {
  for (int n = 1; n <= maxCopies; ++n) {
    const std::string name = n == 1 ? first : base + std::to_string(n) + ".SAV";
    if (GetFileStatus(name).IsOk() && GetFileStatus(name).Get().Exists) {
      continue;
    }
    if (editor.WriteNewFile(name, mode)) {
      return name;
    }
    // The file appeared meanwhile: take the next name; anything else ends the tries here.
    if (GetFileStatus(name).IsOk() && GetFileStatus(name).Get().Exists) {
      continue;
    }
    return {};
  }
  return {};
}

// A copy is readable by no more people than its file: a private file's copy stays private,
// and so does an untitled text's.
mode_t CopyModeOf(const TFileEditor& editor) {
  struct stat info {};
  if (!editor.FileName.empty() && ::stat(editor.FileName.c_str(), &info) == 0) {
    return info.st_mode & 0777;
  }
  return 0600;
}

}  // namespace

std::string SaveEmergencyCopy(const TFileEditor& editor, const std::string& homeDir) {
  const mode_t mode = CopyModeOf(editor);
  if (!editor.FileName.empty()) {
    for (int n = 1; n <= maxCopies; ++n) {
      const std::string name = editor.FileName + ".SAV" + (n == 1 ? "" : std::to_string(n));
      const TResult<TFileStatus> status = GetFileStatus(name);
      if (status.IsOk() && status.Get().Exists) {
        continue;
      }
      if (editor.WriteNewFile(name, mode)) {
        return name;
      }
      break;  // the directory takes no file: the home directory does
    }
  }
  if (homeDir.empty()) {
    return {};
  }
  const std::string base = homeDir + (homeDir.back() == '/' ? "" : "/") + "ZARNO-";
  return WriteFirstFree(editor, base, base + "1.SAV", mode);
}

std::vector<std::string> SaveModifiedTexts(const std::string& homeDir) {
  std::vector<std::string> names;
  if (TProgram::Desktop == nullptr) {
    return names;
  }
  TProgram::Desktop->ForEach([&](TView* view) {
    auto* window = dynamic_cast<TDocWindow*>(view);
    if (window == nullptr || window->IsClipboardWindow()) {
      return;
    }
    const TDocEditor* editor = window->DocEditor();
    if (editor == nullptr || !editor->Modified) {
      return;
    }
    std::string name = SaveEmergencyCopy(*editor, homeDir);
    if (!name.empty()) {
      names.push_back(std::move(name));
    }
  });
  return names;
}

std::string RecoveredTextsMessage(const std::vector<std::string>& names) {
  std::string text = CatalogueText(msgRecoveredTexts);
  for (const std::string& name : names) {
    text += "\r";
    text += Utf8ToCp437(name);
  }
  return text;
}
