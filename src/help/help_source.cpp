/*
 * Turns help sources into topics in two passes. AddFile takes a source line by line, converts it
 * to code page 437 and collects topics whose references still hold names; Finish then resolves
 * those names, so a topic may refer to one defined later or in another file. Errors gather in one
 * list and the work goes on after them, so one build can report many; the file is written only if
 * the list stays empty.
 */
#include "help/help_source.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "help/help_file_writer.h"
#include "help/lzrw1kh.h"
#include "os/cp437.h"

namespace {

// The line breaker does not count this character as a blank, so words joined by it stay together.
constexpr char nonBreakingBlank = static_cast<char>(0xFF);
constexpr size_t blockMax = 65535;
constexpr long offsetMax = 32767;  // reference offsets are signed 16-bit

enum class TKind { None, Plain, Bullet, Indent, Verbatim };

// Kept by name because the target topic may not have been read yet. The offset counts code page
// 437 bytes, one per character.
struct TPendingRef {
  size_t Offset = 0;  // 0-based, within its paragraph
  size_t Length = 0;
  std::string Name;
  int Line = 0;
};

struct TSourceParagraph {
  TKind Kind = TKind::None;
  std::string Text;
  std::vector<TPendingRef> Refs;
};

struct TSourceTopic {
  std::string Name;
  std::string FileName;
  int Line = 0;
  std::vector<uint16_t> Contexts;
  std::string Title;
  bool HasTitle = false;
  std::vector<TSourceParagraph> Paragraphs;
};

// Neither ':' nor '}' is allowed, since both delimit a name inside a reference.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

bool IsName(std::string_view s) {
  if (s.empty()) {
    return false;
  }
  for (const char c : s) {
    if (!IsNameChar(c)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') {
      ++i;
    }
    const size_t start = i;
    while (i < s.size() && s[i] != ' ') {
      ++i;
    }
    if (i > start) {
      words.push_back(s.substr(start, i - start));
    }
  }
  return words;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  return s;
}

std::string Location(const std::string& file, int line) {
  return file + ":" + std::to_string(line);
}

class TCompiler {
 public:
  void AddFile(const THelpSource& source);
  THelpBuild Finish();

 private:
  // Errors go under CurrentFile, so it must name the right source before a call; BuildTopic sets
  // it again for that reason.
  void Fail(int line, std::string message) {
    Errors.push_back({CurrentFile, line, std::move(message)});
  }
  std::optional<std::string> ToCp437(std::string_view utf8, int line);
  void StartTopic(std::string_view rest, int line);
  void TextLine(std::string_view line, int lineNo);
  void AppendText(TSourceParagraph& paragraph, std::string_view text, int line);
  void OpenParagraph(TKind kind);
  TTopic BuildTopic(const TSourceTopic& topic);

  std::string CurrentFile;
  std::vector<TSourceTopic> Topics;
  // Positions in Topics, which stay valid while that vector grows. The first topic with a name
  // keeps it.
  std::map<std::string, size_t> TopicByName;
  std::map<uint16_t, std::pair<std::string, int>> ContextPlace;
  // A blank line was met after a paragraph. It becomes a line of its own only when another
  // paragraph opens, so blank lines at a topic's end leave nothing.
  bool GapPending = false;
  std::vector<THelpBuildError> Errors;
};

// Runs before the line is parsed, so later lengths and offsets count characters as single bytes.
// The first bad character drops the line with one error.
std::optional<std::string> TCompiler::ToCp437(std::string_view utf8, int line) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const long cp = cp437_detail::DecodeUtf8(utf8, i);
    if (cp < 0) {
      Fail(line, "invalid UTF-8");
      return std::nullopt;
    }
    if (cp == '\t') {
      Fail(line, "tab character; use blanks");
      return std::nullopt;
    }
    // Control characters are refused here, so a CR in a paragraph's text can only be one this
    // compiler put in as a line end.
    const int byte = cp < 32 || cp == 127 ? -1 : UnicodeToCp437(static_cast<char32_t>(cp));
    if (byte < 0) {
      Fail(line, "character '" + std::string(utf8.substr(start, i - start)) +
                     "' is not in code page 437");
      return std::nullopt;
    }
    out += static_cast<char>(byte);
  }
  return out;
}

