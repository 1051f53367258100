// editor_columns.cpp: columns of the editor engine: display and logical widths, the
// cross-reference hiding state, and the cache of measured cursor columns.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "editor/editor_core.h"
#include "editor/text_bytes.h"

// ---------------------------------------------------------------------------------------
// Columns

bool TEditorCore::LinkCharVisible(uint8_t ch, uint8_t& state) {
  switch (state) {
    case 0:
      if (ch == '{') {
        state = 1;
        return false;
      }
      return true;
    case 1:
      if (ch == ':') {
        state = 2;
        return false;
      }
      return true;
    default:
      if (ch == '}') {
        state = 0;
      }
      return false;
  }
}

void TEditorCore::LinkStateAt(uint32_t offset, uint8_t& state) {
  state = 0;
  offset = std::min(offset, TextLength);
  for (uint32_t p = LineStartOf(offset); p < offset; ++p) {
    const uint8_t ch = CharAt(p);
    if (ch >= 32) {
      LinkCharVisible(ch, state);
    }
  }
}

void TEditorCore::DisplayWidth(uint8_t ch, int& column) {
  if (ch == chTab) {
    column = ControlCharMode == ccCaret ? column + 2 : (column / 8 + 1) * 8;
  } else if (ch < 32) {
    column += ControlCharMode == ccRaw ? 1 : ControlCharMode == ccCaret ? 2 : 0;
  } else if (!HideLinks || LinkCharVisible(ch, LinkScanState)) {
    ++column;
  }
}

void TEditorCore::LogicalWidth(uint8_t ch, int& column) {
  if (ch == chTab) {
    column = ControlCharMode == ccCaret ? column + 1 : (column / 8 + 1) * 8;
  } else if (ch < 32) {
    column += ControlCharMode == ccHidden ? 0 : 1;
  } else if (!HideLinks || LinkCharVisible(ch, LinkScanState)) {
    ++column;
  }
}

int TEditorCore::DisplayColumn(uint32_t from, uint32_t to) {
  LinkScanState = 0;
  int column = 0;
  to = std::min(to, TextLength);
  for (uint32_t p = from; p < to; ++p) {
    DisplayWidth(CharAt(p), column);
  }
  return column;
}

int TEditorCore::LogicalColumn(uint32_t from, uint32_t to) {
  LinkScanState = 0;
  int column = 0;
  to = std::min(to, TextLength);
  for (uint32_t p = from; p < to; ++p) {
    LogicalWidth(CharAt(p), column);
  }
  return column;
}

uint32_t TEditorCore::OffsetAtDisplayColumn(uint32_t p, int target) {
  LinkScanState = 0;
  int column = 0;
  while (column < target && p < TextLength && CharAt(p) != chCr) {
    DisplayWidth(CharAt(p), column);
    ++p;
  }
  if (column > target) {
    --p;
  }
  return SkipHiddenLinkBytes(p);
}

uint32_t TEditorCore::SkipHiddenLinkBytes(uint32_t p) {
  // A hidden part of a cross-reference takes no column, so the scan can stop just before
  // it; the cursor never rests there (it would step into the hidden text), but after it.
  if (!HideLinks) {
    return p;
  }
  while (p < TextLength) {
    const uint8_t ch = CharAt(p);
    uint8_t state = LinkScanState;
    if (ch < 32 || LinkCharVisible(ch, state)) {
      break;
    }
    LinkScanState = state;
    ++p;
  }
  return p;
}

uint32_t TEditorCore::OffsetAtLogicalColumn(uint32_t lineStart, int target) {
  LinkScanState = 0;
  int column = 0;
  uint32_t p = lineStart;
  while (column < target && p < TextLength && CharAt(p) != chCr) {
    LogicalWidth(CharAt(p), column);
    ++p;
  }
  if (column > target) {
    --p;
  }
  return SkipHiddenLinkBytes(p);
}

// ---------------------------------------------------------------------------------------
// Cursor columns

void TEditorCore::RecomputeCursorColumns() {
  ForgetAllColumns();
  DrawLine = CursorPos.Y;
  DrawOffset = LineStartOf(CursorOffset);
  CursorPos.X = DisplayColumn(DrawOffset, CursorOffset);
  IndicatorPos.X = LogicalColumn(DrawOffset, CursorOffset);
}

