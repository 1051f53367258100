// file_editor.cpp: loading and saving an editor's text.
#include "editor/file_editor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/editor_commands.h"
#include "editor/editor_dialog_hook.h"
#include "editor/editor_globals.h"
#include "editor/file_name_record.h"
#include "editor/text_file_format.h"
#include "os/cp437.h"
#include "os/file.h"
#include "os/file_system.h"
#include "os/path.h"
#include "os/safe_write.h"
#include "os/utf8_text.h"
#include "program/option_settings.h"
#include "program/program_commands.h"
#include "ui/event.h"
#include "ui/group.h"
#include "ui/view_constants.h"

// Moves text between a file and the gap buffer. Loading reads the whole file, turns UTF-8 into
// code page 437, expands lone LFs to CR LF and puts the result at the end of the block. Saving
// takes the runs before and behind the gap through WritePart, which undoes those conversions as
// UnixFlag and Utf8Flag direct, and commits them together. Both end by recording a stamp of the
// file, which the next save compares with the disk before writing.
TEditorStatusFunc EditorStatusHook = nullptr;

namespace {

void ShowStatus(std::string_view message) {
  if (EditorStatusHook != nullptr) {
    EditorStatusHook(message);
  }
}

// Removes the status-line message however the operation ends.
class TStatusMessage {
 public:
  explicit TStatusMessage(std::string_view message) { ShowStatus(message); }
  // A copy would remove the message when it is destroyed, while the operation still runs.
  TStatusMessage(const TStatusMessage&) = delete;
  TStatusMessage& operator=(const TStatusMessage&) = delete;
  ~TStatusMessage() { ShowStatus({}); }
};

uint16_t Report(uint16_t kind, const std::string& fileName) {
  // The hook takes a pointer to non-const data, hence the cast; for the kinds reported here that
  // is the file name.
  return EditorDialogHook(kind, const_cast<std::string*>(&fileName));
}

}  // namespace

TFileStamp TFileStamp::Of(const TFileStatus& status) {
  if (!status.Exists) {
    return {};
  }
  // The values must follow the order of the fields in TFileStamp; Device, Inode and Size have the
  // same type, so the compiler would not notice a swap.
  return {true, status.Device, status.Inode, status.Size, status.ModNanos};
}

void TFileEditor::RecordStamp() {
  const TResult<TFileStatus> status = GetFileStatus(FileName);
  // A failed status call leaves Known false, and the next save then asks nothing.
  Stamp = status.IsOk() ? TFileStamp::Of(status.Get()) : TFileStamp{};
  StampName = FileName;
}

bool TFileEditor::MayWriteOver() {
  // After a new name was chosen in SaveAs, the stamp belongs to another file and says nothing
  // about this one.
  if (!CheckOutside || !Stamp.Known || StampName != FileName) {
    return true;
  }
  const TResult<TFileStatus> status = GetFileStatus(FileName);
  // A file deleted meanwhile (or one that cannot be looked at) has nothing to lose here.
  if (!status.IsOk() || !status.Get().Exists || TFileStamp::Of(status.Get()) == Stamp) {
    return true;
  }
  // Every answer other than cmYes stops the save.
  return Report(dhChangedOutside, FileName) == cmYes;
}

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string_view fileName)
    : TTextEditor(bounds, hScrollBar, vScrollBar, indicator, 0) {
  // The default for a new text; LoadFile decides again from the file's contents.
  Utf8Flag = Utf8Files && LocaleIsUtf8();
  if (!fileName.empty()) {
    FileName = ExpandPath(fileName);
    if (IsValid) {
      // During construction this runs TFileEditor's own LoadFile, even if a derived class
      // overrides it.
      IsValid = LoadFile();
    }
  }
}

void TFileEditor::HandleEvent(TEvent& event) {
  TTextEditor::HandleEvent(event);
  // Tested after the base class has run, so an event it has cleared is not handled a second time.
  if (event.What == evCommand && HandleFileCommand(event.Message.Command)) {
    ClearEvent(event);
  }
}

void TFileEditor::FileNameChanged() {
  if (Owner != nullptr) {
    Message(Owner, evBroadcast, cmUpdateTitle, this);
  }
}

