// helpc: compiles the help sources into the help file.
//   helpc -o OUTPUT SOURCE...
// The sources are taken in order of their file names, whatever order they are given in.
// Errors go to standard error as "file:line: message"; then no output is written (an
// older output is removed, so a build cannot go on with stale help).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_source.h"

namespace {

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

int Usage() {
  std::cerr << "usage: helpc -o OUTPUT SOURCE...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> paths;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "-o" && k + 1 < argc) {
      output = argv[++k];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      paths.push_back(arg);
    }
  }
  if (output.empty()) {
    return Usage();
  }
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
  });
  std::vector<THelpSource> sources;
  for (const std::string& path : paths) {
    THelpSource source{path, {}};
    if (!ReadWhole(path, source.Text)) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    sources.push_back(std::move(source));
  }
  const THelpBuild build = CompileHelp(sources);
  std::error_code ignored;
  if (!build.Errors.empty()) {
    for (const THelpBuildError& error : build.Errors) {
      std::cerr << error.Format() << '\n';
    }
    std::filesystem::remove(output, ignored);
    return 1;
  }
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(build.File.data(), static_cast<std::streamsize>(build.File.size()));
    out.close();
    if (!out) {
      std::cerr << temporary << ": cannot be written\n";
      std::filesystem::remove(temporary, ignored);
      return 1;
    }
  }
  std::filesystem::rename(temporary, output, ignored);
  if (ignored) {
    std::cerr << output << ": cannot be written\n";
    return 1;
  }
  return 0;
}
