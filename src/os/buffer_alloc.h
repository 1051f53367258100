// buffer_alloc.h: the movable buffer allocator that holds editor texts. A block is a plain
// heap block that may move when it is resized; owners keep only the pointer the calls hand
// back. Requests can be refused, by a low-memory condition or by a test that wants to reach
// the out-of-memory paths (SetBufferRefusal, or the fault plan of os/fault_injection.h,
// which every request and every growth consults).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Allocates `size` bytes (zeroed) into `block`; on refusal `block` is null and the result
// false.
[[nodiscard]] bool NewBuffer(uint8_t*& block, size_t size);
// Changes the size of `block`, keeping its first min(old, new) bytes; bytes gained are
// zeroed. On refusal the block stays as it was and the result is false.
[[nodiscard]] bool SetBufferSize(uint8_t*& block, size_t size);
// Frees the block (null is fine) and nulls the pointer.
void DisposeBuffer(uint8_t*& block);
// The size the block was last given; 0 for null.
size_t BufferSize(const uint8_t* block);

// True when memory is short: a new window should not be opened. Asks the refusal hook for a
// safety reserve of `safetyPoolSize` bytes.
bool LowMemory();
constexpr size_t safetyPoolSize = 4096;

// Installs a hook asked before every request with the number of bytes wanted; when it
// answers true the request is refused. Pass an empty function to remove it.
void SetBufferRefusal(std::function<bool(size_t)> refuse);
