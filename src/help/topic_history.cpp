/*
 * Keeps the contexts in a plain array filled from index 0, so Used is both the count and the next
 * free slot.
 */
#include "help/topic_history.h"

#include <algorithm>

void TTopicHistory::Push(uint16_t context) {
  if (Used == depth) {
    std::copy(Contexts.begin() + 1, Contexts.end(), Contexts.begin());
    --Used;
  }
  Contexts[static_cast<size_t>(Used++)] = context;
}

uint16_t TTopicHistory::Pop() {
  if (Used == 0) {
    return 0;
  }
  if (Used >= 2) {
    Used -= 2;
    return Contexts[static_cast<size_t>(Used)];
  }
  Used = 0;
  return Contexts[0];
}
