// stream.h: byte streams over a file or memory, read and written in the little-endian
// layout of the framework's stream format. A stream never fails loudly: the first error
// sets Status (and ErrorInfo), which stays until Reset; once it is set, reads yield zero
// bytes and writes and seeks do nothing, so a reader can check the status once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

inline constexpr int stOk = 0;
inline constexpr int stError = -1;       // a seek outside the stream, or a misuse
inline constexpr int stInitError = -2;   // the file could not be opened; ErrorInfo is errno
inline constexpr int stReadError = -3;   // read past the end, or the system failed a read
inline constexpr int stWriteError = -4;  // the system failed a write
inline constexpr int stGetError = -5;    // a record of an unregistered type; ErrorInfo is it
inline constexpr int stPutError = -6;    // an object of an unregistered type was written

class TStream {
 public:
  TStream() = default;
  virtual ~TStream() = default;
  TStream(const TStream&) = delete;  // a stream is a position in one file or buffer
  TStream& operator=(const TStream&) = delete;

  // Reads exactly `size` bytes. What a short read did not deliver is zero-filled and the
  // status becomes stReadError.
  void Read(void* buffer, size_t size);
  void Write(const void* buffer, size_t size);
  // Positions from 0 to GetSize() are valid; others set stError.
  void Seek(int64_t pos);
  int64_t GetPos() const;
  int64_t GetSize() const;

  int Status() const { return StatusCode; }
  int ErrorInfo() const { return Info; }
  bool IsOk() const { return StatusCode == stOk; }
  // Records a failure; only the first one counts.
  void Error(int code, int info);
  void Reset() {
    StatusCode = stOk;
    Info = 0;
  }

  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16();
  uint32_t ReadU32();
  int32_t ReadI32();
  // `count` bytes; never allocates more than what is left in the stream (a count beyond
  // that is a read error and yields what was there).
  std::string ReadBytes(size_t count);
  // A length byte followed by that many bytes.
  std::string ReadStr();

  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteI16(int16_t value);
  void WriteU32(uint32_t value);
  void WriteI32(int32_t value);
  void WriteBytes(std::string_view bytes);
  // A length byte and the bytes; a longer text is cut to 255 bytes.
  void WriteStr(std::string_view text);

 protected:
  // Implementations move the position and report how much they transferred; a negative
  // count means the system failed.
  virtual int64_t DoRead(void* buffer, size_t size) = 0;
  virtual int64_t DoWrite(const void* buffer, size_t size) = 0;
  virtual bool DoSeek(int64_t pos) = 0;
  virtual int64_t DoGetPos() const = 0;
  virtual int64_t DoGetSize() const = 0;

 private:
  int StatusCode = stOk;
  int Info = 0;
};

// A stream over bytes held in memory; writing past the end extends them.
class TMemoryStream final : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : Data(std::move(bytes)) {}

  const std::string& Bytes() const { return Data; }

 protected:
  int64_t DoRead(void* buffer, size_t size) override;
  int64_t DoWrite(const void* buffer, size_t size) override;
  bool DoSeek(int64_t pos) override;
  int64_t DoGetPos() const override { return static_cast<int64_t>(Pos); }
  int64_t DoGetSize() const override { return static_cast<int64_t>(Data.size()); }

 private:
  std::string Data;
  size_t Pos = 0;
};

enum class TFileMode {
  Read,       // an existing file, read only
  ReadWrite,  // an existing file, read and written
  Create,     // a new or truncated file, read and written
};

// A stream over a file. A file that cannot be opened leaves the stream with stInitError
// and ErrorInfo holding errno.
class TFileStream final : public TStream {
 public:
  TFileStream(const std::string& path, TFileMode mode);
  ~TFileStream() override;

 protected:
  int64_t DoRead(void* buffer, size_t size) override;
  int64_t DoWrite(const void* buffer, size_t size) override;
  bool DoSeek(int64_t pos) override;
  int64_t DoGetPos() const override;
  int64_t DoGetSize() const override;

 private:
  std::FILE* File = nullptr;  // owned; closed by the destructor
  int64_t Pos = 0;
  int64_t Size = 0;
  // The C library needs a seek between a read and a following write (and back).
  enum class TLastOp { None, Read, Write } LastOp = TLastOp::None;
};
