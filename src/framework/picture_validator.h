// picture_validator.h: an input-line check against a picture (see picture_matcher.h). While
// typing, a text is refused only when the picture cannot match it at all; converted
// characters (upper case) and, with voFill, the literals that must come next are written
// back. When the field is left the text must match the whole picture or be empty.
#pragma once

#include <string>
#include <string_view>

#include "framework/picture_matcher.h"
#include "ui/validator.h"

class TPictureValidator : public TValidator {
 public:
  TPictureValidator(std::string_view picture, bool autoFill);

  void Error() override;
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const std::string& text) override;

  // The match of `text` without showing anything.
  TPicResult Picture(std::string& text, bool autoFill) const;

 private:
  TPictureMatcher Matcher;
};
