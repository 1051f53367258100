// picture_matcher.h: the picture language of input-line formats, as a pure matcher.
//
// Picture characters: "#" a digit, "?" a letter, "&" a letter made upper case, "@" any
// character, "!" any character made upper case, ";" takes the next character literally,
// "*" repeats the element after it (as often as wanted, or exactly n times with "*n"),
// "[...]" encloses an optional part, "{...}" a group, "," separates alternatives (also at
// the outer level). Every other character is a literal, matched regardless of case and
// stored as the picture writes it.
//
// The matcher tries every way the picture can take the text (alternatives left to right,
// optional parts and repetitions greedily first) and keeps the best: a full match before a
// match of a beginning of the picture. The search has a step budget, so a pathological
// picture gives an error instead of a hang.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TPicResult {
  Complete,    // the text matches the whole picture
  Incomplete,  // the text matches a beginning of the picture
  Empty,       // the text is empty
  Error,       // the text cannot be (the start of) a match
  Syntax,      // the picture itself is malformed
};

class TPictureMatcher {
 public:
  explicit TPictureMatcher(std::string_view picture);
  ~TPictureMatcher();
  TPictureMatcher(const TPictureMatcher&) = delete;  // owns the parsed tree
  TPictureMatcher& operator=(const TPictureMatcher&) = delete;

  bool IsSyntaxValid() const { return Root != nullptr; }
  const std::string& Picture() const { return Source; }

  // Matches `text` and rewrites it with the picture's conversions (upper case, literal
  // spelling). With `autoFill` the literals that must come next are appended while there
  // is exactly one way to go on. `text` is left unchanged when the result is Error.
  TPicResult Match(std::string& text, bool autoFill) const;

  struct TNode;

 private:
  std::string Source;
  std::unique_ptr<TNode> Root;
};

// Upper case of one code page 437 character (ASCII and the accented letters that have an
// upper-case form in the code page).
char UpCaseCp437(char ch);
// A letter of code page 437: ASCII letters and the accented letters.
bool IsLetterCp437(char ch);
