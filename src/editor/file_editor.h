// file_editor.h: an editor bound to a text file: loading with the line-end conversion,
// saving (with the .BAK copy and Unix line ends), save as, writing the selection to a
// file, and the question asked before a modified text is dropped. Every failure and every
// question goes through EditorDialogHook; nothing here ends the program or throws.
//
// Saving never truncates the file first: the text goes to a temporary file that replaces
// the file only once it is written in full (os/safe_write.h), so a full disk or a failed
// rename leaves the file, and any older .BAK, as they were.
//
// File names are held as the system's bytes (UTF-8), whole, as a full path; they are
// converted to code page 437 only where they are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/text_editor.h"

class TSafeFileWriter;
struct TFileStatus;

// What tells one version of a file from another, as it was when the editor last read or
// wrote it: a save that finds the file different asks before writing over it.
struct TFileStamp {
  bool Known = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::int64_t ModNanos = 0;

  static TFileStamp Of(const TFileStatus& status);
  bool operator==(const TFileStamp&) const = default;
};

// Shows `message` in the status line while a file is read or written ("" removes it).
// Installed by the application; nothing is shown while it is null.
using TEditorStatusFunc = void (*)(std::string_view message);
extern TEditorStatusFunc EditorStatusHook;

class TFileEditor : public TTextEditor {
 public:
  // An untitled editor for an empty `fileName`; otherwise the name is expanded to a full
  // path and the file loaded (IsValid false if that failed; the hook has reported why).
  TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
              TIndicator* indicator, std::string_view fileName);

  // cmSave and cmSaveAs, after the editing commands.
  void HandleEvent(TEvent& event) override;
  // cmValid: whether the file loaded. Any other command (closing, quitting): true unless
  // the text is modified and the user cancels the save question or the save fails.
  bool Valid(uint16_t command) override;

  // Replaces the text by the file FileName. False (and an empty text) if it cannot be read
  // or does not fit in 65520 bytes once its lone LFs have become CR LF.
  virtual bool LoadFile();
  // WriteFile under the present name, or SaveAs for a read-only or untitled text.
  virtual bool Save();
  // Asks for a name (dhSaveAs) and writes the text there; on failure or Cancel the old
  // name stays.
  virtual bool SaveAs();
  // Writes the whole text to FileName.
  virtual bool WriteFile();

  // Writes `count` bytes of the block from `blockOffset` in Unix form. `afterCr` carries
  // whether the byte written just before was a CR (start a text with false).
  virtual bool WriteBlockUnix(TSafeFileWriter& file, uint32_t blockOffset, uint32_t count,
                              bool& afterCr);
  // Saves the text to FileName, keeping the previous contents as .BAK when eoBackup is set.
  virtual bool WriteWholeFile();
  // Writes exactly the selected text to `name` (Unix form if `unixEnds`); the editor's own name,
  // flag and Modified stay as they are.
  virtual bool WriteSelectionToFile(const std::string& name, bool unixEnds);
  // Asks for a name (dhCutToFile or dhCopyToFile) and writes the selection there.
  virtual bool AskFileAndWriteSelection(uint16_t kind);

  // The bytes a save would write: line ends, UTF-8 and byte order mark as the text has them.
  std::string SavedBytes() const;
  // Writes SavedBytes() to `name`, which must not exist yet (it is never written over),
  // with the permission bits `mode` (less the umask); shows nothing. False (and no file
  // left behind) on any failure.
  bool WriteNewFile(const std::string& name, mode_t mode) const;

  // cmSave (Save as for a read-only text) and cmSaveAs; true when `command` was one of them.
  bool HandleFileCommand(uint16_t command);

  // The text is saved with LF line ends.
  bool UnixFlag = false;
  // The text came from a UTF-8 file (or is new in a UTF-8 locale): every byte from 128 up
  // is saved as UTF-8, after the byte order mark when Utf8Bom.
  bool Utf8Flag = false;
  bool Utf8Bom = false;
  // FileName as it was when last read or written (Known false before that).
  TFileStamp Stamp;
  std::string StampName;

 protected:
  // After a successful save as: tells the owner (cmUpdateTitle) so that the window shows
  // the new name.
  virtual void FileNameChanged();

 private:
  void RecordStamp();
  // False when the file on disk is not the one last read or written and the user does not
  // want it overwritten.
  bool MayWriteOver();
  bool WritePart(TSafeFileWriter& file, uint32_t blockOffset, uint32_t count, bool unixEnds,
                 bool& afterCr);
};
