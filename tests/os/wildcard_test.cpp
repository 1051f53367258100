/*
 * Checks MatchesWildcard in two ways: a table of pattern, name and expected answer covers the DOS
 * name rules, and one long name with many stars covers running time. The tests share no state, so
 * a new rule needs only another table row.
 */
#include "os/wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchesWildcard, FollowsDosNameAndExtensionRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool want;
  };
  const Case cases[] = {
      {"*.*", "notes.txt", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*.*", ".bashrc", true},
      {"*", "notes.txt", true},
      {"*", "README", true},
      {"*.TXT", "notes.txt", true},
      {"*.txt", "NOTES.TXT", true},
      {"*.TXT", "notes.txt.bak", false},
      {"*.TXT", "README", false},
      {"*.TXT", "txt", false},
      {"*.gz", "archive.tar.gz", true},
      {"*.tar", "archive.tar.gz", false},
      {"*.tar.gz", "ARCHIVE.TAR.GZ", true},
      {"*.", "README", true},
      {"*.", "notes.txt", false},
      {"a?.c", "ab.c", true},
      {"a?.c", "a.c", false},
      {"a?.c", "abc.c", false},
      {"?*", "", false},
      {"readme", "README", true},
      {"a*", "abc.txt", true},
      {"*b*.*", "abc.txt", true},
      {"*b*.*", "ac.btxt", false},
      {"*.t?t", "x.txt", true},
      {"*.t?t", "x.tt", false},
      {"*.ÄB", "x.äb", false},  // only ASCII letters fold
      {"*.ÄB", "x.ÄB", true},
      {"dir/*.*", "x.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.want);
  }
}

TEST(MatchesWildcard, StaysFastOnManyStars) {
  // None of the 4000 letters is a 'b', so the answer is false; a matcher that retried the splits
  // of all ten stars would take far too long to get there.
  const std::string name(4000, 'a');
  EXPECT_FALSE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*b", name));
}

}  // namespace
