/*
 * Decides whether a key press belongs to a caption's marked letter, trying the Alt code first and
 * then, where allowed, the typed character with ASCII letters upper-cased.
 */
#include "ui/hot_key.h"

#include "ui/event.h"

namespace {

uint8_t Upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

}  // namespace

bool MatchesHotKey(const std::string& caption, uint16_t keyCode, uint8_t charCode,
                   bool plainAllowed) {
  const char hotKey = HotKey(caption);
  if (hotKey == 0) {
    return false;
  }
  const uint16_t alt = GetAltCode(hotKey);
  if (alt != 0 && keyCode == alt) {
    return true;
  }
  return plainAllowed && charCode != 0 && Upper(charCode) == static_cast<uint8_t>(hotKey);
}
