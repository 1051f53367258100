// path.cpp: path text operations.
#include "os/path.h"

#include <cstdlib>
#include <vector>

#include "os/file_system.h"

namespace {

// Splits, joins and normalises paths purely as text; only ExpandPath asks the system, for HOME and
// the current directory, and passes both to ExpandPathFrom. NameStart and ExtensionStart decide
// where the name and extension begin for the functions that take paths apart, so those agree on
// the boundaries. Directory parts keep their trailing slash, which lets the pieces be concatenated
// back into the original path.
bool EndsInDirectoryForm(std::string_view path) {
  if (path.empty() || path.back() == '/') {
    return true;
  }
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return last == "." || last == "..";
}

// Start of the extension within a name part, or npos.
std::size_t ExtensionStart(std::string_view name) {
  // Leading dots belong to the name: ".bashrc" has no extension, while ".a.txt" has ".txt".
  std::size_t first = 0;
  while (first < name.size() && name[first] == '.') {
    ++first;
  }
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < first) {
    return std::string_view::npos;
  }
  return dot;
}

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

TPathParts SplitPath(std::string_view path) {
  const std::size_t nameStart = NameStart(path);
  const std::string_view rest = path.substr(nameStart);
  const std::size_t ext = ExtensionStart(rest);
  TPathParts parts;
  parts.Dir = std::string(path.substr(0, nameStart));
  // With no extension, ext is npos and substr takes the whole rest.
  parts.Name = std::string(rest.substr(0, ext));
  if (ext != std::string_view::npos) {
    parts.Ext = std::string(rest.substr(ext));
  }
  return parts;
}

std::string ExpandPathFrom(std::string_view path, std::string_view baseDir,
                           std::string_view homeDir) {
  std::string full;
  // Only "~" alone or before a slash means home; "~bob/x" is treated as an ordinary relative name.
  const bool isHome = !path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '/');
  if (isHome && !homeDir.empty() && homeDir[0] == '/') {
    // "~/x" gives a double slash here, which goes away below because empty parts are skipped.
    full = std::string(homeDir) + "/" + std::string(path.substr(1));
  } else if (!path.empty() && path[0] == '/') {
    full = std::string(path);
  } else if (!baseDir.empty()) {
    full = std::string(baseDir) + "/" + std::string(path);
  } else {
    full = std::string(path);
  }
  const bool absolute = !full.empty() && full[0] == '/';
  // Judged on the path as given, because splitting loses the trailing slash: "src/", "src/.." and
  // an empty path all yield a directory with a slash at its end.
  const bool directoryForm = EndsInDirectoryForm(path) || (isHome && path.size() == 1);

  std::vector<std::string_view> kept;
  const std::string_view text = full;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('/', pos);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view part = text.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") {
      continue;
    }
    if (part == "..") {
      // A kept ".." can't be cancelled by another one, so relative "a/../../b" becomes "../b". In
      // an absolute path the extra ".." is dropped: "/../a" becomes "/a".
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(part);  // a relative path may climb above its start
      }
      continue;
    }
    kept.push_back(part);
  }

  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) {
      out += '/';
    }
    out += kept[i];
  }
  // Only a relative path can end up empty, as "a/.." does; the root still holds its "/".
  if (out.empty()) {
    return "./";
  }
  if (directoryForm && out.back() != '/') {
    out += '/';
  }
  return out;
}

std::string ExpandPath(std::string_view path) {
  const char* home = std::getenv("HOME");
  const TResult<std::string> cwd = CurrentDirectory();
  return ExpandPathFrom(path, cwd.IsOk() ? std::string_view(cwd.Get()) : std::string_view(),
                        home != nullptr ? std::string_view(home) : std::string_view());
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  // An absolute name replaces dir altogether.
  if (!name.empty() && name[0] == '/') {
    return std::string(name);
  }
  if (dir.empty()) {
    return std::string(name);
  }
  std::string out(dir);
  if (out.back() != '/') {
    out += '/';
  }
  out += name;
  return out;
}

std::string DirectoryOf(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

std::string NameOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

bool HasWildcards(std::string_view path) {
  return path.substr(NameStart(path)).find_first_of("*?") != std::string_view::npos;
}

std::string ReplaceExtension(std::string_view path, std::string_view ext) {
  const std::size_t nameStart = NameStart(path);
  const std::size_t extStart = ExtensionStart(path.substr(nameStart));
  // The new extension is appended as it stands, so it must bring its own dot; an empty one just
  // strips the old.
  std::string out(extStart == std::string_view::npos ? path : path.substr(0, nameStart + extStart));
  out += ext;
  return out;
}

std::string WithTrailingSlash(std::string_view dir) {
  // Stripping first reduces a run of slashes to one; an empty dir stays empty rather than turning
  // into the root.
  std::string out = WithoutTrailingSlash(dir);
  if (!out.empty() && out.back() != '/') {
    out += '/';
  }
  return out;
}

std::string WithoutTrailingSlash(std::string_view dir) {
  std::size_t end = dir.size();
  // Stopping at one character keeps "/" intact, so "///" becomes "/".
  while (end > 1 && dir[end - 1] == '/') {
    --end;
  }
  return std::string(dir.substr(0, end));
}
