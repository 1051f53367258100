// editor_globals.cpp: storage of the state shared by every editor.
#include "editor/editor_globals.h"

TClipboardCopyFunc ClipboardCopyHook = nullptr;

namespace {

// Only ASCII letters, digits and the underscore; bytes from 128 up end a word.
TCharSet InitialWordChars() {
  TCharSet set;
  for (int c = '0'; c <= '9'; ++c) {
    set.set(c);
  }
  for (int c = 'A'; c <= 'Z'; ++c) {
    set.set(c);
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    set.set(c);
  }
  set.set('_');
  return set;
}

}  // namespace

// The value leaves eoDblClickWord clear, so until that bit is set a double click selects a line.
uint16_t EditOptions = 0x0700;
TCharSet WordChars = InitialWordChars();
bool BigTextsAllowed = false;
std::string FindText;
std::string ReplaceText;
