/*
 * Runs the picture and range validators directly on strings, without any dialog. Both answer two
 * questions: IsValidInput tells whether text may stand while it is being typed, and may rewrite it
 * in place, while IsValid tells whether it is acceptable as a final value. Unfinished text can
 * therefore pass the first and fail the second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "framework/picture_validator.h"
#include "framework/range_validator.h"

namespace {

TEST(TPictureValidator, ExtensionFieldTakesThreeOrNoCharactersInUpperCase) {
  TPictureValidator v("!!!", false);
  struct TCase {
    const char* Typed;
    bool WantInput;
    const char* WantText;
    bool WantValid;
  };
  const TCase cases[] = {
      {"", true, "", true},       {"t", true, "T", false},        {"tx", true, "TX", false},
      {"txt", true, "TXT", true}, {"txt2", false, "txt2", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // A fresh copy for each case, since IsValidInput changes it: "t" becomes "T", while the
    // refused "txt2" stays as typed. IsValid below sees the changed text.
    std::string text = c.Typed;
    EXPECT_EQ(v.IsValidInput(text, false), c.WantInput);
    EXPECT_EQ(text, c.WantText);
    EXPECT_EQ(v.IsValid(text), c.WantValid);
  }
}

TEST(TPictureValidator, FillsLiteralsOnlyWhenAskedAndNotSuppressed) {
  TPictureValidator filling("##:##", true);
  TPictureValidator plain("##:##", false);
  std::string a = "12";
  std::string b = "12";
  std::string c = "12";
  EXPECT_TRUE(filling.IsValidInput(a, false));
  // True suppresses the filling for this call, so the colon is not added even though the validator
  // was made to fill.
  EXPECT_TRUE(filling.IsValidInput(b, true));
  EXPECT_TRUE(plain.IsValidInput(c, false));
  EXPECT_EQ(a, "12:");
  EXPECT_EQ(b, "12");
  EXPECT_EQ(c, "12");
}

TEST(TPictureValidator, BrokenPictureRefusesNothing) {
  TPictureValidator v("[##", false);
  EXPECT_EQ(v.Status, vsSyntax);
  std::string text = "abc";
  EXPECT_TRUE(v.IsValidInput(text, false));
  EXPECT_TRUE(v.Valid(text));  // no error box for a programming slip
}

TEST(TRangeValidator, ChecksCharactersWhileTypingAndTheRangeWhenLeaving) {
  struct TCase {
    int32_t Min, Max;
    const char* Text;
    bool WantInput;
    bool WantValid;
  };
  // The typing check looks at the characters alone, so "1+2" and "10000" pass it and fail later as
  // values. The 20 digits exceed 64 bits as well, so reading the number must notice overflow and
  // not wrap into the range.
  const TCase cases[] = {
      {0, 9999, "123", true, true},
      {0, 9999, "-1", false, false},  // no "-" when the minimum is 0
      {0, 9999, "12a", false, false},
      {0, 9999, "10000", true, false},
      {0, 9999, "", true, false},
      {0, 9999, "+5", true, true},
      {-10, 10, "-10", true, true},
      {-10, 10, "-11", true, false},
      {-10, 10, "-", true, false},
      {1, 999, "0", true, false},
      {INT32_MIN, INT32_MAX, "2147483647", true, true},
      {INT32_MIN, INT32_MAX, "2147483648", true, false},  // past 32 bits
      {INT32_MIN, INT32_MAX, "99999999999999999999", true, false},
      {0, 10, "1+2", true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max) + " " + c.Text);
    TRangeValidator v(c.Min, c.Max);
    std::string text = c.Text;
    EXPECT_EQ(v.IsValidInput(text, false), c.WantInput);
    EXPECT_EQ(v.IsValid(text), c.WantValid);
  }
}

TEST(TRangeValidator, TransfersTheNumberOnlyWithTheOption) {
  TRangeValidator v(0, 9999);
  std::string text = "42";
  int32_t record = 0;
  // Zero bytes means the validator takes no part in the transfer.
  EXPECT_EQ(v.Transfer(text, &record, TVTransfer::GetData), 0u);
  v.Options |= voTransfer;
  // Asking for the size needs no record; 4 is the size of the int32_t.
  EXPECT_EQ(v.Transfer(text, nullptr, TVTransfer::DataSize), 4u);
  EXPECT_EQ(v.Transfer(text, &record, TVTransfer::GetData), 4u);
  EXPECT_EQ(record, 42);
  record = 1234;
  EXPECT_EQ(v.Transfer(text, &record, TVTransfer::SetData), 4u);
  EXPECT_EQ(text, "1234");
  text = "junk";
  EXPECT_EQ(v.Transfer(text, &record, TVTransfer::GetData), 4u);
  // Text that is no number gives 0 and replaces the 1234 left in the record.
  EXPECT_EQ(record, 0);
}

}  // namespace