// inTopic starts false for each source: text at the head of a file is an error and does not run on
// into the last topic of the file before.
void TCompiler::AddFile(const THelpSource& source) {
  CurrentFile = source.FileName;
  GapPending = false;
  bool inTopic = false;
  std::string_view text = source.Text;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
    }
    while (!raw.empty() && raw.back() == ' ') {
      raw.remove_suffix(1);
    }
    const std::optional<std::string> line = ToCp437(raw, lineNo);
    if (!line) {
      continue;
    }
    const std::string_view l = *line;
    if (l.substr(0, 7) == "@topic " || l == "@topic") {
      StartTopic(l.substr(6), lineNo);
      inTopic = true;
    } else if (!inTopic) {
      if (!l.empty()) {
        Fail(lineNo, "text before the first @topic");
      }
    } else if (l.substr(0, 7) == "@title " || l == "@title") {
      TSourceTopic& topic = Topics.back();
      if (topic.HasTitle) {
        Fail(lineNo, "second @title in topic " + topic.Name);
      }
      topic.HasTitle = true;
      topic.Title = TrimLeft(l.substr(6));
      if (topic.Title.size() > 255) {
        Fail(lineNo, "title over 255 characters");
        topic.Title.resize(255);
      }
    } else if (!l.empty() && l.front() == '@') {
      // A plain text line that must begin with '@' can have a blank before it: it then misses this
      // test, and TextLine trims the blank.
      Fail(lineNo, "unknown directive '" + std::string(Words(l).front()) + "'");
    } else {
      TextLine(l, lineNo);
    }
  }
}

// The topic is added even when its line has errors, because the lines that follow go to
// Topics.back(). Leaving it out would attach them to the topic before.
void TCompiler::StartTopic(std::string_view rest, int line) {
  const std::vector<std::string_view> words = Words(rest);
  TSourceTopic topic;
  topic.FileName = CurrentFile;
  topic.Line = line;
  GapPending = false;
  if (words.empty()) {
    Fail(line, "@topic needs a name and at least one context");
  } else {
    topic.Name = words[0];
    if (!IsName(topic.Name)) {
      Fail(line, "topic name '" + topic.Name + "' may hold only letters, digits, '-', '_' and '.'");
    }
    if (const auto it = TopicByName.find(topic.Name); it != TopicByName.end()) {
      const TSourceTopic& first = Topics[it->second];
      Fail(line, "topic name '" + topic.Name + "' is already used at " +
                     Location(first.FileName, first.Line));
    } else {
      TopicByName[topic.Name] = Topics.size();
    }
    if (words.size() < 2) {
      Fail(line, "topic " + topic.Name + " has no context number");
    }
    for (size_t k = 1; k < words.size(); ++k) {
      unsigned value = 0;
      // Parsing must consume the whole word: '12x' stops early and fails, '70000' parses but is
      // over the limit, and '-1' is refused because the type is unsigned.
      const auto [end, ec] =
          std::from_chars(words[k].data(), words[k].data() + words[k].size(), value);
      if (ec != std::errc() || end != words[k].data() + words[k].size() || value > 65535) {
        Fail(line, "context '" + std::string(words[k]) + "' is not a number from 0 to 65535");
        continue;
      }
      const auto context = static_cast<uint16_t>(value);
      if (const auto it = ContextPlace.find(context); it != ContextPlace.end()) {
        Fail(line, "context " + std::to_string(context) + " is already used at " +
                       Location(it->second.first, it->second.second));
        continue;
      }
      // Recorded at once, so a context given twice on the same line is caught as well.
      ContextPlace[context] = {CurrentFile, line};
      topic.Contexts.push_back(context);
    }
  }
  Topics.push_back(std::move(topic));
}

