#include "os/file.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/scratch_dir.h"

namespace {

// A FIFO nobody reads (a print file or block file named by mistake) must not make the
// program wait for a reader that never comes: the open fails at once. With a reader the
// writer works as usual, and its writes block as for any file.
TEST(FileTest, WritingOpensOfAFifoDoNotWaitForAReader) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A hang here ends the test binary rather than the test run.
  ::alarm(20);
  struct Case {
    const char* name;
    std::function<TResult<TFile>()> open;
  };
  const Case cases[] = {
      {"Create", [&] { return TFile::Create(fifo); }},
      {"OpenWrite", [&] { return TFile::OpenWrite(fifo); }},
      {"OpenAppend", [&] { return TFile::OpenAppend(fifo); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.open().Status().Errno(), ENXIO);
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TResult<TFile> file = c.open();
    ASSERT_TRUE(file.IsOk());
    EXPECT_EQ(::fcntl(file.Get().Descriptor(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_TRUE(file.Get().WriteAll("x").IsOk());
    char got = 0;
    EXPECT_EQ(::read(reader, &got, 1), 1);
    EXPECT_EQ(got, 'x');
  }
  ::close(reader);
  ::alarm(0);
}

}  // namespace
