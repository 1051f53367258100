// wildcard.cpp: glob matching of one part at a time.
#include "os/wildcard.h"

#include "os/path.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative glob with one backtrack point: linear in practice, never exponential.
bool MatchPart(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(text[t]))) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  const TPathParts pat = SplitPath(pattern);
  if (!pat.Dir.empty()) {
    return false;  // a pattern is a name part, never a path
  }
  if (pat.Ext.empty()) {
    return MatchPart(pattern, name);
  }
  const TPathParts parts = SplitPath(name);
  if (!parts.Dir.empty()) {
    return false;
  }
  // Both extensions keep their dot, so "." in the pattern must meet a dot (or none for "*").
  const std::string_view patExt = std::string_view(pat.Ext).substr(1);
  const std::string_view nameExt =
      parts.Ext.empty() ? std::string_view() : std::string_view(parts.Ext).substr(1);
  return MatchPart(pat.Name, parts.Name) && MatchPart(patExt, nameExt);
}
