// help_source.h: the help compiler: turns the UTF-8 help sources (help/README.md describes
// their form) into the bytes of a help file. Every error names its file and line; a build
// with errors gives no file.
#pragma once

#include <string>
#include <vector>

struct THelpSource {
  std::string FileName;  // as it appears in error messages
  std::string Text;      // UTF-8
};

struct THelpBuildError {
  std::string FileName;
  int Line = 0;
  std::string Message;
  std::string Format() const;  // "file:line: message"
};

struct THelpBuild {
  std::string File;  // the help file; empty when there are errors
  std::vector<THelpBuildError> Errors;
};

// Compiles the sources in the order given.
THelpBuild CompileHelp(const std::vector<THelpSource>& sources);
