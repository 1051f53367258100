// validator.h: the check an input line asks about its text. IsValidInput is asked on
// every keystroke (and may rewrite the text, e.g. to upper case); IsValid when the field
// is left or its dialog closes; Error explains a refusal to the user. Concrete checks
// (pictures, ranges, directories) derive from TValidator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Status: a validator that could not be set up (say, a broken picture) reports vsSyntax
// and then refuses nothing, so a programming slip never locks the user in a field.
constexpr uint16_t vsOk = 0;
constexpr uint16_t vsSyntax = 1;

// Options.
constexpr uint16_t voFill = 0x0001;      // insert literal characters while typing
constexpr uint16_t voTransfer = 0x0002;  // the data record holds Transfer's value, not text
constexpr uint16_t voOnAppend = 0x0004;  // IsValidInput only when typing at the end

enum class TVTransfer { DataSize, GetData, SetData };

class TValidator {
 public:
  TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;
  virtual ~TValidator() = default;

  virtual void Error() {}
  // `text` is the whole field as it would be after the keystroke.
  virtual bool IsValidInput(std::string& text, bool suppressFill);
  virtual bool IsValid(const std::string& text);
  // With voTransfer: DataSize returns the record size; GetData writes the value for
  // `text` into `record`; SetData sets `text` from it. Returns the bytes used (0: the
  // input line exchanges its text as usual).
  virtual size_t Transfer(std::string& text, void* record, TVTransfer flag);
  // IsValid, and Error when it fails.
  bool Valid(const std::string& text);

  uint16_t Status = vsOk;
  uint16_t Options = 0;
};
