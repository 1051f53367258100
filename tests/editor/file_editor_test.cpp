/*
 * Loads, edits and saves real files through TFileEditor and compares what ends up on disk, in the
 * editor's fields and in the questions asked. No dialog appears: a test queues replies in Answers,
 * NextName and NextOptions, the editor calls RecordingHook, and the hook logs the question in
 * Calls and takes the next reply. Those recorders and the editor options are globals, so the
 * fixture resets them before a test and unhooks itself afterwards. Failures of the file system and
 * of memory are injected, and must be armed after any load that is meant to succeed.
 */
#include "editor/file_editor.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/file_name_record.h"
#include "os/buffer_alloc.h"
#include "os/fault_injection.h"
#include "os/key_codes.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "support/scratch_dir.h"
#include "ui/event.h"
#include "ui/view_constants.h"

namespace {

// One question the editor asked. The defaulted comparison lets a test check a whole sequence at
// once, so a missing, extra or misplaced question fails it.
struct TCall {
  uint16_t Kind;
  std::string Info;  // the file name or the record's name
  friend bool operator==(const TCall&, const TCall&) = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a TCall when a
// comparison fails.
void PrintTo(const TCall& call, std::ostream* os) { *os << call.Kind << ":" << call.Info; }

std::vector<TCall> Calls;
// Answers in order; once used up every question is cancelled. A save-as answer fills the
// record with NextName and NextOptions.
std::deque<uint16_t> Answers;
// Both values are copied into the record even when the reply is a cancel, so a cancelled dialog
// also comes back with a changed record.
std::string NextName;
uint16_t NextOptions = 0;

// The kind decides what info points to: a TFileNameRecord for the three kinds that ask for a file
// name, otherwise a std::string or null. Another kind that passes a record has to join the first
// condition, or its record would be read as a string.
uint16_t RecordingHook(uint16_t kind, void* info) {
  TCall call{kind, {}};
  if (kind == dhSaveAs || kind == dhCutToFile || kind == dhCopyToFile) {
    auto* record = static_cast<TFileNameRecord*>(info);
    // Taken before the name is overwritten, so Calls shows the name the editor proposed and not
    // the one the test answers with.
    call.Info = record->Name;
    record->Name = NextName;
    record->Options = NextOptions;
  } else if (info != nullptr) {
    call.Info = *static_cast<const std::string*>(info);
  }
  Calls.push_back(call);
  if (Answers.empty()) {
    return cmCancel;
  }
  const uint16_t answer = Answers.front();
  Answers.pop_front();
  return answer;
}

std::vector<std::string> Messages;
// Empty messages are kept as well, because an empty one is how the editor removes the message
// before it.
void RecordStatus(std::string_view message) { Messages.emplace_back(message); }

// An editor view on no screen.
class TTestEditor : public TFileEditor {
 public:
  explicit TTestEditor(std::string_view fileName)
      : TFileEditor(TRect(0, 0, 60, 20), nullptr, nullptr, nullptr, fileName) {}
};

class FileEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // directory.
    ASSERT_TRUE(Dir.IsValid());
    // Tests change options such as UnixLineEnds, DirSave and CheckOutside and do not put them
    // back, so each test begins with this reset. It comes before the assignment to EditOptions,
    // which must have the last word.
    ResetOptionSettings();
    EditOptions = 0x0700;  // backup on, as at start-up
    Calls.clear();
    Answers.clear();
    Messages.clear();
    NextName.clear();
    NextOptions = 0;
    EditorDialogHook = RecordingHook;
    EditorStatusHook = RecordStatus;
  }
  void TearDown() override {
    EditorDialogHook = DefaultEditorDialog;
    EditorStatusHook = nullptr;
    // An empty function lifts the refusal a test may have set; it is global and would otherwise
    // reach into the next test.
    SetBufferRefusal({});
  }
  // Replaces the whole text as the user would, which marks it modified.
  static void Retype(TTestEditor& editor, std::string_view text) {
    // With the whole text selected, the insertion replaces it; an empty text therefore clears the
    // editor.
    editor.SetSelection(0, editor.TextLength, false);
    // A failed ASSERT leaves only this helper. The calling test carries on with the old text.
    ASSERT_TRUE(editor.InsertText(text, false));
  }

