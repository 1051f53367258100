/*
 * Opens the destination of a print job and passes the job's bytes to it. Open picks a file, a
 * printer device or the spooler; Write collects bytes in Pending, and Flush hands them to
 * whichever was opened. A failed flush sets Failed, after which Write and Close report EIO. Close
 * must be called at the end, since nothing else writes the remaining bytes.
 */
#include "print/print_output.h"

#include <errno.h>

#include <cctype>
#include <utility>

#include "os/cp437.h"
#include "os/file_system.h"
#include "program/option_settings.h"

namespace {

constexpr std::size_t flushSize = 64 * 1024;

std::string DeviceDirectory = "/dev";

// 0, 1 or 2 for "LPT1" to "LPT3" in any case, else -1.
int PrinterPortIndex(std::string_view device) {
  // The cast matters for bytes above 127, which toupper may not be given as negative values. The
  // length must be exact, so "LPT1:" is no port.
  if (device.size() != 4 || std::toupper(static_cast<unsigned char>(device[0])) != 'L' ||
      std::toupper(static_cast<unsigned char>(device[1])) != 'P' ||
      std::toupper(static_cast<unsigned char>(device[2])) != 'T' || device[3] < '1' ||
      device[3] > '3') {
    return -1;
  }
  return device[3] - '1';
}

}  // namespace

void SetPrinterDeviceDirectory(std::string directory) {
  DeviceDirectory = directory.empty() ? "/dev" : std::move(directory);
}

TPrintDestination CurrentPrintDestination() {
  // The settings hold what the user typed, in code page 437; the system names files in
  // UTF-8.
  return {PrnToFile, PrnAppend, Cp437ToUtf8(PrnFileName), PrnDevice};
}

std::string DestinationName(const TPrintDestination& destination) {
  return destination.ToFile ? Utf8ToCp437(destination.FileName) : destination.Device;
}

TResult<std::unique_ptr<TPrintOutput>> TPrintOutput::Open(const TPrintDestination& destination) {
  auto output = std::make_unique<TPrintOutput>();
  if (destination.ToFile) {
    // Appending to a missing file is reported as ENOENT, before OpenAppend is tried.
    if (destination.Append && !FileExists(destination.FileName)) {
      return TStatus::FromErrno(ENOENT, destination.FileName);
    }
    TResult<TFile> file = destination.Append ? TFile::OpenAppend(destination.FileName)
                                             : TFile::Create(destination.FileName);
    if (!file.IsOk()) {
      return file.Status();
    }
    output->File = std::move(file.Get());
    return output;
  }
  const int port = PrinterPortIndex(destination.Device);
  if (port < 0) {
    return TStatus::FromErrno(ENODEV, destination.Device);
  }
  // Ports count from 0 here: "LPT1" becomes lp0.
  const std::string devicePath = DeviceDirectory + "/lp" + std::to_string(port);
  const TResult<TFileStatus> status = GetFileStatus(devicePath);
  // A device that is absent, a directory or read-only leads on to the spooler; one that passes but
  // fails to open is an error.
  if (status.IsOk() && status.Get().Exists && !status.Get().IsDirectory &&
      !status.Get().IsReadOnly) {
    TResult<TFile> device = TFile::OpenWrite(devicePath);
    if (!device.IsOk()) {
      return device.Status();
    }
    output->File = std::move(device.Get());
    return output;
  }
  TResult<TProgramPipe> spooler = TProgramPipe::Start({"lpr"});
  if (!spooler.IsOk()) {
    return spooler.Status();
  }
  output->Spooler = std::move(spooler.Get());
  output->UsesSpooler = true;
  return output;
}

// Success may only mean that the bytes were collected; a write error can surface in a later call
// or in Close.
TStatus TPrintOutput::Write(std::string_view bytes) {
  if (Failed) {
    return TStatus::FromErrno(EIO);
  }
  Pending.append(bytes);
  return Pending.size() >= flushSize ? Flush() : TStatus::Ok();
}

TStatus TPrintOutput::Flush() {
  if (Pending.empty()) {
    return TStatus::Ok();
  }
  TStatus status = UsesSpooler ? Spooler.Write(Pending) : File.WriteAll(Pending);
  // Cleared even after a failure, so the same bytes are not sent twice.
  Pending.clear();
  if (!status.IsOk()) {
    Failed = true;
  }
  return status;
}

TStatus TPrintOutput::Close() {
  TStatus flushed = Failed ? TStatus::FromErrno(EIO) : Flush();
  // Runs even after a failed flush, so the file or spooler is still ended; the flush error is the
  // one returned.
  TStatus closed = UsesSpooler ? Spooler.Finish() : File.Close();
  return flushed.IsOk() ? std::move(closed) : std::move(flushed);
}
