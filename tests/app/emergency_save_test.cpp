// Tests of the emergency copies: where they go, that nothing is written over, and the
// Recover lines of the options file.
#include "app/emergency_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/options_file.h"
#include "editor/file_editor.h"
#include "support/scratch_dir.h"

namespace {

class TQuietEditor : public TFileEditor {
 public:
  explicit TQuietEditor(std::string_view name)
      : TFileEditor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, name) {}
};

TEST(EmergencySave, CopiesGoBesideTheFileOrHomeAndNeverOverwrite) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  ::mkdir(dir.Path("home").c_str(), 0755);
  ::mkdir(dir.Path("docs").c_str(), 0755);
  dir.Write("docs/a.txt", "old\n");
  TQuietEditor editor(dir.Path("docs/a.txt"));
  ASSERT_TRUE(editor.InsertText("new ", false));
  const std::string home = dir.Path("home");

  EXPECT_EQ(SaveEmergencyCopy(editor, home), dir.Path("docs/a.txt.SAV"));
  EXPECT_EQ(SaveEmergencyCopy(editor, home), dir.Path("docs/a.txt.SAV2"));
  EXPECT_EQ(dir.Read("docs/a.txt.SAV"), "new old\n");
  EXPECT_EQ(dir.Read("docs/a.txt.SAV2"), "new old\n");
  EXPECT_EQ(dir.Read("docs/a.txt"), "old\n");

  // Untitled: the home directory, numbered past what is there.
  TQuietEditor untitled("");
  ASSERT_TRUE(untitled.InsertText("u", false));
  dir.Write("home/ZARNO-1.SAV", "keep");
  EXPECT_EQ(SaveEmergencyCopy(untitled, home), home + "/ZARNO-2.SAV");
  EXPECT_EQ(dir.Read("home/ZARNO-1.SAV"), "keep");
  EXPECT_EQ(dir.Read("home/ZARNO-2.SAV"), "u");

  // A directory that takes no file sends the copy home. (Root writes anywhere.)
  if (::geteuid() != 0) {
    ::chmod(dir.Path("docs").c_str(), 0555);
    EXPECT_EQ(SaveEmergencyCopy(editor, home), home + "/ZARNO-3.SAV");
    ::chmod(dir.Path("docs").c_str(), 0755);
  }
  // Nowhere to write: nothing, and no crash.
  TQuietEditor lost(dir.Path("gone/x.txt"));
  EXPECT_EQ(SaveEmergencyCopy(lost, dir.Path("no/such/home")), "");
}

// A private file's copy is as private as the file; an untitled text's copy is the user's
// alone; a shared file's copy is shared as the file is.
TEST(EmergencySave, CopiesAreNoMoreReadableThanTheirFile) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  const mode_t oldMask = ::umask(022);
  auto modeOf = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
  };
  dir.Write("secret.txt", "s\n", 0600);
  dir.Write("shared.txt", "s\n", 0664);
  for (const char* name : {"secret.txt", "shared.txt"}) {
    SCOPED_TRACE(name);
    TQuietEditor editor(dir.Path(name));
    ASSERT_TRUE(editor.InsertText("x", false));
    const std::string copy = SaveEmergencyCopy(editor, dir.Path());
    ASSERT_EQ(copy, dir.Path(name) + ".SAV");
    EXPECT_EQ(modeOf(copy), modeOf(dir.Path(name)) & 0755);
  }
  TQuietEditor untitled("");
  ASSERT_TRUE(untitled.InsertText("u", false));
  EXPECT_EQ(modeOf(SaveEmergencyCopy(untitled, dir.Path())), 0600u);
  ::umask(oldMask);
}

TEST(EmergencySave, RecoverLinesRoundTripThroughTheOptionsFile) {
  TOptionsTarget target;
  target.Lists.Recovered = {"/d/a.txt.SAV", "/h/ZARNO-1.SAV"};
  const std::string file = FormatOptions(target, "ZARNO");
  EXPECT_NE(file.find("\r\nRecover=/d/a.txt.SAV\r\nRecover=/h/ZARNO-1.SAV\r\n"), std::string::npos);
  TOptionsTarget back;
  ParseOptions(file, back);
  EXPECT_EQ(back.Lists.Recovered, target.Lists.Recovered);
  EXPECT_EQ(FormatOptions(TOptionsTarget{}, "ZARNO").find("Recover"), std::string::npos);
}

TEST(EmergencySave, MessageNamesEveryCopy) {
  const std::string text = RecoveredTextsMessage({"/d/100%s.SAV", "/h/ZARNO-1.SAV"});
  EXPECT_EQ(text, "Niet opgeslagen teksten bewaard als:\r/d/100%s.SAV\r/h/ZARNO-1.SAV");
}

}  // namespace
