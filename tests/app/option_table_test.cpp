// Every setting of the option table goes through the options file by its own name: written
// as "Name=value", read back from that line alone into its own field, and carried between
// the globals and the file's copy.
#include <gtest/gtest.h>

#include <string>

#include "app/option_lists.h"
#include "app/option_setters.h"
#include "app/options_file.h"
#include "program/option_settings.h"

namespace {

// A value unlike the default that the file can carry: the other truth value, a number no
// default has, a text within the key's length.
void SetOtherValue(const TOptionKey& key, TOptionValues& values) {
  switch (key.Kind) {
    case TOptionKind::Bool:
      values.*key.BoolField = !(values.*key.BoolField);
      break;
    case TOptionKind::Int:
      values.*key.IntField = -1234;
      break;
    case TOptionKind::String:
      values.*key.StringField = std::string(key.Name.substr(0, key.MaxLength));
      break;
    case TOptionKind::Path:
      values.*key.StringField = "/dir/" + std::string(key.Name) + "/";
      break;
    case TOptionKind::Quoted:
      values.*key.StringField = "&n " + std::string(key.Name);
      break;
  }
}

// The value as its line in the file shows it.
std::string FileForm(const TOptionKey& key, const TOptionValues& values) {
  switch (key.Kind) {
    case TOptionKind::Bool:
      return values.*key.BoolField ? "1" : "0";
    case TOptionKind::Int:
      return std::to_string(values.*key.IntField);
    case TOptionKind::Quoted:
      return "\"" + values.*key.StringField + "\"";
    case TOptionKind::String:
    case TOptionKind::Path:
      break;
  }
  return values.*key.StringField;
}

TEST(OptionTable, EverySettingRoundTripsThroughTheFileByName) {
  ResetOptionState(0);
  const TOptionsTarget defaults = CaptureOptions(TOptionLists{});
  ASSERT_EQ(OptionKeys().size(), 49u);
  for (const TOptionKey& key : OptionKeys()) {
    SCOPED_TRACE(std::string(key.Name));
    TOptionsTarget changed = defaults;
    SetOtherValue(key, changed.Settings);
    ASSERT_NE(changed.Settings, defaults.Settings);
    changed.Settings.SaveExtMask = true;  // ExtMask is written only with it (off by default)

    const std::string line = std::string(key.Name) + "=" + FileForm(key, changed.Settings);
    const std::string file = FormatOptions(changed, "ZARNO");
    EXPECT_NE(file.find("\r\n" + line + "\r\n"), std::string::npos) << file;

    TOptionsTarget readAll = defaults;
    ParseOptions(file, readAll);
    EXPECT_EQ(readAll.Settings, changed.Settings);

    // The line alone changes that setting and no other.
    TOptionsTarget readOne = defaults;
    ParseOptions(line + "\r\n", readOne);
    TOptionsTarget want = defaults;
    SetOtherValue(key, want.Settings);
    EXPECT_EQ(readOne.Settings, want.Settings);

    // The globals carry it too.
    TOptionLists lists;
    StoreOptions(changed, lists);
    EXPECT_EQ(CaptureOptions(lists).Settings, changed.Settings);
  }
  ResetOptionState(0);
}

// The extras leave a first run's file as it was: no line at their defaults, a line once
// changed, and a file without their lines reads as the defaults.
TEST(OptionTable, ExtrasAreWrittenOnlyWhenChanged) {
  ResetOptionState(0);
  const TOptionsTarget defaults = CaptureOptions(TOptionLists{});
  const std::string plain = FormatOptions(defaults, "ZARNO");
  int extras = 0;
  for (const TOptionKey& key : OptionKeys()) {
    if (!key.OnlyWhenChanged) {
      // ExtMask has its own rule: it follows SaveExtMask.
      EXPECT_TRUE(key.Name == "ExtMask" ||
                  plain.find("\r\n" + std::string(key.Name) + "=") != std::string::npos)
          << key.Name;
      continue;
    }
    ++extras;
    SCOPED_TRACE(std::string(key.Name));
    EXPECT_EQ(plain.find(std::string(key.Name)), std::string::npos);
    TOptionsTarget changed = defaults;
    SetOtherValue(key, changed.Settings);
    const std::string file = FormatOptions(changed, "ZARNO");
    EXPECT_NE(
        file.find("\r\n" + std::string(key.Name) + "=" + FileForm(key, changed.Settings) + "\r\n"),
        std::string::npos);
    TOptionsTarget back = defaults;
    ParseOptions(file, back);
    EXPECT_EQ(back.Settings, changed.Settings);
  }
  EXPECT_EQ(extras, 5);
  ResetOptionState(0);
}

}  // namespace
