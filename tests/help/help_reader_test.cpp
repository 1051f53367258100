/*
 * Builds help files in memory and checks what THelpReader makes of them through a TMemoryStream.
 * Sound files come from WriteHelpFile; damaged ones are put together byte by byte from small
 * helpers and then patched at fixed distances from either end. The tests tell three outcomes
 * apart: bytes that are no help file open without topics, a damaged header or index leaves the
 * stream failed, and a damaged topic gives the placeholder while the stream stays usable.
 */
#include "help/help_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_file_writer.h"
#include "help/lzrw1kh.h"

namespace {

// Low byte first: 4242 (0x1092) becomes 0x92 0x10. The braces make a string of exactly two
// characters, so zero bytes are kept.
std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// A file with one record at 12 and an index giving it to context 5.
std::string RawFile(const char* signature, const std::string& record) {
  // The header takes 12 bytes: signature, a zero field and the index position, four each. The
  // record therefore starts at 12 and the index right behind it.
  const auto indexAt = static_cast<uint32_t>(12 + record.size());
  // The index is 12 bytes long: type, used count, size, context and a four-byte position. Tests
  // patch it from the end of the file: the type at size - 12, the two counts at size - 10, the
  // position at size - 4.
  std::string index = U16(helpIndexType) + U16(1) + U16(1) + U16(5) + U32(12);
  return std::string(signature) + U32(0) + U32(indexAt) + record + index;
}

// A topic record; `block` is stored as given, `packed` (when not empty) as the data.
std::string Record(int16_t count, const std::string& block, int16_t refCount,
                   const std::string& refs, const std::string& packed = {}, int blockLength = -1) {
  // The title is stored as a length byte of 2 and "Ti".
  std::string r = U16(helpTopicType) + std::string(1, 2) + "Ti" + U16(static_cast<uint16_t>(count));
  // A `blockLength` of 0 or more is written as given, even if it contradicts the data; -1 takes
  // the real size of `block`. For packed data it states the unpacked length.
  r += U16(blockLength >= 0 ? static_cast<unsigned>(blockLength)
                            : static_cast<unsigned>(block.size()));
  if (!packed.empty()) {
    // Packed data has its own length in front, and `block` is then left out of the record.
    r += U16(static_cast<unsigned>(packed.size())) + packed;
  } else {
    r += block;
  }
  return r + U16(static_cast<uint16_t>(refCount)) + refs;
}

std::string Paragraph(const std::string& text, uint8_t flags = pfWrap) {
  return U16(static_cast<unsigned>(text.size())) + std::string(1, static_cast<char>(flags)) + text;
}

bool IsPlaceholder(const TTopic& topic) {
  // An empty title is not enough: the sample topic 2005 has none either and differs from the
  // placeholder just by its text.
  return topic.GetTitle().empty() && topic.Paragraphs().size() == 1 &&
         topic.Paragraphs()[0].Text == TTopic::Placeholder()->Paragraphs()[0].Text;
}

std::vector<THelpFileTopic> SampleTopics() {
  return {{{1010, 0}, TTopic("Index", {{pfWrap, "Zie de toetsen."}}, {{2001, 8, 11}})},
          {{2001}, TTopic("Toetsen", {{pfWrap, "F1 helpt."}}, {})},
          {{2005}, TTopic("", {{0, "geen titel"}}, {})}};
}

TEST(THelpReader, FindsTopicsByContextInBothLayouts) {
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    TMemoryStream stream(WriteHelpFile(SampleTopics(), compressed));
    THelpReader reader(stream);
    ASSERT_TRUE(stream.IsOk());
    EXPECT_EQ(reader.IsCompressed(), compressed);
    EXPECT_EQ(reader.GetTopic(0)->GetTitle(), "Index");
    EXPECT_EQ(reader.GetTopic(1010)->GetTitle(), "Index");
    EXPECT_EQ(reader.GetTopic(1010)->CrossRefList()[0].Target, 2001);
    EXPECT_EQ(reader.GetTopic(2001)->Paragraphs()[0].Text, "F1 helpt.");
    // No topic has context 1500, so the lookup goes up to 2001.
    EXPECT_EQ(reader.GetTopic(1500)->GetTitle(), "Toetsen");  // the next higher context
    EXPECT_EQ(reader.GetTopic(2005)->GetTitle(), "");
    EXPECT_TRUE(IsPlaceholder(*reader.GetTopic(2006)));  // above the highest
    EXPECT_TRUE(IsPlaceholder(*reader.GetTopic(65535)));
  }
}

// None of these counts as damage. Even the bare four bytes "BFHC" open quietly, whereas a header
// cut off after 10 bytes fails the stream in the next test.
TEST(THelpReader, FilesWithoutSignatureOpenWithoutTopics) {
  for (const std::string& bytes :
       {std::string(), std::string("BFHC"), std::string("XXXX12345678"), std::string("BFH")}) {
    SCOPED_TRACE(bytes);
    TMemoryStream stream(bytes);
    THelpReader reader(stream);
    EXPECT_TRUE(stream.IsOk());
    EXPECT_TRUE(IsPlaceholder(*reader.GetTopic(1010)));
  }
}

