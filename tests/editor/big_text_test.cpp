// Texts of megabytes with big texts on: a file with mixed line ends through load, edits at
// both ends and save, with its backup; search and replace-all over the whole text; and a
// single line of ten megabytes. With big texts off the same file is refused whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/file_editor.h"
#include "editor/text_file_format.h"
#include "program/option_settings.h"
#include "support/scratch_dir.h"
#include "ui/view_constants.h"

namespace {

constexpr size_t tenMegabytes = 10u << 20;

std::vector<uint16_t> Kinds;

uint16_t RecordingHook(uint16_t kind, void*) {
  Kinds.push_back(kind);
  return cmCancel;
}

class TBigEditor : public TFileEditor {
 public:
  explicit TBigEditor(std::string_view fileName)
      : TFileEditor(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr, fileName) {}
};

// About `size` bytes of numbered lines; every third ends in a lone LF, the others in CR LF,
// and some hold a Tab and "vos".
std::string MixedLines(size_t size) {
  std::string text;
  text.reserve(size + 100);
  for (int i = 0; text.size() < size; ++i) {
    text += "regel " + std::to_string(i) + "\tde snelle bruine vos";
    text += i % 3 == 0 ? "\n" : "\r\n";
  }
  return text;
}

// Every occurrence of `find` in `text` replaced by `by`, left to right.
std::string ReplacedAll(const std::string& text, const std::string& find, const std::string& by) {
  std::string out;
  size_t from = 0;
  for (size_t p = text.find(find); p != std::string::npos; p = text.find(find, from)) {
    out.append(text, from, p - from);
    out += by;
    from = p + find.size();
  }
  out.append(text, from);
  return out;
}

class BigTextTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.IsValid());
    ResetOptionSettings();
    EditOptions = 0x0700;  // backup on, as at start-up
    BigTextsAllowed = true;
    Kinds.clear();
    EditorDialogHook = RecordingHook;
  }
  void TearDown() override {
    EditorDialogHook = DefaultEditorDialog;
    BigTextsAllowed = false;
    FindText.clear();
    ReplaceText.clear();
  }

  TScratchDir Dir;
};

TEST_F(BigTextTest, MixedLineEndsLoadEditAtBothEndsAndSaveByteExact) {
  const std::string original = MixedLines(tenMegabytes);
  Dir.Write("big.log", original);
  TBigEditor editor(Dir.Path("big.log"));
  ASSERT_TRUE(editor.IsValid);
  const std::string memory = ToMemoryLineEnds(original);
  ASSERT_EQ(editor.TextLength, memory.size());
  ASSERT_EQ(editor.Text(), memory);
  EXPECT_TRUE(editor.UnixFlag) << "lone LFs make it a Unix file";
  EXPECT_EQ(editor.LineCount(),
            static_cast<int>(std::count(memory.begin(), memory.end(), '\r')) + 1);

  editor.MoveCursorTo(editor.TextLength, 0);
  ASSERT_TRUE(editor.InsertText("einde\r\n", false));
  editor.MoveCursorTo(0, 0);
  ASSERT_TRUE(editor.InsertText("begin\r\n", false));
  ASSERT_TRUE(editor.Save());

  const std::string edited = "begin\r\n" + memory + "einde\r\n";
  EXPECT_EQ(Dir.Read("big.log"), ToUnixLineEnds(edited));
  EXPECT_EQ(Dir.Read("big.BAK"), original);
  EXPECT_TRUE(Kinds.empty());
}

TEST_F(BigTextTest, CrLfFileSavesBackByteForByte) {
  std::string original;
  for (int i = 0; original.size() < tenMegabytes; ++i) {
    original += "line " + std::to_string(i) + "\r\n";
  }
  Dir.Write("dos.txt", original);
  TBigEditor editor(Dir.Path("dos.txt"));
  ASSERT_TRUE(editor.IsValid);
  EXPECT_FALSE(editor.UnixFlag);
  editor.MoveCursorTo(editor.TextLength / 2, 0);
  ASSERT_TRUE(editor.InsertText("x", false));
  editor.BackSpace();
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Dir.Read("dos.txt"), original);
}

TEST_F(BigTextTest, OverTheLimitIsRefusedWholeAndNamesTheOption) {
  Dir.Write("big.log", std::string(70000, 'x'));
  BigTextsAllowed = false;
  TBigEditor small(Dir.Path("big.log"));
  EXPECT_FALSE(small.IsValid);
  EXPECT_EQ(small.TextLength, 0u);
  EXPECT_EQ(Kinds, (std::vector<uint16_t>{dhFileTooLarge}));

  // A file past the big limit is refused by its size, without being read: a sparse file
  // of a gigabyte takes no room on the disk.
  Kinds.clear();
  BigTextsAllowed = true;
  Dir.Write("huge.log", "");
  ASSERT_EQ(::truncate(Dir.Path("huge.log").c_str(), 1ll << 30), 0);
  TBigEditor huge(Dir.Path("huge.log"));
  EXPECT_FALSE(huge.IsValid);
  EXPECT_EQ(huge.TextLength, 0u);
  EXPECT_EQ(Kinds, (std::vector<uint16_t>{dhFileTooLarge}));
}

