/*
 * Breaks a topic into display lines and moves topics to and from their records. NextLineSpan alone
 * decides where a line ends; GetLine and the reference placing both step through the text with it,
 * which keeps a reference on the line that shows it. Results are cached per width: a new width
 * drops the remembered line at once, and the places are made anew on the next request. LoadTopic
 * and StoreTopic mirror each other field by field and depend on the shared block mode.
 */
#include "help/help_topic.h"

#include <algorithm>
#include <numeric>

#include "catalogue/catalogue.h"
#include "help/lzrw1kh.h"

bool THelpBlockMode::Compressed = false;

namespace {

// GetLine resumes only for a request beyond LastLine, so this value sends it back to the top.
constexpr int unknownLine = 32767;

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Must match what AppendPrefix adds, or reference columns would not fit the drawn line.
int PrefixLength(const TParagraph& paragraph) {
  return (paragraph.Flags & (pfBullet | pfIndent)) != 0 ? 2 : 0;
}

// Only the first line of a bullet gets the mark; its later lines get two blanks, so the text stays
// aligned.
void AppendPrefix(std::string& line, const TParagraph& paragraph, size_t offset) {
  if ((paragraph.Flags & pfBullet) != 0 && offset == 0) {
    line += helpBullet;
    line += ' ';
  } else if ((paragraph.Flags & (pfBullet | pfIndent)) != 0) {
    line += "  ";
  }
}

}  // namespace

// The offset must lie inside the text; the result is then at least 1, so callers that step by it
// come to an end. With 'one two three' wrapped at width 8, the character at 8 is 't', the scan
// goes back to the blank at 7 and the line takes 8 characters. At width 7 the blank at 7 is itself
// the first character past the width and is taken as well, so the line again takes 8.
TLineSpan NextLineSpan(const TParagraph& paragraph, size_t offset, int wrapWidth) {
  const std::string& text = paragraph.Text;
  const int prefix = PrefixLength(paragraph);
  // A line always takes a character, however narrow the window, and fits in 255 with its
  // prefix however wide.
  const int available = std::clamp(wrapWidth - prefix, 1, static_cast<int>(helpLineMax) - prefix);
  const size_t rest = text.size() - offset;
  const bool wraps = (paragraph.Flags & pfWrap) != 0;
  // A wrapped line that finds no CR within the width breaks by the width alone, so the
  // scan need not look further.
  const size_t limit = std::min({rest, helpLineMax - static_cast<size_t>(prefix),
                                 wraps ? static_cast<size_t>(available) : helpLineMax});
  size_t scanned = 0;
  bool endsWithCr = false;
  while (scanned < limit && !endsWithCr) {
    endsWithCr = text[offset + scanned] == '\r';
    ++scanned;
  }
  // Left for the next line, that CR would show as an extra empty one.
  if (!endsWithCr && scanned < rest && text[offset + scanned] == '\r') {
    ++scanned;  // the CR right after a full-length line belongs to it
  }
  const auto width = static_cast<size_t>(available);
  if (wraps && scanned >= width) {
    size_t p = offset + width;
    if (p >= text.size()) {
      scanned = rest;
    } else {
      while (p > offset && !IsBlank(text[p])) {
        --p;
      }
      // With no blank after the line's first character, the word is longer than the line and is
      // cut at the width.
      scanned = p == offset ? width : p - offset + 1;
    }
  }
  return {prefix, static_cast<int>(scanned)};
}

TTopic::TTopic(std::string title, std::vector<TParagraph> paragraphs, std::vector<TCrossRef> refs)
    : Title(std::move(title)), Paras(std::move(paragraphs)), CrossRefs(std::move(refs)) {}

std::unique_ptr<TTopic> TTopic::Placeholder() {
  std::vector<TParagraph> paragraphs(1);
  // No flags are set, so the text is not wrapped; the CR puts an empty line above it.
  paragraphs[0].Text = "\r";
  paragraphs[0].Text += CatalogueTextView(msgNoHelpForContext);
  return std::make_unique<TTopic>(std::string(), std::move(paragraphs), std::vector<TCrossRef>());
}