  TScratchDir Dir;
  TFaultScope Faults;
};

TEST_F(FileEditorTest, LineFeedFileKeepsItsLineEndsOnlyWithUnixLineEnds) {
  for (bool keepUnix : {true, false}) {
    SCOPED_TRACE(keepUnix);
    UnixLineEnds = keepUnix;
    Dir.Write("lf.txt", "one\ntwo\r\nthree\n");
    TTestEditor editor(Dir.Path("lf.txt"));
    ASSERT_TRUE(editor.IsValid);
    // In memory lines end in CR LF whatever the option says: the lone LFs gain a CR and the pair
    // after "two" stays as it is. The option only decides UnixFlag, and so what a save writes.
    EXPECT_EQ(editor.Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(editor.UnixFlag, keepUnix);
    EXPECT_FALSE(editor.Modified);
    Retype(editor, "one\r\nfour\r\n");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(Dir.Read("lf.txt"), keepUnix ? "one\nfour\n" : "one\r\nfour\r\n");
    EXPECT_FALSE(editor.Modified);
  }
  EXPECT_TRUE(Calls.empty());
  // Each load and save shows its message and removes it again.
  EXPECT_EQ(Messages, (std::vector<std::string>{"Lezen...", "", "Opslaan...", "", "Lezen...", "",
                                                "Opslaan...", ""}));
}

TEST_F(FileEditorTest, GrowsPast4096WhileConverting) {
  std::string file;
  std::string memory;
  // Stops at 667 lines: 4002 bytes in the file but 4669 in memory, so only the added CRs carry the
  // text past 4096.
  while (file.size() < 4000) {
    file += "regel\n";
    memory += "regel\r\n";
  }
  Dir.Write("grow.txt", file);
  TTestEditor editor(Dir.Path("grow.txt"));
  ASSERT_TRUE(editor.IsValid);
  ASSERT_GT(memory.size(), 4096U);
  EXPECT_EQ(editor.Text(), memory);
  // 4669 / 7 gives 667 lines, plus the empty one after the last line end.
  EXPECT_EQ(editor.Extent.Y, static_cast<int>(memory.size() / 7) + 1);
}

TEST_F(FileEditorTest, SizeLimitCountsTheConversion) {
  struct TCase {
    const char* Label;
    std::string Bytes;
    bool Loads;
  };
  std::string crlf(65520, 'x');
  // Overwrites two bytes at a time, so the length stays at 65520 and every LF already has its CR.
  for (std::size_t i = 100; i + 1 < crlf.size(); i += 100) {
    crlf[i] = '\r';
    crlf[i + 1] = '\n';
  }
  std::string oneLoneLf = crlf;
  // Replaces an x, so the file is still 65520 bytes long, but the CR this LF gains makes 65521 in
  // memory, one over the limit.
  oneLoneLf[50] = '\n';
  const TCase cases[] = {
      {"exactly 65520 with CR LF", crlf, true},
      {"65520 with one lone LF", oneLoneLf, false},
      {"65521 bytes", crlf + "x", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    Calls.clear();
    Dir.Write("big.txt", c.Bytes);
    TTestEditor editor(Dir.Path("big.txt"));
    EXPECT_EQ(editor.IsValid, c.Loads);
    if (c.Loads) {
      EXPECT_EQ(editor.Text(), c.Bytes);
      EXPECT_TRUE(Calls.empty());
    } else {
      EXPECT_EQ(editor.TextLength, 0);
      EXPECT_EQ(Calls, (std::vector<TCall>{{dhFileTooLarge, ""}}));
    }
    // Neither a load nor a refused load may touch the file.
    EXPECT_EQ(Dir.Read("big.txt"), c.Bytes);
  }
}

TEST_F(FileEditorTest, RefusedMemoryGivesTheMemoryMessage) {
  Dir.Write("a.txt", std::string(5000, 'a'));
  // The function returns true for a size to refuse. Requests up to 4096 bytes are still granted,
  // so it is the room for the 5000 bytes that is lacking.
  SetBufferRefusal([](size_t size) { return size > 4096; });
  TTestEditor editor(Dir.Path("a.txt"));
  EXPECT_FALSE(editor.IsValid);
  EXPECT_EQ(editor.TextLength, 0);
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhOutOfMemory, ""}}));
}

