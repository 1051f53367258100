// scoped_env.h: an environment variable changed for one scope and put back afterwards, also
// when a failed assertion leaves the test early.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

class TScopedEnv {
 public:
  // Sets `name` to `value`; nullptr removes it.
  TScopedEnv(std::string name, const char* value) : Name(std::move(name)) {
    if (const char* old = ::getenv(Name.c_str())) {
      Old = old;
    }
    Set(value);
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;
  ~TScopedEnv() { Set(Old ? Old->c_str() : nullptr); }

 private:
  void Set(const char* value) const {
    if (value != nullptr) {
      ::setenv(Name.c_str(), value, 1);
    } else {
      ::unsetenv(Name.c_str());
    }
  }

  std::string Name;
  std::optional<std::string> Old;
};
