// The attributes both kinds of child start with: the editor's signals back at their
// defaults and nothing blocked.
#include "os/spawn_attributes.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

// Fills one attribute object through Init and reads the flags, the default set and the signal mask
// back with the POSIX getters, the same settings posix_spawn would act on.
TEST(TSpawnAttributes, ResetTheEditorsSignalsAndBlockNothing) {
  TSpawnAttributes attributes;
  ASSERT_EQ(attributes.Init(), 0);

  short flags = 0;
  ASSERT_EQ(posix_spawnattr_getflags(attributes.Get(), &flags), 0);
  EXPECT_EQ(flags, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  sigset_t defaults;
  ASSERT_EQ(posix_spawnattr_getsigdefault(attributes.Get(), &defaults), 0);
  for (const int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGHUP,
                        SIGTERM, SIGWINCH, SIGCONT, SIGALRM}) {
    SCOPED_TRACE(sig);
    EXPECT_EQ(sigismember(&defaults, sig), 1);
  }
  // SIGKILL's action cannot be changed, and its absence shows the set was not simply filled.
  EXPECT_EQ(sigismember(&defaults, SIGKILL), 0);

  sigset_t mask;
  ASSERT_EQ(posix_spawnattr_getsigmask(attributes.Get(), &mask), 0);
  // sigismember may refuse a number with -1, hence not 1 instead of 0.
  for (int sig = 1; sig < NSIG; ++sig) {
    SCOPED_TRACE(sig);
    EXPECT_NE(sigismember(&mask, sig), 1);
  }
}

}  // namespace
