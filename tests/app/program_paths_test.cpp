// Tests of where the options and help files are looked for.
#include "app/program_paths.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(ProgramPaths, FilesLieBesideTheProgramNamedAfterIt) {
  struct Case {
    std::string_view program;
    std::string_view dir;
    std::string_view name;
  };
  const Case cases[] = {
      {"/usr/local/bin/zarno", "/usr/local/bin/", "zarno"},
      {"/opt/z/EDIT.EXE", "/opt/z/", "EDIT"},
      {"/opt/z/zarno.v2.bin", "/opt/z/", "zarno.v2"},
      {"/opt/z/.zarno", "/opt/z/", ".zarno"},
      {"/zarno", "/", "zarno"},
      {"/a dir/with \xe9/zarno", "/a dir/with \xe9/", "zarno"},
      {"", "/work/", ""},  // unknown: the current directory, no name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program));
    const TProgramPaths paths = ProgramPathsFor(c.program, "/work");
    EXPECT_EQ(paths.Dir, c.dir);
    EXPECT_EQ(paths.Name, c.name);
    EXPECT_EQ(paths.OptionsFile, std::string(c.dir) + std::string(c.name) + ".OPT");
    EXPECT_EQ(paths.HelpFile, std::string(c.dir) + "ZARNONL.HLP");
    EXPECT_EQ(paths.FailureLog, std::string(c.dir) + std::string(c.name) + ".LOG");
  }
  const std::string longDir = "/" + std::string(300, 'd') + "/";
  EXPECT_EQ(ProgramPathsFor(longDir + "zarno", "/").OptionsFile, longDir + "zarno.OPT")
      << "a path is never cut";
}

TEST(ProgramPaths, ComputedFromTheRunningProgram) {
  ComputeProgramPaths();
  EXPECT_EQ(ProgramName, "app_tests");
  ASSERT_FALSE(ProgramDir.empty());
  EXPECT_EQ(ProgramDir.front(), '/');
  EXPECT_EQ(ProgramDir.back(), '/');
  EXPECT_EQ(OptionsFileName, ProgramDir + "app_tests.OPT");
  EXPECT_EQ(HelpFileName, ProgramDir + "ZARNONL.HLP");
  EXPECT_FALSE(HelpFilePresent);
  {
    std::FILE* help = std::fopen(HelpFileName.c_str(), "wb");
    ASSERT_NE(help, nullptr);
    std::fclose(help);
  }
  ComputeProgramPaths();
  EXPECT_TRUE(HelpFilePresent);
  std::remove(HelpFileName.c_str());
}

}  // namespace