TEST_F(FileEditorTest, EveryByteValueSurvivesLoadAndSave) {
  // All 256 values, each LF after a CR (a lone LF would gain a CR), plus a lone CR.
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    // LF is left out at its own turn, where it would follow a tab, and added right after CR below.
    if (b != '\n') {
      bytes.push_back(static_cast<char>(b));
    }
    if (b == '\r') {
      bytes.push_back('\n');
    }
  }
  bytes += "\rx\x1a";
  // Added on its own because a NUL inside the literal above would end the appended string there.
  bytes.push_back('\0');
  Dir.Write("all.bin", bytes);
  TTestEditor editor(Dir.Path("all.bin"));
  ASSERT_TRUE(editor.IsValid);
  // The lone 0x80 after 0x7F is not valid UTF-8, so the high bytes are kept one for one and not
  // converted.
  EXPECT_EQ(editor.Text(), bytes);
  EditOptions &= ~eoBackup;
  editor.MoveCursorTo(100, 0);  // the gap in the middle of the text
  ASSERT_TRUE(editor.WriteFile());
  EXPECT_EQ(Dir.Read("all.bin"), bytes);
}

TEST_F(FileEditorTest, UnreadableFilesReportReadError) {
  Dir.Write("ok.txt", "text");
  ::mkdir(Dir.Path("dir.txt").c_str(), 0755);
  struct TCase {
    const char* Label;
    std::string Name;
    TFaultOp Op;
    int Err;
  };
  const TCase cases[] = {
      {"missing", "gone.txt", TFaultOp::Allocate, 0},
      {"directory", "dir.txt", TFaultOp::Allocate, 0},
      {"no permission", "ok.txt", TFaultOp::Open, EACCES},
      {"device error", "ok.txt", TFaultOp::Read, EIO},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    Calls.clear();
    // An Err of 0 means that no fault is armed; the Op of such a case is only a filler.
    if (c.Err != 0) {
      FailNth(c.Op, 1, c.Err);
    }
    TTestEditor editor(Dir.Path(c.Name));
    // A fault that was not used up must not strike in a later case.
    ClearFaults();
    EXPECT_FALSE(editor.IsValid);
    EXPECT_EQ(editor.TextLength, 0);
    EXPECT_EQ(Calls, (std::vector<TCall>{{dhReadError, Dir.Path(c.Name)}}));
  }
  EXPECT_EQ(Dir.Read("ok.txt"), "text");
  EXPECT_FALSE(Dir.Exists("gone.txt"));
}

// Fails one step of a save at a time. The old file, the old backup and the modified mark must all
// outlive the failure, so that the user can try again.
TEST_F(FileEditorTest, FailedSaveLosesNothing) {
  struct TCase {
    const char* Label;
    TFaultOp Op;
    int Err;
    uint16_t Kind;
  };
  const TCase cases[] = {
      {"cannot create", TFaultOp::Create, EROFS, dhCreateError},
      {"disk full", TFaultOp::Write, ENOSPC, dhWriteError},
      {"flush fails", TFaultOp::Fsync, EIO, dhWriteError},
      {"rename fails", TFaultOp::Rename, EXDEV, dhWriteError},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // Written anew for each case, because the successful save at the end of the previous one
    // changed both files.
    Dir.Write("doc.txt", "old\r\n");
    Dir.Write("doc.BAK", "older\r\n");
    TTestEditor editor(Dir.Path("doc.txt"));
    Retype(editor, "new\r\n");
    Calls.clear();
    // Armed after the load, so that the first such operation is one of the save.
    FailNth(c.Op, 1, c.Err);
    EXPECT_FALSE(editor.Save());
    ClearFaults();
    EXPECT_EQ(Calls, (std::vector<TCall>{{c.Kind, Dir.Path("doc.txt")}}));
    EXPECT_TRUE(editor.Modified);
    EXPECT_EQ(Dir.Read("doc.txt"), "old\r\n");
    EXPECT_EQ(Dir.Read("doc.BAK"), "older\r\n");
    // The exact listing also proves that the failed save left no temporary file behind.
    EXPECT_EQ(Dir.Names(), (std::set<std::string>{"doc.txt", "doc.BAK"}));
    // The same editor saves once the fault is gone.
    EXPECT_TRUE(editor.Save());
    EXPECT_EQ(Dir.Read("doc.txt"), "new\r\n");
    EXPECT_EQ(Dir.Read("doc.BAK"), "old\r\n");
  }
}

