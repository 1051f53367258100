// text_file_format.cpp: line-end conversion between files and memory.
#include "editor/text_file_format.h"

#include <cstring>

namespace {
constexpr char chCr = '\r';
constexpr char chLf = '\n';
}  // namespace

std::size_t CountLoneLineFeeds(std::string_view fileBytes) {
  std::size_t count = 0;
  char previous = '\0';
  bool first = true;
  for (char ch : fileBytes) {
    if (ch == chLf && (first || previous != chCr)) {
      ++count;
    }
    previous = ch;
    first = false;
  }
  return count;
}

// Copies whole runs between lone LFs, not single bytes. For a, LF, b the run "a" goes out, then a
// CR, and the run that starts at the LF follows in the last copy: 4 bytes from 3.
void CopyWithMemoryLineEnds(std::string_view fileBytes, uint8_t* out) {
  if (fileBytes.empty()) {
    return;  // no bytes: `out` and the view's data may both be null
  }
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < fileBytes.size(); ++i) {
    // This test must pick the same LFs as CountLoneLineFeeds, because callers size `out` by that
    // count.
    if (fileBytes[i] == chLf && (i == 0 || fileBytes[i - 1] != chCr)) {
      std::memcpy(out, fileBytes.data() + runStart, i - runStart);
      out += i - runStart;
      *out++ = static_cast<uint8_t>(chCr);
      runStart = i;  // the LF itself starts the next run
    }
  }
  std::memcpy(out, fileBytes.data() + runStart, fileBytes.size() - runStart);
}

std::string ToMemoryLineEnds(std::string_view fileBytes) {
  std::string result(fileBytes.size() + CountLoneLineFeeds(fileBytes), '\0');
  CopyWithMemoryLineEnds(fileBytes, reinterpret_cast<uint8_t*>(result.data()));
  return result;
}

void AppendUnixLineEnds(std::string& out, std::string_view text, bool& afterCr) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == chCr) {
      out.append(text.substr(runStart, i - runStart));
      out.push_back(chLf);
      runStart = i + 1;
      afterCr = true;
      continue;
    }
    // The CR already wrote the LF of this pair, perhaps at the end of the previous piece, so this
    // one is skipped. `afterCr` then turns false, so in CR LF LF the second LF is kept.
    if (ch == chLf && afterCr) {
      out.append(text.substr(runStart, i - runStart));
      runStart = i + 1;
    }
    afterCr = false;
  }
  out.append(text.substr(runStart));
}

std::string ToUnixLineEnds(std::string_view text) {
  std::string result;
  // Enough for the whole result, as no input byte gives more than one output byte.
  result.reserve(text.size());
  bool afterCr = false;
  AppendUnixLineEnds(result, text, afterCr);
  return result;
}
