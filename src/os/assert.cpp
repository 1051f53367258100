#include "os/assert.h"

#include <cstdio>
#include <cstdlib>

namespace {

void (*assertCleanup)() = nullptr;

}  // namespace

void SetAssertCleanup(void (*cleanup)()) { assertCleanup = cleanup; }

void AssertFailed(const char* condition, const char* file, int line) {
  if (void (*cleanup)() = assertCleanup) {
    // A second failure inside the clean-up must not recurse into it.
    assertCleanup = nullptr;
    cleanup();
  }
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
