/*
 * Pins down the path helpers: splitting a path into parts, folding it into a full path, and naming
 * backups. Apart from the current-directory test, these work on text alone, so the tables use
 * paths that need not exist. The base and home directories are passed in to `ExpandPathFrom`,
 * which keeps its results independent of the machine.
 */
#include "os/path.h"

#include <gtest/gtest.h>

#include "os/file_system.h"

namespace {

TEST(SplitPath, SplitsAtLastSlashAndLastDotOfTheName) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // A dot that starts the name is part of the name, so ".bashrc" has no extension, while
  // ".config.old" splits at its second dot. Dots in the directory part do not count, and "..",
  // though it ends in a dot, is a whole name.
  const Case cases[] = {
      {"/home/u/notes.txt", "/home/u/", "notes", ".txt"},
      {"README", "", "README", ""},
      {"/src/archive.tar.gz", "/src/", "archive.tar", ".gz"},
      {"/dir.d/file", "/dir.d/", "file", ""},
      {"/home/u/.bashrc", "/home/u/", ".bashrc", ""},
      {".config.old", "", ".config", ".old"},
      {"a.", "", "a", "."},
      {"/x/..", "/x/", "..", ""},
      {"/", "/", "", ""},
      {"/tmp/", "/tmp/", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TPathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.Dir, c.dir);
    EXPECT_EQ(parts.Name, c.name);
    EXPECT_EQ(parts.Ext, c.ext);
    // Splitting loses nothing: the three parts joined in order give back the exact input.
    EXPECT_EQ(parts.Dir + parts.Name + parts.Ext, c.path);
  }
}

TEST(ExpandPathFrom, FoldsAndAnchorsAgainstTheBase) {
  struct Case {
    const char* path;
    const char* base;
    const char* want;
  };
  // In "/a//b/./c/../d" the empty and "." parts drop out and ".." removes "c", leaving "/a/b/d".
  // Going above the root stays at the root, but with an empty base a leading ".." is kept. A path
  // that ends in a slash, "." or ".." comes out with a trailing slash.
  const Case cases[] = {
      {"notes.txt", "/home/u", "/home/u/notes.txt"},
      {"../x", "/home/u", "/home/x"},
      {"/a//b/./c/../d", "/home/u", "/a/b/d"},
      {"/../../etc", "/home/u", "/etc"},
      {"..", "/", "/"},
      {"", "/home/u", "/home/u/"},
      {".", "/home/u", "/home/u/"},
      {"sub/", "/home/u", "/home/u/sub/"},
      {"sub/..", "/home/u", "/home/u/"},
      {"~/n.txt", "/home/u", "/h/n.txt"},
      {"~", "/home/u", "/h/"},
      {"~user/x", "/home/u", "/home/u/~user/x"},
      {"a/~/b", "/home/u", "/home/u/a/~/b"},
      {"a/../../b", "", "../b"},
      {"a/..", "", "./"},
      {"/tmp/a*.txt", "/home/u", "/tmp/a*.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " from " + c.base);
    EXPECT_EQ(ExpandPathFrom(c.path, c.base, "/h"), c.want);
  }
}

TEST(ExpandPathFrom, LeavesTildeAloneWithoutAnAbsoluteHome) {
  // With no absolute home to put in its place, "~" is treated as an ordinary name under the base.
  EXPECT_EQ(ExpandPathFrom("~/x", "/w", ""), "/w/~/x");
  EXPECT_EQ(ExpandPathFrom("~/x", "/w", "relative"), "/w/~/x");
}

TEST(ExpandPath, UsesTheCurrentDirectory) {
  const TResult<std::string> cwd = CurrentDirectory();
  ASSERT_TRUE(cwd.IsOk());
  // At the root the prefix must be empty, or the expected text would begin with two slashes.
  const std::string dir = cwd.Get() == "/" ? "" : cwd.Get();
  EXPECT_EQ(ExpandPath("x/./y.txt"), dir + "/x/y.txt");
  EXPECT_EQ(ExpandPath(""), dir + "/");
}

TEST(ReplaceExtension, GivesTheBackupName) {
  struct Case {
    const char* path;
    const char* want;
  };
  // Just the last extension is replaced, and a name without one gains it. A name already ending in
  // ".BAK" maps to itself, so a backup's own backup name is the same file.
  const Case cases[] = {
      {"README", "README.BAK"},
      {"a.txt", "a.BAK"},
      {"/w/archive.tar.gz", "/w/archive.tar.BAK"},
      {"/dir.d/file", "/dir.d/file.BAK"},
      {"/w/.bashrc", "/w/.bashrc.BAK"},
      {"/w/x.BAK", "/w/x.BAK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(BackupNameOf(c.path), c.want);
  }
  EXPECT_EQ(ReplaceExtension("/w/a.txt", ".OPT"), "/w/a.OPT");
}

TEST(PathParts, JoinDirectoryNameAndWildcards) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  // An absolute second part replaces the directory instead of being appended to it.
  EXPECT_EQ(JoinPath("/a", "/etc/x"), "/etc/x");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(DirectoryOf("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(DirectoryOf("c.txt"), "");
  EXPECT_EQ(NameOf("/a/b/c.txt"), "c.txt");
  EXPECT_TRUE(HasWildcards("/a/*.txt"));
  EXPECT_TRUE(HasWildcards("file?.c"));
  // Wildcards count in the last name alone, so those in directory names are ignored.
  EXPECT_FALSE(HasWildcards("/we*rd/dir?/file.c"));
  EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(WithTrailingSlash("/a//"), "/a/");
  EXPECT_EQ(WithTrailingSlash("/"), "/");
  EXPECT_EQ(WithoutTrailingSlash("/a/"), "/a");
  EXPECT_EQ(WithoutTrailingSlash("/"), "/");
  EXPECT_EQ(WithoutTrailingSlash("//"), "/");
}

}  // namespace
