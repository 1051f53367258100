// command_set.h: a set of command numbers (0 to 65535), used for the global set of enabled
// commands that menus, the status line and buttons consult.
#pragma once

#include <bitset>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

class TCommandSet {
 public:
  // A new set holds every command.
  TCommandSet() { Bits.set(); }
  static TCommandSet Empty() {
    TCommandSet s;
    s.Bits.reset();
    return s;
  }

  bool Has(uint16_t command) const { return Bits.test(command); }
  void EnableCmd(uint16_t command) { Bits.set(command); }
  void DisableCmd(uint16_t command) { Bits.reset(command); }
  void EnableCmd(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) {
      Bits.set(c);
    }
  }
  void DisableCmd(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) {
      Bits.reset(c);
    }
  }
  void EnableCmd(const TCommandSet& other) { Bits |= other.Bits; }
  void DisableCmd(const TCommandSet& other) { Bits &= ~other.Bits; }
  bool IsEmpty() const { return Bits.none(); }
  friend bool operator==(const TCommandSet& a, const TCommandSet& b) {
    // The sets are compared on every idle pass: memory at once, not bit by bit.
    static_assert(std::is_trivially_copyable_v<std::bitset<65536>>);
    return std::memcmp(&a.Bits, &b.Bits, sizeof a.Bits) == 0;
  }

 private:
  std::bitset<65536> Bits;
};