TEST_F(FileEditorTest, SaveFollowsLinksAndSurvivesVanishedFiles) {
  // Through a symbolic link the file it points to is written, with its mode bits.
  Dir.Write("target.txt", "t", 0600);
  ASSERT_EQ(::symlink(Dir.Path("target.txt").c_str(), Dir.Path("link.txt").c_str()), 0);
  EditOptions &= ~eoBackup;
  TTestEditor linked(Dir.Path("link.txt"));
  Retype(linked, "via link");
  ASSERT_TRUE(linked.Save());
  EXPECT_EQ(Dir.Read("target.txt"), "via link");
  EXPECT_EQ(Dir.Mode("target.txt"), 0600U);
  // The editor keeps the name it was opened with and does not switch to the link's target.
  EXPECT_EQ(linked.FileName, Dir.Path("link.txt"));

  // A file deleted behind the editor's back is written anew, without a backup.
  EditOptions |= eoBackup;
  Dir.Write("gone.txt", "g");
  TTestEditor vanished(Dir.Path("gone.txt"));
  ::unlink(Dir.Path("gone.txt").c_str());
  Retype(vanished, "back");
  ASSERT_TRUE(vanished.Save());
  EXPECT_EQ(Dir.Read("gone.txt"), "back");
  EXPECT_FALSE(Dir.Exists("gone.BAK"));

  // A vanished directory cannot take the file: reported, and the text stays modified.
  ::mkdir(Dir.Path("sub").c_str(), 0755);
  Dir.Write("sub/f.txt", "f");
  TTestEditor orphan(Dir.Path("sub/f.txt"));
  ::unlink(Dir.Path("sub/f.txt").c_str());
  ::rmdir(Dir.Path("sub").c_str());
  Retype(orphan, "lost?");
  EXPECT_FALSE(orphan.Save());
  EXPECT_TRUE(orphan.Modified);
  // Calls was never cleared in this test, so this also shows that the saves through the link and
  // of the deleted file raised no question.
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhCreateError, Dir.Path("sub/f.txt")}}));
}

TEST_F(FileEditorTest, BackupHoldsThePreviousSave) {
  Dir.Write("A.TXT", "0");
  TTestEditor editor(Dir.Path("A.TXT"));
  Retype(editor, "1");
  ASSERT_TRUE(editor.Save());
  Retype(editor, "2");
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Dir.Read("A.TXT"), "2");
  // The first save moves "0" to the backup, the second replaces it with "1": one generation is
  // kept.
  EXPECT_EQ(Dir.Read("A.BAK"), "1");
}

TEST_F(FileEditorTest, BackupNames) {
  struct TCase {
    std::string Name;
    std::set<std::string> After;
  };
  const TCase cases[] = {
      {"README", {"README", "README.BAK"}},
      {"notes.txt", {"notes.txt", "notes.BAK"}},
      {"keep.BAK", {"keep.BAK"}},  // its own backup name: no backup, and the file is kept
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A directory for each case, so that the listing holds nothing from the other cases.
    TScratchDir dir;
    dir.Write(c.Name, "before");
    TTestEditor editor(dir.Path(c.Name));
    Retype(editor, "after");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(dir.Names(), c.After);
    EXPECT_EQ(dir.Read(c.Name), "after");
  }
  // Without eoBackup no .BAK appears.
  EditOptions &= ~eoBackup;
  // The file does not exist, so this load fails with a read error, but the editor can still take
  // text and save it under the name.
  TTestEditor editor(Dir.Path("plain.txt"));
  Retype(editor, "x");
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Dir.Names(), (std::set<std::string>{"plain.txt"}));
}

TEST_F(FileEditorTest, UnixFlagWritesLoneCrAsLineFeed) {
  TTestEditor editor(Dir.Path("cr.txt"));
  Retype(editor, "a\rb\r\nc");
  // Set after construction, since loading decides the flag from the file and the options.
  editor.UnixFlag = true;
  // Position 2 is just after the lone CR, so the gap splits the text there. The writer has to look
  // beyond the gap to see that b follows and not LF, or it would treat the CR wrongly.
  editor.MoveCursorTo(2, 0);
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Dir.Read("cr.txt"), "a\nb\nc");
}

