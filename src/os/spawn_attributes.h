// spawn_attributes.h: the attributes every child program starts with. The signals the
// editor catches or ignores (the keyboard, job control, the window size, broken pipes, the
// child's end) go back to their defaults, and no signal is blocked, so a child behaves as
// it would started from a shell.
#pragma once

#include <spawn.h>

class TSpawnAttributes {
 public:
  TSpawnAttributes() = default;
  TSpawnAttributes(const TSpawnAttributes&) = delete;  // owns the attribute object
  TSpawnAttributes& operator=(const TSpawnAttributes&) = delete;
  ~TSpawnAttributes();

  // Sets the attributes up: 0, or the error number of the first call that failed (the
  // object then holds nothing and must not be passed to a spawn).
  [[nodiscard]] int Init();
  const posix_spawnattr_t* Get() const { return &Attributes; }

 private:
  posix_spawnattr_t Attributes{};
  bool Initialised = false;
};
