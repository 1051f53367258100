// The help file built from help/*.txt: every context the program shows help for has a
// topic of its own, every reference leads to a topic of its own, every topic can be
// reached from the index, and at every width a reference's place shows its text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/help_contexts.h"
#include "help/help_reader.h"

namespace {

// Binary mode keeps the bytes as they are on disk. If the file cannot be opened, the result is an
// empty string, not an error.
std::string BuiltFile() {
  std::ifstream in(ZARNO_BUILT_HELP_FILE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class BuiltHelpFile : public testing::Test {
 protected:
  BuiltHelpFile() : Stream(BuiltFile()), Reader(Stream) {}

  // The position of the topic stored for exactly `context`, or 0.
  int32_t OwnPosition(uint16_t context) const {
    // Looks for an exact match in the index, because GetTopic answers an absent context with the
    // topic of the next higher one and so would hide a gap. A file without an index also gives 0.
    const TContextIndex* index = Reader.Index();
    for (size_t k = 0; index != nullptr && k < index->Used; ++k) {
      if (index->Contexts[k] == context) {
        return index->Positions[k];
      }
    }
    return 0;
  }

  // Stream has to be declared before Reader: members are built in this order, and Reader is
  // constructed on Stream.
  TMemoryStream Stream;
  THelpReader Reader;
};

TEST_F(BuiltHelpFile, OpensWithAnIndex) {
  ASSERT_TRUE(Stream.IsOk());
  // Fatal on failure, since the index is dereferenced below.
  ASSERT_NE(Reader.Index(), nullptr);
  EXPECT_TRUE(Reader.IsCompressed());
  EXPECT_GT(Reader.Index()->Used, 20);
}

TEST_F(BuiltHelpFile, EveryContextShownHasItsOwnTopic) {
  // Collected in a list, so that a failure names all the missing contexts at once.
  std::vector<uint16_t> missing;
  for (const uint16_t context : helpContextsShown) {
    if (OwnPosition(context) <= 0) {
      missing.push_back(context);
    }
  }
  // Context 0 must open the same topic as the help index.
  EXPECT_EQ(OwnPosition(0), OwnPosition(hcHelpIndex));
  EXPECT_EQ(missing, std::vector<uint16_t>{});
}

TEST_F(BuiltHelpFile, EveryReferenceLandsAndEveryTopicIsReachableFromTheIndex) {
  const TContextIndex& index = *Reader.Index();
  std::set<int32_t> topics;
  for (size_t k = 0; k < index.Used; ++k) {
    topics.insert(index.Positions[k]);
  }
  // Topics are told apart by position, because several contexts may lead to one topic. The walk
  // starts at the index topic and keeps contexts in `queue`, positions in `reached`.
  std::set<int32_t> reached = {OwnPosition(hcHelpIndex)};
  std::vector<uint16_t> queue = {hcHelpIndex};
  std::vector<std::string> dangling;
  while (!queue.empty()) {
    const uint16_t context = queue.back();
    queue.pop_back();
    const auto topic = Reader.GetTopic(context);
    for (const TCrossRef& ref : topic->CrossRefList()) {
      const int32_t target = OwnPosition(ref.Target);
      if (target <= 0) {
        dangling.push_back(topic->GetTitle() + " -> " + std::to_string(ref.Target));
      } else if (reached.insert(target).second) {
        // Queued just when the position is new, so references that form a circle do not keep the
        // walk going.
        queue.push_back(ref.Target);
      }
    }
  }
  EXPECT_EQ(dangling, std::vector<std::string>{});
  std::vector<std::string> unreached;
  for (size_t k = 0; k < index.Used; ++k) {
    if (reached.count(index.Positions[k]) == 0) {
      // A topic with several contexts appears here once for each of them.
      unreached.push_back(Reader.GetTopic(index.Contexts[k])->GetTitle());
    }
  }
  EXPECT_EQ(unreached, std::vector<std::string>{});
}

TEST_F(BuiltHelpFile, AtEveryWidthAReferenceShowsItsTextAtItsPlace) {
  const TContextIndex& index = *Reader.Index();
  for (size_t k = 0; k < index.Used; ++k) {
    const auto topic = Reader.GetTopic(index.Contexts[k]);
    // Reference offsets run on over all paragraphs, so the paragraphs are joined before a
    // reference's text is cut out.
    std::string text;
    for (const TParagraph& p : topic->Paragraphs()) {
      text += p.Text;
    }
    for (int width = 20; width <= 120; ++width) {
      topic->SetWidth(width);
      for (int i = 1; i <= topic->GetNumCrossRefs(); ++i) {
        // GetCrossRef counts references from 1, the list from 0. Offsets count from 1 as well, so
        // offset 5 is index 4 of `text`.
        const TCrossRef& ref = topic->CrossRefList()[static_cast<size_t>(i - 1)];
        const std::string visible = text.substr(static_cast<size_t>(ref.Offset - 1), ref.Length);
        const TCrossRefPlace place = topic->GetCrossRef(i);
        const std::string line = topic->GetLine(place.Line);
        SCOPED_TRACE(topic->GetTitle() + " width " + std::to_string(width) + ": " + visible);
        // Must hold before the next step: substr throws when its start lies past the end of the
        // line.
        ASSERT_LE(static_cast<size_t>(place.Column), line.size());
        const std::string shown = line.substr(static_cast<size_t>(place.Column), visible.size());
        // Two columns are kept spare: at width 20 an 18-character reference must stand whole on
        // its line, while a 19-character one may be split, and then just the part on this line is
        // compared.
        if (static_cast<int>(visible.size()) + 2 <= width) {
          EXPECT_EQ(shown, visible);  // its blanks do not break, so it fits on one line
        } else {
          EXPECT_EQ(shown, visible.substr(0, shown.size()));
        }
      }
    }
  }
}

}  // namespace
