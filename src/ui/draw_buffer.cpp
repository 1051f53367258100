/*
 * Fills one row of screen cells, dropping whatever falls outside columns 0 to maxViewWidth - 1. A
 * negative indent is allowed: the hidden cells are skipped but still counted, so text scrolled
 * partly off the left edge keeps its alignment.
 */
#include "ui/draw_buffer.h"

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (c != '~') {
      ++n;
    }
  }
  return n;
}

void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
    if (i < 0) {
      continue;
    }
    // Because 0 means "leave as is" here, a zero character or attribute can only be stored with
    // PutChar, PutAttribute or MoveCells.
    if (ch != 0) {
      Cells[i].Char = ch;
    }
    if (attr != 0) {
      Cells[i].Attr = attr;
    }
  }
}

// The result includes cells hidden on the left: "hello" at indent -2 puts "llo" in columns 0 to 2
// and returns 5.
int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr, int maxWidth) {
  int written = 0;
  for (char c : text) {
    if (maxWidth >= 0 && written >= maxWidth) {
      break;
    }
    int i = indent + written;
    if (i >= maxViewWidth) {
      break;
    }
    if (i >= 0) {
      Cells[i].Char = static_cast<uint8_t>(c);
      if (attr != 0) {
        Cells[i].Attr = attr;
      }
    }
    ++written;
  }
  return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, uint16_t attrs, int maxWidth) {
  int written = 0;
  bool hot = false;
  for (char c : text) {
    // Marks are handled before the width test, so they use up none of maxWidth. With attrs 0x4E70,
    // "~F~ile" gives F 0x4E and "ile" 0x70, and returns 4.
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (maxWidth >= 0 && written >= maxWidth) {
      break;
    }
    int i = indent + written;
    if (i >= maxViewWidth) {
      break;
    }
    if (i >= 0) {
      Cells[i].Char = static_cast<uint8_t>(c);
      uint8_t a = hot ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs & 0xFF);
      if (a != 0) {
        Cells[i].Attr = a;
      }
    }
    ++written;
  }
  return written;
}

void TDrawBuffer::MoveBuf(int indent, const uint8_t* chars, uint8_t attr, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i < 0 || i >= maxViewWidth) {
      continue;
    }
    Cells[i].Char = chars[k];
    if (attr != 0) {
      Cells[i].Attr = attr;
    }
  }
}

void TDrawBuffer::MoveCells(int indent, const TCell* cells, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= 0 && i < maxViewWidth) {
      Cells[i] = cells[k];
    }
  }
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
  if (indent >= 0 && indent < maxViewWidth) {
    Cells[indent].Char = ch;
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < maxViewWidth) {
    Cells[indent].Attr = attr;
  }
}
