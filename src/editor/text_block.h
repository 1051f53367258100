// text_block.h: the movable memory blocks that hold editor texts. A block is a plain heap
// block that may move when resized; callers keep offsets, never pointers into it. A test
// can make the allocator refuse requests to reach the out-of-memory paths.
#pragma once

#include <cstdint>

// Allocates `size` bytes into `block` (which must be null). False, and `block` null, if the
// request is refused.
[[nodiscard]] bool NewTextBlock(uint8_t*& block, uint32_t size);
// Resizes `block` (allocating it when null), keeping min(old, new) leading bytes. Growing can
// fail (false, block unchanged); shrinking never fails.
[[nodiscard]] bool ResizeTextBlock(uint8_t*& block, uint32_t size);
void DisposeTextBlock(uint8_t*& block);

// Test hook: when set, called before every allocation or growth with the requested size;
// returning false refuses the request.
using TBlockGuard = bool (*)(uint32_t size);
extern TBlockGuard TextBlockGuard;
