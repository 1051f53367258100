// The movable buffer allocator: contents survive resizing, refused requests change nothing.
#include "os/buffer_alloc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "os/fault_injection.h"

namespace {

// Both a new block and the part added by growing read as zero up to the last byte. Shrinking cuts
// the end off and keeps the start.
TEST(BufferAlloc, ResizeKeepsContentsAndZeroesGrowth) {
  uint8_t* block = nullptr;
  ASSERT_TRUE(NewBuffer(block, 4096));
  EXPECT_EQ(BufferSize(block), 4096u);
  EXPECT_EQ(block[4095], 0);
  std::memcpy(block, "text", 4);
  ASSERT_TRUE(SetBufferSize(block, 65520));
  EXPECT_EQ(BufferSize(block), 65520u);
  EXPECT_EQ(std::memcmp(block, "text", 4), 0);
  EXPECT_EQ(block[65519], 0);
  ASSERT_TRUE(SetBufferSize(block, 2));
  EXPECT_EQ(BufferSize(block), 2u);
  EXPECT_EQ(std::memcmp(block, "te", 2), 0);
  DisposeBuffer(block);
  EXPECT_EQ(block, nullptr);
  DisposeBuffer(block);  // a second dispose is harmless
  EXPECT_EQ(BufferSize(nullptr), 0u);
}

TEST(BufferAlloc, RefusedRequestsLeaveTheBlockAsItWas) {
  uint8_t* block = nullptr;
  ASSERT_TRUE(NewBuffer(block, 8192));
  block[0] = 'x';
  // Compared after the refused request: a failed resize must not move the block either.
  uint8_t* before = block;
  SetBufferRefusal([](size_t bytes) { return bytes > 8192; });
  EXPECT_FALSE(SetBufferSize(block, 12288));
  EXPECT_EQ(block, before);
  EXPECT_EQ(BufferSize(block), 8192u);
  EXPECT_TRUE(SetBufferSize(block, 4096));  // shrinking is never refused
  EXPECT_EQ(block[0], 'x');
  // Starts as a non-null value that is never read through, to show that a failed NewBuffer sets
  // the pointer to null.
  uint8_t* other = reinterpret_cast<uint8_t*>(1);
  EXPECT_FALSE(NewBuffer(other, 10000));
  EXPECT_EQ(other, nullptr);
  EXPECT_FALSE(LowMemory());
  SetBufferRefusal([](size_t) { return true; });
  EXPECT_TRUE(LowMemory());
  // The refusal rule outlives this test's local variables, so it is removed before the test ends.
  SetBufferRefusal({});
  EXPECT_FALSE(LowMemory());
  DisposeBuffer(block);
}

TEST(BufferAlloc, FollowsTheFaultPlan) {
  TFaultScope scope;
  uint8_t* block = nullptr;
  ASSERT_TRUE(NewBuffer(block, 4096));
  // Fails just the next allocation, so the same resize is refused once and then succeeds.
  FailNth(TFaultOp::Allocate, 1, 12);
  EXPECT_FALSE(SetBufferSize(block, 8192));
  EXPECT_EQ(BufferSize(block), 4096u);
  EXPECT_TRUE(SetBufferSize(block, 8192));
  // Any request above 1000 bytes now fails, while LowMemory still reports false.
  LimitAllocations(1000);
  uint8_t* big = nullptr;
  EXPECT_FALSE(NewBuffer(big, 4096));
  EXPECT_FALSE(LowMemory());  // the check itself is no request
  DisposeBuffer(block);
}

}  // namespace
