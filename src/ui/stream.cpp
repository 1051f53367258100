/*
 * Turns numbers, strings and raw bytes into calls of Read and Write, which check the status and
 * then pass the work to the DoRead and DoWrite of a memory buffer or a C file. Seek tests the
 * range before it calls DoSeek, so the implementations may take a position as valid. TMemoryStream
 * keeps its bytes in a string that grows, while TFileStream tracks position and size itself beside
 * the FILE.
 */
#include "ui/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void TStream::Error(int code, int info) {
  if (StatusCode == stOk) {
    StatusCode = code;
    Info = info;
  }
}

void TStream::Read(void* buffer, size_t size) {
  // Leaves before the memset below, so an empty read needs no valid buffer.
  if (size == 0) {
    return;
  }
  auto* bytes = static_cast<unsigned char*>(buffer);
  int64_t got = 0;
  if (IsOk()) {
    got = DoRead(bytes, size);
    if (got < 0) {
      Error(stReadError, errno);
      // A negative count would make the fill below start before the buffer; with 0 the whole
      // buffer is cleared.
      got = 0;
    } else if (static_cast<size_t>(got) < size) {
      Error(stReadError, 0);
    }
  }
  // Also runs when the stream had already failed, so the caller's buffer is fully set either way.
  // A 4-byte read with 3 bytes left gives those 3 and one zero.
  std::memset(bytes + got, 0, size - static_cast<size_t>(got));
}

void TStream::Write(const void* buffer, size_t size) {
  if (size == 0 || !IsOk()) {
    return;
  }
  const int64_t put = DoWrite(buffer, size);
  if (put < 0 || static_cast<size_t>(put) < size) {
    Error(stWriteError, put < 0 ? errno : 0);
  }
}

void TStream::Seek(int64_t pos) {
  if (!IsOk()) {
    return;
  }
  // A position equal to the size is allowed, so that a write can append there.
  if (pos < 0 || pos > DoGetSize() || !DoSeek(pos)) {
    Error(stError, 0);
  }
}

int64_t TStream::GetPos() const { return DoGetPos(); }
int64_t TStream::GetSize() const { return DoGetSize(); }

uint8_t TStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  Read(b, sizeof b);
  // Built by shifts, so the host's byte order does not matter: bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t TStream::ReadI16() { return static_cast<int16_t>(ReadU16()); }

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  Read(b, sizeof b);
  // Each byte is widened to 32 bits before the shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

int32_t TStream::ReadI32() { return static_cast<int32_t>(ReadU32()); }

std::string TStream::ReadBytes(size_t count) {
  const int64_t left = IsOk() ? std::max<int64_t>(0, GetSize() - GetPos()) : 0;
  // The count may come from damaged data, so it is cut before memory is taken: 200 asked with 10
  // left returns 10 bytes and sets stReadError. After an earlier error the result is empty.
  const size_t available = std::min(count, static_cast<size_t>(left));
  std::string bytes(available, '\0');
  Read(bytes.data(), available);
  if (available < count) {
    Error(stReadError, 0);
  }
  return bytes;
}

std::string TStream::ReadStr() { return ReadBytes(ReadU8()); }

void TStream::WriteU8(uint8_t value) { Write(&value, 1); }

void TStream::WriteU16(uint16_t value) {
  const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  Write(b, sizeof b);
}

void TStream::WriteI16(int16_t value) { WriteU16(static_cast<uint16_t>(value)); }

void TStream::WriteU32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  Write(b, sizeof b);
}

void TStream::WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }

void TStream::WriteBytes(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

void TStream::WriteStr(std::string_view text) {
  // Keeps the length within its one byte; a text of 300 bytes is stored as the length 255 and its
  // first 255 bytes.
  const std::string_view kept = text.substr(0, 255);
  WriteU8(static_cast<uint8_t>(kept.size()));
  WriteBytes(kept);
}

int64_t TMemoryStream::DoRead(void* buffer, size_t size) {
  // Pos never passes the size, because Seek checks it and writes extend the data first, so this
  // subtraction cannot wrap.
  const size_t n = std::min(size, Data.size() - Pos);
  std::memcpy(buffer, Data.data() + Pos, n);
  Pos += n;
  return static_cast<int64_t>(n);
}

int64_t TMemoryStream::DoWrite(const void* buffer, size_t size) {
  // Only the part past the end grows the data: writing 4 bytes at position 8 of 10 overwrites 2
  // and extends the size to 12.
  if (Pos + size > Data.size()) {
    Data.resize(Pos + size);
  }
  std::memcpy(Data.data() + Pos, buffer, size);
  Pos += size;
  return static_cast<int64_t>(size);
}

bool TMemoryStream::DoSeek(int64_t pos) {
  Pos = static_cast<size_t>(pos);
  return true;
}

TFileStream::TFileStream(const std::string& path, TFileMode mode) {
  const char* how = mode == TFileMode::Read ? "rb" : (mode == TFileMode::ReadWrite ? "r+b" : "w+b");
  // Cleared so that a value left by an earlier call is not reported; EIO stands in when fopen
  // fails without setting one.
  errno = 0;
  File = std::fopen(path.c_str(), how);
  if (File == nullptr) {
    Error(stInitError, errno != 0 ? errno : EIO);
    return;
  }
  if (std::fseek(File, 0, SEEK_END) != 0 || (Size = std::ftell(File)) < 0 ||
      std::fseek(File, 0, SEEK_SET) != 0) {
    // A pipe or a directory: nothing a stream can position in.
    Size = 0;
    Error(stInitError, errno != 0 ? errno : EIO);
  }
}

TFileStream::~TFileStream() {
  if (File != nullptr) {
    std::fclose(File);
  }
}

int64_t TFileStream::DoRead(void* buffer, size_t size) {
  if (File == nullptr) {
    return -1;
  }
  // The seek goes to the position already held, so it only permits the change of direction. LastOp
  // is set after it succeeds.
  if (LastOp == TLastOp::Write && std::fseek(File, Pos, SEEK_SET) != 0) {
    return -1;
  }
  LastOp = TLastOp::Read;
  const size_t n = std::fread(buffer, 1, size, File);
  Pos += static_cast<int64_t>(n);
  // A short count at the end of the file is no system failure: it is returned as it is, and Read
  // makes it stReadError with info 0. The FILE's error mark is cleared, or it would make later
  // short reads look failed too.
  if (n < size && std::ferror(File)) {
    std::clearerr(File);
    return -1;
  }
  return static_cast<int64_t>(n);
}

int64_t TFileStream::DoWrite(const void* buffer, size_t size) {
  if (File == nullptr) {
    return -1;
  }
  if (LastOp == TLastOp::Read && std::fseek(File, Pos, SEEK_SET) != 0) {
    return -1;
  }
  LastOp = TLastOp::Write;
  const size_t n = std::fwrite(buffer, 1, size, File);
  Pos += static_cast<int64_t>(n);
  Size = std::max(Size, Pos);
  // Flushing on each write brings a failure out here, where it can be reported, instead of at
  // fclose, whose result is not looked at.
  if (n < size || std::fflush(File) != 0) {
    return -1;
  }
  return static_cast<int64_t>(n);
}

bool TFileStream::DoSeek(int64_t pos) {
  if (File == nullptr || std::fseek(File, pos, SEEK_SET) != 0) {
    return false;
  }
  Pos = pos;
  // The fseek just done serves either direction, so neither a read nor a write needs another.
  LastOp = TLastOp::None;
  return true;
}

int64_t TFileStream::DoGetPos() const { return Pos; }
int64_t TFileStream::DoGetSize() const { return Size; }
