/*
 * Connects the picture matcher to the validator interface of input lines. IsValidInput accepts
 * partial matches and lets the matcher rewrite the text, while IsValid demands a full match or an
 * empty text. A malformed or empty picture switches both checks off, so they accept everything.
 */
#include "framework/picture_validator.h"

#include "catalogue/catalogue.h"
#include "framework/message_box.h"

TPictureValidator::TPictureValidator(std::string_view picture, bool autoFill) : Matcher(picture) {
  if (autoFill) {
    Options |= voFill;
  }
  if (!Matcher.IsSyntaxValid()) {
    Status = vsSyntax;
  }
}

TPicResult TPictureValidator::Picture(std::string& text, bool autoFill) const {
  return Matcher.Match(text, autoFill);
}

bool TPictureValidator::IsValidInput(std::string& text, bool suppressFill) {
  if (Status != vsOk || Matcher.Picture().empty()) {
    return true;
  }
  return Picture(text, (Options & voFill) != 0 && !suppressFill) != TPicResult::Error;
}

bool TPictureValidator::IsValid(const std::string& text) {
  if (Status != vsOk || Matcher.Picture().empty()) {
    return true;
  }
  // Match rewrites its argument, so it gets a copy. Filling stays off: for "##/" it would complete
  // "12" to "12/" and hide that the field is unfinished.
  std::string copy = text;
  const TPicResult r = Picture(copy, false);
  return r == TPicResult::Complete || r == TPicResult::Empty;
}

void TPictureValidator::Error() {
  // The picture goes in as a parameter: a "%" in it must not be read as a format.
  (void)MessageBox("%s\r %s", {CatalogueTextView(msgPictureError), Matcher.Picture()},
                   mfError | mfOKButton);
}
