// file.h: an open file, closed when its TFile goes. Every call asks the fault seam first
// (fault_injection.h) and reports failures as TStatus with the path as detail; nothing
// throws. Reads and writes are retried on EINTR; WriteAll writes everything or fails.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "os/status.h"

class TFile {
 public:
  TFile() = default;
  TFile(const TFile&) = delete;  // one owner per descriptor
  TFile& operator=(const TFile&) = delete;
  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&& other) noexcept;
  ~TFile();

  // An existing file for reading. FIFOs and sockets are refused (EINVAL): opening or
  // reading them could wait forever.
  [[nodiscard]] static TResult<TFile> OpenRead(const std::string& path);
  // The openers for writing fail at once (ENXIO) on a FIFO that nobody reads.
  // An existing file or device for writing, not truncated (a printer port).
  [[nodiscard]] static TResult<TFile> OpenWrite(const std::string& path);
  // Created if missing (`mode` & ~umask), truncated if present.
  [[nodiscard]] static TResult<TFile> Create(const std::string& path, mode_t mode = 0666);
  // Created only if nothing of that name exists (EEXIST otherwise): never writes over a file.
  [[nodiscard]] static TResult<TFile> CreateNew(const std::string& path, mode_t mode = 0666);
  // Created if missing, written at its end (print files).
  [[nodiscard]] static TResult<TFile> OpenAppend(const std::string& path, mode_t mode = 0666);
  // A new file of a unique name beginning with `pathPrefix`, mode 0600; Path() tells the name.
  [[nodiscard]] static TResult<TFile> CreateTemporary(const std::string& pathPrefix);

  bool IsOpen() const { return Fd >= 0; }
  int Descriptor() const { return Fd; }
  const std::string& Path() const { return FilePath; }

  // Up to `into.size()` bytes; 0 at the end of the file.
  [[nodiscard]] TResult<std::size_t> Read(std::span<char> into);
  [[nodiscard]] TStatus WriteAll(std::string_view bytes);
  [[nodiscard]] TStatus Sync();
  // Closes and reports what the system said (a delayed write error shows up here).
  [[nodiscard]] TStatus Close();

 private:
  TFile(int fd, std::string path) : Fd(fd), FilePath(std::move(path)) {}
  [[nodiscard]] static TResult<TFile> OpenWith(const std::string& path, int flags, mode_t mode,
                                               bool creates);

  int Fd = -1;
  std::string FilePath;
};
