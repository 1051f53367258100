// topic_history.h: the help window's back history: the last 100 help contexts shown, the
// current one on top.
#pragma once

#include <array>
#include <cstdint>

class TTopicHistory {
 public:
  static constexpr int depth = 100;

  // When full, the oldest entry is dropped.
  void Push(uint16_t context);
  // With two or more entries: removes the top two and returns the lower one (the topic
  // before the current one; showing it pushes it again). With one: removes and returns it.
  // Empty: 0.
  uint16_t Pop();
  int Count() const { return Used; }

 private:
  std::array<uint16_t, depth> Contexts{};
  int Used = 0;
};