// Several blank source lines in a row give a single paragraph holding one CR, which shows as one
// empty line. Adding paragraphs may move the existing ones in memory, so callers fetch back()
// again afterwards.
void TCompiler::OpenParagraph(TKind kind) {
  std::vector<TSourceParagraph>& paragraphs = Topics.back().Paragraphs;
  if (GapPending && !paragraphs.empty()) {
    paragraphs.push_back({TKind::Verbatim, "\r", {}});
  }
  GapPending = false;
  paragraphs.push_back({kind, {}, {}});
}

void TCompiler::TextLine(std::string_view line, int lineNo) {
  std::vector<TSourceParagraph>& paragraphs = Topics.back().Paragraphs;
  // The kind of paragraph this line may continue. After a gap it is None, so the line has to open
  // a new one.
  TKind open = paragraphs.empty() || GapPending ? TKind::None : paragraphs.back().Kind;
  if (line.empty()) {
    if (open != TKind::None) {
      GapPending = true;
    }
    return;
  }
  if (line.substr(0, 2) == "* ") {
    OpenParagraph(TKind::Bullet);
    AppendText(Topics.back().Paragraphs.back(), TrimLeft(line.substr(2)), lineNo);
  } else if (open == TKind::Bullet && line.substr(0, 2) == "  ") {
    // Joined by a blank, as wrapping sets the line breaks: '* one' followed by '  two' gives the
    // bullet 'one two'.
    paragraphs.back().Text += ' ';
    AppendText(paragraphs.back(), TrimLeft(line), lineNo);
  } else if (line.substr(0, 2) == "> " || line == ">") {
    if (open == TKind::Indent) {
      paragraphs.back().Text += ' ';
    } else {
      OpenParagraph(TKind::Indent);
    }
    AppendText(Topics.back().Paragraphs.back(), TrimLeft(line.substr(1)), lineNo);
  } else if (line.substr(0, 2) == "| " || line == "|") {
    if (open == TKind::Verbatim) {
      // Verbatim paragraphs do not wrap, so the CR keeps the source's line break.
      paragraphs.back().Text += '\r';
    } else {
      OpenParagraph(TKind::Verbatim);
    }
    AppendText(Topics.back().Paragraphs.back(), line.substr(line.size() > 1 ? 2 : 1), lineNo);
  } else {
    if (open == TKind::Plain) {
      paragraphs.back().Text += ' ';
    } else {
      OpenParagraph(TKind::Plain);
    }
    AppendText(Topics.back().Paragraphs.back(), TrimLeft(line), lineNo);
  }
}

// Copies `text` into the paragraph, taking out the {visible:NAME} references.
void TCompiler::AppendText(TSourceParagraph& paragraph, std::string_view text, int line) {
  // 'see {the menu:menu}' in an empty paragraph adds 'see the menu' and a reference with offset 4,
  // length 8 and name 'menu'. The first ':' ends the visible text, so that text cannot hold one.
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '{') {
      paragraph.Text += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      paragraph.Text += '{';
      i += 2;
      continue;
    }
    const size_t colon = text.find(':', i + 1);
    const size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) {
      Fail(line, "reference without its closing '}'");
      paragraph.Text.append(text.substr(i));
      return;
    }
    if (colon == std::string_view::npos || colon > close) {
      Fail(line, "reference without ':' before its topic name");
      i = close + 1;
      continue;
    }
    std::string visible(text.substr(i + 1, colon - i - 1));
    const std::string_view name = text.substr(colon + 1, close - colon - 1);
    if (visible.empty()) {
      Fail(line, "reference with no visible text");
    } else if (visible.size() > 255) {
      Fail(line, "reference of over 255 characters");
    }
    // A reference is highlighted on one line only, so it must not be wrapped.
    for (char& v : visible) {
      if (v == ' ') {
        v = nonBreakingBlank;
      }
    }
    // Must come before the append below, while the text's size is still the reference's offset.
    paragraph.Refs.push_back({paragraph.Text.size(), visible.size(), std::string(name), line});
    paragraph.Text += visible;
    i = close + 1;
  }
}

