// short_path.h: paths and file names as window titles and menu entries show them. A path
// too long for its place loses whole leading directory names, replaced by "..", so that
// the file's own name and the directories nearest to it stay readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `path` (code page 437, "/" separated) in at most `maxSize` characters: unchanged when it
// fits; otherwise the leading "/" (if any), "..", the longest tail of whole directory names
// that fits, and the name. When not even "/../" and the name fit, the name alone, which may
// then be longer than `maxSize`.
std::string ShortenPath(std::string_view path, std::size_t maxSize);

// A file name (bytes in the system's encoding, UTF-8) as code page 437 text for display;
// characters the code page lacks show as "?".
std::string PathForDisplay(std::string_view fileName);
