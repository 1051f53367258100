/*
 * Checks the binary streams, one in memory and one on a file: byte order, bounds, seeking and
 * error handling. Both offer the same typed reads and writes and keep a status that stays set
 * after an error, so a test can make several calls and check once at the end.
 */
#include "ui/stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/scratch_dir.h"

namespace {

using namespace std::string_literals;

TEST(TMemoryStream, ReadsAndWritesLittleEndian) {
  TMemoryStream out;
  out.WriteU8(0x12);
  out.WriteU16(0x3456);
  out.WriteI16(-2);
  out.WriteU32(0x89ABCDEF);
  out.WriteI32(-100000);
  out.WriteStr("BFHC");
  EXPECT_TRUE(out.IsOk());
  // -100000 is 0xFFFE7960, stored as 60 79 FE FF; the string is a length byte 4 and its text. The
  // literal is split because \x takes every hex digit that follows, so the B of BFHC would join
  // the 04.
  EXPECT_EQ(out.Bytes(),
            "\x12\x56\x34\xFE\xFF\xEF\xCD\xAB\x89\x60\x79\xFE\xFF\x04"
            "BFHC"s);

  TMemoryStream in(out.Bytes());
  EXPECT_EQ(in.ReadU8(), 0x12);
  EXPECT_EQ(in.ReadU16(), 0x3456);
  EXPECT_EQ(in.ReadI16(), -2);
  EXPECT_EQ(in.ReadU32(), 0x89ABCDEFu);
  EXPECT_EQ(in.ReadI32(), -100000);
  EXPECT_EQ(in.ReadStr(), "BFHC");
  EXPECT_TRUE(in.IsOk());
  EXPECT_EQ(in.GetPos(), in.GetSize());
}

TEST(TMemoryStream, ShortReadZeroFillsAndTheErrorSticks) {
  TMemoryStream in("\x01\x02\x03"s);
  EXPECT_EQ(in.ReadU16(), 0x0201);
  EXPECT_EQ(in.ReadU32(), 0x03u);  // one byte was left; the rest reads as zero
  EXPECT_EQ(in.Status(), stReadError);
  in.Seek(0);  // ignored while the error stands
  EXPECT_EQ(in.ReadU8(), 0);
  EXPECT_EQ(in.Status(), stReadError);
  // In the other order the seek would be dropped and the next read would not start at the first
  // byte.
  in.Reset();
  in.Seek(0);
  EXPECT_EQ(in.ReadU8(), 1);
  EXPECT_TRUE(in.IsOk());
}

TEST(TMemoryStream, SeekOutsideTheDataIsAnError) {
  // Position 3 equals the size and is allowed; 4 is the first one refused, and a refused seek
  // leaves the position alone.
  for (const int64_t pos : {int64_t{-1}, int64_t{4}, INT64_MAX}) {
    SCOPED_TRACE(pos);
    TMemoryStream in("abc"s);
    in.Seek(3);
    EXPECT_TRUE(in.IsOk());
    in.Seek(pos);
    EXPECT_EQ(in.Status(), stError);
    EXPECT_EQ(in.GetPos(), 3);
  }
}

TEST(TMemoryStream, OversizedCountsNeverAllocateBeyondTheData) {
  TMemoryStream in(
      "\xFF"
      "ab"s);
  EXPECT_EQ(in.ReadStr(), "ab");  // the length byte says 255
  EXPECT_EQ(in.Status(), stReadError);

  TMemoryStream huge("xyz"s);
  EXPECT_EQ(huge.ReadBytes(SIZE_MAX), "xyz");
  EXPECT_EQ(huge.Status(), stReadError);
}

TEST(TMemoryStream, WritingInsideOverwritesAndPastTheEndExtends) {
  TMemoryStream s("abcd"s);
  s.Seek(2);
  s.WriteBytes("XYZ");
  EXPECT_EQ(s.Bytes(), "abXYZ");
  s.WriteStr(std::string(300, 'q'));  // cut to 255 bytes
  EXPECT_EQ(s.GetSize(), 5 + 1 + 255);
  EXPECT_EQ(static_cast<unsigned char>(s.Bytes()[5]), 255);
}

// A private directory per test: a fixed name under the temporary directory would be shared
// by tests running at the same time, in this build or another one on the machine.
class TFileStreamTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Scratch.IsValid()); }
  TScratchDir Scratch;
  // Built from Scratch, so it must stay declared after it: members are initialized in declaration
  // order.
  std::string Path = Scratch.Path("stream_test.bin");
};

TEST_F(TFileStreamTest, WritesThenReadsBack) {
  {
    TFileStream out(Path, TFileMode::Create);
    ASSERT_TRUE(out.IsOk());
    out.WriteBytes("BFHF");
    out.WriteU32(0);
    out.WriteI32(12);
    // Goes back to overwrite the zero written at offset 4; the size stays 12 because nothing is
    // added.
    out.Seek(4);
    out.WriteU32(4);
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.GetSize(), 12);
  }
  TFileStream in(Path, TFileMode::Read);
  ASSERT_TRUE(in.IsOk());
  EXPECT_EQ(in.GetSize(), 12);
  EXPECT_EQ(in.ReadBytes(4), "BFHF");
  EXPECT_EQ(in.ReadU32(), 4u);
  in.Seek(8);
  EXPECT_EQ(in.ReadI32(), 12);
  EXPECT_TRUE(in.IsOk());
  in.ReadU8();
  EXPECT_EQ(in.Status(), stReadError);
}

TEST_F(TFileStreamTest, ReadWriteModeSwitchesBetweenReadingAndWriting) {
  {
    TFileStream out(Path, TFileMode::Create);
    out.WriteBytes("abcdef");
  }
  TFileStream s(Path, TFileMode::ReadWrite);
  EXPECT_EQ(s.ReadBytes(2), "ab");
  // Reads and writes share one position: after ab this replaces cd, and the next read goes on at
  // ef.
  s.WriteBytes("XY");
  EXPECT_EQ(s.ReadBytes(2), "ef");
  s.Seek(0);
  EXPECT_EQ(s.ReadBytes(6), "abXYef");
  EXPECT_TRUE(s.IsOk());
}

TEST_F(TFileStreamTest, MissingFileGivesInitErrorAndHarmlessReads) {
  TFileStream in(Scratch.Path("no/such/dir/file"), TFileMode::Read);
  EXPECT_EQ(in.Status(), stInitError);
  EXPECT_EQ(in.ErrorInfo(), ENOENT);
  EXPECT_EQ(in.GetSize(), 0);
  EXPECT_EQ(in.ReadU32(), 0u);
  EXPECT_EQ(in.Status(), stInitError);
}

TEST(TFileStream, FailedWriteSetsWriteError) {
  TFileStream full("/dev/full", TFileMode::ReadWrite);
  if (!full.IsOk()) {
    GTEST_SKIP() << "no /dev/full here";
  }
  // Opening this device works but writing to it fails with ENOSPC. The status is read right after
  // the write, so the failure must show without waiting for a close.
  full.WriteU32(1);
  EXPECT_EQ(full.Status(), stWriteError);
  EXPECT_EQ(full.ErrorInfo(), ENOSPC);
}

}  // namespace
