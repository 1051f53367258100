/*
 * Supplies a validator that accepts every text and exchanges no data; Valid reports a refusal
 * through Error.
 */
#include "ui/validator.h"

bool TValidator::IsValidInput(std::string&, bool) { return true; }

bool TValidator::IsValid(const std::string&) { return true; }

size_t TValidator::Transfer(std::string&, void*, TVTransfer) { return 0; }

bool TValidator::Valid(const std::string& text) {
  if (Status != vsOk || IsValid(text)) {
    return true;
  }
  Error();
  return false;
}
