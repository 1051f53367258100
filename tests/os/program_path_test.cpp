/*
 * Checks that the running program finds its own file: directory and name must join into the
 * reported path, and the binary must be built as `os_tests`.
 */
#include "os/program_path.h"

#include <gtest/gtest.h>

#include "os/file_system.h"

namespace {

TEST(ProgramPath, NamesTheRunningTestBinary) {
  const TResult<std::string> path = ProgramPath();
  ASSERT_TRUE(path.IsOk());
  EXPECT_EQ(ExecutableName(), "os_tests");
  const std::string dir = ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir + ExecutableName(), path.Get());
  EXPECT_TRUE(FileExists(path.Get()));
}

}  // namespace
