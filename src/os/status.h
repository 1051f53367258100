// status.h: the result of a fallible system call. The os layer never shows anything;
// callers above turn a failed status into a message in the user's language.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "os/assert.h"

class [[nodiscard]] TStatus {
 public:
  TStatus() = default;
  static TStatus Ok() { return {}; }
  // `err` is an errno value; `detail` usually the path concerned.
  static TStatus FromErrno(int err, std::string detail = {}) {
    TStatus s;
    s.SysErr = err == 0 ? -1 : err;
    s.Arg = std::move(detail);
    return s;
  }
  bool IsOk() const { return SysErr == 0; }
  int Errno() const { return SysErr; }
  const std::string& Detail() const { return Arg; }

 private:
  int SysErr = 0;  // 0 ok; -1 a failure without an errno
  std::string Arg;
};

// Holds a T or a failed TStatus (C++20 has no std::expected).
template <class T>
class [[nodiscard]] TResult {
 public:
  TResult(T value) : Value(std::move(value)) {}          // NOLINT: implicit by design
  TResult(TStatus status) : Value(std::move(status)) {}  // NOLINT
  bool IsOk() const { return std::holds_alternative<T>(Value); }
  // Only on a success: asking a failure for its value is a programming error.
  const T& Get() const {
    ASSERT(IsOk());
    return std::get<T>(Value);
  }
  T& Get() {
    ASSERT(IsOk());
    return std::get<T>(Value);
  }
  TStatus Status() const { return IsOk() ? TStatus::Ok() : std::get<TStatus>(Value); }

 private:
  std::variant<T, TStatus> Value;
};
