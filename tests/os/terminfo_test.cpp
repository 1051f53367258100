// Terminfo: compiled entries are built here byte by byte, in both formats, whole, damaged
// and cut short, and found in directories laid out as ncurses lays them out.
#include "os/terminfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

// Assembles terminfo entries in memory and checks the reader at three depths: the flag inside one
// entry, the search for an entry through a list of directories, and the path from the environment
// to a yes or no. Booleans makes the flag array and Entry wraps it in header, names, numbers and
// strings. The tests then damage the result or write it to scratch directories. The two octal
// numbers are the magic values that open an entry and decide the width of its numbers.
constexpr int legacy = 0432;
constexpr int wideNumbers = 01036;
constexpr size_t bce = static_cast<size_t>(TTerminfoFlag::BackColorErase);

// Writes the low byte first whatever the host's byte order: 0432 is 0x011A and becomes 0x1A 0x01.
void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A compiled entry with these booleans, a few numbers and strings.
std::string Entry(int magic, const std::vector<int>& booleans,
                  const std::string& names = "zt|zarno test terminal") {
  const int numbers = 3;
  const std::string table = std::string("\x1b[H\0\x1b[K\0", 8);
  std::string out;
  // The header is six 16-bit values, 12 bytes. The name size counts the closing NUL, so the
  // default names of 22 characters are declared as 23.
  for (const int value :
       {magic, static_cast<int>(names.size()) + 1, static_cast<int>(booleans.size()), numbers, 2,
        static_cast<int>(table.size())}) {
    Put16(out, value);
  }
  out += names;
  out += '\0';
  for (const int value : booleans) {
    out += static_cast<char>(value);
  }
  // Numbers start at an even offset. With the default names and 38 booleans, 12 + 23 + 38 is 73,
  // so one byte is added; with 37 booleans the offset is 72 and none is.
  if (out.size() % 2 != 0) {
    out += '\0';
  }
  for (int i = 0; i < numbers; ++i) {
    Put16(out, 80);
    if (magic == wideNumbers) {
      Put16(out, 0);
    }
  }
  // String offsets stay 16 bits in both formats and count from the start of the table: 0 and 4.
  Put16(out, 0);
  Put16(out, 4);
  return out + table;
}

std::vector<int> Booleans(size_t count, int bceValue) {
  std::vector<int> values(count, 0);
  values[1] = 1;  // am, so that a flag is set somewhere else too
  if (count > bce) {
    values[bce] = bceValue;
  }
  return values;
}

TEST(Terminfo, ReadsTheEraseFlagInBothFormats) {
  struct Case {
    const char* name;
    std::string entry;
    bool valid;
    bool has;
  };
  const std::string whole = Entry(wideNumbers, Booleans(38, 1));
  std::string badMagic = whole;
  // Turns 0x021E into 0x021B, which is neither format.
  badMagic[0] = 0x1B;
  std::string negative = whole;
  negative[4] = '\xFF';  // the boolean count
  negative[5] = '\xFF';
  std::string unterminated = whole;
  unterminated[12 + 22] = 'x';  // the names' closing NUL
  const Case cases[] = {
      {"legacy, set", Entry(legacy, Booleans(37, 1)), true, true},
      {"32-bit numbers, set", whole, true, true},
      {"legacy, absent", Entry(legacy, Booleans(37, 0)), true, false},
      {"cancelled", Entry(wideNumbers, Booleans(37, -2)), true, false},
      {"odd value", Entry(legacy, Booleans(37, 2)), true, false},
      {"too few booleans", Entry(legacy, Booleans(28, 1)), true, false},
      {"one name, odd booleans", Entry(legacy, Booleans(29, 1), "zt"), true, true},
      {"bad magic", badMagic, false, false},
      {"negative count", negative, false, false},
      {"names not ended", unterminated, false, false},
      {"empty", "", false, false},
      {"header only", whole.substr(0, 12), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TerminfoEntryValid(c.entry), c.valid);
    EXPECT_EQ(TerminfoEntryHas(c.entry, TTerminfoFlag::BackColorErase), c.has);
  }
  // Cut anywhere, an entry claims nothing.
  for (const int magic : {legacy, wideNumbers}) {
    const std::string entry = Entry(magic, Booleans(38, 1));
    // The flag is byte 63 with the default names, so prefixes of 64 bytes and more do contain it,
    // set, and must still be refused for what is missing after it.
    for (size_t n = 0; n < entry.size(); ++n) {
      EXPECT_FALSE(TerminfoEntryHas(entry.substr(0, n), TTerminfoFlag::BackColorErase)) << n;
    }
  }
}

