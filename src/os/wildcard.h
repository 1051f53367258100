// wildcard.h: DOS-style wild-card matching of file names.
//
// Pattern and name each split at the last dot of the name into a name and an extension
// part (leading dots belong to the name, as in path.h); the parts are matched separately,
// "*" standing for any run of characters and "?" for exactly one. A pattern without a dot
// is matched against the whole name, so "*" (like "*.*", whose "*" extension also matches
// none) matches every name with or without a dot, while "*." keeps only names without an
// extension. ASCII letters match regardless of case, so "*.TXT" finds "notes.txt".
#pragma once

#include <string_view>

bool MatchesWildcard(std::string_view pattern, std::string_view name);
