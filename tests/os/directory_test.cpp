/*
 * Runs ListDirectory on a scratch directory and on the root, and compares the names, attributes,
 * sizes and times it returns, then its errors and its partial result when memory runs out. The
 * fixture changes TZ for the whole process during a test and puts the old value back afterwards.
 * Tests that need a failure hold a TFaultScope and arm the fault just before the listing call, so
 * that it hits the listing and not the setup.
 */
#include "os/directory.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "os/fault_injection.h"
#include "support/scratch_dir.h"

namespace {

// Runs with TZ=UTC0 so that file times have a known local form.
class ListDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.IsValid());
    const char* tz = std::getenv("TZ");
    OldTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  void TearDown() override {
    if (OldTz) {
      ::setenv("TZ", OldTz->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Indexes a listing by name, since directory order is not defined. It returns a value, so it
  // can't use ASSERT: a failed listing is recorded as a test failure and gives an empty map, and a
  // later at() on that map throws.
  std::map<std::string, TDirEntry> ListByName(const std::string& path) {
    std::map<std::string, TDirEntry> out;
    const TResult<TDirListing> listing = ListDirectory(path);
    EXPECT_TRUE(listing.IsOk()) << listing.Status().Errno();
    if (listing.IsOk()) {
      EXPECT_FALSE(listing.Get().Truncated);
      for (const TDirEntry& e : listing.Get().Entries) {
        out[e.Name] = e;
      }
    }
    return out;
  }

  TScratchDir Dir;
  // Empty means TZ was not set at all, which TearDown restores with unsetenv; an empty string
  // would be a set value.
  std::optional<std::string> OldTz;
};

TEST_F(ListDirectoryTest, ReportsNamesAndAttributes) {
  Dir.Write("a.txt", "hello");
  Dir.Write("B.TXT", std::string(5000, 'x'));
  Dir.Write(".hidden", "");
  Dir.Write("ro.txt", "r", 0444);
  ASSERT_EQ(::mkdir(Dir.Path("sub").c_str(), 0755), 0);
  // A relative target is resolved from the link's own directory, so linkdir leads to sub and must
  // be reported as a directory. The link to nowhere must still be listed, as a plain file, and
  // must not fail the listing.
  ASSERT_EQ(::symlink("sub", Dir.Path("linkdir").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", Dir.Path("dangling").c_str()), 0);
  // 2024-03-05 14:05:09 UTC
  const struct timespec times[2] = {{1709647509, 0}, {1709647509, 0}};
  // Set after the file is written, because writing would move the modification time to now. The
  // second element of times is the modification time.
  ASSERT_EQ(::utimensat(AT_FDCWD, Dir.Path("a.txt").c_str(), times, 0), 0);

  const std::map<std::string, TDirEntry> entries = ListByName(Dir.Path());
  std::set<std::string> names;
  for (const auto& [name, entry] : entries) {
    names.insert(name);
  }
  // The parent entry is expected, but "." is not.
  EXPECT_EQ(names, (std::set<std::string>{"..", ".hidden", "B.TXT", "a.txt", "dangling", "linkdir",
                                          "ro.txt", "sub"}));

  struct Case {
    const char* name;
    bool isDirectory;
    bool isHidden;
    bool isReadOnly;
  };
  // The parent entry counts as hidden like .hidden, as both names begin with a dot.
  const Case cases[] = {
      {"a.txt", false, false, false},    {"B.TXT", false, false, false},
      {".hidden", false, true, false},   {"ro.txt", false, false, true},
      {"sub", true, false, false},       {"linkdir", true, false, false},
      {"dangling", false, false, false}, {"..", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDirEntry& e = entries.at(c.name);
    EXPECT_EQ(e.IsDirectory, c.isDirectory);
    EXPECT_EQ(e.IsHidden, c.isHidden);
    EXPECT_EQ(e.IsReadOnly, c.isReadOnly);
  }
  EXPECT_EQ(entries.at("a.txt").Size, 5u);
  EXPECT_EQ(entries.at("B.TXT").Size, 5000u);
  const TLocalTime& t = entries.at("a.txt").ModTime;
  EXPECT_EQ((std::array{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}),
            (std::array{2024, 3, 5, 14, 5, 9}));
}

TEST_F(ListDirectoryTest, OmitsParentOnlyAtTheRoot) {
  const TResult<TDirListing> root = ListDirectory("/");
  ASSERT_TRUE(root.IsOk());
  for (const TDirEntry& e : root.Get().Entries) {
    EXPECT_NE(e.Name, "..");
    EXPECT_NE(e.Name, ".");
  }
  // The counterpart of the loop above: a listing that dropped the parent everywhere would pass
  // there and fail here.
  EXPECT_EQ(ListByName(Dir.Path()).count(".."), 1u);
}

TEST_F(ListDirectoryTest, FailsOnMissingOrNonDirectory) {
  Dir.Write("file", "x");
  struct Case {
    std::string path;
    int err;
  };
  // The two causes must stay distinct, and the detail must carry the path as it was given.
  const Case cases[] = {{Dir.Path("missing"), ENOENT}, {Dir.Path("file"), ENOTDIR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TResult<TDirListing> listing = ListDirectory(c.path);
    ASSERT_FALSE(listing.IsOk());
    EXPECT_EQ(listing.Status().Errno(), c.err);
    EXPECT_EQ(listing.Status().Detail(), c.path);
  }
}

TEST_F(ListDirectoryTest, KeepsEntriesReadBeforeMemoryRanOut) {
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    Dir.Write(name, "");
  }
  TFaultScope faults;
  // The listing would have six entries: five files and the parent. The fourth allocation is
  // refused, so three are kept and the result is a success marked Truncated, not an error. Which
  // three they are depends on the directory order, so only the count is checked.
  FailNth(TFaultOp::Allocate, 4, ENOMEM);
  const TResult<TDirListing> listing = ListDirectory(Dir.Path());
  ASSERT_TRUE(listing.IsOk());
  EXPECT_TRUE(listing.Get().Truncated);
  EXPECT_EQ(listing.Get().Entries.size(), 3u);
}

TEST_F(ListDirectoryTest, ReportsAnUnreadableDirectory) {
  TFaultScope faults;
  // Mode bits would not stop a process running as root, while the injected error fails the open
  // for any user.
  FailNth(TFaultOp::Open, 1, EACCES);
  const TResult<TDirListing> listing = ListDirectory(Dir.Path());
  ASSERT_FALSE(listing.IsOk());
  EXPECT_EQ(listing.Status().Errno(), EACCES);
}

}  // namespace