TEST_F(FileEditorTest, EmptiedTextIsWrittenAsEmptyFile) {
  Dir.Write("e.txt", "gone soon");
  TTestEditor editor(Dir.Path("e.txt"));
  Retype(editor, "");
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(Dir.Read("e.txt"), "");
  Dir.Write("empty.txt", "");
  TTestEditor empty(Dir.Path("empty.txt"));
  EXPECT_TRUE(empty.IsValid);
  EXPECT_EQ(empty.TextLength, 0);
}

TEST_F(FileEditorTest, SelectionToFileEitherDirection) {
  TTestEditor editor("");
  Retype(editor, "ab\r\ncd\r\nef");
  for (bool cursorAtStart : {true, false}) {
    for (bool unixEnds : {false, true}) {
      SCOPED_TRACE(testing::Message() << cursorAtStart << unixEnds);
      // Positions 1 to 8 cover "b", CR LF, "cd", CR LF. The cursor may be at either end and the
      // same bytes must be written.
      editor.SetSelection(1, 8, cursorAtStart);
      ASSERT_TRUE(editor.WriteSelectionToFile(Dir.Path("block.txt"), unixEnds));
      EXPECT_EQ(Dir.Read("block.txt"), unixEnds ? "b\ncd\n" : "b\r\ncd\r\n");
    }
  }
  // Writing a block is not a save: the editor keeps its empty name, its modified mark and its own
  // UnixFlag. The line end choice holds for that one write.
  EXPECT_TRUE(editor.FileName.empty());
  EXPECT_TRUE(editor.Modified);
  EXPECT_FALSE(editor.UnixFlag);
}

TEST_F(FileEditorTest, AskFileAndWriteSelection) {
  TTestEditor editor("");
  Retype(editor, "xyz");
  editor.SetSelection(1, 3, false);
  ExtMask = "TXT";
  EXPECT_FALSE(editor.AskFileAndWriteSelection(dhCopyToFile));  // cancelled
  EXPECT_FALSE(Dir.Exists("out.txt"));
  Answers = {cmOK};
  NextName = Dir.Path("out.txt");
  EXPECT_TRUE(editor.AskFileAndWriteSelection(dhCutToFile));
  EXPECT_EQ(Dir.Read("out.txt"), "yz");
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhCopyToFile, ""}, {dhCutToFile, ""}}));
  // A name that cannot be created is reported with the full path.
  Calls.clear();
  Answers = {cmOK};
  NextName = Dir.Path("no/such/dir.txt");
  EXPECT_FALSE(editor.AskFileAndWriteSelection(dhCopyToFile));
  // The question for the name comes first in Calls, so the error is the last entry.
  EXPECT_EQ(Calls.back(), (TCall{dhCreateError, Dir.Path("no/such/dir.txt")}));
}

TEST_F(FileEditorTest, SaveAsTakesTheNewNameOnlyOnSuccess) {
  UnixLineEnds = true;
  Dir.Write("old.txt", "x\n");
  TTestEditor editor(Dir.Path("old.txt"));
  ASSERT_TRUE(editor.UnixFlag);
  // The dialog gets the full name and the ticked Unix box; the user unticks it.
  Answers = {cmOK};
  NextName = Dir.Path("new.txt");
  NextOptions = 0;
  ASSERT_TRUE(editor.SaveAs());
  EXPECT_EQ(editor.FileName, Dir.Path("new.txt"));
  EXPECT_FALSE(editor.UnixFlag);
  // The file had a bare LF; with the box unticked the new file gets CR LF.
  EXPECT_EQ(Dir.Read("new.txt"), "x\r\n");
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhSaveAs, Dir.Path("old.txt")}}));

  // A failed write puts the old name back.
  Calls.clear();
  Answers = {cmOK};
  NextName = Dir.Path("missing/dir.txt");
  NextOptions = fnUnixLineEnds;
  // The dialog ticked the Unix box this time, so the flag checked below shows that a failed write
  // undoes the line end choice as well as the name.
  EXPECT_FALSE(editor.SaveAs());
  EXPECT_EQ(editor.FileName, Dir.Path("new.txt"));
  EXPECT_FALSE(editor.UnixFlag);
  EXPECT_EQ(Calls.back(), (TCall{dhCreateError, Dir.Path("missing/dir.txt")}));

  // With a DirSave directory the dialog gets the bare name.
  Calls.clear();
  DirSave = Dir.Path();
  // No answer is left in the queue, so this dialog is cancelled; only the name it was offered
  // matters.
  EXPECT_FALSE(editor.SaveAs());
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhSaveAs, "new.txt"}}));
}

