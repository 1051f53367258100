// fault_injection.h: a seam through which tests make system calls fail on demand, so that
// the error paths of reading, saving and allocating are reached without a full disk, a
// broken device or missing permissions (the tests may run as root).
//
// Every file wrapper of the os layer asks ShouldFail(op, &err) before its system call and,
// when told to, fails with `err` instead of calling the system. The movable buffer allocator
// asks AllocationAllowed(bytes) before each request. With no plan armed both are one load
// of a global flag.
//
// A plan belongs to the single thread of the program; tests arm it, run the code under test
// and clear it (TFaultScope does the clearing on every exit path).
#pragma once

#include <cstddef>

enum class TFaultOp {
  Open,      // opening an existing file or directory for reading or writing
  Create,    // creating a file (also the temporary file of a save)
  Read,      // each read call
  Write,     // each write call
  Fsync,     // flushing a file to disk
  Rename,    // renaming a file
  Remove,    // removing a file
  Link,      // making a hard link (the backup of a save)
  Spawn,     // starting a child program
  Poll,      // waiting for terminal input
  Allocate,  // a memory request of the buffer allocator or a directory listing
};

namespace fault_detail {
inline bool Armed = false;  // true while any rule or allocation limit is set
bool ShouldFailSlow(TFaultOp op, int* err);
}  // namespace fault_detail

// The n-th call of `op` from now on (n >= 1) fails once with errno `err`.
void FailNth(TFaultOp op, int n, int err);
// The n-th call of `op` from now on and every later one fail with `err`.
void FailFrom(TFaultOp op, int n, int err);
// Requests of more than `maxBytes` are refused (AllocationAllowed answers false).
void LimitAllocations(std::size_t maxBytes);
// Drops every rule and limit; the system behaves normally again.
void ClearFaults();

// True when the coming `op` must fail; then *err (when given) holds the errno to report.
inline bool ShouldFail(TFaultOp op, int* err) {
  if (!fault_detail::Armed) {
    return false;
  }
  return fault_detail::ShouldFailSlow(op, err);
}

// Asked by allocators before each request; counts as a TFaultOp::Allocate call.
bool AllocationAllowed(std::size_t bytes);

// Clears the plan when a test scope ends, however it ends.
class TFaultScope {
 public:
  TFaultScope() = default;
  TFaultScope(const TFaultScope&) = delete;
  TFaultScope& operator=(const TFaultScope&) = delete;
  ~TFaultScope() { ClearFaults(); }
};