void TTopic::SetWidth(int width) {
  if (width != Width) {
    Width = width;
    LastLine = unknownLine;  // the breaks moved
  }
}

int TTopic::NumLines() {
  if (PlacedWidth != Width) {
    PlaceCrossRefs();
  }
  return LineCount;
}

std::string TTopic::GetLine(int n) {
  size_t para = 0;
  size_t offset = 0;
  int line = 0;
  if (n > LastLine) {
    para = LastParagraph;
    offset = LastOffset;
    line = LastLine;
  }
  while (para < Paras.size()) {
    const TParagraph& paragraph = Paras[para];
    if (offset >= paragraph.Text.size()) {
      ++para;
      offset = 0;
      continue;
    }
    const TLineSpan span = NextLineSpan(paragraph, offset, Width);
    if (++line == n) {
      Prefix.clear();
      AppendPrefix(Prefix, paragraph, offset);
      std::string result = Prefix;
      size_t length = static_cast<size_t>(span.Length);
      if (paragraph.Text[offset + length - 1] == '\r') {
        --length;
      }
      result.append(paragraph.Text, offset, length);
      if (result.size() > helpLineMax) {
        result.resize(helpLineMax);  // only the blank a line was broken at can reach here
      }
      LastLine = n;
      LastParagraph = para;
      LastOffset = offset + static_cast<size_t>(span.Length);
      return result;
    }
    offset += static_cast<size_t>(span.Length);
  }
  return {};
}

TCrossRefPlace TTopic::GetCrossRef(int i) {
  if (i < 1 || i > GetNumCrossRefs()) {
    return {};
  }
  if (PlacedWidth != Width) {
    PlaceCrossRefs();
  }
  return Places[static_cast<size_t>(i - 1)];
}

// One walk over the lines places every reference: each lands on the line whose text holds
// its first character.
void TTopic::PlaceCrossRefs() {
  PlacedWidth = Width;
  Places.assign(CrossRefs.size(), {});
  // Offsets in a record may come in any order. Sorting indices lets one walk serve them all while
  // Places keeps the topic's numbering.
  std::vector<size_t> order(CrossRefs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return CrossRefs[a].Offset < CrossRefs[b].Offset;
  });
  size_t next = 0;
  long textPos = 0;
  int line = 0;
  int prefix = 0;
  long lineStart = 0;
  auto place = [&](size_t k) {
    const TCrossRef& ref = CrossRefs[k];
    TCrossRefPlace& where = Places[k];
    where.Line = std::max(line, 1);
    where.Column =
        static_cast<int>(std::clamp<long>(prefix + (ref.Offset - lineStart - 1), 0, helpLineMax));
    where.Length = ref.Length;
    where.Target = ref.Target;
  };
  for (const TParagraph& paragraph : Paras) {
    size_t offset = 0;
    while (offset < paragraph.Text.size()) {
      const TLineSpan span = NextLineSpan(paragraph, offset, Width);
      ++line;
      prefix = span.PrefixLength;
      lineStart = textPos;
      textPos += span.Length;
      offset += static_cast<size_t>(span.Length);
      // Offsets count from 1: if the first line takes 10 characters, offset 10 is still on it, and
      // 11 goes to the next line at column 11 - 10 - 1 = 0 plus the prefix.
      while (next < order.size() && CrossRefs[order[next]].Offset <= textPos) {
        place(order[next++]);
      }
    }
  }
  while (next < order.size()) {
    place(order[next++]);  // past the text: a damaged offset, kept on the last line
  }
  LineCount = line;
}

