/*
 * Checks the tree that BuildDirTree draws from a path and its subdirectories, and the names that
 * ListSubdirectories reads from disk. The tree tests touch no files: they compare the drawn lines
 * as code page 437 bytes, the Selected index and the path behind an entry. The listing test works
 * in a temporary directory that it removes at the end.
 */
#include "framework/dir_tree.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const TDirTree& tree) {
  std::vector<std::string> out;
  for (const TDirTreeEntry& e : tree.Entries) {
    out.push_back(e.Text);
  }
  return out;
}

TEST(BuildDirTree, DrawsThePathAndTheSubdirectories) {
  const TDirTree tree = BuildDirTree("/home/ann", {"bin", "doc"});
  // The literals are split after a hex escape because C++ would take the first letter of "ann",
  // "bin" or "doc" as one more hex digit.
  const std::vector<std::string> want = {
      "Stations",
      "\xC0\xC4\xC2/",
      "  \xC0\xC4\xC2home",
      "    \xC0\xC4\xC2"
      "ann",
      "      \xC0\xC2\xC4"
      "bin",
      "       \xC0\xC4"
      "doc",
  };
  EXPECT_EQ(Texts(tree), want);
  EXPECT_EQ(tree.Selected, 3u);
  EXPECT_EQ(tree.Entries[0].Dir, "");
  EXPECT_EQ(tree.Entries[2].Dir, "/home");
  EXPECT_EQ(tree.Entries[5].Dir, "/home/ann/doc");
}

TEST(BuildDirTree, ClosesTheLastEntryWhateverItIs) {
  struct TCase {
    std::string Dir;
    std::vector<std::string> Subdirs;
    std::string WantLast;
    size_t WantSelected;
  };
  // An entry with nothing below it ends in C4 C4 instead of C4 C2. Selected stays on the given
  // directory: "/home" with "x" below it selects index 2, not the last entry at 3.
  const TCase cases[] = {
      {"/home", {}, "  \xC0\xC4\xC4home", 2},
      {"/home", {"x"}, "    \xC0\xC4\xC4x", 2},
      {"/",
       {"etc"},
       "  \xC0\xC4\xC4"
       "etc",
       1},
      {"/", {}, "\xC0\xC4\xC4/", 1},
      {"", {}, "\xC0\xC4\xC4/", 1},  // "Stations": the single root
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Dir);
    const TDirTree tree = BuildDirTree(c.Dir, c.Subdirs);
    EXPECT_EQ(tree.Entries.back().Text, c.WantLast);
    EXPECT_EQ(tree.Selected, c.WantSelected);
  }
}

TEST(ListSubdirectories, SkipsHiddenAndFilesAndSortsWhenAsked) {
  std::string pattern = testing::TempDir() + "zarno-dt-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root(pattern);
  for (const char* name : {"beta", "Alpha", ".git", "alpha"}) {
    std::filesystem::create_directory(root / name);
  }
  { std::ofstream(root / "file.txt") << "x"; }
  const std::vector<std::string> want = {"Alpha", "alpha", "beta"};
  EXPECT_EQ(ListSubdirectories(pattern, true), want);
  // Unsorted names come in whatever order the file system gives, so only their count can be
  // checked.
  EXPECT_EQ(ListSubdirectories(pattern, false).size(), 3u);
  EXPECT_TRUE(ListSubdirectories(pattern + "/missing", true).empty());
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace
