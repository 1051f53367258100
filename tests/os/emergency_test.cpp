// Tests of the recorded hang-up: the action runs once for the first signal, not again
// from inside itself, not at all without a signal, and also while a write waits.
#include "os/emergency.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "os/file.h"
#include "support/scratch_dir.h"

namespace {

std::vector<int> Seen;
void Record(int sig) {
  Seen.push_back(sig);
  ActOnEmergency();  // a loop inside the action (a save that waits) must not start it again
}

TEST(Emergency, TheActionRunsOnceForTheFirstSignal) {
  Seen.clear();
  SetEmergencyAction(Record);
  ActOnEmergency();
  EXPECT_TRUE(Seen.empty()) << "no signal, no action";
  NoteEmergency(SIGHUP);
  NoteEmergency(SIGTERM);  // a second signal changes nothing
  EXPECT_EQ(EmergencySignal(), SIGHUP);
  ActOnEmergency();
  EXPECT_EQ(Seen, std::vector<int>{SIGHUP});
  ForgetEmergency();
  SetEmergencyAction(nullptr);
  EXPECT_EQ(EmergencySignal(), 0);
}

}  // namespace

// A timer stands in for the hang-up: its first tick records the signal, the later ones
// act as a slow reader of the FIFO (opening it, then draining it), so that a wait that
// ignores the signal still ends and the test fails instead of hanging.
struct TSlowReader {
  static inline const char* Path = nullptr;
  static inline volatile sig_atomic_t Ticks = 0;
  static inline volatile sig_atomic_t Reader = -1;
  static inline std::vector<int> ActedAtTick;

  static void OnTick(int) {
    const int saved = errno;
    Ticks = Ticks + 1;
    if (Ticks == 1) {
      NoteEmergency(SIGHUP);
    } else if (Reader < 0) {
      Reader = ::open(Path, O_RDONLY | O_NONBLOCK);
    } else {
      char buf[65536];
      (void)!::read(Reader, buf, sizeof buf);
    }
    errno = saved;
  }
  static void Act(int) {
    ActedAtTick.push_back(static_cast<int>(Ticks));
    ForgetEmergency();
  }

  explicit TSlowReader(const std::string& fifo) {
    Path = fifo.c_str();
    Ticks = 0;
    Reader = -1;
    ActedAtTick.clear();
    SetEmergencyAction(Act);
    struct sigaction sa {};
    sa.sa_handler = OnTick;  // no SA_RESTART: a waiting call returns EINTR, as for a hang-up
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, &Old);
    const itimerval every20ms{{0, 20000}, {0, 20000}};
    setitimer(ITIMER_REAL, &every20ms, nullptr);
  }
  ~TSlowReader() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &Old, nullptr);
    if (Reader >= 0) {
      ::close(Reader);
    }
    ForgetEmergency();
    SetEmergencyAction(nullptr);
  }
  struct sigaction Old {};
};

// A print job writes to a device or FIFO that may take nothing for good: a hang-up then
// is answered while the write waits, not after it. (Opening a FIFO that nobody reads does
// not wait at all: it fails at once.)
TEST(Emergency, AWaitingWriteAnswersTheSignal) {
  TScratchDir dir;
  const std::string fifo = dir.Path("printer");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TSlowReader reader(fifo);
  EXPECT_EQ(TFile::OpenWrite(fifo).Status().Errno(), ENXIO) << "no reader yet";
  while (TSlowReader::Reader < 0) {
    ::pause();  // the second tick opens the reader
  }
  ForgetEmergency();  // the first tick's signal came while nothing waited
  TResult<TFile> out = TFile::OpenWrite(fifo);
  ASSERT_TRUE(out.IsOk());
  TSlowReader::ActedAtTick.clear();
  TSlowReader::Ticks = 0;  // the next tick records the signal again
  // Far more than a pipe holds: the write waits for the slow reader.
  EXPECT_TRUE(out.Get().WriteAll(std::string(1 << 20, 'x')).IsOk());
  EXPECT_EQ(TSlowReader::ActedAtTick.size(), 1u) << "acts while the write waits";
}
