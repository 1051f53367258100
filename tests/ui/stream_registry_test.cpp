/*
 * Checks that a registry can write objects to a byte stream and rebuild them by a numeric type
 * code. Two small classes, each with a load and a store function, are registered before each test.
 * Put writes the code and then the stored fields; Get reads the code to pick the loader. Failures
 * give a null object and leave a status and error info on the stream.
 */
#include "ui/stream_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

constexpr uint16_t pointType = 500;
constexpr uint16_t nameType = 501;

struct TPoint final : TStreamable {
  int16_t X = 0, Y = 0;
  uint16_t StreamType() const override { return pointType; }
};

struct TName final : TStreamable {
  std::string Text;
  uint16_t StreamType() const override { return nameType; }
};

// Does not look at the stream's status: after a short read it still returns a point, so Get has to
// notice the failed read itself.
std::unique_ptr<TStreamable> LoadPoint(TStream& s) {
  auto p = std::make_unique<TPoint>();
  p->X = s.ReadI16();
  p->Y = s.ReadI16();
  return p;
}

// The cast is unchecked, so this may only be paired with the code that TPoint returns from
// StreamType.
void StorePoint(TStream& s, const TStreamable& object) {
  const auto& p = static_cast<const TPoint&>(object);
  s.WriteI16(p.X);
  s.WriteI16(p.Y);
}

std::unique_ptr<TStreamable> LoadName(TStream& s) {
  auto n = std::make_unique<TName>();
  n->Text = s.ReadStr();
  if (n->Text.empty()) {
    return nullptr;  // this type refuses empty names
  }
  return n;
}

void StoreName(TStream& s, const TStreamable& object) {
  s.WriteStr(static_cast<const TName&>(object).Text);
}

class TStreamRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Registry.Register(pointType, LoadPoint, StorePoint));
    ASSERT_TRUE(Registry.Register(nameType, LoadName, StoreName));
  }
  TStreamRegistry Registry;
};

TEST_F(TStreamRegistryTest, RecordsRoundTrip) {
  TMemoryStream s;
  TPoint p;
  p.X = -3;
  p.Y = 7;
  TName n;
  n.Text = "topic";
  Registry.Put(s, &p);
  Registry.Put(s, &n);
  Registry.Put(s, nullptr);
  // 500 is 0x01F4, stored low byte first, then -3 as FD FF and 7 as 07 00. The s suffix keeps the
  // final zero byte in the string.
  EXPECT_EQ(s.Bytes().substr(0, 6), "\xF4\x01\xFD\xFF\x07\x00"s);

  s.Seek(0);
  const auto point = Registry.GetAs<TPoint>(s);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->X, -3);
  EXPECT_EQ(point->Y, 7);
  const auto name = Registry.GetAs<TName>(s);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Text, "topic");
  EXPECT_EQ(Registry.Get(s), nullptr);  // the "no object" record
  EXPECT_TRUE(s.IsOk());
}

TEST_F(TStreamRegistryTest, BadRecordsYieldNoObjectAndSetTheStatus) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    int WantStatus;
  };
  const TCase cases[] = {
      {"unregistered type", "\x10\x27\x01\x02"s, stGetError},
      {"truncated type", "\xF4"s, stReadError},
      {"truncated data", "\xF4\x01\xFD"s, stReadError},
      {"loader refuses", "\xF5\x01\x00"s, stGetError},
      {"empty stream", ""s, stReadError},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream s(c.Bytes);
    EXPECT_EQ(Registry.Get(s), nullptr);
    EXPECT_EQ(s.Status(), c.WantStatus);
  }
  // The bytes 10 27 make 0x2710, so the error info carries the unknown code 10000.
  TMemoryStream unknown("\x10\x27"s);
  EXPECT_EQ(Registry.Get(unknown), nullptr);
  EXPECT_EQ(unknown.ErrorInfo(), 10000);
}

TEST_F(TStreamRegistryTest, GetAsRefusesARecordOfAnotherClass) {
  TMemoryStream s("\xF4\x01\x01\x00\x02\x00"s);
  EXPECT_EQ(Registry.GetAs<TName>(s), nullptr);
  EXPECT_EQ(s.Status(), stGetError);
  EXPECT_EQ(s.ErrorInfo(), pointType);
}

TEST_F(TStreamRegistryTest, RegistrationKeepsTheFirstOwnerOfAType) {
  // Repeating the same functions succeeds; a different pair for a taken code is refused, and so
  // are code 0 and a null loader.
  EXPECT_TRUE(Registry.Register(pointType, LoadPoint, StorePoint));
  EXPECT_FALSE(Registry.Register(pointType, LoadName, StoreName));
  EXPECT_FALSE(Registry.Register(0, LoadPoint, StorePoint));
  EXPECT_FALSE(Registry.Register(600, nullptr, StorePoint));
  EXPECT_FALSE(Registry.IsRegistered(600));

  TMemoryStream s("\xF4\x01\x05\x00\x06\x00"s);
  EXPECT_NE(Registry.GetAs<TPoint>(s), nullptr);
}

TEST_F(TStreamRegistryTest, PuttingAnUnregisteredObjectWritesNothing) {
  struct TStray final : TStreamable {
    uint16_t StreamType() const override { return 999; }
  } stray;
  TMemoryStream s;
  Registry.Put(s, &stray);
  EXPECT_EQ(s.Status(), stPutError);
  EXPECT_EQ(s.ErrorInfo(), 999);
  // Not even the type code may go out before the lookup fails.
  EXPECT_EQ(s.GetSize(), 0);
}

}  // namespace
