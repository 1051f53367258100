// Fuzzes the terminal input decoder. Invariants checked on every input:
// - the events do not depend on how the bytes are split over Feed calls (one call, one byte
//   per call, and chunks chosen from the input all agree, before and after Expire);
// - no key carries character 0x7F, and a printable ASCII character always has its scan code;
// - what the decoder holds between calls stays within its limits;
// - after Expire nothing waits for more input, unless a paste is open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "os/input_event.h"
#include "os/key_codes.h"
#include "os/key_decoder.h"
#include "support/fuzz_support.h"

namespace {

void CheckHeld(const TKeyDecoder& decoder) {
  if (decoder.InPaste()) {
    FuzzCheck(decoder.HeldBytes() <= TKeyDecoder::maxPasteBytes + TKeyDecoder::maxSequenceBytes);
  } else {
    FuzzCheck(decoder.HeldBytes() <= TKeyDecoder::maxSequenceBytes + 1);
  }
}

void CheckEvents(const std::vector<TInputEvent>& events) {
  for (const TInputEvent& e : events) {
    FuzzCheck(e.X >= 0 && e.Y >= 0);
    FuzzCheck(e.Text.size() <= TKeyDecoder::maxPasteBytes);
    if (e.Kind == TInputKind::Key) {
      const uint8_t ch = CharCodeOf(e.KeyCode);
      FuzzCheck(ch != 0x7F);
      FuzzCheck(ch < 0x20 || ch > 0x7E || ScanCodeOf(e.KeyCode) != 0);
    }
  }
}

// Feeds `bytes` in chunks whose sizes `nextChunk` picks, then expires.
template <class TChunker>
std::vector<TInputEvent> Run(std::string_view term, std::string_view bytes, TChunker nextChunk,
                             std::vector<TInputEvent>* beforeExpire) {
  TKeyDecoder decoder(term);
  std::vector<TInputEvent> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t n = std::min(bytes.size() - pos, std::max<size_t>(1, nextChunk()));
    decoder.Feed(bytes.substr(pos, n), out);
    CheckHeld(decoder);
    pos += n;
  }
  *beforeExpire = out;
  decoder.Expire(out);
  FuzzCheck(decoder.InPaste() || !decoder.HasPending());
  CheckHeld(decoder);
  // A decoder that has expired takes a plain key at once.
  if (!decoder.InPaste()) {
    std::vector<TInputEvent> after;
    decoder.Feed("q", after);
    FuzzCheck(after.size() == 1 && after[0].KeyCode == 0x1071);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view term = (data[0] & 1) ? "linux" : "xterm-256color";
  const uint8_t seed = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<TInputEvent> wholeEarly;
  const std::vector<TInputEvent> whole = Run(
      term, bytes, [&] { return bytes.size(); }, &wholeEarly);
  CheckEvents(whole);

  std::vector<TInputEvent> singleEarly;
  const std::vector<TInputEvent> single = Run(
      term, bytes, [] { return size_t{1}; }, &singleEarly);
  FuzzCheck(single == whole);
  FuzzCheck(singleEarly == wholeEarly);

  uint32_t state = seed * 2654435761u + 1;
  std::vector<TInputEvent> chunkedEarly;
  const std::vector<TInputEvent> chunked = Run(
      term, bytes,
      [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<size_t>((state >> 16) % 17);
      },
      &chunkedEarly);
  FuzzCheck(chunked == whole);
  FuzzCheck(chunkedEarly == wholeEarly);
  return 0;
}
