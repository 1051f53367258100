/*
 * Checks how document titles are made: shortening a path to a width, choosing between the
 * clipboard, untitled and file names, and putting a number in front. Shortening drops whole
 * directory names and never cuts the file name, so a shortened path can still be wider than asked.
 */
#include "windows/doc_titles.h"

#include <gtest/gtest.h>

#include <string>

#include "os/cp437.h"
#include "windows/short_path.h"

namespace {

TEST(ShortenPath, KeepsWholeTrailingDirectoriesThatFit) {
  struct Case {
    const char* path;
    std::size_t maxSize;
    const char* expected;
  };
  // The form /../c/d/longname.txt takes 4 characters for /../, 4 for c/d/ and 12 for the name, 20
  // in all, so width 19 drops c as well.
  const Case cases[] = {
      // Fits: unchanged, also exactly at the width.
      {"/a/b/c/d/longname.txt", 21, "/a/b/c/d/longname.txt"},
      {"/a/b/c/d/longname.txt", 40, "/a/b/c/d/longname.txt"},
      // Leading directories give way to "..", whole names only.
      {"/a/b/c/d/longname.txt", 20, "/../c/d/longname.txt"},
      {"/a/b/c/d/longname.txt", 19, "/../d/longname.txt"},
      {"/teksten/brieven/oud1/brief.txt", 25, "/../oud1/brief.txt"},
      {"/teksten/brieven/oud1/brief.txt", 26, "/../brieven/oud1/brief.txt"},
      // The name alone when it fills the width.
      {"/a/b/c/d/longname.txt", 12, "longname.txt"},
      {"/a/b/c/d/longname.txt", 5, "longname.txt"},
      // No room for "/../" before the name: the name alone, never "/..name".
      {"/aaaa/longname.txt", 15, "longname.txt"},
      {"/aaaa/longname.txt", 16, "/../longname.txt"},
      // Relative paths have no leading "/".
      {"dir/sub/file.txt", 14, "../file.txt"},
      {"dir/sub/file.txt", 15, "../sub/file.txt"},
      {"/", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.maxSize));
    const std::string shortened = ShortenPath(c.path, c.maxSize);
    EXPECT_EQ(shortened, c.expected);
    // Width 0 yields the bare name. That is the one result allowed to exceed the width, so the
    // size check skips it.
    const std::string name = ShortenPath(c.path, 0);
    if (shortened != name) {
      EXPECT_LE(shortened.size(), c.maxSize);
    }
  }
}

TEST(DocTitleText, NamesClipboardUntitledAndFiles) {
  struct Case {
    const char* fileName;
    bool isClipboard;
    std::size_t maxSize;
    bool withPath;
    std::string expected;
  };
  // The clipboard flag wins over a file name. /../teksten/notes.txt takes 21 characters, so at 20
  // only /../notes.txt is left.
  const Case cases[] = {
      {"", true, 31, true, std::string("Klembord"_cp)},
      {"/home/u/notes.txt", true, 31, false, std::string("Klembord"_cp)},
      {"", false, 31, true, std::string("Naamloos"_cp)},
      {"/home/u/notes.txt", false, 31, false, "notes.txt"},
      {"/home/u/notes.txt", false, 31, true, "/home/u/notes.txt"},
      {"/home/u/teksten/notes.txt", false, 20, true, "/../notes.txt"},
      {"/home/u/teksten/notes.txt", false, 21, true, "/../teksten/notes.txt"},
      // UTF-8 names are shown in code page 437.
      {"/tmp/\xC3\xA9t\xC3\xA9.txt", false, 31, false, std::string("été.txt"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(DocTitleText(c.fileName, c.isClipboard, c.maxSize, c.withPath), c.expected);
  }
  // The path of 121 characters fits the requested 200, so only the maxTitleLength cap can shorten
  // it.
  const std::string longName = "/" + std::string(120, 'x');
  EXPECT_EQ(DocTitleText(longName, false, 200, true).size(), maxTitleLength);
}

TEST(NumberedDocTitle, HotKeyOnlyBelowTen) {
  std::size_t widthSeen = 0;
  auto title = [&](std::size_t width) {
    widthSeen = width;
    return std::string("brief.txt");
  };
  // The prefix ~3~ and its space take 4 of the 31, leaving 27; 12 and a space take 3, leaving 28.
  EXPECT_EQ(NumberedDocTitle(3, 31, title), "~3~ brief.txt");
  EXPECT_EQ(widthSeen, 27u);
  EXPECT_EQ(NumberedDocTitle(12, 31, title), "12 brief.txt");
  EXPECT_EQ(widthSeen, 28u);
  EXPECT_EQ(NumberedDocTitle(0, 31, title), "~0~ brief.txt");
  // The prefix alone needs 3, more than the 2 given. The width is unsigned, so the remainder must
  // stop at 0 and not wrap.
  EXPECT_EQ(NumberedDocTitle(10, 2, title), "10 brief.txt");
  EXPECT_EQ(widthSeen, 0u);
}

}  // namespace