TEST_F(BigTextTest, SearchAndReplaceAllOverTenMegabytes) {
  const std::string memory = ToMemoryLineEnds(MixedLines(tenMegabytes));
  Dir.Write("big.txt", memory);
  TBigEditor editor(Dir.Path("big.txt"));
  ASSERT_TRUE(editor.IsValid);

  // The last line's "vos", found forwards from the start and backwards from the end.
  const size_t last = memory.rfind("vos");
  FindText = "vos";
  editor.MoveCursorTo(static_cast<uint32_t>(last - 10), 0);
  ASSERT_TRUE(editor.Search("vos", eoCaseSensitive));
  EXPECT_EQ(editor.SelectionStart, last);
  editor.MoveCursorTo(editor.TextLength, 0);
  ASSERT_TRUE(editor.Search("vos", eoCaseSensitive | eoBackward));
  EXPECT_EQ(editor.SelectionStart, last);
  EXPECT_EQ(editor.CursorPos.Y,
            static_cast<int>(std::count(memory.begin(), memory.begin() + last, '\r')));

  // Replace-all with a longer text grows the buffer through many steps.
  ReplaceText = "wolf";
  editor.MoveCursorTo(0, 0);
  EditOptions = eoDoReplace | eoReplaceAll | eoCaseSensitive;
  editor.DoSearchReplace();
  const std::string want = ReplacedAll(memory, "vos", "wolf");
  EXPECT_EQ(editor.TextLength, want.size());
  EXPECT_EQ(editor.Text(), want);
  editor.CheckInvariants();
}

TEST_F(BigTextTest, ASingleLineOfTenMegabytes) {
  std::string line(tenMegabytes, 'a');
  line.replace(tenMegabytes - 100, 3, "vos");
  Dir.Write("line.txt", line);
  TBigEditor editor(Dir.Path("line.txt"));
  ASSERT_TRUE(editor.IsValid);
  EXPECT_EQ(editor.LineCount(), 1);

  // To the end of the line and typing there, then back: the columns are those of the text.
  editor.MoveCursorTo(editor.TextLength, 0);
  EXPECT_EQ(editor.CursorPos.X, static_cast<int>(tenMegabytes));
  for (char c : std::string("xyz")) {
    editor.InsertChar(static_cast<uint8_t>(c), false);
  }
  EXPECT_EQ(editor.CursorPos.X, static_cast<int>(tenMegabytes + 3));
  EXPECT_EQ(editor.IndicatorPos.X, static_cast<int>(tenMegabytes + 3));
  editor.MoveCursorTo(0, 0);
  ASSERT_TRUE(editor.Search("vos", 0));
  EXPECT_EQ(editor.SelectionStart, tenMegabytes - 100);
  EXPECT_EQ(editor.CursorPos.X, static_cast<int>(tenMegabytes - 97));
  editor.CheckInvariants();
  EXPECT_EQ(editor.Text(), line + "xyz");
}

// Copying a selection that reaches past 64 KiB hands the whole of it to the clipboard and to
// the terminal's clipboard hook, and cutting removes all of it.
TEST_F(BigTextTest, CutAndCopyOfMoreThanSixtyFourKilobytes) {
  const std::string memory = ToMemoryLineEnds(MixedLines(200000));
  Dir.Write("big.txt", memory);
  TBigEditor editor(Dir.Path("big.txt"));
  ASSERT_TRUE(editor.IsValid);
  TBigEditor clip("");
  clip.CanUndo = false;
  ClipboardEditor = &clip;
  static std::string handed;
  handed.clear();
  ClipboardCopyHook = [](std::string_view text) { handed = text; };
  ::alarm(60);  // a copy that never ends fails the test instead of hanging the run
  editor.SelectAll();
  EXPECT_TRUE(editor.CopyToClipboard());
  EXPECT_EQ(handed, memory);
  EXPECT_EQ(clip.Text(), memory);
  editor.SetSelection(10, 150000, false);
  handed.clear();
  EXPECT_TRUE(editor.CutToClipboard());
  ::alarm(0);
  EXPECT_EQ(handed, memory.substr(10, 150000 - 10));
  EXPECT_EQ(editor.Text(), memory.substr(0, 10) + memory.substr(150000));
  ClipboardCopyHook = nullptr;
  ClipboardEditor = nullptr;
}

}  // namespace