// Gives null for a record that contradicts itself; paragraph lengths are checked against the bytes
// left in the block before they are used.
std::unique_ptr<TStreamable> LoadTopic(TStream& stream) {
  std::string title = stream.ReadStr();
  const int16_t count = stream.ReadI16();
  const uint16_t blockLength = stream.ReadU16();
  std::string block;
  if (THelpBlockMode::Compressed) {
    const uint16_t packedLength = stream.ReadU16();
    const std::string packed = stream.ReadBytes(packedLength);
    if (!stream.IsOk()) {
      return nullptr;
    }
    block.assign(blockLength, '\0');
    const long produced = Decompress(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(),
                                     reinterpret_cast<uint8_t*>(block.data()), block.size());
    if (produced != static_cast<long>(blockLength)) {
      return nullptr;
    }
  } else {
    block = stream.ReadBytes(blockLength);
  }
  if (!stream.IsOk() || count < 0) {
    return nullptr;
  }
  std::vector<TParagraph> paragraphs;
  paragraphs.reserve(static_cast<size_t>(count));
  size_t pos = 0;
  for (int k = 0; k < count; ++k) {
    // pos never passes the block's size, so the subtraction cannot wrap.
    if (block.size() - pos < 3) {
      return nullptr;
    }
    const size_t length = static_cast<uint8_t>(block[pos]) |
                          (static_cast<size_t>(static_cast<uint8_t>(block[pos + 1])) << 8);
    TParagraph paragraph;
    paragraph.Flags = static_cast<uint8_t>(block[pos + 2]);
    pos += 3;
    if (block.size() - pos < length) {
      return nullptr;
    }
    paragraph.Text = block.substr(pos, length);
    pos += length;
    paragraphs.push_back(std::move(paragraph));
  }
  const int16_t refCount = stream.ReadI16();
  if (refCount < 0) {
    return nullptr;
  }
  const std::string raw = stream.ReadBytes(static_cast<size_t>(refCount) * 5);
  if (!stream.IsOk()) {
    return nullptr;
  }
  // Five bytes each, low byte first: two of target, two of offset, one of length.
  std::vector<TCrossRef> refs(static_cast<size_t>(refCount));
  for (size_t k = 0; k < refs.size(); ++k) {
    const auto* r = reinterpret_cast<const uint8_t*>(raw.data() + k * 5);
    refs[k].Target = static_cast<uint16_t>(r[0] | (r[1] << 8));
    refs[k].Offset = static_cast<int16_t>(static_cast<uint16_t>(r[2] | (r[3] << 8)));
    refs[k].Length = r[4];
  }
  return std::make_unique<TTopic>(std::move(title), std::move(paragraphs), std::move(refs));
}

std::string ParagraphBlock(const std::vector<TParagraph>& paragraphs) {
  std::string block;
  for (const TParagraph& paragraph : paragraphs) {
    const size_t length = paragraph.Text.size();
    block += static_cast<char>(length & 0xFF);
    block += static_cast<char>((length >> 8) & 0xFF);
    block += static_cast<char>(paragraph.Flags);
    block += paragraph.Text;
  }
  return block;
}

// The casts need counts up to 32767 and block lengths up to 65535, limits the help compiler checks
// before it writes.
void StoreTopic(TStream& stream, const TStreamable& object) {
  const auto& topic = static_cast<const TTopic&>(object);
  const std::string block = ParagraphBlock(topic.Paragraphs());
  stream.WriteStr(topic.GetTitle());
  stream.WriteI16(static_cast<int16_t>(topic.Paragraphs().size()));
  stream.WriteU16(static_cast<uint16_t>(block.size()));
  if (THelpBlockMode::Compressed) {
    const std::string packed = Compress(block);
    stream.WriteU16(static_cast<uint16_t>(packed.size()));
    stream.WriteBytes(packed);
  } else {
    stream.WriteBytes(block);
  }
  stream.WriteI16(static_cast<int16_t>(topic.CrossRefList().size()));
  for (const TCrossRef& ref : topic.CrossRefList()) {
    stream.WriteU16(ref.Target);
    stream.WriteI16(ref.Offset);
    stream.WriteU8(ref.Length);
  }
}