TEST(Terminfo, SearchesTheDirectoriesInNcursesOrder) {
  // The empty element between the colons stands for /usr/share/terminfo, and the system
  // directories follow the list anyway, so that one appears twice.
  const std::vector<std::string> all = TerminfoDirectories("/ti", "/home/u", "/a::/b");
  const std::vector<std::string> want = {
      "/ti",           "/home/u/.terminfo",  "/a", "/usr/share/terminfo", "/b", "/etc/terminfo",
      "/lib/terminfo", "/usr/share/terminfo"};
  EXPECT_EQ(all, want);
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  EXPECT_EQ(TerminfoDirectories(nullptr, nullptr, nullptr), system);
  EXPECT_EQ(TerminfoDirectories("", "", ""), system);
}

TEST(Terminfo, FindsTheFirstValidEntryUnderItsLetterOrItsHexDigits) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  // Both layouts occur: z by letter and 7a, the hex code of 'z'. Parents come before their
  // children because create_directory makes one level.
  for (const char* sub : {"one", "one/z", "two", "two/7a", "three", "three/z"}) {
    std::filesystem::create_directory(dir.Path(sub));
  }
  const std::string set = Entry(legacy, Booleans(37, 1));
  // Twenty bytes end inside the names, so the search has to pass this file and go on to directory
  // two.
  dir.Write("one/z/zt-damaged", set.substr(0, 20));
  dir.Write("two/7a/zt-damaged", set);
  dir.Write("two/7a/zt-hex", set);
  dir.Write("one/z/zt-plain", Entry(legacy, Booleans(37, 0)));
  dir.Write("three/z/zt-plain", set);
  const std::vector<std::string> dirs = {dir.Path("missing"), dir.Path("one"), dir.Path("two"),
                                         dir.Path("three")};
  EXPECT_EQ(FindTerminfoEntry("zt-damaged", dirs), set);
  EXPECT_EQ(FindTerminfoEntry("zt-hex", dirs), set);
  // The first valid entry counts, set or not.
  EXPECT_FALSE(
      TerminfoEntryHas(FindTerminfoEntry("zt-plain", dirs), TTerminfoFlag::BackColorErase));
  // The names with a slash must not be joined into a path: under directory one,
  // "./../one/z/zt-plain" would reach a file that exists.
  for (const char* name : {"", "zt-none", ".", "..", "../one/z/zt-plain", "z/zt-plain"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindTerminfoEntry(name, dirs), "");
  }
  // A directory in the place of an entry is no entry.
  std::filesystem::create_directory(dir.Path("three/z/zt-dir"));
  EXPECT_EQ(FindTerminfoEntry("zt-dir", dirs), "");
}

TEST(Terminfo, TheEnvironmentNamesTheTerminalAndWhereItsEntryIs) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  std::filesystem::create_directory(dir.Path("z"));
  dir.Write("z/zarno-test-bce", Entry(wideNumbers, Booleans(38, 1)));
  dir.Write("z/zarno-test-plain", Entry(legacy, Booleans(37, 0)));
  dir.Write("z/zarno-test-junk", std::string(300, '\x1a'));
  // The system directories still follow TERMINFO in the search, so the missing case relies on none
  // of them having that name.
  const TScopedEnv terminfo("TERMINFO", dir.Path().c_str());
  const TScopedEnv dirs("TERMINFO_DIRS", nullptr);
  struct Case {
    const char* term;
    bool bce;
  };
  const Case cases[] = {{"zarno-test-bce", true},
                        {"zarno-test-plain", false},
                        {"zarno-test-junk", false},
                        {"zarno-test-missing", false},
                        {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term != nullptr ? c.term : "no TERM");
    // TERM changes within one process and the answer must follow it, so it cannot be kept from the
    // first call.
    const TScopedEnv term("TERM", c.term);
    EXPECT_EQ(TerminalErasesWithBackground(), c.bce);
  }
}

TEST(Terminfo, ReadsTheSystemsOwnEntriesWhereThereAreAny) {
  // Entries compiled by the system's tic: xterm's in the 32-bit number format nowadays.
  const std::vector<std::string> system = TerminfoDirectories(nullptr, nullptr, nullptr);
  struct Case {
    const char* term;
    bool bce;
  };
  int found = 0;
  for (const Case& c : {Case{"xterm-256color", true}, Case{"linux", true}, Case{"vt100", false},
                        Case{"tmux-256color", false}}) {
    const std::string entry = FindTerminfoEntry(c.term, system);
    // A system may have some of these entries and not others; absent ones are passed over, and the
    // test is skipped when none was found.
    if (!entry.empty()) {
      ++found;
      EXPECT_EQ(TerminfoEntryHas(entry, TTerminfoFlag::BackColorErase), c.bce) << c.term;
    }
  }
  if (found == 0) {
    GTEST_SKIP() << "no terminfo entries on this system";
  }
}

}  // namespace
