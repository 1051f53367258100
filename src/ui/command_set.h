// command_set.h: a set of command numbers (0 to 65535), used for the global set of enabled
// commands that menus, the status line and buttons consult.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

class TCommandSet {
 public:
  // A new set holds every command.
  TCommandSet() { Words.fill(~uint64_t{0}); }
  static TCommandSet Empty() {
    TCommandSet s;
    s.Words.fill(0);
    return s;
  }

  bool Has(uint16_t command) const { return (Words[command >> 6] & Bit(command)) != 0; }
  void EnableCmd(uint16_t command) { Words[command >> 6] |= Bit(command); }
  void DisableCmd(uint16_t command) { Words[command >> 6] &= ~Bit(command); }
  void EnableCmd(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) {
      EnableCmd(c);
    }
  }
  void DisableCmd(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) {
      DisableCmd(c);
    }
  }
  void EnableCmd(const TCommandSet& other) {
    for (size_t i = 0; i < wordCount; ++i) {
      Words[i] |= other.Words[i];
    }
  }
  void DisableCmd(const TCommandSet& other) { (void)Exclude(other); }
  // The set-wide changes work in place and report whether the set changed: a set is 8 KiB,
  // and a copy of it kept for comparison is as much again of touched stack.
  // Adds the commands of `other` that `except` does not hold.
  bool Include(const TCommandSet& other, const TCommandSet& except) {
    uint64_t changed = 0;
    for (size_t i = 0; i < wordCount; ++i) {
      const uint64_t w = Words[i] | (other.Words[i] & ~except.Words[i]);
      changed |= w ^ Words[i];
      Words[i] = w;
    }
    return changed != 0;
  }
  // Removes the commands of `other`.
  bool Exclude(const TCommandSet& other) {
    uint64_t changed = 0;
    for (size_t i = 0; i < wordCount; ++i) {
      const uint64_t w = Words[i] & ~other.Words[i];
      changed |= w ^ Words[i];
      Words[i] = w;
    }
    return changed != 0;
  }
  // Becomes the commands of `other` that `except` does not hold.
  bool AssignExcept(const TCommandSet& other, const TCommandSet& except) {
    uint64_t changed = 0;
    for (size_t i = 0; i < wordCount; ++i) {
      const uint64_t w = other.Words[i] & ~except.Words[i];
      changed |= w ^ Words[i];
      Words[i] = w;
    }
    return changed != 0;
  }
  bool IsEmpty() const {
    uint64_t any = 0;
    for (const uint64_t w : Words) {
      any |= w;
    }
    return any == 0;
  }
  friend bool operator==(const TCommandSet& a, const TCommandSet& b) {
    // The sets are compared on every idle pass: memory at once, not bit by bit.
    return std::memcmp(a.Words.data(), b.Words.data(), sizeof a.Words) == 0;
  }

 private:
  static constexpr size_t wordCount = 65536 / 64;
  static uint64_t Bit(uint16_t command) { return uint64_t{1} << (command & 63); }

  std::array<uint64_t, wordCount> Words;
};
