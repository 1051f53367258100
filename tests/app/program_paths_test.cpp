// Tests of where the options and help files are looked for.
#include "app/program_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "os/file_system.h"
#include "support/scratch_dir.h"

namespace {

// Only the last extension is dropped from the name: "zarno.v2.bin" gives "zarno.v2", while the dot
// that starts ".zarno" counts as part of the name.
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
    // "/work" stands for the current directory and shows up only in the row with the empty program
    // path, where it gains a closing slash so that file names can be appended directly.
    const TProgramPaths paths = ProgramPathsFor(c.program, "/work");
    EXPECT_EQ(paths.Dir, c.dir);
    EXPECT_EQ(paths.Name, c.name);
    // The options file and the log carry the program's name, so the empty name gives "/work/.OPT".
    // The help file's name is fixed.
    EXPECT_EQ(paths.OptionsFile, std::string(c.dir) + std::string(c.name) + ".OPT");
    EXPECT_EQ(paths.HelpFile, std::string(c.dir) + "ZARNONL.HLP");
    EXPECT_EQ(paths.FailureLog, std::string(c.dir) + std::string(c.name) + ".LOG");
  }
  const std::string longDir = "/" + std::string(300, 'd') + "/";
  EXPECT_EQ(ProgramPathsFor(longDir + "zarno", "/").OptionsFile, longDir + "zarno.OPT")
      << "a path is never cut";
}

// The expected names hold only while the test binary is called app_tests, its directory is
// writable and no help file is there at the start.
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
  // HelpFilePresent is a result stored by ComputeProgramPaths, so the new file is noticed only by
  // calling it again.
  ComputeProgramPaths();
  EXPECT_TRUE(HelpFilePresent);
  // Left behind, the file would make the earlier check that HelpFilePresent is false fail on the
  // next run.
  std::remove(HelpFileName.c_str());
}

TEST(ProgramPaths, OptionsGoToTheConfigDirectoryWhenTheProgramsIsReadOnly) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  ::mkdir(dir.Path("bin").c_str(), 0755);
  const std::string beside = dir.Path("bin/zarno.OPT");
  const std::string home = dir.Path("home");
  const std::string config = home + "/.config/zarno/zarno.OPT";
  const std::string xdg = dir.Path("xdg");

  // A writable program directory keeps the file, whether or not it exists yet.
  TOptionsPlace place = OptionsPlaceFor(beside, nullptr, home.c_str());
  EXPECT_EQ(place.Write, beside);
  EXPECT_EQ(place.Read, beside);
  dir.Write("bin/zarno.OPT", "* zarno options\r\n");
  EXPECT_EQ(OptionsPlaceFor(beside, nullptr, home.c_str()).Write, beside);

  // A read-only file, or a read-only directory without the file: the config directory,
  // read from the program's file until the config file exists.
  ::chmod(beside.c_str(), 0444);
  // The options file now exists but is read-only, so Write moves to the config path. Read stays
  // with the old file because nothing exists at the config path yet.
  place = OptionsPlaceFor(beside, nullptr, home.c_str());
  EXPECT_EQ(place.Write, config);
  EXPECT_EQ(place.Read, beside);
  ::unlink(beside.c_str());
  ::chmod(dir.Path("bin").c_str(), 0555);
  place = OptionsPlaceFor(beside, nullptr, home.c_str());
  EXPECT_EQ(place.Write, config);
  // An absolute XDG_CONFIG_HOME replaces home/.config. The xdg directory was never made, so a
  // place is named without its directories having to exist.
  EXPECT_EQ(OptionsPlaceFor(beside, xdg.c_str(), home.c_str()).Write, xdg + "/zarno/zarno.OPT");
  EXPECT_EQ(OptionsPlaceFor(beside, "relative", home.c_str()).Write, config)
      << "a relative XDG_CONFIG_HOME is ignored";
  EXPECT_EQ(OptionsPlaceFor(beside, nullptr, nullptr).Write, beside) << "no home: no other place";
  // Neither home nor .config exists yet, so the whole chain has to be made before the file can be
  // written.
  ASSERT_TRUE(MakeDirectories(home + "/.config/zarno", 0700).IsOk());
  dir.Write("home/.config/zarno/zarno.OPT", "");
  // An empty config file is enough to move Read away from the program's directory: its existence
  // counts, not its contents.
  EXPECT_EQ(OptionsPlaceFor(beside, nullptr, home.c_str()).Read, config);
  ::chmod(dir.Path("bin").c_str(), 0755);
}

// An installed program keeps its options out of the system directory it lives in, even
// where it could write there (root): the package leaves nothing behind when it goes.
TEST(ProgramPaths, AnInstalledProgramWritesItsOptionsToTheConfigDirectory) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  ::mkdir(dir.Path("bin").c_str(), 0755);
  const std::string beside = dir.Path("bin/zarno.OPT");
  const std::string home = dir.Path("home");
  const std::string config = home + "/.config/zarno/zarno.OPT";
  // The directory is writable here, so only the last argument, true for an installed program, can
  // move Write to the config path.
  TOptionsPlace place = OptionsPlaceFor(beside, nullptr, home.c_str(), true);
  EXPECT_EQ(place.Write, config);
  EXPECT_EQ(place.Read, beside) << "read from beside the program until the config file exists";
  EXPECT_EQ(OptionsPlaceFor(beside, nullptr, home.c_str(), false).Write, beside);
  EXPECT_EQ(OptionsPlaceFor(beside, nullptr, nullptr, true).Write, beside) << "no other place";
}

TEST(ProgramPaths, HelpFileBesideTheProgramOrInstalled) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  ASSERT_TRUE(MakeDirectories(dir.Path("bin"), 0755).IsOk());
  ASSERT_TRUE(MakeDirectories(dir.Path("share/zarno"), 0755).IsOk());
  // HelpFileFor appends to the directory as given, so the closing slash is needed.
  const std::string bin = dir.Path("bin/");
  EXPECT_EQ(HelpFileFor(bin), bin + "ZARNONL.HLP") << "neither: the first, for the message";
  dir.Write("share/zarno/ZARNONL.HLP", "x");
  // The installed place is reached from the program's directory through "..", and the path is
  // returned with that step still in it.
  EXPECT_EQ(HelpFileFor(bin), bin + "../share/zarno/ZARNONL.HLP");
  dir.Write("bin/ZARNONL.HLP", "x");
  // Both files exist now, and the one beside the program wins.
  EXPECT_EQ(HelpFileFor(bin), bin + "ZARNONL.HLP");
}

}  // namespace
