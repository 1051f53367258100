#include "os/program_path.h"

#include <gtest/gtest.h>

#include "os/file_system.h"

namespace {

TEST(ProgramPath, NamesTheRunningTestBinary) {
  const TResult<std::string> path = ProgramPath();
  ASSERT_TRUE(path.IsOk());
  EXPECT_EQ(ProgramName(), "os_tests");
  const std::string dir = ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir + ProgramName(), path.Get());
  EXPECT_TRUE(FileExists(path.Get()));
}

}  // namespace
