// Tests of the command line: switch groups, "--", the names they leave and their order.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TKind = TCommandLineAction::TKind;

TCommandLineAction ReadOnly() { return {TKind::AllReadOnly, {}}; }
TCommandLineAction File(std::string path) { return {TKind::OpenFile, std::move(path)}; }
TCommandLineAction Wild(std::string pattern) { return {TKind::OpenWildcard, std::move(pattern)}; }

struct TCase {
  const char* Name;
  std::vector<std::string> Args;
  TCommandLineMode Mode;
  std::vector<TCommandLineAction> Actions;
};

TEST(CommandLineTest, SwitchesNamesAndOrder) {
  const std::vector<TCase> cases = {
      {"none", {}, TCommandLineMode::Run, {}},
      {"upper R", {"-R"}, TCommandLineMode::Run, {ReadOnly()}},
      {"lower r", {"-r"}, TCommandLineMode::Run, {ReadOnly()}},
      {"group with other letters", {"-xR"}, TCommandLineMode::Run, {ReadOnly()}},
      {"group without R opens nothing", {"-x"}, TCommandLineMode::Run, {}},
      {"lone dash is an empty group", {"-"}, TCommandLineMode::Run, {}},
      {"relative name", {"notes.txt"}, TCommandLineMode::Run, {File("/work/notes.txt")}},
      {"absolute name is not a switch", {"/R"}, TCommandLineMode::Run, {File("/R")}},
      {"name folded", {"../etc/./x"}, TCommandLineMode::Run, {File("/etc/x")}},
      {"home", {"~/a.txt"}, TCommandLineMode::Run, {File("/home/u/a.txt")}},
      {"R after a name keeps the order",
       {"TEST.TXT", "-R"},
       TCommandLineMode::Run,
       {File("/work/TEST.TXT"), ReadOnly()}},
      {"wild card kept as typed", {"*.TXT"}, TCommandLineMode::Run, {Wild("*.TXT")}},
      {"question mark", {"sub/a?.c"}, TCommandLineMode::Run, {Wild("sub/a?.c")}},
      {"wild card in a directory is a name",
       {"d*/x.txt"},
       TCommandLineMode::Run,
       {File("/work/d*/x.txt")}},
      {"double dash ends the switches",
       {"--", "-R", "--help"},
       TCommandLineMode::Run,
       {File("/work/-R"), File("/work/--help")}},
      {"switch before double dash counts",
       {"-r", "--", "-x"},
       TCommandLineMode::Run,
       {ReadOnly(), File("/work/-x")}},
      {"empty parameter ignored", {""}, TCommandLineMode::Run, {}},
      {"help", {"a.txt", "--help"}, TCommandLineMode::ShowHelp, {}},
      {"version", {"--version", "--help"}, TCommandLineMode::ShowVersion, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCommandLine line = ParseCommandLine(c.Args, "/work", "/home/u");
    EXPECT_EQ(line.Mode, c.Mode);
    if (c.Mode == TCommandLineMode::Run) {
      EXPECT_EQ(line.Actions, c.Actions);
    }
  }
}

TEST(CommandLineTest, HelpAndVersionTexts) {
  EXPECT_EQ(VersionText(), "ZARNO 4.1\n");
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("-R"), std::string::npos);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