TEST(THelpReader, DamagedHeaderOrIndexLeavesTheStreamFailed) {
  // This file is 40 bytes long: the header, a 16-byte record at 12 and the index at 28. Each case
  // below changes one thing in a copy.
  const std::string good = RawFile("BFHF", Record(1, Paragraph("ok"), 0, ""));
  std::string indexOutside = good;
  indexOutside.replace(8, 4, U32(100000));
  std::string indexNegative = good;
  // Read as a signed number this position is -16.
  indexNegative.replace(8, 4, U32(0xFFFFFFF0u));
  std::string indexAtTopic = good;
  // Position 12 holds a topic record: a known type, but not an index.
  indexAtTopic.replace(8, 4, U32(12));
  std::string usedAboveSize = good;
  usedAboveSize.replace(good.size() - 10, 4, U16(2) + U16(1));
  std::string sizeBeyondFile = good;
  sizeBeyondFile.replace(good.size() - 10, 4, U16(1) + U16(60000));
  std::string unregistered = good;
  unregistered.replace(good.size() - 12, 2, U16(4242));
  const std::string cases[] = {indexOutside,   indexNegative, indexAtTopic,      usedAboveSize,
                               sizeBeyondFile, unregistered,  good.substr(0, 10)};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(&bytes - cases);
    TMemoryStream stream(bytes);
    THelpReader reader(stream);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_TRUE(IsPlaceholder(*reader.GetTopic(5)));
  }
  // The unpatched file opens, so the failures above come from the patches and not from the
  // helpers.
  TMemoryStream stream(good);
  THelpReader reader(stream);
  EXPECT_TRUE(stream.IsOk());
}

TEST(THelpReader, DamagedTopicRecordsGiveThePlaceholder) {
  // One reference of five bytes: target 7, offset 1, length 2.
  const std::string refs = U16(7) + U16(1) + std::string(1, 2);
  struct Case {
    const char* Name;
    std::string File;
    bool Good;
  };
  // 11 bytes: three for the length and flags of each paragraph, plus "abc" and "de".
  const std::string block = Paragraph("abc") + Paragraph("de");
  const std::string packed = Compress(block + std::string(40, 'x'));
  // The data unpacks to 51 bytes, the 11 of `block` and 40 more, but the record announces 11.
  std::string overlong = RawFile("BFHC", Record(2, "", 1, refs, packed, block.size()));
  // The two sound entries show that the helpers make readable records in both layouts. The others
  // each break one rule: the cut "abc" paragraph announces three characters and holds two, and
  // nine references are announced where one is stored.
  const Case cases[] = {
      {"sound plain", RawFile("BFHF", Record(2, block, 1, refs)), true},
      {"sound compressed", RawFile("BFHC", Record(2, "", 1, refs, Compress(block), block.size())),
       true},
      {"negative paragraph count", RawFile("BFHF", Record(-1, block, 0, "")), false},
      {"negative reference count", RawFile("BFHF", Record(2, block, -1, refs)), false},
      {"paragraph past its block", RawFile("BFHF", Record(1, Paragraph("abc").substr(0, 5), 0, "")),
       false},
      {"more paragraphs than the block holds", RawFile("BFHF", Record(3, block, 0, "")), false},
      {"block past the file", RawFile("BFHF", Record(2, block, 0, "", {}, 9000)), false},
      {"references past the file", RawFile("BFHF", Record(2, block, 9, refs)), false},
      {"compressed data longer than the block", overlong, false},
      {"compressed data shorter than the block",
       RawFile("BFHC", Record(2, "", 1, refs, Compress(block), block.size() + 5)), false},
      {"copy from before the output",
       RawFile("BFHC", Record(1, "", 0, "",
                              std::string("\x40\x40\x00"
                                          "a\x00\x20",
                                          6),
                              5)),
       false},
      {"unregistered type at the topic position", RawFile("BFHF", U16(4242) + "junk"), false},
      {"index record at the topic position", RawFile("BFHF", U16(helpIndexType) + U16(0) + U16(0)),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream stream(c.File);
    THelpReader reader(stream);
    // Damage in a topic record must not show when the file is opened, just when the topic is asked
    // for.
    ASSERT_TRUE(stream.IsOk());
    auto topic = reader.GetTopic(5);
    EXPECT_EQ(IsPlaceholder(*topic), !c.Good);
    if (c.Good) {
      EXPECT_EQ(topic->GetTitle(), "Ti");
      EXPECT_EQ(topic->Paragraphs()[1].Text, "de");
      EXPECT_EQ(topic->CrossRefList()[0].Target, 7);
    }
    // A damaged record spoils nothing after it.
    EXPECT_TRUE(stream.IsOk());
    // Asking a second time must give the same answer, so a failed read leaves nothing behind in
    // the reader.
    EXPECT_EQ(IsPlaceholder(*reader.GetTopic(5)), !c.Good);
  }
}

TEST(THelpReader, TopicPositionsOutsideTheFileGiveThePlaceholder) {
  std::string file = RawFile("BFHF", Record(1, Paragraph("x"), 0, ""));
  // Positions 0 and 5 lie inside the 12-byte header, 0xFFFFFFFF is -1 as a signed number, and
  // 0x7FFFFFFF is far past the end.
  for (const uint32_t position : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 5u}) {
    SCOPED_TRACE(position);
    // The last four bytes are the topic's position, so each pass overwrites the value of the one
    // before.
    file.replace(file.size() - 4, 4, U32(position));
    TMemoryStream stream(file);
    THelpReader reader(stream);
    ASSERT_TRUE(stream.IsOk());
    EXPECT_TRUE(IsPlaceholder(*reader.GetTopic(5)));
  }
}

}  // namespace
