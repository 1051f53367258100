// assert.h: ASSERT for programming errors (never for bad input, which gets an error status
// or a safe default). Where asserts are on (debug builds, which the dev, asan and test
// builds are, and the fuzzing build) a failed one gives the terminal back, prints the file,
// line and condition on stderr and aborts; elsewhere it compiles to nothing.
#pragma once

#if !defined(NDEBUG) || defined(ZARNO_ASSERTS)
#define ZARNO_ASSERTS_ON 1
#define ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : AssertFailed(#condition, __FILE__, __LINE__))
#else
#define ZARNO_ASSERTS_ON 0
#define ASSERT(condition) static_cast<void>(0)
#endif

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

// What a failed assert runs first so that its report lands on a normal screen: the open
// terminal installs the return to its original modes here. Null removes it.
void SetAssertCleanup(void (*cleanup)());
