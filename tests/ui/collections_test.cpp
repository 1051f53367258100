/*
 * Checks the ordering, duplicate and bounds rules of the sorted string collections. Items go in
 * out of order and the whole content is then compared, so a misplaced or wrongly kept item shows.
 * The orderings are covered from the bare comparison function up to collections that ignore case
 * or compare bytes, and one that compares first characters only makes equal items distinguishable.
 */
#include "ui/collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/cp437.h"

namespace {

template <class TColl>
std::vector<std::string> Contents(const TColl& coll) {
  return {coll.begin(), coll.end()};
}

// Sorts by the first character only, so items can be equal yet distinguishable.
class TFirstCharCollection : public TSortedCollection<std::string> {
 public:
  using TSortedCollection::TSortedCollection;
  int Compare(const std::string& a, const std::string& b) const override {
    // An empty string ranks below each byte value, 0 included.
    const int ca = a.empty() ? -1 : static_cast<unsigned char>(a[0]);
    const int cb = b.empty() ? -1 : static_cast<unsigned char>(b[0]);
    return ca - cb;
  }
};

TEST(CompareNoCase, OrdersByUpperCasedAsciiWithPrefixFirst) {
  struct TCase {
    std::string_view A, B;
    int Want;
  };
  // '_' (95) sorts above 'A' (65) but not above 'a' (97); accented letters keep their own
  // codes (é 130, É 144); bytes above 127 compare as unsigned.
  const TCase cases[] = {
      {"lpt1", "LPT1", 0},  {"LPT", "lpt1", -1}, {"lpt1", "LPT", 1}, {"", "a", -1},
      {"", "", 0},          {"abc", "ABD", -1},  {"_", "a", 1},      {"[", "a", 1},
      {"é"_cp, "É"_cp, -1}, {"\x80", "a", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " vs " + std::string(c.B));
    const int got = CompareNoCase(c.A, c.B);
    // Just the sign is compared; the size of the difference is left open.
    EXPECT_EQ((got > 0) - (got < 0), c.Want);
  }
}

TEST(TNoCaseStringCollection, KeepsOrderAndDropsCaseDuplicates) {
  TNoCaseStringCollection coll;
  for (const char* s : {"LPT2", "lpt1", "Lpt", "LPT1", "com1", "lpt3"}) {
    coll.Insert(s);
  }
  EXPECT_EQ(Contents(coll), (std::vector<std::string>{"com1", "Lpt", "lpt1", "LPT2", "lpt3"}));
  EXPECT_FALSE(coll.Insert("COM1").has_value());
  EXPECT_EQ(coll.GetCount(), 5u);

  // 99 is no valid result, so the first search must write the index even though it finds nothing.
  size_t index = 99;
  EXPECT_FALSE(coll.Search("lpt0", index));
  EXPECT_EQ(index, 2u);  // the first choice not less than the prefix
  EXPECT_TRUE(coll.Search("LPT3", index));
  EXPECT_EQ(index, 4u);
  EXPECT_FALSE(coll.Search("zzz", index));
  // A prefix above all items gives the count, one past the last index.
  EXPECT_EQ(index, 5u);
}

TEST(TStringCollection, SortsBytesAsUnsigned) {
  TStringCollection coll;
  for (const std::string_view s : {"b"_cp, "é"_cp, "B"_cp, "a"_cp, "b"_cp}) {
    coll.Insert(std::string(s));
  }
  EXPECT_EQ(Contents(coll),
            (std::vector<std::string>{"B", "a", "b", std::string("é"_cp)}));  // é is 130
}

TEST(TSortedCollection, DuplicatesKeepInsertionOrderAndSearchFindsTheFirst) {
  TFirstCharCollection coll(true);
  for (const char* s : {"b1", "a1", "b2", "c1", "b3"}) {
    ASSERT_TRUE(coll.Insert(s).has_value());
  }
  EXPECT_EQ(Contents(coll), (std::vector<std::string>{"a1", "b1", "b2", "b3", "c1"}));
  // "bx" equals b1, b2 and b3 here, at 1 to 3; the first of them is expected.
  EXPECT_EQ(coll.IndexOf("bx"), 1u);
  EXPECT_FALSE(coll.IndexOf("dx").has_value());

  coll.Duplicates = false;
  EXPECT_FALSE(coll.Insert("b4").has_value());
}

TEST(TSortedCollection, OutOfRangeAccessIsHarmless) {
  TStringCollection coll;
  EXPECT_EQ(coll.At(0), nullptr);
  // Index 3 does not exist in the empty collection, so this must change nothing.
  coll.AtRemove(3);
  coll.Insert("x");
  ASSERT_NE(coll.At(0), nullptr);
  EXPECT_EQ(*coll.At(0), "x");
  EXPECT_EQ(coll.At(1), nullptr);
  coll.AtRemove(0);
  EXPECT_TRUE(coll.IsEmpty());
}

}  // namespace
