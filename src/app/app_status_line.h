// app_status_line.h: the program's status line: the framework's key items, then a message
// slot of at most 20 characters (what is being read, saved or printed), then the
// indicators of the front document window and of the options: "Help", "Unix", "Bak",
// "Ind", the control-character mode and "Lees"/"Edit". The help window's context shows no
// indicators.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/status_line.h"

// What the indicators show of the front document window's editor.
struct TDocIndicators {
  bool HideLinks = false;
  bool UnixFlag = false;
  bool Utf8Flag = false;
  bool AutoIndent = false;
  uint8_t ControlCharMode = 0;  // 0 literal, 1 shown as ^x, 2 hidden ("Uit")
  bool ReadOnly = false;
  bool IsHiddenClipboard = false;  // the clipboard window, while it is not shown
};

class TAppStatusLine final : public TStatusLine {
 public:
  TAppStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  std::string Hint(uint16_t helpCtx) override;
  // The edit mode keeps its place at the right edge, on any width.
  int ItemColumns() const override;
  // Keeps the first 20 characters of `text` and redraws the line.
  virtual void SetMessage(std::string_view text);
  const std::string& Message() const { return MessageText; }

  // The front document window's indicators, or nullopt when no document window is open.
  // The application sets it; unset means no document window.
  std::function<std::optional<TDocIndicators>()> FrontDocument;

 private:
  std::string MessageText;
};

inline constexpr std::size_t statusMessageMax = 20;
