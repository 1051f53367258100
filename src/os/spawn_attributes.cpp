// spawn_attributes.cpp: one posix_spawnattr_t set up for a child, every call checked.
#include "os/spawn_attributes.h"

#include <errno.h>
#include <signal.h>

namespace {

// Init fills the attribute object through a chain of calls that stops at the first error, and the
// destructor releases it only if that chain succeeded.
constexpr int resetSignals[] = {SIGINT,  SIGQUIT, SIGPIPE, SIGTSTP,  SIGTTIN, SIGTTOU,
                                SIGCHLD, SIGHUP,  SIGTERM, SIGWINCH, SIGCONT, SIGALRM};

}  // namespace

TSpawnAttributes::~TSpawnAttributes() {
  if (Initialised) {
    posix_spawnattr_destroy(&Attributes);
  }
}

int TSpawnAttributes::Init() {
  if (int rc = posix_spawnattr_init(&Attributes); rc != 0) {
    return rc;
  }
  Initialised = true;
  sigset_t defaults;
  sigset_t emptyMask;
  // The sigset calls return -1 rather than an error number, so their failure is mapped to EINVAL.
  int rc = sigemptyset(&defaults) == 0 && sigemptyset(&emptyMask) == 0 ? 0 : EINVAL;
  for (const int sig : resetSignals) {
    if (rc == 0 && sigaddset(&defaults, sig) != 0) {
      rc = EINVAL;
    }
  }
  if (rc == 0) {
    rc = posix_spawnattr_setsigdefault(&Attributes, &defaults);
  }
  if (rc == 0) {
    rc = posix_spawnattr_setsigmask(&Attributes, &emptyMask);
  }
  if (rc == 0) {
    // Without these flags a spawn ignores both sets stored above.
    rc = posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  if (rc != 0) {
    // Destroyed here, so the flag is cleared to keep the destructor from destroying it again.
    posix_spawnattr_destroy(&Attributes);
    Initialised = false;
  }
  return rc;
}
