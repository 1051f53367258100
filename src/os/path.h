// path.h: POSIX path text: expansion to a full path, splitting into directory, name and
// extension, joining, and the .BAK name. Pure string work; only ExpandPath asks the system
// (for the current directory and HOME). Paths are never cut to a length.
//
// Names split DOS-style: the extension runs from the last dot of the name part, dot
// included ("a.b.txt" -> "a.b" + ".txt", "README" -> "README" + ""). Leading dots belong to
// the name, so a hidden file such as ".bashrc" has no extension and its backup is
// ".bashrc.BAK", not a ".BAK" shared by every hidden file of the directory.
#pragma once

#include <string>
#include <string_view>

struct TPathParts {
  std::string Dir;   // up to and including the last "/"; empty when the path has none
  std::string Name;  // the name without its extension
  std::string Ext;   // from the last dot of the name on, dot included; may be empty
};

TPathParts SplitPath(std::string_view path);

// A full path: a relative `path` is taken against `baseDir` (absolute); "~" alone or
// "~/..." takes `homeDir` when that is absolute (left as typed otherwise, and "~user" is
// never expanded); "." and empty components are dropped, ".." removes the component before
// it (and stops at the root); a path that names a directory by its form (empty, ending in
// "/", ".", or "..") ends in "/". With an empty `baseDir` a relative path stays relative,
// only folded, so that it still names what the system would resolve it to.
std::string ExpandPathFrom(std::string_view path, std::string_view baseDir,
                           std::string_view homeDir = {});
// ExpandPathFrom against the process's current directory and $HOME. Users of a terminal
// editor type "~/notes.txt" in file fields as they do at the shell prompt.
std::string ExpandPath(std::string_view path);

// `name` appended to `dir` with one "/" between; an absolute `name` is returned as it is.
std::string JoinPath(std::string_view dir, std::string_view name);
// The directory part with its trailing "/" ("" when the path has no "/").
std::string DirectoryOf(std::string_view path);
// The name part with its extension.
std::string NameOf(std::string_view path);
// True when the name part (not the directory) holds "*" or "?".
bool HasWildcards(std::string_view path);
// `path` with the extension of its name part replaced by `ext` (which includes its dot),
// or `ext` appended when there is none: ("README", ".BAK") -> "README.BAK".
std::string ReplaceExtension(std::string_view path, std::string_view ext);
// The backup name of a file: its extension replaced by ".BAK".
inline std::string BackupNameOf(std::string_view path) { return ReplaceExtension(path, ".BAK"); }

// A path the system can be given: not empty and free of NUL bytes (a NUL would cut it
// short and name another file). Every os call refuses other paths with EINVAL.
inline bool IsValidPathText(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

// `dir` ending in exactly one "/" ("" stays "").
std::string WithTrailingSlash(std::string_view dir);
// `dir` without trailing "/"s, except that the root stays "/".
std::string WithoutTrailingSlash(std::string_view dir);
