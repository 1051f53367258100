#include "windows/short_path.h"

#include "os/cp437.h"
#include "os/path.h"

std::string ShortenPath(std::string_view path, std::size_t maxSize) {
  if (path.size() <= maxSize) {
    return std::string(path);
  }
  const TPathParts parts = SplitPath(path);
  const std::string fileName = parts.Name + parts.Ext;
  if (fileName.size() >= maxSize) {
    return fileName;
  }
  std::string prefix;
  std::string_view dir = parts.Dir;
  std::size_t used = fileName.size() + 2;  // ".." stands for what is left out
  if (!dir.empty() && dir.front() == '/') {
    prefix = "/";
    dir.remove_prefix(1);
    ++used;
  }
  // The kept tail always starts with a "/"; without room for it the result would run the
  // dots into the name ("/..name") and still exceed the width, so the name stands alone.
  if (used + 1 > maxSize) {
    return fileName;
  }
  // k counts the directory characters not (yet) kept; the tail is dir[k, end).
  std::size_t k = dir.size();
  while (used < maxSize && k > 0) {
    if (dir[k - 1] == '/') {
      --k;
      ++used;
      continue;
    }
    std::size_t trial = used;
    std::size_t j = k;
    while (j > 0 && dir[j - 1] != '/') {
      --j;
      ++trial;
    }
    if (trial >= maxSize) {
      break;
    }
    // The "/" in front of the name joins the tail too (or, at j == 0, the ".." does).
    k = j > 0 ? j - 1 : 0;
    used = trial + 1;
  }
  return prefix + ".." + std::string(dir.substr(k)) + fileName;
}

std::string PathForDisplay(std::string_view fileName) { return Utf8ToCp437(fileName); }
