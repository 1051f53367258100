/*
 * Compiles short help sources with CompileHelp and checks either the finished file or the error
 * messages. Good sources are read back through THelpReader, so paragraphs, references and contexts
 * are compared as a reader of the help would get them. Faulty sources must give an exact message
 * with file and line, and no file at all.
 */
#include "help/help_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_reader.h"
#include "os/cp437.h"

namespace {

// Compiles one source under a fixed name, which is why the expected messages begin with
// "help/a.txt". Their line numbers count from 1.
THelpBuild Build(const std::string& text) { return CompileHelp({{"help/a.txt", text}}); }

std::vector<std::string> Messages(const THelpBuild& build) {
  std::vector<std::string> out;
  for (const THelpBuildError& e : build.Errors) {
    out.push_back(e.Format());
  }
  return out;
}

TEST(CompileHelp, MakesParagraphsOfEachKindAndEmptyLinesBetweenBlocks) {
  const THelpBuild build = Build(
      "@topic index 1010 0\n"
      "@title Inhoud\n"
      "\n"
      "Een twee\n"
      "  drie.\n"
      "\n\n"
      "* eerste\n"
      "  vervolg\n"
      "* tweede\n"
      "> in een\n"
      "> inspringing\n"
      "\n"
      "| a  b\n"
      "|\n"
      "| c\n"
      "\n");
  // The message after << is evaluated just when the assertion fails, so [0] is not applied to an
  // empty list.
  ASSERT_TRUE(build.Errors.empty()) << Messages(build)[0];
  TMemoryStream stream(build.File);
  THelpReader reader(stream);
  ASSERT_TRUE(stream.IsOk());
  const auto topic = reader.GetTopic(0);
  EXPECT_EQ(topic->GetTitle(), "Inhoud");
  struct Want {
    uint8_t Flags;
    std::string Text;
  };
  // Lines of a wrapped block are joined by one blank and lose their leading blanks. A run of empty
  // lines between blocks becomes a single "\r" paragraph, while empty lines after the title or at
  // the end give none. Lines after '|' keep their blanks and are joined by "\r", so the bare '|'
  // shows as the second "\r" in "a  b\r\rc".
  const std::vector<Want> want = {
      {pfWrap, "Een twee drie."},
      {0, "\r"},
      {pfWrap | pfBullet, "eerste vervolg"},
      {pfWrap | pfBullet, "tweede"},
      {pfWrap | pfIndent, "in een inspringing"},
      {0, "\r"},
      {0, "a  b\r\rc"},
  };
  // Fatal on failure, because the loop indexes both lists up to want.size().
  ASSERT_EQ(topic->Paragraphs().size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(topic->Paragraphs()[k].Flags, want[k].Flags);
    EXPECT_EQ(topic->Paragraphs()[k].Text, want[k].Text);
  }
}

TEST(CompileHelp, ReferencesKeepTheirVisibleTextOnOneLineAndLeadToTheFirstContext) {
  const THelpBuild build = Build(
      "@topic index 1010 0\n"
      "Zie {de toetsen:keys} en {{niet dit}.\n"
      "| {Kopiëren naar:keys}\n"
      "@topic keys 2001 2002\n");
  ASSERT_TRUE(build.Errors.empty()) << Messages(build)[0];
  TMemoryStream stream(build.File);
  THelpReader reader(stream);
  const auto topic = reader.GetTopic(1010);
  // The blank inside a reference becomes 0xFF, the no-break space of code page 437, which keeps
  // the text on one line. "{{" stands for a plain '{', and a '}' outside a reference needs no
  // doubling.
  EXPECT_EQ(topic->Paragraphs()[0].Text, "Zie de\xFFtoetsen en {niet dit}.");
  EXPECT_EQ(topic->Paragraphs()[1].Text, std::string("Kopi\x89ren\xFFnaar"));
  ASSERT_EQ(topic->GetNumCrossRefs(), 2);
  // The topic has contexts 2001 and 2002; a reference by name takes the first.
  EXPECT_EQ(topic->CrossRefList()[0].Target, 2001);
  // Offsets count from 1: "Zie " takes 1 to 4, so the reference starts at 5.
  EXPECT_EQ(topic->CrossRefList()[0].Offset, 5);
  EXPECT_EQ(topic->CrossRefList()[0].Length, 10);
  // Offsets run on over the paragraphs: 29 characters in the first one.
  EXPECT_EQ(topic->CrossRefList()[1].Offset, 30);
  // Lengths count code page characters: 'ë' takes two bytes in the UTF-8 source but one here, so
  // "Kopiëren naar" has 13.
  EXPECT_EQ(topic->CrossRefList()[1].Length, 13);
}

TEST(CompileHelp, ReportsEachFaultWithFileAndLine) {
  struct Case {
    std::string Text;
    std::string Error;
  };
  // One character over the limit of 255, for the title and for the visible text of a reference.
  const std::string longTitle(256, 't');
  const std::string longRef(256, 'r');
  // 700 lines of 98 characters make 68600 bytes, the 699 "\r" between them bring it to 69299, and
  // 3 bytes for the paragraph's length and flags give the 69302 of the message. The fault is
  // reported at the @topic line, since no single line causes it.
  std::string hugeTopic = "@topic big 5\n";
  for (int k = 0; k < 700; ++k) {
    hugeTopic += "| " + std::string(98, 'x') + "\n";
  }
  const Case cases[] = {
      {"@topic a 1\n{x:nope}\n", "help/a.txt:2: reference to unknown topic 'nope'"},
      {"@topic a 1\n@topic b 2 1\n", "help/a.txt:2: context 1 is already used at help/a.txt:1"},
      {"@topic a 1\n@topic a 2\n", "help/a.txt:2: topic name 'a' is already used at help/a.txt:1"},
      {"@topic a\n", "help/a.txt:1: topic a has no context number"},
      {"@topic a 65536\n", "help/a.txt:1: context '65536' is not a number from 0 to 65535"},
      {"@topic a/b 1\n",
       "help/a.txt:1: topic name 'a/b' may hold only letters, digits, '-', '_' "
       "and '.'"},
      {"@topic a 1\n\nprijs: 5 €\n", "help/a.txt:3: character '€' is not in code page 437"},
      {"@topic a 1\n\ta\n", "help/a.txt:2: tab character; use blanks"},
      {"@topic a 1\nbad \xC3(\n", "help/a.txt:2: invalid UTF-8"},
      {"@topic a 1\n@title " + longTitle + "\n", "help/a.txt:2: title over 255 characters"},
      {"@topic a 1\n@title x\n@title y\n", "help/a.txt:3: second @title in topic a"},
      {"@topic a 1\n{" + longRef + ":a}\n", "help/a.txt:2: reference of over 255 characters"},
      {"@topic a 1\n{:a}\n", "help/a.txt:2: reference with no visible text"},
      {"@topic a 1\nzie {dit\n", "help/a.txt:2: reference without its closing '}'"},
      {"@topic a 1\nzie {dit} en\n", "help/a.txt:2: reference without ':' before its topic name"},
      {"voor\n@topic a 1\n", "help/a.txt:1: text before the first @topic"},
      {"@topic a 1\n@tilte x\n", "help/a.txt:2: unknown directive '@tilte'"},
      {hugeTopic, "help/a.txt:1: topic big has 69302 bytes of text, over the 65535 of one block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Error);
    const THelpBuild build = Build(c.Text);
    // One fault is enough to withhold the whole file, and it must be reported once, with no
    // follow-up errors.
    EXPECT_TRUE(build.File.empty());
    EXPECT_EQ(Messages(build), std::vector<std::string>{c.Error});
  }
}

TEST(CompileHelp, IsReproducibleAndNamesTheFileOfEachError) {
  const std::vector<THelpSource> sources = {{"help/a.txt", "@topic a 1\n{b:b}\n"},
                                            {"help/b.txt", "@topic b 2\n\n{x:c}\n"}};
  const THelpBuild build = CompileHelp(sources);
  EXPECT_EQ(Messages(build), std::vector<std::string>{"help/b.txt:3: reference to unknown "
                                                      "topic 'c'"});
  const std::vector<THelpSource> good = {{"help/a.txt", "@topic a 1\n{b:b}\n"},
                                         {"help/b.txt", "@topic b 2\ntekst\n"}};
  // Two builds from the same sources must agree byte for byte.
  EXPECT_EQ(CompileHelp(good).File, CompileHelp(good).File);
  // Needed beside the comparison above, because two failed builds would both be empty and so
  // equal.
  EXPECT_FALSE(CompileHelp(good).File.empty());
}

}  // namespace