bool TEditorCore::ColumnPointUsable(const TColumnPoint& point) const {
  // The same line number at or before the cursor means no CR lies between. A point at its
  // line's very start was measured with the cursor there, where an LF after the CR still
  // counts to the line; further on it does not, so such a point serves only itself.
  return point.Valid && point.ControlMode == ControlCharMode && point.LinksHidden == HideLinks &&
         point.Line == CursorPos.Y && point.Offset <= CursorOffset &&
         (point.Offset == CursorOffset || point.LineStart < point.Offset || point.Offset == 0);
}

void TEditorCore::ForgetColumnsAfter(uint32_t p) {
  for (TColumnPoint* point : {&CursorColumns, &EarlierColumns}) {
    if (point->Offset > p) {
      point->Valid = false;
    }
  }
  while (!ColumnGrid.empty() && ColumnGrid.back().Offset > p) {
    ColumnGrid.pop_back();
  }
}

void TEditorCore::ForgetAllColumns() {
  CursorColumns.Valid = false;
  EarlierColumns.Valid = false;
  ColumnGrid.clear();
}

void TEditorCore::MeasureCursorColumns() {
  const uint32_t target = CursorOffset;
  const auto byOffset = [](uint32_t offset, const TColumnPoint& point) {
    return offset < point.Offset;
  };
  // The grid belongs to one line in one display mode.
  if (!ColumnGrid.empty()) {
    const TColumnPoint& first = ColumnGrid.front();
    if (first.Line != CursorPos.Y || first.ControlMode != ControlCharMode ||
        first.LinksHidden != HideLinks) {
      ColumnGrid.clear();
    }
  }
  const TColumnPoint* from = nullptr;
  const auto consider = [&](const TColumnPoint& point) {
    if (ColumnPointUsable(point) && (from == nullptr || point.Offset > from->Offset)) {
      from = &point;
    }
  };
  consider(CursorColumns);
  consider(EarlierColumns);
  auto gridAfter = std::upper_bound(ColumnGrid.begin(), ColumnGrid.end(), target, byOffset);
  if (gridAfter != ColumnGrid.begin()) {
    consider(*(gridAfter - 1));
  }

  TColumnPoint measured;
  if (from != nullptr) {
    measured = *from;
  } else {
    measured.LineStart = LineStartOf(target);
    measured.Offset = measured.LineStart;
  }
  measured.Line = CursorPos.Y;
  measured.ControlMode = ControlCharMode;
  measured.LinksHidden = HideLinks;
  measured.Valid = true;
  // The three scans of a measurement from the line start (display, logical, cross-reference
  // state) run side by side, each with the state a scan from the line start had here.
  uint8_t displayState = HideLinks ? measured.LinkState : 0;
  uint8_t logicalState = displayState;
  std::vector<TColumnPoint> passed;
  for (uint32_t p = measured.Offset; p < target;) {
    const uint8_t ch = CharAt(p);
    LinkScanState = displayState;
    DisplayWidth(ch, measured.DisplayX);
    displayState = LinkScanState;
    LinkScanState = logicalState;
    LogicalWidth(ch, measured.LogicalX);
    logicalState = LinkScanState;
    if (ch >= 32) {
      LinkCharVisible(ch, measured.LinkState);
    }
    ++p;
    if (p % columnGridStep == 0 && p < target) {
      measured.Offset = p;
      passed.push_back(measured);
    }
  }
  LinkScanState = HideLinks ? logicalState : 0;
  measured.Offset = target;
  if (!passed.empty()) {
    const auto first = std::upper_bound(ColumnGrid.begin(), ColumnGrid.end(),
                                        static_cast<uint32_t>(passed.front().Offset - 1), byOffset);
    const auto last = std::upper_bound(first, ColumnGrid.end(), passed.back().Offset, byOffset);
    ColumnGrid.insert(ColumnGrid.erase(first, last), passed.begin(), passed.end());
  }

  // Keep the nearest earlier point of this line for a change that starts before the cursor.
  const TColumnPoint* earlier = nullptr;
  for (const TColumnPoint* point : {&CursorColumns, &EarlierColumns}) {
    if (ColumnPointUsable(*point) && point->Offset < target &&
        (earlier == nullptr || point->Offset > earlier->Offset)) {
      earlier = point;
    }
  }
  if (earlier == nullptr) {
    EarlierColumns.Valid = false;
  } else if (earlier != &EarlierColumns) {
    EarlierColumns = *earlier;
  }
  CursorColumns = measured;

  DrawLine = CursorPos.Y;
  DrawOffset = measured.LineStart;
  CursorPos.X = measured.DisplayX;
  IndicatorPos.X = measured.LogicalX;
  LinkCursorState = measured.LinkState;
}
