/*
 * Tests how ReadFileList filters and orders a directory and how FileInfoLine formats one entry.
 * The fixture gives each list test its own temporary directory, while the line tests build
 * TFileEntry values by hand and need no disk. Failures come back as flags in the result, so the
 * tests check those beside the names.
 */
#include "framework/file_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/cp437.h"
#include "os/fault_injection.h"

namespace {

class FileListTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "zarno-fl-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  void Touch(const std::string& name) { std::ofstream(Dir + "/" + name) << "x"; }
  void MakeDir(const std::string& name) { std::filesystem::create_directory(Dir + "/" + name); }

  static std::vector<std::string> Names(const TFileCollection& files) {
    std::vector<std::string> out;
    for (const TFileEntry& e : files) {
      out.push_back(e.Name);
    }
    return out;
  }

  std::string Dir;
};

TEST_F(FileListTest, OrdersDirectoriesFirstOrLastAsAsked) {
  Touch("B.TXT");
  Touch("A.TXT");
  MakeDir("ZZ");
  Touch(".hidden");
  MakeDir(".git");
  const std::vector<std::string> first = {"..", "ZZ", "A.TXT", "B.TXT"};
  // Not the first list reversed: the files keep their order, and only the directories move to the
  // end, with ".." last of all.
  const std::vector<std::string> last = {"A.TXT", "B.TXT", "ZZ", ".."};
  EXPECT_EQ(Names(ReadFileList(Dir, "*.*", true).Files), first);
  EXPECT_EQ(Names(ReadFileList(Dir, "*.*", false).Files), last);
}

TEST_F(FileListTest, WildCardIgnoresCaseAndKeepsEveryDirectory) {
  Touch("notes.txt");
  Touch("READ.TXT");
  Touch("main.cpp");
  MakeDir("src");
  // Capitals sort before small letters, so READ.TXT precedes notes.txt.
  const std::vector<std::string> want = {"..", "src", "READ.TXT", "notes.txt"};
  EXPECT_EQ(Names(ReadFileList(Dir, "*.TXT", true).Files), want);
}

TEST_F(FileListTest, RootHasNoParentEntry) {
  const TFileListResult root = ReadFileList("/", "*.*", true);
  // A failed read could give an empty list, and the loop below would then pass without checking
  // anything.
  ASSERT_FALSE(root.DirectoryMissing);
  for (const TFileEntry& e : root.Files) {
    EXPECT_NE(e.Name, "..");
  }
}

TEST_F(FileListTest, MissingDirectoryAndRefusedMemoryAreReported) {
  EXPECT_TRUE(ReadFileList(Dir + "/nope", "*.*", true).DirectoryMissing);
  for (int i = 0; i < 20; ++i) {
    Touch("f" + std::to_string(i));
  }
  TFaultScope faults;
  FailFrom(TFaultOp::Allocate, 5, 12);
  const TFileListResult partial = ReadFileList(Dir, "*.*", true);
  EXPECT_TRUE(partial.TooMany);
  // The 20 files and ".." make 21 entries, so a smaller count shows that the reading stopped
  // early.
  EXPECT_LT(partial.Files.GetCount(), 21u);
}

TEST(FileInfoLine, ShowsDutchDatesAndBothTimeForms) {
  TFileEntry file;
  file.Name = "B.TXT";
  file.Size = 1234;
  file.Time = {.Year = 2024, .Month = 3, .Day = 7, .Hour = 14, .Minute = 5};
  TFileEntry dir;
  dir.Name = "ZZ";
  dir.IsDirectory = true;
  dir.Time = {.Year = 1999, .Month = 12, .Day = 31, .Hour = 0, .Minute = 0};
  TFileEntry odd = file;
  odd.Time.Month = 13;
  odd.Time.Hour = 11;
  struct TCase {
    const TFileEntry* Entry;
    bool Hours24;
    std::string Want;
  };
  // Hour 14 becomes 2 with "nm" and hour 0 becomes 12 with "vm". The 24-hour form has two blanks
  // in place of the suffix, which keeps the lines equally long.
  const TCase cases[] = {
      {&file, false, " B.TXT        1234      mrt  7, 2024   2:05nm"},
      {&file, true, " B.TXT        1234      mrt  7, 2024  14:05  "},
      {&dir, false, " ZZ           Directory dec 31, 1999  12:00vm"},
      {&dir, true, " ZZ           Directory dec 31, 1999   0:00  "},
      {&odd, false, " B.TXT        1234      ???  7, 2024  11:05vm"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Want);
    EXPECT_EQ(FileInfoLine(*c.Entry, c.Hours24), c.Want);
  }
}

TEST(FileInfoLine, LongAndForeignNamesAreShownInTheCodePage) {
  TFileEntry e;
  e.Name = "caf\xC3\xA9-\xE2\x82\xAC-a-very-long-name-indeed.txt";  // UTF-8 e acute, euro
  e.Time = {.Year = 2020, .Month = 1, .Day = 1};
  const std::string line = FileInfoLine(e, true, 20);
  // The name is converted before it is cut, so the accented letter and the euro sign take one
  // column each. The 22 characters are a blank, 20 of the name and a blank.
  EXPECT_EQ(line.substr(0, 22), " " + std::string("caf\x82-?-a-very-long-n") + " ");
  EXPECT_NE(line.find("jan  1, 2020"), std::string::npos);
}

}  // namespace
