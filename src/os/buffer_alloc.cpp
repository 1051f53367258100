#include "os/buffer_alloc.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "os/fault_injection.h"

namespace {

// Each block is preceded by its size, so SetBufferSize and BufferSize need no table.
struct THeader {
  size_t Size;
  size_t Pad;  // keeps the data 16-byte aligned
};

std::function<bool(size_t)>& RefusalHook() {
  static std::function<bool(size_t)> hook;
  return hook;
}

// A request is refused by the test hook or by the system-wide fault plan.
bool Refused(size_t size) {
  return (RefusalHook() && RefusalHook()(size)) || !AllocationAllowed(size);
}

// The low-memory check asks only the hook: it is no allocation, so it must not use up the
// counted failures a fault plan sets for real requests.
bool ReserveRefused(size_t size) { return RefusalHook() && RefusalHook()(size); }

THeader* HeaderOf(uint8_t* block) { return reinterpret_cast<THeader*>(block) - 1; }

}  // namespace

bool NewBuffer(uint8_t*& block, size_t size) {
  block = nullptr;
  if (Refused(size)) {
    return false;
  }
  auto* h = static_cast<THeader*>(std::calloc(1, sizeof(THeader) + size));
  if (h == nullptr) {
    return false;
  }
  h->Size = size;
  block = reinterpret_cast<uint8_t*>(h + 1);
  return true;
}

bool SetBufferSize(uint8_t*& block, size_t size) {
  if (block == nullptr) {
    return NewBuffer(block, size);
  }
  size_t old = HeaderOf(block)->Size;
  if (size > old && Refused(size)) {
    return false;
  }
  auto* h = static_cast<THeader*>(std::realloc(HeaderOf(block), sizeof(THeader) + size));
  if (h == nullptr) {
    return false;
  }
  h->Size = size;
  block = reinterpret_cast<uint8_t*>(h + 1);
  if (size > old) {
    std::memset(block + old, 0, size - old);
  }
  return true;
}

void DisposeBuffer(uint8_t*& block) {
  if (block != nullptr) {
    std::free(HeaderOf(block));
    block = nullptr;
  }
}

size_t BufferSize(const uint8_t* block) {
  if (block == nullptr) {
    return 0;
  }
  return (reinterpret_cast<const THeader*>(block) - 1)->Size;
}

bool LowMemory() { return ReserveRefused(safetyPoolSize); }

void SetBufferRefusal(std::function<bool(size_t)> refuse) { RefusalHook() = std::move(refuse); }
