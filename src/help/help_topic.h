// help_topic.h: one help topic: its title, its paragraphs and its cross references, and the
// display lines they make at a wrap width. Lines are produced on demand; the topic
// remembers where the last one ended so drawing consecutive lines is one pass, and it
// keeps every reference's place for the current width so a redraw does not walk the topic
// once per reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stream_registry.h"

inline constexpr uint16_t helpTopicType = 10000;

// Paragraph flags.
inline constexpr uint8_t pfWrap = 1;
inline constexpr uint8_t pfIndent = 2;
inline constexpr uint8_t pfBullet = 4;

inline constexpr char helpBullet = 7;
inline constexpr size_t helpLineMax = 255;

struct TParagraph {
  uint8_t Flags = 0;
  std::string Text;  // code page 437; a CR ends a line
};

struct TCrossRef {
  uint16_t Target = 0;
  int16_t Offset = 0;  // 1-based, in the topic's paragraph texts taken one after another
  uint8_t Length = 0;
};

// Where a cross reference shows at the current width.
struct TCrossRefPlace {
  int Column = 0;  // from 0, prefix included
  int Line = 1;    // from 1
  uint8_t Length = 0;
  uint16_t Target = 0;
};

// One display line of a paragraph from `offset`: its prefix length and the number of
// characters of the text it takes (a CR that ends it included).
struct TLineSpan {
  int PrefixLength = 0;
  int Length = 0;
};
TLineSpan NextLineSpan(const TParagraph& paragraph, size_t offset, int wrapWidth);

class TTopic final : public TStreamable {
 public:
  TTopic() = default;
  TTopic(std::string title, std::vector<TParagraph> paragraphs, std::vector<TCrossRef> refs);

  // The topic shown where the file has none.
  static std::unique_ptr<TTopic> Placeholder();

  uint16_t StreamType() const override { return helpTopicType; }

  const std::string& GetTitle() const { return Title; }
  void SetWidth(int width);
  int GetWidth() const { return Width; }
  int NumLines();
  // Line n (from 1), prefix included, at most 255 characters; empty past the last line.
  std::string GetLine(int n);
  int GetNumCrossRefs() const { return static_cast<int>(CrossRefs.size()); }
  // Reference i (from 1); a number out of range gives an empty place.
  TCrossRefPlace GetCrossRef(int i);

  const std::vector<TParagraph>& Paragraphs() const { return Paras; }
  const std::vector<TCrossRef>& CrossRefList() const { return CrossRefs; }

 private:
  void PlaceCrossRefs();

  std::string Title;
  std::vector<TParagraph> Paras;
  std::vector<TCrossRef> CrossRefs;
  int Width = 0;
  // Where the last GetLine stopped: the line it returned and the paragraph and offset just
  // after it. 32767 makes the first request start from the top.
  int LastLine = 32767;
  size_t LastParagraph = 0;
  size_t LastOffset = 0;
  std::string Prefix;  // of the line last returned
  // The reference places at PlacedWidth, or none yet (-1).
  int PlacedWidth = -1;
  int LineCount = 0;
  std::vector<TCrossRefPlace> Places;
};

// Load and store routines of the topic record. A topic's block layout depends on the
// file: compressed or not. The reader sets this while it reads, the builder while it writes.
struct THelpBlockMode {
  static bool Compressed;
};
class TBlockModeScope {
 public:
  explicit TBlockModeScope(bool compressed) : Saved(THelpBlockMode::Compressed) {
    THelpBlockMode::Compressed = compressed;
  }
  ~TBlockModeScope() { THelpBlockMode::Compressed = Saved; }
  TBlockModeScope(const TBlockModeScope&) = delete;
  TBlockModeScope& operator=(const TBlockModeScope&) = delete;

 private:
  bool Saved;
};
// The paragraph block of a topic record, before compression.
std::string ParagraphBlock(const std::vector<TParagraph>& paragraphs);
std::unique_ptr<TStreamable> LoadTopic(TStream& stream);
void StoreTopic(TStream& stream, const TStreamable& object);
