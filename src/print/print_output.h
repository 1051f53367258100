// print_output.h: where a print job's bytes go: a print file (created, truncated, or
// appended to when it exists), a printer port "LPT1" to "LPT3" (any case) as the device
// /dev/lp0 to /dev/lp2 when that exists and may be written, or else the print spooler `lpr`
// found on PATH. Any other device name cannot be opened.
//
// Bytes are collected and written in large pieces. A spooler has printed nothing until it
// has read everything and exited well, so Close waits for it, and a spooler that exits
// non-zero or stops reading makes the job fail instead of looking printed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/file.h"
#include "os/program_pipe.h"
#include "os/status.h"

struct TPrintDestination {
  bool ToFile = false;
  bool Append = false;
  std::string FileName;  // a system path (UTF-8), relative to the current directory
  std::string Device;    // "LPT1" ...
};

// The destination of the current print settings.
TPrintDestination CurrentPrintDestination();
// The name shown below an error message (code page 437): the file name, or the device.
std::string DestinationName(const TPrintDestination& destination);

// Tests put stand-ins for the printer devices elsewhere; "" goes back to /dev.
void SetPrinterDeviceDirectory(std::string directory);

class TPrintOutput {
 public:
  TPrintOutput() = default;
  TPrintOutput(const TPrintOutput&) = delete;  // owns a descriptor or a child
  TPrintOutput& operator=(const TPrintOutput&) = delete;

  [[nodiscard]] static TResult<std::unique_ptr<TPrintOutput>> Open(
      const TPrintDestination& destination);

  [[nodiscard]] TStatus Write(std::string_view bytes);
  // Writes what is left, closes, and for the spooler waits until it has ended.
  [[nodiscard]] TStatus Close();

 private:
  [[nodiscard]] TStatus Flush();

  TFile File;
  TProgramPipe Spooler;
  bool UsesSpooler = false;
  bool Failed = false;
  std::string Pending;
};
