// Tests of the command line: switch groups, "--", the names they leave and their order.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

using TKind = TCommandLineAction::TKind;

TCommandLineAction ReadOnly() { return {TKind::AllReadOnly, {}}; }
// Gives no line, so the action keeps the type's default; FileAt further down sets one.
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
    // The working and home directories are passed in, so the results do not depend on where the
    // test runs. "../etc/./x" is joined to /work, and folding /work/../etc/./x leaves /etc/x.
    const TCommandLine line = ParseCommandLine(c.Args, "/work", "/home/u");
    EXPECT_EQ(line.Mode, c.Mode);
    // For help and version the actions are left open: the table does not say what becomes of
    // "a.txt" in front of --help.
    if (c.Mode == TCommandLineMode::Run) {
      EXPECT_EQ(line.Actions, c.Actions);
    }
  }
}

TCommandLineAction FileAt(std::string path, unsigned line) {
  return {TKind::OpenFile, std::move(path), line};
}

TEST(CommandLineTest, FileAndLine) {
  TScratchDir dir;
  ASSERT_TRUE(dir.IsValid());
  // The files set up the colon cases: a.txt exists only bare, b.txt:3 only with its colon, and
  // c.txt in both forms. No z.txt is written, so "z.txt:7" has nothing to refer to.
  dir.Write("a.txt", "x\n");
  dir.Write("b.txt:3", "x\n");
  dir.Write("c.txt", "x\n");
  dir.Write("c.txt:4", "x\n");
  // Names are appended to this directly, so it has to end with the separator.
  const std::string d = dir.Path("");
  constexpr unsigned last = TCommandLineAction::lastLine;
  struct TLineCase {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<TCommandLineAction> Actions;
  };
  const std::vector<TLineCase> cases = {
      {"plus number", {"+15", "a.txt"}, {FileAt(d + "a.txt", 15)}},
      {"plus alone is the last line", {"+", "a.txt"}, {FileAt(d + "a.txt", last)}},
      {"plus zero is line one by the goto rule", {"+0", "a.txt"}, {FileAt(d + "a.txt", 0)}},
      {"huge number is the last line",
       {"+99999999999999999999", "a.txt"},
       {FileAt(d + "a.txt", last)}},
      {"plus applies to the next name only",
       {"+3", "a.txt", "c.txt"},
       {FileAt(d + "a.txt", 3), File(d + "c.txt")}},
      {"plus with letters is a name", {"+x"}, {File(d + "+x")}},
      {"colon line", {"a.txt:7"}, {FileAt(d + "a.txt", 7)}},
      {"colon line of a missing file is a name", {"z.txt:7"}, {File(d + "z.txt:7")}},
      {"existing name with colon wins", {"b.txt:3"}, {File(d + "b.txt:3")}},
      {"existing colon name beside the bare one", {"c.txt:4"}, {File(d + "c.txt:4")}},
      {"empty line after colon", {"a.txt:"}, {File(d + "a.txt:")}},
      {"letters after colon", {"a.txt:abc"}, {File(d + "a.txt:abc")}},
      {"colon overrides nothing given by plus", {"+2", "a.txt:9"}, {FileAt(d + "a.txt", 9)}},
      {"after double dash both are names",
       {"--", "+5", "a.txt:7"},
       {File(d + "+5"), File(d + "a.txt:7")}},
      {"plus before a wild card is dropped", {"+5", "*.txt"}, {Wild("*.txt")}},
  };
  for (const TLineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The scratch directory serves as the working directory, so that the relative names, and the
    // test whether a name with a colon exists, refer to the files written above.
    const TCommandLine line = ParseCommandLine(c.Args, dir.Path(), "/home/u");
    EXPECT_EQ(line.Actions, c.Actions);
  }
}

TEST(CommandLineTest, HelpAndVersionTexts) {
  // The version text is compared whole; of the usage text only two switches and the final newline
  // are checked, so its wording can change freely.
  EXPECT_EQ(VersionText(), "ZARNO 4.1\n");
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("-R"), std::string::npos);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
