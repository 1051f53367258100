/*
 * Formats a range of text into printed lines and pages and writes them to the output. Run takes
 * over the settings and then, for each copy, lets NextPrintLine fill Line and EmitLine place it on
 * a page, with StartPage and EndPage adding margins and titles. Pages before the first requested
 * one are formatted in full but not written, which keeps page and line numbers right. Output goes
 * through Put, whose first failure clears Ok and so stops the job.
 */
#include "print/print_job.h"

#include <algorithm>
#include <utility>

#include "editor/editor_core.h"
#include "os/emergency.h"
#include "print/expand_template.h"
#include "print/print_output.h"
#include "print/print_settings.h"
#include "program/option_settings.h"

namespace {

constexpr char formFeed = 12;
constexpr std::string_view lineEnd = "\r\n";

int DecimalDigits(int32_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

TPrintJob::TPrintJob(TEditorCore& text, TPrintOutput& output, std::string fileName)
    : Text(text), Output(output), FileName(std::move(fileName)) {}

bool TPrintJob::Run(uint32_t start, uint32_t end, int32_t firstPage, int32_t lastPage) {
  Ok = true;
  Width = PrintableWidth();
  BodyLines = PrintBodyLines();
  // WriteTextLine converts the margin to an unsigned size, so a negative one would ask for a huge
  // string.
  LeftMargin = std::max<int32_t>(0, PrnLeft);
  Overflow = PrnOverflow;
  NumberLines = PrintLineNumbers;
  if (NumberLines) {
    // The number column is sized for the whole text, even when only a part is printed: 120 lines
    // give 3 digits.
    Digits = DecimalDigits(Text.CountLineBreaks(0, Text.TextLength) + 1);
  }
  End = std::min(end, Text.TextLength);
  FirstPage = firstPage;
  LastPage = lastPage;
  const int32_t copies = PrintCopies;
  for (int32_t copy = 1; copy <= copies && Ok; ++copy) {
    Position = start;
    LineNumber = 0;
    LinesOnPage = 0;
    Page = 1;
    while (Ok && NextPrintLine()) {
      // A hang-up during a long job saves the modified texts without waiting for its end.
      ActOnEmergency();
      EmitLine();
      if (FormFeedSeen) {
        EndPage();
      }
    }
    // The last page is completed when another copy follows, when filling is asked for, or
    // when it carries a footer; otherwise the output stops after the last text line.
    if (LinesOnPage > 0 && (copy < copies || PrnFill || (BodyLines > 0 && !PrnFooter.empty()))) {
      EndPage();
    }
  }
  return Ok;
}

// Takes the next printed line from Position into Line and moves Position past it. False ends the
// copy, at the end of the range or after the last requested page.
bool TPrintJob::NextPrintLine() {
  FormFeedSeen = false;
  if (Position >= End || Page > LastPage) {
    return false;
  }
  uint32_t stop = std::min(Text.LineEndOf(Position), End);
  // Afkappen and Volgende regel end the printed line at the width; Toevoegen never does.
  if (Overflow != 0 && Width > 0 && int64_t{stop} > int64_t{Position} + Width) {
    // With Width 80, a line of 200 characters gives 80, 80 and 40 when it is continued, but only
    // the first 80 when Overflow is 1.
    stop = static_cast<uint32_t>(Position + Width);
  }
  Line.clear();
  while (Position < stop && !FormFeedSeen) {
    const auto c = static_cast<char>(Text.CharAt(Position));
    ++Position;
    if (c == formFeed) {
      FormFeedSeen = true;
    } else {
      Line += c;
    }
  }
  // A line that ends exactly at the width has its line break skipped here too, so no empty
  // continuation follows. After a form feed Position stays put, and the text behind it starts the
  // next printed line.
  if (!FormFeedSeen && (Position == Text.LineEndOf(Position) || Overflow == 1)) {
    Position = Text.NextLineOffset(Position);
  }
  return true;
}

void TPrintJob::EmitLine() {
  if (!Ok) {
    return;
  }
  // A full page is ended only when another line arrives, so Run can decide how the last page
  // finishes.
  if (BodyLines > 0 && LinesOnPage >= BodyLines) {
    EndPage();
  }
  if (BodyLines > 0 && LinesOnPage == 0) {
    StartPage();
  }
  if (NumberLines) {
    // Counts printed lines, continuations included, also on pages that are not written.
    ++LineNumber;
    std::string number = std::to_string(LineNumber);
    if (static_cast<int>(number.size()) < Digits) {
      number.insert(0, static_cast<std::size_t>(Digits) - number.size(), ' ');
    }
    number += ": ";
    number += Line;
    WriteTextLine(number);
  } else {
    WriteTextLine(Line);
  }
  ++LinesOnPage;
}

// What is written here and in EndPage must match what PrintBodyLines subtracts, or pages drift
// from PrnLPP lines.
void TPrintJob::StartPage() {
  if (!Ok) {
    return;
  }
  BlankLines(PrnTop);
  if (!PrnHeader.empty()) {
    WriteTextLine(ComposeTitle(PrnHeader, Width, FileName, Page));
    BlankLines(PrnHdrSkip);
  }
}

void TPrintJob::EndPage() {
  if (!Ok) {
    return;
  }
  // The body is filled up when a footer needs its fixed place, or when no form feed setting moves
  // the paper on.
  if (BodyLines > 0 && (!PrnFooter.empty() || !PrnFormFeed)) {
    BlankLines(BodyLines - LinesOnPage);
    if (!PrnFooter.empty()) {
      BlankLines(PrnFtrSkip);
      WriteTextLine(ComposeTitle(PrnFooter, Width, FileName, Page));
    }
  }
  if (FormFeedSeen || PrnFormFeed) {
    if (PageInRange()) {
      Put(std::string_view(&formFeed, 1));
    }
  } else if (BodyLines > 0) {
    BlankLines(PrnBottom);
  }
  // Raised last, because the footer and the range checks above still need the number of the page
  // being ended.
  ++Page;
  LinesOnPage = 0;
}

void TPrintJob::WriteTextLine(std::string_view text) {
  if (!Ok || !PageInRange()) {
    return;
  }
  if (text.empty()) {
    BlankLines(1);
    return;
  }
  // NextPrintLine cut the text alone; this cut also covers the line number and titles. With Width
  // 80 and 3 digits, "  7: " leaves 75 characters of text.
  if (Overflow == 1 && Width > 0 && static_cast<int32_t>(text.size()) > Width) {
    text = text.substr(0, static_cast<std::size_t>(Width));
  }
  Printed.assign(static_cast<std::size_t>(LeftMargin), ' ');
  Printed += text;
  Printed += lineEnd;
  Put(Printed);
}

void TPrintJob::BlankLines(int32_t count) {
  while (Ok && PageInRange() && count > 0) {
    Put(lineEnd);
    --count;
  }
}

void TPrintJob::Put(std::string_view bytes) {
  if (Ok && !Output.Write(bytes).IsOk()) {
    Ok = false;
  }
}

std::string ComposeTitle(std::string_view tmpl, int32_t width, const std::string& fileName,
                         int32_t page) {
  const std::string text = ExpandTemplate(tmpl, TTemplateContext{fileName, page, !Hours24});
  if (width <= 0) {
    return text;
  }
  // "|" separates the parts; "&|" and "&&" keep their second character in the text.
  std::string parts[3];
  int part = 0;
  bool escaped = false;
  for (const char c : text) {
    if (c == '&') {
      if (escaped) {
        parts[part] += "&&";
      }
      escaped = !escaped;
    } else if (c == '|') {
      if (escaped) {
        parts[part] += '|';
      } else if (part < 2) {
        ++part;  // a "|" after the second starts nothing and is dropped
      }
      escaped = false;
    } else {
      // The "&" was held back until the next character showed it escapes nothing, so "R&D" stays
      // "R&D".
      if (escaped) {
        parts[part] += '&';
      }
      parts[part] += c;
      escaped = false;
    }
  }
  const auto total = static_cast<int32_t>(parts[0].size() + parts[1].size() + parts[2].size());
  if (total >= width) {
    return parts[0] + parts[1] + parts[2];
  }
  const int32_t free = width - total;
  // The odd space goes left: width 80 with parts of 10, 5 and 12 leaves 53, split into 27 and 26.
  const int32_t gap = free / 2;
  std::string out = parts[0];
  out.append(static_cast<std::size_t>(gap + free % 2), ' ');
  out += parts[1];
  out.append(static_cast<std::size_t>(gap), ' ');
  out += parts[2];
  // For a title of spaces only, npos + 1 wraps to 0 and the whole string is erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}
