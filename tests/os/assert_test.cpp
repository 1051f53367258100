// ASSERT stops on a programming error with the file, the line and the condition, and the
// checks built on it catch what they guard: a cell outside the screen, the value of a failure.
#include "os/assert.h"

#include <gtest/gtest.h>

#include "os/screen_buffer.h"
#include "os/status.h"

namespace {

bool cleanedUp = false;

TEST(AssertDeathTest, ReportsFileLineAndConditionAfterTheCleanUp) {
#if ZARNO_ASSERTS_ON
  EXPECT_DEATH(
      {
        SetAssertCleanup([] {
          cleanedUp = true;
          std::fputs("terminal given back\n", stderr);
        });
        const int width = 3;
        ASSERT(width > 4);
      },
      "terminal given back\n.*assert_test\\.cpp:[0-9]+: assertion failed: width > 4");
  ASSERT(true);
  EXPECT_FALSE(cleanedUp);  // the death happened in a child
#else
  GTEST_SKIP() << "asserts are off in this build";
#endif
}

TEST(AssertDeathTest, GuardsScreenCellsAndFailedResults) {
#if ZARNO_ASSERTS_ON
  TScreenBuffer screen(4, 2);
  screen.At(3, 1).Char = 'x';
  EXPECT_EQ(screen.At(3, 1).Char, 'x');
  EXPECT_DEATH(screen.At(4, 0), "Contains\\(x, y\\)");
  EXPECT_DEATH(screen.At(0, -1), "Contains\\(x, y\\)");
  const TResult<int> failed = TStatus::FromErrno(2, "x");
  EXPECT_DEATH((void)failed.Get(), "IsOk\\(\\)");
  const TResult<int> ok = 7;
  EXPECT_EQ(ok.Get(), 7);
#else
  GTEST_SKIP() << "asserts are off in this build";
#endif
}

}  // namespace
