/*
 * Exercises the fault plan by itself: failures armed by call number, a cap on allocation sizes,
 * and clearing. The plan is shared state behind free functions, so each test opens a TFaultScope,
 * whose end empties it.
 */
#include "os/fault_injection.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Outcomes(TFaultOp op, int calls) {
  std::vector<int> out;
  for (int i = 0; i < calls; ++i) {
    int err = 0;
    // A call that is let through is recorded as 0, a failed one as its errno.
    out.push_back(ShouldFail(op, &err) ? err : 0);
  }
  return out;
}

TEST(FaultPlan, FailsTheNthCallOnceOrFromThenOn) {
  TFaultScope faults;
  EXPECT_EQ(Outcomes(TFaultOp::Write, 3), (std::vector{0, 0, 0}));
  FailNth(TFaultOp::Write, 2, ENOSPC);
  EXPECT_EQ(Outcomes(TFaultOp::Read, 3), (std::vector{0, 0, 0}));  // other ops unaffected
  // Counting starts when the fault is armed: the three writes made earlier don't count, and the
  // second one from here fails.
  EXPECT_EQ(Outcomes(TFaultOp::Write, 4), (std::vector{0, ENOSPC, 0, 0}));
  FailFrom(TFaultOp::Read, 3, EIO);
  EXPECT_EQ(Outcomes(TFaultOp::Read, 5), (std::vector{0, 0, EIO, EIO, EIO}));
  ClearFaults();
  EXPECT_EQ(Outcomes(TFaultOp::Read, 2), (std::vector{0, 0}));
}

TEST(FaultPlan, RefusesAllocations) {
  TFaultScope faults;
  EXPECT_TRUE(AllocationAllowed(1u << 30));
  LimitAllocations(4096);
  EXPECT_TRUE(AllocationAllowed(4096));
  EXPECT_FALSE(AllocationAllowed(4097));
  // One byte is well under the 4096 limit, so the refusal below comes from the call count alone.
  FailNth(TFaultOp::Allocate, 2, ENOMEM);
  EXPECT_TRUE(AllocationAllowed(1));
  EXPECT_FALSE(AllocationAllowed(1));
  EXPECT_TRUE(AllocationAllowed(1));
}

TEST(FaultPlan, ScopeClearsThePlan) {
  {
    TFaultScope faults;
    FailFrom(TFaultOp::Open, 1, EACCES);
    LimitAllocations(0);
  }
  EXPECT_EQ(Outcomes(TFaultOp::Open, 2), (std::vector{0, 0}));
  EXPECT_TRUE(AllocationAllowed(100));
}

}  // namespace