// Runs after all topics are read. textPos adds up the lengths of the paragraphs already passed,
// because stored offsets run from 1 through the whole topic: after a first paragraph of 10
// characters, a reference at 4 in the second gets 10 + 4 + 1 = 15. Paragraphs made for blank lines
// count too.
TTopic TCompiler::BuildTopic(const TSourceTopic& topic) {
  CurrentFile = topic.FileName;
  std::vector<TParagraph> paragraphs;
  std::vector<TCrossRef> refs;
  size_t blockSize = 0;
  size_t textPos = 0;
  for (const TSourceParagraph& source : topic.Paragraphs) {
    TParagraph paragraph;
    paragraph.Text = source.Text;
    switch (source.Kind) {
      case TKind::Plain:
        paragraph.Flags = pfWrap;
        break;
      case TKind::Bullet:
        paragraph.Flags = pfWrap | pfBullet;
        break;
      case TKind::Indent:
        paragraph.Flags = pfWrap | pfIndent;
        break;
      case TKind::Verbatim:
      case TKind::None:
        paragraph.Flags = 0;
        break;
    }
    for (const TPendingRef& ref : source.Refs) {
      const auto it = TopicByName.find(ref.Name);
      if (it == TopicByName.end()) {
        Fail(ref.Line, "reference to unknown topic '" + ref.Name + "'");
        continue;
      }
      const TSourceTopic& target = Topics[it->second];
      const long offset = static_cast<long>(textPos + ref.Offset + 1);
      if (offset > offsetMax) {
        Fail(ref.Line, "reference past the 32767th character of its topic");
        continue;
      }
      if (target.Contexts.empty() || ref.Length > 255) {
        continue;  // already reported
      }
      refs.push_back({target.Contexts.front(), static_cast<int16_t>(offset),
                      static_cast<uint8_t>(ref.Length)});
    }
    textPos += paragraph.Text.size();
    // Each paragraph has a header of three bytes in the block: two of length and one of flags.
    blockSize += 3 + paragraph.Text.size();
    if (paragraph.Text.size() > 65535) {
      break;  // reported below as the block's size
    }
    paragraphs.push_back(std::move(paragraph));
  }
  if (blockSize > blockMax) {
    Fail(topic.Line, "topic " + topic.Name + " has " + std::to_string(blockSize) +
                         " bytes of text, over the 65535 of one block");
  } else if (topic.Paragraphs.size() > 32767 || refs.size() > 32767) {
    // Both counts are stored as signed 16-bit numbers.
    Fail(topic.Line, "topic " + topic.Name + " has too many paragraphs or references");
  } else {
    // Compression can add a byte: a block of 65535 bytes that does not shrink is stored as 65536,
    // one too many for its length field.
    if (Compress(ParagraphBlock(paragraphs)).size() > blockMax) {
      Fail(topic.Line, "topic " + topic.Name + " does not fit one block when stored");
    }
  }
  return TTopic(topic.Title, std::move(paragraphs), std::move(refs));
}

// Building reports errors of its own, so the list is examined only after the last topic. It is
// moved out, which makes this a call to make once.
THelpBuild TCompiler::Finish() {
  std::vector<THelpFileTopic> built;
  for (const TSourceTopic& topic : Topics) {
    built.push_back({topic.Contexts, BuildTopic(topic)});
  }
  THelpBuild result;
  result.Errors = std::move(Errors);
  if (result.Errors.empty()) {
    result.File = WriteHelpFile(built, true);
  }
  return result;
}

}  // namespace

std::string THelpBuildError::Format() const {
  return FileName + ":" + std::to_string(Line) + ": " + Message;
}

THelpBuild CompileHelp(const std::vector<THelpSource>& sources) {
  TCompiler compiler;
  for (const THelpSource& source : sources) {
    compiler.AddFile(source);
  }
  return compiler.Finish();
}
