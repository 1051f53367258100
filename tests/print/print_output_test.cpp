/*
 * Sends bytes through TPrintOutput to a file, a printer device or a spooler, and checks both the
 * bytes that arrive and the failures reported. The fixture points PATH and the device directory
 * into a scratch directory and undoes both after each test. Send covers a full open, write and
 * close; the spooler failure test makes these calls itself, to tell a failed open from a later
 * failure.
 */
#include "print/print_output.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

// A private PATH holding a fake `lpr`, and a private printer-device directory.
class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.IsValid());
    std::filesystem::create_directory(Dir.Path("bin"));
    std::filesystem::create_directory(Dir.Path("dev"));
    Path.emplace("PATH", Dir.Path("bin").c_str());
    SetPrinterDeviceDirectory(Dir.Path("dev"));
  }
  void TearDown() override {
    Path.reset();
    SetPrinterDeviceDirectory("");
  }

  // PATH holds only the fake's own directory, so script bodies must name programs such as cat by
  // their full path.
  void FakeLpr(const std::string& body) { Dir.Write("bin/lpr", "#!/bin/sh\n" + body + "\n", 0755); }
  // Writes `bytes` to `destination` and closes it; the status of the first failure.
  TStatus Send(const TPrintDestination& destination, const std::string& bytes) {
    TResult<std::unique_ptr<TPrintOutput>> output = TPrintOutput::Open(destination);
    if (!output.IsOk()) {
      return output.Status();
    }
    TStatus written = output.Get()->Write(bytes);
    // Close is called even after a failed write, because it waits for the spooler and may be the
    // step that reports its failure. If both fail, the status of the write is returned.
    TStatus closed = output.Get()->Close();
    return written.IsOk() ? std::move(closed) : std::move(written);
  }

  TScratchDir Dir;
  std::optional<TScopedEnv> Path;
};

TEST_F(PrintOutputTest, PrintFileIsCreatedTruncatedOrAppended) {
  const std::string file = Dir.Path("out.prn");
  EXPECT_FALSE(Send({true, true, file, ""}, "x").IsOk()) << "append needs an existing file";
  EXPECT_FALSE(Dir.Exists("out.prn"));
  EXPECT_TRUE(Send({true, false, file, ""}, "first").IsOk());
  EXPECT_TRUE(Send({true, true, file, ""}, "+more").IsOk());
  EXPECT_EQ(Dir.Read("out.prn"), "first+more");
  EXPECT_TRUE(Send({true, false, file, ""}, "new").IsOk());
  EXPECT_EQ(Dir.Read("out.prn"), "new");
  EXPECT_FALSE(Send({true, false, Dir.Path("no/such/dir.prn"), ""}, "x").IsOk());
  EXPECT_FALSE(Send({true, false, Dir.Path(), ""}, "x").IsOk());
}

TEST_F(PrintOutputTest, PortGoesToItsDeviceWhenPresentAndNoSpoolerStarts) {
  FakeLpr("/bin/touch " + Dir.Path("spooler-ran"));
  // The port name may be in lower case. Ports count from 1 and devices from 0, so lpt2 writes to
  // lp1.
  Dir.Write("dev/lp1", "");
  EXPECT_TRUE(Send({false, false, "", "lpt2"}, "to the port").IsOk());
  EXPECT_EQ(Dir.Read("dev/lp1"), "to the port");
  EXPECT_FALSE(Dir.Exists("spooler-ran"));
  EXPECT_FALSE(Dir.Exists("dev/lp0")) << "a device is never created";
}

TEST_F(PrintOutputTest, PortWithoutDeviceGoesToTheSpooler) {
  FakeLpr("/bin/cat > " + Dir.Path("spooled"));
  Dir.Write("dev/lp0", "", 0444);  // present but not writable
  // This is more than a pipe usually holds, so it arrives whole only if the spooler reads while
  // the write goes on.
  const std::string big(200000, 'p');
  EXPECT_TRUE(Send({false, false, "", "LPT1"}, big).IsOk());
  // Close waited for the spooler, so everything is there now.
  EXPECT_EQ(Dir.Read("spooled"), big);
}

TEST_F(PrintOutputTest, SpoolerFailuresAreFailures) {
  struct Case {
    const char* what;
    const char* script;  // nullptr: no lpr at all
    std::size_t bytes;
    bool openFails;
  };
  // Ten bytes fit in a pipe, so the row that exits 1 is told by the exit status. A megabyte
  // usually does not fit, so a script that reads nothing is noticed.
  const Case cases[] = {
      {"missing", nullptr, 10, true},
      {"exits 1", "/bin/cat > /dev/null; exit 1", 10, false},
      {"exits unread", "exit 0", 1 << 20, false},
      {"killed", "kill -9 $$", 1 << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Dir.Path("bin/lpr"));
    if (c.script != nullptr) {
      FakeLpr(c.script);
    }
    TResult<std::unique_ptr<TPrintOutput>> output = TPrintOutput::Open({false, false, "", "LPT3"});
    ASSERT_EQ(output.IsOk(), !c.openFails);
    if (output.IsOk()) {
      TStatus written = output.Get()->Write(std::string(c.bytes, 'q'));
      TStatus closed = output.Get()->Close();
      EXPECT_FALSE(written.IsOk() && closed.IsOk());
    }
  }
}

TEST_F(PrintOutputTest, OtherDevicesCannotBeOpened) {
  // This spooler would succeed, so each refusal comes from the device name.
  FakeLpr("/bin/cat > /dev/null");
  for (const char* device : {"COM1", "LPT4", "LPT0", "", "LPT", "LPT11", "PRN"}) {
    SCOPED_TRACE(device);
    const TResult<std::unique_ptr<TPrintOutput>> output =
        TPrintOutput::Open({false, false, "", device});
    EXPECT_FALSE(output.IsOk());
  }
}

}  // namespace
