// fault_injection.cpp: the rules of the armed fault plan.
#include "os/fault_injection.h"

#include <optional>
#include <vector>

namespace {

struct TRule {
  TFaultOp Op;
  int CallsLeft;  // calls of Op still to pass before this rule fires
  int Err;
  bool Repeats;
  bool Spent = false;
};

std::vector<TRule>& Rules() {
  static std::vector<TRule> rules;
  return rules;
}

std::optional<std::size_t>& AllocationLimit() {
  static std::optional<std::size_t> limit;
  return limit;
}

void AddRule(TFaultOp op, int n, int err, bool repeats) {
  Rules().push_back(TRule{op, n < 1 ? 0 : n - 1, err, repeats});
  fault_detail::Armed = true;
}

}  // namespace

namespace fault_detail {

bool ShouldFailSlow(TFaultOp op, int* err) {
  bool fail = false;
  int failErr = 0;
  // Every rule for `op` counts the call, so two rules for one op count the same calls.
  for (TRule& rule : Rules()) {
    if (rule.Op != op || rule.Spent) {
      continue;
    }
    if (rule.CallsLeft > 0) {
      --rule.CallsLeft;
      continue;
    }
    if (!fail) {
      fail = true;
      failErr = rule.Err;
    }
    if (!rule.Repeats) {
      rule.Spent = true;
    }
  }
  if (fail && err != nullptr) {
    *err = failErr;
  }
  return fail;
}

}  // namespace fault_detail

void FailNth(TFaultOp op, int n, int err) { AddRule(op, n, err, false); }

void FailFrom(TFaultOp op, int n, int err) { AddRule(op, n, err, true); }

void LimitAllocations(std::size_t maxBytes) {
  AllocationLimit() = maxBytes;
  fault_detail::Armed = true;
}

void ClearFaults() {
  Rules().clear();
  AllocationLimit().reset();
  fault_detail::Armed = false;
}

bool AllocationAllowed(std::size_t bytes) {
  if (!fault_detail::Armed) {
    return true;
  }
  if (fault_detail::ShouldFailSlow(TFaultOp::Allocate, nullptr)) {
    return false;
  }
  return !AllocationLimit().has_value() || bytes <= *AllocationLimit();
}
