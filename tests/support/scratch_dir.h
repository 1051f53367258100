// scratch_dir.h: a fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

class TScratchDir {
 public:
  TScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/zarno-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
      Root = pattern;
    }
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  ~TScratchDir() {
    std::error_code ec;
    // Read-only entries would stop the removal of their directory for a non-root user.
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Root, ec);
  }

  bool IsValid() const { return !Root.empty(); }
  // The directory itself, without a trailing "/".
  std::string Path() const { return Root; }
  // The absolute path of `name` inside the directory; Path("") is the directory with a
  // trailing "/".
  std::string Path(const std::string& name) const { return Root + "/" + name; }
  void Write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(Path(name).c_str(), mode);
  }
  // The whole file; empty when it is missing.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const {
    struct stat info {};
    return ::lstat(Path(name).c_str(), &info) == 0;
  }
  mode_t Mode(const std::string& name) const {
    struct stat info {};
    return ::stat(Path(name).c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
  }
  // The names in the directory (not recursive), to find leftover temporary files.
  std::set<std::string> Names(const std::string& sub = {}) const {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(sub.empty() ? Root : Path(sub), ec)) {
      out.insert(entry.path().filename().string());
    }
    return out;
  }

 private:
  std::string Root;
};
