// text_block.cpp: heap blocks for editor texts.
#include "editor/text_block.h"

#include <cstdlib>

TBlockGuard TextBlockGuard = nullptr;

bool NewTextBlock(uint8_t*& block, uint32_t size) {
  block = nullptr;
  if (TextBlockGuard != nullptr && !TextBlockGuard(size)) {
    return false;
  }
  block = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
  return block != nullptr;
}

bool ResizeTextBlock(uint8_t*& block, uint32_t size) {
  if (block == nullptr) {
    return NewTextBlock(block, size);
  }
  if (TextBlockGuard != nullptr && !TextBlockGuard(size)) {
    return false;
  }
  void* moved = std::realloc(block, size == 0 ? 1 : size);
  if (moved == nullptr) {
    // A refused shrink leaves the larger block, which still holds everything.
    return false;
  }
  block = static_cast<uint8_t*>(moved);
  return true;
}

void DisposeTextBlock(uint8_t*& block) {
  std::free(block);
  block = nullptr;
}