TEST_F(FileEditorTest, SaveOfReadOnlyOrUntitledAsksForAName) {
  Dir.Write("ro.txt", "r");
  TTestEditor readOnly(Dir.Path("ro.txt"));
  readOnly.ReadOnly = true;
  TTestEditor untitled("");
  // True means that the command was recognised, not that anything was saved: the dialog was
  // cancelled here. Save returns false for the same outcome.
  EXPECT_TRUE(readOnly.HandleFileCommand(cmSave));
  EXPECT_FALSE(untitled.Save());
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhSaveAs, Dir.Path("ro.txt")}, {dhSaveAs, ""}}));
  // Closing is not one of the file commands, so it is reported as not handled.
  EXPECT_FALSE(untitled.HandleFileCommand(cmClose));
}

TEST_F(FileEditorTest, SaveCommandsReachTheEditor) {
  Dir.Write("k.txt", "k");
  TTestEditor editor(Dir.Path("k.txt"));
  Retype(editor, "keyed");
  // Ctrl+K S saves under the present name; the command is used up.
  for (uint16_t key : {kbCtrlK, uint16_t{0x1F73}}) {
    TEvent event = TEvent::Key(key);
    editor.HandleEvent(event);
    EXPECT_EQ(event.What, evNothing);
  }
  EXPECT_EQ(Dir.Read("k.txt"), "keyed");
  EXPECT_TRUE(Calls.empty());
  // cmSaveAs always asks for a name.
  TEvent saveAs = TEvent::Command(cmSaveAs);
  editor.HandleEvent(saveAs);
  EXPECT_EQ(saveAs.What, evNothing);
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhSaveAs, Dir.Path("k.txt")}}));
}

TEST_F(FileEditorTest, SaveQuestions) {
  struct TCase {
    const char* Label;
    bool Untitled;
    uint16_t Answer;
    bool Result;
    bool ModifiedAfter;
  };
  const TCase cases[] = {
      {"named, Ja", false, cmYes, true, false},
      {"named, Nee", false, cmNo, true, false},
      {"named, Annuleren", false, cmCancel, false, true},
      {"untitled, Nee", true, cmNo, true, false},
      {"untitled, Annuleren", true, cmCancel, false, true},
      {"untitled, Ja then Annuleren in the dialog", true, cmYes, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    Calls.clear();
    Dir.Write("q.txt", "saved");
    TTestEditor editor(c.Untitled ? "" : Dir.Path("q.txt"));
    EXPECT_TRUE(editor.Valid(cmClose));  // not modified: no question
    Retype(editor, "edited");
    // Only one answer is queued. After Ja on an untitled text the name dialog finds the queue
    // empty and is cancelled, so closing is refused.
    Answers = {c.Answer};
    EXPECT_EQ(editor.Valid(cmClose), c.Result);
    // Nee drops the modified mark without writing, so the changes count as given up.
    EXPECT_EQ(editor.Modified, c.ModifiedAfter);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(Calls.empty());
    const TCall question =
        c.Untitled ? TCall{dhSaveUntitled, ""} : TCall{dhSaveModified, Dir.Path("q.txt")};
    // Only the first question is compared, because Ja on an untitled text is followed by a second
    // one, for the name.
    EXPECT_EQ(Calls.front(), question);
    EXPECT_EQ(Dir.Read("q.txt"), !c.Untitled && c.Answer == cmYes ? "edited" : "saved");
    // Asking with cmValid raises no question about changes and succeeds even while the text is
    // still modified.
    EXPECT_TRUE(editor.Valid(cmValid));
  }
}

TEST_F(FileEditorTest, RelativeNameBecomesFullPath) {
  Dir.Write("rel.txt", "r");
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(Dir.Path().c_str()), 0);
  // There is no directory "sub", so the name has to be resolved as text; the system itself would
  // fail to walk through it.
  TTestEditor editor("./sub/../rel.txt");
  // The working directory belongs to the whole process. It is put back before the checks, which
  // also shows that FileName does not depend on it any more.
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_TRUE(editor.IsValid);
  EXPECT_EQ(editor.FileName, Dir.Path("rel.txt"));
}

}  // namespace

