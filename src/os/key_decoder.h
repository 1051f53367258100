// key_decoder.h: turns the bytes a terminal sends into key, mouse and paste events. Pure: no
// clock, no file descriptor, so it is tested and fuzzed without a tty.
//
// Guarantees: the events depend only on the byte stream, never on how it was split into Feed
// calls; a sequence that is not understood is consumed through its final byte and dropped
// (never typed as text); malformed UTF-8 and characters code page 437 lacks are dropped;
// memory held between calls is bounded (one unfinished sequence, or one capped paste).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/input_event.h"

class TKeyDecoder {
 public:
  // `term` is the TERM value. It matters only where dialects give one sequence different
  // meanings: on the Linux console and rxvt, CSI 25~..34~ are Shift+F3..Shift+F10.
  explicit TKeyDecoder(std::string_view term = {});
  TKeyDecoder(const TKeyDecoder&) = delete;  // holds partial input: copying would split it
  TKeyDecoder& operator=(const TKeyDecoder&) = delete;

  // Appends every event that `bytes` completes to `out`.
  void Feed(std::string_view bytes, std::vector<TInputEvent>& out);
  // The ESC timeout passed: a lone ESC becomes Esc, a truncated sequence is completed where it
  // has a meaning of its own (ESC [ is Alt+[) and dropped otherwise. A paste is never ended.
  void Expire(std::vector<TInputEvent>& out);
  // Bytes are held that wait for more input: the caller should arm the ESC timeout.
  bool HasPending() const;
  // Inside a bracketed paste.
  bool InPaste() const { return IsPasting; }
  // Bytes held between calls (an unfinished sequence, the paste so far): for checks that
  // memory stays bounded.
  size_t HeldBytes() const;

  // Limits on what is held between calls.
  static constexpr size_t maxSequenceBytes = 256;
  static constexpr size_t maxPasteBytes = size_t{4} << 20;

 private:
  // Decodes from the start of `input`; returns the bytes used (the rest is one unfinished
  // unit).
  size_t Process(std::string_view input, std::vector<TInputEvent>& out);
  size_t FeedPaste(std::string_view bytes, std::vector<TInputEvent>& out);
  size_t SkipLongSequence(std::string_view bytes);
  void EmitMouse(uint32_t code, uint32_t x, uint32_t y, bool isRelease,
                 std::vector<TInputEvent>& out);

  bool IsLinuxStyle = false;    // Linux console or rxvt function-key numbering
  std::string Pending;          // start of an unfinished sequence or character
  bool IsSkipping = false;      // inside an over-long sequence, dropped up to its final byte
  bool IsPasting = false;       // between the paste start and end markers
  std::string PasteBytes;       // the pasted UTF-8 so far, at most maxPasteBytes
  size_t PasteMarkerMatch = 0;  // bytes of the end marker matched at the end of the input
  uint8_t HeldButtons = 0;      // mouse buttons down, as the reports so far tell
};
