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
