// app_status_line.cpp: message slot and indicators of the status line.
#include "app/app_status_line.h"

#include <utility>

#include "program/all_read_only.h"
#include "program/option_settings.h"
#include "program/program_commands.h"

namespace {

// The status line palette's second entry.
constexpr uint8_t indicatorColor = 2;

// Columns, counted back from the right edge of the line.
constexpr int helpColumn = 28;
constexpr int utf8Column = 28;  // shares the place of "Help", which goes first
constexpr int unixColumn = 23;
constexpr int backupColumn = 18;
constexpr int indentColumn = 14;
constexpr int controlColumn = 10;
constexpr int modeColumn = 5;

std::string_view ControlCharText(uint8_t mode) {
  switch (mode) {
    case 0:
      return "^Lit";
    case 1:
      return " ^x ";
    case 2:
      return "^Uit";
    default:
      return {};
  }
}

}  // namespace

TAppStatusLine::TAppStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TStatusLine(bounds, std::move(defs)) {}

std::string TAppStatusLine::Hint(uint16_t) { return MessageText; }

int TAppStatusLine::ItemColumns() const {
  if (HelpCtx == hcHelpWindow) {
    return TStatusLine::ItemColumns();
  }
  return Size.X - modeColumn - 1;  // a blank between the last item and the mode
}

void TAppStatusLine::SetMessage(std::string_view text) {
  MessageText = text.substr(0, statusMessageMax);
  DrawView();
}

void TAppStatusLine::Draw() {
  TStatusLine::Draw();
  if (HelpCtx == hcHelpWindow) {
    return;
  }
  const std::optional<TDocIndicators> front =
      FrontDocument ? FrontDocument() : std::optional<TDocIndicators>();
  const int right = Size.X;
  // On a line narrower than the one they were placed for, the indicators give way to the
  // key labels, which stay whole and readable.
  const int keysEnd = ItemsEnd();
  const auto put = [&](int column, std::string_view text) {
    if (right - column >= keysEnd) {
      WriteStr(right - column, 0, text, indicatorColor);
    }
  };
  if (front && front->HideLinks) {
    put(helpColumn, "Help");
  } else if (front && front->Utf8Flag && MessageText.empty()) {
    // A message (reading, saving) keeps its place; the mark comes back after it.
    put(utf8Column, "Utf8");
  }
  if (UnixLineEnds && front && front->UnixFlag) {
    put(unixColumn, "Unix");
  }
  if (Backup) {
    put(backupColumn, "Bak");
  }
  if (front && front->AutoIndent) {
    put(indentColumn, "Ind");
  }
  if (front) {
    put(controlColumn, ControlCharText(front->ControlCharMode));
  }
  const bool readOnly = !front || front->IsHiddenClipboard ? AllReadOnly : front->ReadOnly;
  if (right - modeColumn >= 0) {
    WriteStr(right - modeColumn, 0, readOnly ? "Lees" : "Edit", indicatorColor);
  }
}
