/*
 * Picks the title in a fixed order: clipboard first, then a missing name, then path or bare name.
 */
#include "windows/doc_titles.h"

#include "os/cp437.h"
#include "os/path.h"
#include "windows/short_path.h"

std::string DocTitleText(std::string_view fileName, bool isClipboard, std::size_t maxSize,
                         bool withPath) {
  std::string title;
  // The program's own Dutch text; the catalogue holds only the framework's texts.
  if (isClipboard) {
    title = "Klembord"_cp;
  } else if (fileName.empty()) {
    title = "Naamloos"_cp;
  } else if (withPath) {
    title = ShortenPath(PathForDisplay(fileName), maxSize);
  } else {
    title = PathForDisplay(NameOf(fileName));
  }
  // Applies whatever maxSize was: a bare name of 95 characters keeps its first 80.
  if (title.size() > maxTitleLength) {
    title.resize(maxTitleLength);
  }
  return title;
}
