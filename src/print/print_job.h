// print_job.h: the print formatter. It divides a range of an editor's text into printed
// lines (whole, cut or continued when longer than the printable width), groups them into
// pages with margins, header and footer titles and form feeds, numbers the lines, repeats
// the whole for every copy, and writes only the pages of the requested range.
//
// The text is read in place, byte by byte; printed lines are never cut short of what the
// overflow setting asks for. The settings are read once when the job starts, and any 16-bit
// value in them is coped with: negative counts print nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TEditorCore;
class TPrintOutput;

// Page numbers run from 1; this last page means "no upper limit".
inline constexpr int32_t noLastPage = 65535;

class TPrintJob {
 public:
  // `fileName` is what the title codes name (the text's full path).
  TPrintJob(TEditorCore& text, TPrintOutput& output, std::string fileName);
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;

  // Prints offsets [start, end) of the text, pages firstPage to lastPage of every copy.
  // False once a write has failed (nothing more is written then).
  bool Run(uint32_t start, uint32_t end, int32_t firstPage, int32_t lastPage);

 private:
  bool NextPrintLine();
  void EmitLine();
  void StartPage();
  void EndPage();
  void WriteTextLine(std::string_view text);
  void BlankLines(int32_t count);
  void Put(std::string_view bytes);
  bool PageInRange() const { return Page >= FirstPage && Page <= LastPage; }

  TEditorCore& Text;
  TPrintOutput& Output;
  std::string FileName;

  // The settings as the job started.
  int32_t Width = 0;
  int32_t BodyLines = 0;
  int32_t LeftMargin = 0;
  int16_t Overflow = 0;
  bool NumberLines = false;
  int Digits = 0;

  bool Ok = true;
  uint32_t Position = 0;
  uint32_t End = 0;
  int32_t FirstPage = 1;
  int32_t LastPage = noLastPage;
  int32_t Page = 1;
  int32_t LinesOnPage = 0;
  int32_t LineNumber = 0;
  bool FormFeedSeen = false;
  std::string Line;
  std::string Printed;  // the line with its margin, number and line end, as written
};

// A header or footer line before the left margin: the expanded template, split at "|"
// into left, centre and right parts spread over `width` (0: printed as expanded).
std::string ComposeTitle(std::string_view tmpl, int32_t width, const std::string& fileName,
                         int32_t page);
