/*
 * Checks how the available-memory figure is read out of text, and how the live memory and
 * system-name queries behave. The parser gets fixed strings, while the two queries run on the real
 * machine and so are held to relations or to `uname`, not to fixed values.
 */
#include "os/memory_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace {

TEST(ParseMemAvailable, ReadsTheKilobyteFigure) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> want;
  };
  // A kB figure is multiplied by 1024, so 12 kB gives 12288, and a bare 7 stays 7.
  // 18446744073709551615 fits in 64 bits but overflows once multiplied, so it gives no value.
  const Case cases[] = {
      {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    8000000 kB\n",
       8000000ull * 1024},
      {"MemAvailable:\t12 kB", 12ull * 1024},
      {"MemAvailable: 7", 7u},
      {"MemTotal: 1 kB\n", std::nullopt},
      {"MemAvailable: lots kB\n", std::nullopt},
      {"MemAvailable: 5 MB\n", std::nullopt},
      {"MemAvailable: 99999999999999999999999 kB\n", std::nullopt},
      {"MemAvailable: 18446744073709551615 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseMemAvailable(c.text), c.want);
  }
}

TEST(SystemMemory, ReportsAvailableMemoryForBothFigures) {
  const TResult<TMemoryInfo> info = SystemMemory();
  ASSERT_TRUE(info.IsOk());
  EXPECT_GT(info.Get().AvailableBytes, 0u);
  EXPECT_EQ(info.Get().LargestBlockBytes, info.Get().AvailableBytes);
}

TEST(SystemName, NamesKernelAndMachine) {
  struct utsname names {};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(SystemName(), std::string(names.sysname) + " " + names.machine);
}

}  // namespace