bool TFileEditor::LoadFile() {
  // The program's own Dutch text; the catalogue holds only the framework's texts.
  TStatusMessage status("Lezen..."_cp);
  // Emptied first, so that each failure below leaves an empty text.
  SetTextLength(0);
  // A file over the limit is refused by its size before any of it is read. A UTF-8 file
  // may be larger than the text it holds in memory.
  const uint32_t limit = MaxTextSize();
  TResult<std::string> read = ReadWholeFile(FileName, Utf8Files ? Utf8FileLimit(limit) : limit);
  if (!read.IsOk()) {
    const TReadFailure failure = ReadFailureOf(read.Status());
    if (failure == TReadFailure::TooLarge) {
      EditorDialogHook(dhFileTooLarge, nullptr);
    } else if (failure == TReadFailure::NoMemory) {
      EditorDialogHook(dhOutOfMemory, nullptr);
    } else {
      Report(dhReadError, FileName);
    }
    return false;
  }
  std::string bytes = std::move(read.Get());
  Utf8Flag = false;
  Utf8Bom = false;
  if (Utf8Files) {
    // Plain ASCII reads the same as UTF-8 and as code page 437, so it is not decoded into a
    // second copy: that copy, freed at once, left the file's size of touched heap behind.
    const bool plainAscii =
        std::ranges::all_of(bytes, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (plainAscii) {
      // A file of plain ASCII does not show its encoding, so the locale decides how characters
      // typed later are saved.
      Utf8Flag = LocaleIsUtf8();
    } else if (std::optional<TUtf8Text> decoded = DecodeUtf8Text(bytes)) {
      // If decoding fails, this branch is skipped: the bytes stay as they were read and Utf8Flag
      // stays false, so saving does not encode them.
      Utf8Flag = decoded->NonAscii || decoded->HadBom || LocaleIsUtf8();
      if (Utf8Flag) {
        Utf8Bom = decoded->HadBom;
        bytes = std::move(decoded->Cp437);
      }
    }
  }
  const std::size_t loneLineFeeds = CountLoneLineFeeds(bytes);
  // Each lone LF gains a CR: the 4 bytes of "a", LF, "b", LF become 6. The limit is therefore
  // checked again, on the final length.
  const std::size_t length = bytes.size() + loneLineFeeds;
  // The whole text or none of it: a partly converted file is no use to anyone.
  if (length > limit) {
    EditorDialogHook(dhFileTooLarge, nullptr);
    return false;
  }
  if (!ResizeBuffer(static_cast<uint32_t>(length)) || Buffer == nullptr) {
    EditorDialogHook(dhOutOfMemory, nullptr);
    return false;
  }
  // The text fills the end of the block and the gap lies in front of it: with a BufferSize of
  // 4096, 6 bytes start at 4090.
  CopyWithMemoryLineEnds(bytes, Buffer + BufferSize - length);
  // One lone LF is enough, so a file with mixed line ends is later saved with LF throughout.
  if (loneLineFeeds > 0 && UnixLineEnds) {
    UnixFlag = true;
  }
  SetTextLength(static_cast<uint32_t>(length));
  RecordStamp();
  return true;
}

bool TFileEditor::Save() {
  if (!ReadOnly && !FileName.empty()) {
    return WriteFile();
  }
  return SaveAs();
}

bool TFileEditor::SaveAs() {
  TFileNameRecord record;
  // With a DirSave set, only the name without its directory is proposed.
  record.Name = DirSave.empty() ? FileName : NameOf(FileName);
  record.ExtMask = ExtMask;
  record.Options = UnixLineEnds && UnixFlag ? fnUnixLineEnds : 0;
  if (EditorDialogHook(dhSaveAs, &record) == cmCancel) {
    return false;
  }
  // WriteFile works from the members FileName and UnixFlag, so the new values are set before the
  // write and the old ones put back if it fails. ExtMask keeps the new choice either way.
  const std::string oldName = FileName;
  const bool oldUnixFlag = UnixFlag;
  FileName = ExpandPath(record.Name);
  ExtMask = record.ExtMask;
  UnixFlag = (record.Options & fnUnixLineEnds) != 0;
  if (!WriteFile()) {
    FileName = oldName;
    UnixFlag = oldUnixFlag;
    return false;
  }
  FileNameChanged();
  // The clipboard stays untitled, even after it was saved under a name.
  if (IsClipboard()) {
    FileName.clear();
  }
  return true;
}

bool TFileEditor::WriteFile() { return WriteWholeFile(); }

bool TFileEditor::WriteBlockUnix(TSafeFileWriter& file, uint32_t blockOffset, uint32_t count,
                                 bool& afterCr) {
  std::string converted;
  converted.reserve(count);
  // The gap may separate a CR from its LF; afterCr carries the CR from one call to the next, so
  // that the pair still becomes one LF.
  AppendUnixLineEnds(converted,
                     std::string_view(reinterpret_cast<const char*>(Buffer) + blockOffset, count),
                     afterCr);
  if (Utf8Flag) {
    std::string encoded;
    AppendUtf8Text(encoded, converted);
    return file.Write(encoded).IsOk();
  }
  return file.Write(converted).IsOk();
}

// Writes one contiguous run of the block, so a text with the gap inside it needs a call for each
// side. An empty run writes nothing and leaves afterCr alone.
bool TFileEditor::WritePart(TSafeFileWriter& file, uint32_t blockOffset, uint32_t count,
                            bool unixEnds, bool& afterCr) {
  if (count == 0) {
    return true;
  }
  if (unixEnds) {
    return WriteBlockUnix(file, blockOffset, count, afterCr);
  }
  const std::string_view part(reinterpret_cast<const char*>(Buffer) + blockOffset, count);
  if (Utf8Flag) {
    std::string encoded;
    AppendUtf8Text(encoded, part);
    return file.Write(encoded).IsOk();
  }
  return file.Write(part).IsOk();
}

bool TFileEditor::WriteWholeFile() {
  // The program's own Dutch text; the catalogue holds only the framework's texts.
  if (!MayWriteOver()) {
    return false;
  }
  TStatusMessage status("Opslaan..."_cp);
  // The writer leaves out the backup of a file whose own name is its backup name.
  TSafeFileWriter file(FileName, (EditOptions & eoBackup) != 0 ? BackupNameOf(FileName) : "");
  if (!file.Open().IsOk()) {
    Report(dhCreateError, FileName);
    return false;
  }
  // The text in memory does not hold the byte order mark, so it is written ahead of the first
  // part.
  if (Utf8Flag && Utf8Bom && !file.Write(utf8Bom).IsOk()) {
    Report(dhWriteError, FileName);
    return false;
  }
  bool afterCr = false;
  // With GapOffset 100, GapLength 50 and TextLength 300, the second part is the 200 bytes from 150
  // on.
  const auto afterGap = static_cast<uint32_t>(GapOffset + GapLength);
  const auto tail = static_cast<uint32_t>(TextLength - GapOffset);
  // The order matters: the part before the gap, the part behind it, then Commit, which is reached
  // only when both were written.
  if (!WritePart(file, 0, GapOffset, UnixFlag, afterCr) ||
      !WritePart(file, afterGap, tail, UnixFlag, afterCr) || !file.Commit().IsOk()) {
    Report(dhWriteError, FileName);
    return false;
  }
  Modified = false;
  // Must follow Commit, which puts a new file in place; with the old stamp the next save would
  // take the editor's own write for an outside change.
  RecordStamp();
  RequestUpdate(ufCursor);
  return true;
}

// Joins both runs before converting, so a CR LF split by the gap needs no carried state. The
// result must stay equal to what WriteWholeFile writes, so a change to either belongs in both.
std::string TFileEditor::SavedBytes() const {
  std::string text(reinterpret_cast<const char*>(Buffer), GapOffset);
  text.append(reinterpret_cast<const char*>(Buffer) + GapOffset + GapLength,
              TextLength - GapOffset);
  if (UnixFlag) {
    text = ToUnixLineEnds(text);
  }
  if (!Utf8Flag) {
    return text;
  }
  std::string out(Utf8Bom ? utf8Bom : "");
  AppendUtf8Text(out, text);
  return out;
}

bool TFileEditor::WriteNewFile(const std::string& name, mode_t mode) const {
  TResult<TFile> file = TFile::CreateNew(name, mode);
  // Nothing is removed here, since the name may belong to a file that already existed.
  if (!file.IsOk()) {
    return false;
  }
  // The file counts as written only after Sync and Close have succeeded too; a failure at any step
  // removes it.
  if (!file.Get().WriteAll(SavedBytes()).IsOk() || !file.Get().Sync().IsOk() ||
      !file.Get().Close().IsOk()) {
    (void)RemoveFile(name);
    return false;
  }
  return true;
}

bool TFileEditor::WriteSelectionToFile(const std::string& name, bool unixEnds) {
  TSafeFileWriter file(name);
  if (!file.Open().IsOk()) {
    Report(dhCreateError, name);
    return false;
  }
  bool afterCr = false;
  // The selection is kept in offsets without the gap, so SettleGap does not change the count.
  // PhysicalOffset does depend on the gap and is therefore called after it.
  const auto count = static_cast<uint32_t>(SelectionEnd - SelectionStart);
  SettleGap();  // the selection as one run of bytes
  if (!WritePart(file, PhysicalOffset(SelectionStart), count, unixEnds, afterCr) ||
      !file.Commit().IsOk()) {
    Report(dhWriteError, name);
    return false;
  }
  return true;
}

bool TFileEditor::AskFileAndWriteSelection(uint16_t kind) {
  TFileNameRecord record;
  record.ExtMask = ExtMask;
  record.Options = UnixLineEnds && UnixFlag ? fnUnixLineEnds : 0;
  if (EditorDialogHook(kind, &record) == cmCancel) {
    return false;
  }
  // The mask is remembered even if the write then fails.
  ExtMask = record.ExtMask;
  return WriteSelectionToFile(ExpandPath(record.Name), (record.Options & fnUnixLineEnds) != 0);
}

bool TFileEditor::Valid(uint16_t command) {
  if (command == cmValid) {
    return IsValid;
  }
  if (!Modified) {
    return true;
  }
  // An untitled text has no name to show and gets a question of its own.
  const uint16_t answer = FileName.empty() ? EditorDialogHook(dhSaveUntitled, nullptr)
                                           : Report(dhSaveModified, FileName);
  switch (answer) {
    case cmYes:
      return Save();
    case cmNo:
      // The changes are given up, so a later call does not ask again.
      Modified = false;
      return true;
    case cmCancel:
      return false;
    default:
      // Any other answer lets the command go on, with Modified still set.
      return true;
  }
}

bool TFileEditor::HandleFileCommand(uint16_t command) {
  if (command == cmSave) {
    (void)(ReadOnly ? SaveAs() : Save());
    // The command counts as handled even when the save failed or was cancelled.
    return true;
  }
  if (command == cmSaveAs) {
    (void)SaveAs();
    return true;
  }
  return false;
}