namespace {

// Sets the file's modification time to `seconds` and `nanos`.
void SetModTime(const std::string& path, time_t seconds, long nanos) {
  // The first entry is the access time, the second the modification time.
  const timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

// Each change leaves a different trace, to show that no single sign is relied on. A file that has
// vanished holds nothing to lose and raises no question.
TEST_F(FileEditorTest, SaveAsksBeforeWritingOverAnOutsideChange) {
  EditOptions &= ~eoBackup;
  struct TCase {
    const char* Name;
    std::function<void(TScratchDir&, const std::string& path)> Change;
    bool Asks;
    std::string DiskAfterNo;  // what the file holds after the change (and a Nee)
  };
  const TCase cases[] = {
      {"unchanged", [](TScratchDir&, const std::string&) {}, false, ""},
      {"changed within the same second",
       [](TScratchDir& dir, const std::string& path) {
         // Same length as before and one nanosecond later, so comparing sizes or whole seconds
         // would miss it.
         dir.Write("f.txt", "BBBB");
         SetModTime(path, 1700000000, 2);
       },
       true, "BBBB"},
      {"replaced by rename",
       [](TScratchDir& dir, const std::string& path) {
         // Length and modification time both equal those of the loaded file; only its being
         // another file gives it away.
         dir.Write("new.txt", "CCCC");
         SetModTime(dir.Path("new.txt"), 1700000000, 1);
         ASSERT_EQ(::rename(dir.Path("new.txt").c_str(), path.c_str()), 0);
       },
       true, "CCCC"},
      {"grown",
       [](TScratchDir& dir, const std::string& path) {
         // The modification time is set back to the loaded one, which leaves the length, 5 against
         // 4, to show the change.
         dir.Write("f.txt", "AAAA+");
         SetModTime(path, 1700000000, 1);
       },
       true, "AAAA+"},
      {"deleted", [](TScratchDir&, const std::string& path) { ::unlink(path.c_str()); }, false, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Calls.clear();
    Dir.Write("f.txt", "AAAA");
    const std::string path = Dir.Path("f.txt");
    // Must precede the load, so that the editor sees this time as the one to compare with.
    SetModTime(path, 1700000000, 1);
    TTestEditor editor(path);
    Retype(editor, "mine");
    c.Change(Dir, path);
    if (c.Asks) {
      Answers = {cmNo};
      EXPECT_FALSE(editor.Save());
      EXPECT_EQ(Calls, (std::vector<TCall>{{dhChangedOutside, path}}));
      EXPECT_EQ(Dir.Read("f.txt"), c.DiskAfterNo);
      EXPECT_TRUE(editor.Modified);
      Calls.clear();
      // Nee does not settle the matter: the next save asks again, and only Ja lets it write over
      // the change.
      Answers = {cmYes};
    }
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(Calls.size(), c.Asks ? 1U : 0U);
    EXPECT_EQ(Dir.Read("f.txt"), "mine");
    EXPECT_FALSE(editor.Modified);
  }
}

TEST_F(FileEditorTest, OurOwnSaveIsNoOutsideChangeButALaterOneIs) {
  EditOptions &= ~eoBackup;
  Dir.Write("f.txt", "one");
  const std::string path = Dir.Path("f.txt");
  TTestEditor editor(path);
  Retype(editor, "two");
  ASSERT_TRUE(editor.Save());
  Retype(editor, "three");
  // The second save would raise a question if the first had not renewed what the editor remembers
  // of the file.
  ASSERT_TRUE(editor.Save());
  EXPECT_TRUE(Calls.empty());
  // Four bytes against the five of "three", so the change shows even if the clock has not moved
  // on.
  Dir.Write("f.txt", "four");
  Retype(editor, "five");
  Answers = {cmNo};
  EXPECT_FALSE(editor.Save());
  EXPECT_EQ(Calls, (std::vector<TCall>{{dhChangedOutside, path}}));
  EXPECT_EQ(Dir.Read("f.txt"), "four");
  // Switched off, the question is not asked.
  CheckOutside = false;
  Calls.clear();
  ASSERT_TRUE(editor.Save());
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(Dir.Read("f.txt"), "five");
}

TEST_F(FileEditorTest, Utf8FilesSaveAsTheyWereRead) {
  using namespace std::string_literals;
  EditOptions &= ~eoBackup;
  ::setenv("LC_ALL", "C", 1);
  struct TCase {
    const char* Name;
    std::string File;
    bool Flagged;
  };
  // Being well formed is not enough for the flag: the euro sign is valid UTF-8 and still loads as
  // plain bytes. Overlong forms, surrogates and cut sequences are not valid at all. Flagged or
  // not, the same bytes must come back.
  const TCase cases[] = {
      {"ASCII", "plain\r\n", false},        {"café", "caf\xC3\xA9\r\n", true},
      {"Latin-1", "caf\xE9\r\n", false},    {"euro", "\xE2\x82\xAC", false},
      {"BOM", "\xEF\xBB\xBFhi\n", true},    {"LF only with the Unix flag", "\xC3\xA9\nx\n", true},
      {"NUL inside", "a\0\xC3\xA9"s, true}, {"overlong", "\xC0\x80", false},
      {"surrogate", "\xED\xA0\x80", false}, {"cut sequence", "\xC3\xA9\xC3", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Dir.Write("u.txt", c.File);
    TTestEditor editor(Dir.Path("u.txt"));
    ASSERT_TRUE(editor.IsValid);
    EXPECT_EQ(editor.Utf8Flag, c.Flagged);
    ::unlink(Dir.Path("u.txt").c_str());
    // The file was removed first, so what is read back can only come from this write.
    ASSERT_TRUE(editor.WriteFile());
    EXPECT_EQ(Dir.Read("u.txt"), c.File);
  }
  // Typed é in a flagged text goes to disk as UTF-8.
  Dir.Write("u.txt", "\xC3\xA9");
  TTestEditor typed(Dir.Path("u.txt"));
  // One byte in the editor's own character set, which the save turns into the two bytes C3 A9.
  ASSERT_TRUE(typed.InsertText("\x82", false));
  ASSERT_TRUE(typed.Save());
  EXPECT_EQ(Dir.Read("u.txt"), "\xC3\xA9\xC3\xA9");
  // A UTF-8 locale flags plain texts and new ones too; with Utf8Files off nothing is.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  Dir.Write("a.txt", "ascii");
  EXPECT_TRUE(TTestEditor(Dir.Path("a.txt")).Utf8Flag);
  EXPECT_TRUE(TTestEditor("").Utf8Flag);
  Utf8Files = false;
  Dir.Write("u.txt", "caf\xC3\xA9");
  TTestEditor off(Dir.Path("u.txt"));
  EXPECT_FALSE(off.Utf8Flag);
  // Counted as raw bytes: three letters and both bytes of the é. A converted text would have
  // length 4.
  EXPECT_EQ(off.TextLength, 5);
  ::unsetenv("LC_ALL");
}

TEST_F(FileEditorTest, Utf8LimitCountsTheTextInMemory) {
  ::setenv("LC_ALL", "C", 1);
  std::string file;
  // 131040 bytes on disk become 65520 characters in memory, exactly the limit. One more é makes
  // 65521 and is refused, so the size of the file alone must not decide.
  for (int i = 0; i < 65520; ++i) {
    file += "\xC3\xA9";
  }
  Dir.Write("big.txt", file);
  TTestEditor fits(Dir.Path("big.txt"));
  ASSERT_TRUE(fits.IsValid);
  EXPECT_EQ(fits.TextLength, 65520);
  Dir.Write("big.txt", file + "\xC3\xA9");
  TTestEditor tooBig(Dir.Path("big.txt"));
  EXPECT_FALSE(tooBig.IsValid);
  ::unsetenv("LC_ALL");
}
