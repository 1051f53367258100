// options_file.cpp: reader and writer of the options file.
#include "app/options_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/program_paths.h"
#include "editor/default_word_chars.h"
#include "os/file.h"
#include "os/file_system.h"
#include "os/path.h"
#include "os/safe_write.h"
#include "program/option_settings.h"

namespace {

using TKind = TOptionKind;
using TKey = TOptionKey;
using V = TOptionValues;

// The helpers fill one field pointer and one global pointer and leave the others null;
// CaptureOptions and StoreOptions find the type of a key by the global that is not null. The
// unnamed size is there so that the table macro can call the helpers alike.
constexpr TKey BoolKey(std::string_view name, std::size_t, bool V::*field, bool* global) {
  return {name, TKind::Bool, 0, field, nullptr, nullptr, global, nullptr, nullptr};
}
constexpr TKey IntKey(std::string_view name, std::size_t, int16_t V::*field, int16_t* global) {
  return {name, TKind::Int, 0, nullptr, field, nullptr, nullptr, global, nullptr};
}
constexpr TKey TextKey(std::string_view name, TKind kind, std::size_t maxLength,
                       std::string V::*field, std::string* global) {
  return {name, kind, maxLength, nullptr, nullptr, field, nullptr, nullptr, global};
}
constexpr TKey StringKey(std::string_view name, std::size_t maxLength, std::string V::*field,
                         std::string* global) {
  return TextKey(name, TKind::String, maxLength, field, global);
}
constexpr TKey PathKey(std::string_view name, std::size_t maxLength, std::string V::*field,
                       std::string* global) {
  return TextKey(name, TKind::Path, maxLength, field, global);
}
constexpr TKey QuotedKey(std::string_view name, std::size_t maxLength, std::string V::*field,
                         std::string* global) {
  return TextKey(name, TKind::Quoted, maxLength, field, global);
}

constexpr TKey WrittenWhen(TKey key, bool onlyWhenChanged) {
  key.OnlyWhenChanged = onlyWhenChanged;
  return key;
}
// The storage column of the option table is pasted onto this prefix. A row marked Extra gets true,
// and FormatOptions then leaves it out while it equals its default.
#define ZARNO_ONLY_WHEN_CHANGED_Program false
#define ZARNO_ONLY_WHEN_CHANGED_Events false
#define ZARNO_ONLY_WHEN_CHANGED_Extra true

// Expands the option table into one key per row. The kind is pasted before Key to choose the
// helper, so Bool calls BoolKey, and the name gives the text in the file, the field in
// TOptionValues and the global variable, which must therefore be spelled alike.
constexpr TKey keys[] = {
#define ZARNO_OPTION_KEY(name, kind, byDefault, maxLength, storage) \
  WrittenWhen(kind##Key(#name, maxLength, &V::name, &name), ZARNO_ONLY_WHEN_CHANGED_##storage),
    ZARNO_OPTION_TABLE(ZARNO_OPTION_KEY)
#undef ZARNO_OPTION_KEY
};
// FormatOptions loops up to this index and writes the last key separately, so a new row of the
// table has to go before ExtMask.
constexpr std::size_t extMaskIndex = std::size(keys) - 1;
static_assert(keys[extMaskIndex].Name == "ExtMask", "ExtMask is written after the saved lists");

constexpr std::string_view colorAttrKey = "ColorAttr";
constexpr std::string_view commandKey = "Command";
constexpr std::string_view fileExtKey = "FileExt";
constexpr std::string_view fileHistKey = "ExtMnuFile";
constexpr std::string_view wordCharsKey = "WordChars";
constexpr std::string_view recoverKey = "Recover";
// The 135 entries of a palette make three lines of 45, and ReadPalette counts on exactly three.
constexpr std::size_t paletteLineEntries = 45;
constexpr std::size_t optionFileMaxBytes = 16 << 20;

// The reader takes the first key that begins a line. No key begins another (nor one of the
// list keys above), so a line has one key at most and the order in which they are tried
// cannot change what is read.
constexpr bool NoKeyBeginsAnother() {
  constexpr std::string_view listKeys[] = {colorAttrKey, commandKey,   fileExtKey,
                                           fileHistKey,  wordCharsKey, recoverKey};
  for (const TKey& a : keys) {
    for (const TKey& b : keys) {
      // One direction is enough here, since the two loops meet a pair of keys in both orders. The
      // list keys below are visited once and need both tests.
      if (&a != &b && b.Name.starts_with(a.Name)) {
        return false;
      }
    }
    for (std::string_view list : listKeys) {
      if (list.starts_with(a.Name) || a.Name.starts_with(list)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(NoKeyBeginsAnother());

// Splits the file into lines at CR LF, LF or a lone CR.
class TLineReader {
 public:
  // The lines handed out are views into these bytes, which must outlive them.
  explicit TLineReader(std::string_view bytes) : Bytes(bytes) {}
  bool AtEnd() const { return Pos >= Bytes.size(); }
  // The next whole line; an empty view past the end.
  std::string_view Next() {
    // A blank line gives an empty view as well, so callers have to ask AtEnd whether the file is
    // over.
    if (AtEnd()) {
      return {};
    }
    const std::size_t end = Bytes.find_first_of("\r\n", Pos);
    if (end == std::string_view::npos) {
      const std::string_view line = Bytes.substr(Pos);
      Pos = Bytes.size();
      return line;
    }
    const std::string_view line = Bytes.substr(Pos, end - Pos);
    Pos = end + 1;
    // CR LF counts as one line end; without this step the LF would give an extra blank line, and
    // ReadPalette would take it for one of its three lines.
    if (Bytes[end] == '\r' && Pos < Bytes.size() && Bytes[Pos] == '\n') {
      ++Pos;
    }
    return line;
  }

 private:
  std::string_view Bytes;
  std::size_t Pos = 0;
};

// Splits at the first equals sign only, so "Command1=a=b" gives "a=b". A line without the sign
// gives an empty value.
std::string_view ValueOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

uint8_t HexNibble(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<uint8_t>(c - '0');
  }
  // Any other character counts its code minus 55, which is right for "A" to "F".
  return static_cast<uint8_t>(static_cast<unsigned char>(c) - 55U);
}

void DecodeHexLine(std::string_view line, std::vector<uint8_t>& out) {
  // Takes the digits in pairs and drops an odd one at the end: "1F2" gives the single byte 31,
  // from 1 * 16 + 15.
  for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
    out.push_back(static_cast<uint8_t>((HexNibble(line[i]) << 4) + HexNibble(line[i + 1])));
  }
}

// A "ColorAttr" line with the three hexadecimal lines after it.
void ReadPalette(std::string_view line, TLineReader& reader, TOptionsTarget& target) {
  std::size_t pos = colorAttrKey.size();
  if (pos >= line.size() || line[pos] < '0' || line[pos] > '9') {
    return;
  }
  unsigned number = 0;
  for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
    // The cap keeps a long row of digits from overflowing, and 1000 is still far outside the
    // palette numbers.
    number = std::min(number * 10 + static_cast<unsigned>(line[pos] - '0'), 1000U);
  }
  std::vector<uint8_t> entries;
  std::size_t thirdLineLength = 0;
  for (int i = 0; i < 3; ++i) {
    // The three lines are taken before the number is judged, so the hexadecimal lines of a refused
    // block are not read as settings.
    const std::string_view hexLine = reader.Next().substr(0, optionLineLimit);
    const std::size_t before = entries.size();
    DecodeHexLine(hexLine, entries);
    thirdLineLength = entries.size() - before;
  }
  // A block whose third line is missing or holds no full pair of digits is dropped whole, and the
  // palette keeps its entries.
  if (thirdLineLength == 0 || number >= static_cast<unsigned>(paletteKinds)) {
    return;
  }
  // A short block sets the entries it has; the rest of the palette stays as it was.
  std::string& bytes = target.Lists.Palettes[number].Bytes();
  if (bytes.size() < appPaletteSize) {
    bytes.resize(appPaletteSize, '\0');
  }
  // Entries beyond the palette size are ignored.
  const std::size_t count = std::min(entries.size(), appPaletteSize);
  std::copy_n(entries.begin(), count, bytes.begin());
}

// A decimal code below 256 at `pos`; moves `pos` past it.
std::optional<int> ReadCode(std::string_view value, std::size_t& pos) {
  std::size_t i = pos;
  int code = 0;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
    // Capped like the palette number: a long row of digits stops at 1000 and is refused below as
    // no code.
    code = std::min(code * 10 + (value[i] - '0'), 1000);
    ++i;
  }
  // On failure pos is left where it was, which lets the caller try a code and carry on from the
  // old place.
  if (i == pos || code >= 256) {
    return std::nullopt;
  }
  pos = i;
  return code;
}

void ReadSetting(const TKey& key, std::string_view line, std::string_view wholeLine,
                 TOptionValues& values) {
  // The path case reads the whole line, the others the line cut to optionLineLimit.
  switch (key.Kind) {
    case TKind::Bool:
      values.*key.BoolField = ParseOptionInteger(ValueOf(line)) != 0;
      break;
    case TKind::Int:
      values.*key.IntField = ParseOptionInteger(ValueOf(line));
      break;
    case TKind::String:
      values.*key.StringField = std::string(ValueOf(line).substr(0, key.MaxLength));
      break;
    case TKind::Quoted: {
      std::string_view value = ValueOf(line);
      // Takes off the first and last characters without looking at them, as AppendSetting puts a
      // quote at both ends. Fewer than two characters cannot hold both quotes and give an empty
      // text.
      value = value.size() < 2 ? std::string_view() : value.substr(1, value.size() - 2);
      values.*key.StringField = std::string(value.substr(0, key.MaxLength));
      break;
    }
    case TKind::Path: {
      // A path is never cut: cutting would name another file.
      const std::string_view value = ValueOf(wholeLine);
      // A path that is too long leaves the setting at the value it had before.
      if (value.size() <= key.MaxLength) {
        values.*key.StringField = std::string(value);
      }
      break;
    }
  }
}

void AppendLine(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  // A line end inside a value would split it into two lines, the second read as a setting.
  for (char c : value) {
    out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  out += "\r\n";
}

void AppendNumbered(std::string& out, std::string_view key, const std::vector<std::string>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Numbers start at 1 and serve the eye only: the reader skips to the equals sign, so the order
    // of the lines decides the order of the list.
    AppendLine(out, std::string(key) + std::to_string(i + 1), list[i]);
  }
}

// A path with a line end in it cannot be written on one line, and written with the line
// end changed it would name another file: it is left out.
bool WritablePath(std::string_view path) { return path.find_first_of("\r\n") == path.npos; }

void AppendPaths(std::string& out, std::string_view key, const std::vector<std::string>& list) {
  std::size_t number = 0;
  for (const std::string& path : list) {
    if (WritablePath(path)) {
      // The number counts written paths, not list positions, so a path left out makes no gap: of
      // three with the second unwritable, the third gets number 2.
      AppendLine(out, std::string(key) + std::to_string(++number), path);
    }
  }
}

void AppendSetting(std::string& out, const TKey& key, const TOptionValues& values) {
  switch (key.Kind) {
    case TKind::Bool:
      AppendLine(out, key.Name, values.*key.BoolField ? "1" : "0");
      break;
    case TKind::Int:
      AppendLine(out, key.Name, std::to_string(values.*key.IntField));
      break;
    case TKind::String:
      AppendLine(out, key.Name, values.*key.StringField);
      break;
    case TKind::Path:
      // A path setting keeps its line, with an empty value when the path cannot be written; only
      // the lists drop the line.
      AppendLine(out, key.Name,
                 WritablePath(values.*key.StringField) ? values.*key.StringField : "");
      break;
    case TKind::Quoted:
      AppendLine(out, key.Name, "\"" + values.*key.StringField + "\"");
      break;
  }
}

bool SameValue(const TKey& key, const TOptionValues& a, const TOptionValues& b) {
  switch (key.Kind) {
    case TKind::Bool:
      return a.*key.BoolField == b.*key.BoolField;
    case TKind::Int:
      return a.*key.IntField == b.*key.IntField;
    // String, Quoted and Path share the one text field.
    default:
      return a.*key.StringField == b.*key.StringField;
  }
}

void AppendPalette(std::string& out, int number, const TPalette& palette) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += colorAttrKey;
  out += static_cast<char>('0' + number);
  out += "=\r\n";
  for (std::size_t i = 1; i <= appPaletteSize; ++i) {
    // Palette entries are counted from 1. An entry the palette does not have is written as 00, so
    // the block keeps its full length.
    const uint8_t entry = i <= palette.Size() ? palette[i] : 0;
    out += digits[entry >> 4];
    out += digits[entry & 0x0F];
    // With 135 entries the break falls after 45, 90 and 135, so the last line is ended too.
    if (i % paletteLineEntries == 0) {
      out += "\r\n";
    }
  }
}

// Reads the whole file. A read error ends the reading: the complete lines read so far
// still count, a line cut off by the error does not.
bool ReadWholeFile(const std::string& path, std::string& out) {
  TResult<TFile> file = TFile::OpenRead(path);
  if (!file.IsOk()) {
    return false;
  }
  char buffer[8192];
  for (bool first = true;; first = false) {
    TResult<std::size_t> n = file.Get().Read(buffer);
    if (!n.IsOk()) {
      if (first) {
        return false;  // nothing readable at all: a directory, a device that refuses
      }
      // Cuts back to the last line end: "A=1", CR LF, "B=" keeps only the first line. Text without
      // a line end is dropped completely, since its one line may be incomplete.
      const std::size_t lineEnd = out.find_last_of("\r\n");
      out.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
      break;
    }
    if (n.Get() == 0) {
      break;
    }
    out.append(buffer, n.Get());
    // Tested after the append, so the text can pass the limit by at most one buffer before it is
    // cut.
    if (out.size() > optionFileMaxBytes) {
      // No options file is this large; what lies beyond is not read.
      const std::size_t lineEnd = out.find_last_of("\r\n");
      out.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
      break;
    }
  }
  return true;
}

}  // namespace

std::span<const TOptionKey> OptionKeys() { return keys; }

TOptionValues DefaultOptionValues() {
  TOptionValues values;
// The same table gives the defaults, one assignment for a row, so a new setting needs no line
// here.
#define ZARNO_OPTION_DEFAULT(name, kind, byDefault, maxLength, storage) values.name = byDefault;
  ZARNO_OPTION_TABLE(ZARNO_OPTION_DEFAULT)
#undef ZARNO_OPTION_DEFAULT
  return values;
}

// A list added to TOptionLists has to be compared here too, or two targets that differ only in it
// count as equal.
bool TOptionsTarget::operator==(const TOptionsTarget& other) const {
  return Settings == other.Settings && WordChars == other.WordChars &&
         Lists.DosCommands == other.Lists.DosCommands &&
         Lists.ExtHistory == other.Lists.ExtHistory &&
         Lists.FileHistory == other.Lists.FileHistory && Lists.Palettes == other.Lists.Palettes &&
         Lists.Recovered == other.Lists.Recovered;
}

std::string OptionsCommentLine(std::string_view programName) {
  std::string line = "* " + std::string(programName) + " options";
  // A file name may hold line ends; they must not start a line of their own.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

// Reads blanks, a sign, an optional $ for hexadecimal, then digits up to the end. Anything else,
// even a blank after the number, gives 0, as does a number out of range. So "-12" is -12, "$FFFF"
// is -1 and "12x" is 0.
int16_t ParseOptionInteger(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && value[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  const bool hex = i < value.size() && value[i] == '$';
  if (hex) {
    ++i;
  }
  if (i >= value.size()) {
    return 0;
  }
  // The negative side reaches one further, so that "-32768" can be read while "32768" gives 0.
  const long limit = hex ? 0xFFFF : (negative ? 32768 : 32767);
  long number = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    }
    if (digit < 0) {
      return 0;
    }
    number = number * (hex ? 16 : 10) + digit;
    // Testing after each digit keeps the number small: at most 65535 * 16 + 15 is ever computed,
    // which fits a long.
    if (number > limit) {
      return 0;
    }
  }
  // Hexadecimal gives the 16-bit pattern; the sign applies to it afterwards.
  const auto pattern = static_cast<uint16_t>(number);
  // Unsigned arithmetic wraps without overflow: for "-32768" the pattern 0x8000 negates to itself
  // and becomes -32768 in the cast. "-$10" gives 0xFFF0, that is -16.
  const auto result = static_cast<uint16_t>(negative ? 0U - pattern : pattern);
  return static_cast<int16_t>(result);
}

// Reads codes and ranges such as "48-57,65", which sets 48 to 57 and 65. Reading stops at the
// first thing that is not a code, and what came before it counts. The caller's set is changed only
// when the result is true.
bool ParseWordChars(std::string_view value, TCharSet& set) {
  TCharSet result;
  bool anyCode = false;
  std::size_t pos = 0;
  for (;;) {
    std::size_t next = pos;
    if (next < value.size() && value[next] == ',') {
      ++next;
    }
    const std::optional<int> first = ReadCode(value, next);
    if (!first) {
      break;
    }
    int last = *first;
    if (next < value.size() && value[next] == '-') {
      std::size_t afterDash = next + 1;
      // A dash without a valid code after it leaves the first code standing alone; the next round
      // then meets the dash and ends the reading.
      if (const std::optional<int> end = ReadCode(value, afterDash)) {
        last = *end;
        next = afterDash;
      }
    }
    // A range that ends below its start adds nothing.
    for (int c = *first; c <= last; ++c) {
      result.set(static_cast<std::size_t>(c));
    }
    anyCode = true;
    pos = next;
  }
  // A value with no code at all is damage, not a wish for an empty set; an empty value is.
  if (!anyCode && !value.empty()) {
    return false;
  }
  set = result;
  return true;
}

// Writes runs of neighbouring codes as ranges, in the form ParseWordChars reads: 48 to 57 and 65
// give "48-57,65", and 65 with 66 gives "65-66". An empty set gives an empty text, which reads
// back as an empty set.
std::string FormatWordChars(const TCharSet& set) {
  std::string out;
  int code = 0;
  while (code < 256) {
    if (!set.test(static_cast<std::size_t>(code))) {
      ++code;
      continue;
    }
    int last = code;
    while (last + 1 < 256 && set.test(static_cast<std::size_t>(last + 1))) {
      ++last;
    }
    if (!out.empty()) {
      out += ',';
    }
    out += std::to_string(code);
    if (last > code) {
      out += '-';
      out += std::to_string(last);
    }
    code = last + 1;
  }
  return out;
}

// Changes only what the file names: a setting without a line keeps the value in the target, and
// list lines are added to the entries already there.
void ParseOptions(std::string_view fileBytes, TOptionsTarget& target) {
  TLineReader reader(fileBytes);
  while (!reader.AtEnd()) {
    const std::string_view wholeLine = reader.Next();
    const std::string_view line = wholeLine.substr(0, optionLineLimit);
    if (line.empty() || line.front() == '*') {
      continue;
    }
    const TKey* setting = nullptr;
    for (const TKey& key : keys) {
      // Only the beginning of the line is compared, with upper and lower case distinct. For the
      // list keys this is what lets "Command12=" count as a Command line.
      if (line.starts_with(key.Name)) {
        setting = &key;
        break;
      }
    }
    if (setting != nullptr) {
      ReadSetting(*setting, line, wholeLine, target.Settings);
    } else if (line.starts_with(colorAttrKey)) {
      ReadPalette(line, reader, target);
    } else if (line.starts_with(commandKey)) {
      AddDosCommand(target.Lists.DosCommands, ValueOf(wholeLine));
    } else if (line.starts_with(fileExtKey)) {
      AddExtHistory(target.Lists.ExtHistory, ValueOf(wholeLine).substr(0, optionLineLimit));
    } else if (line.starts_with(fileHistKey)) {
      const std::string_view name = ValueOf(wholeLine);
      if (name.size() <= optionPathMax) {
        AppendFileHistory(target.Lists.FileHistory, name);
      }
    } else if (line.starts_with(wordCharsKey)) {
      // The result can be ignored, because a damaged value leaves the set as it was.
      ParseWordChars(ValueOf(wholeLine), target.WordChars);
    } else if (line.starts_with(recoverKey)) {
      const std::string_view name = ValueOf(wholeLine);
      if (!name.empty() && name.size() <= optionPathMax) {
        target.Lists.Recovered.emplace_back(name);
      }
    }
  }
}

std::string FormatOptions(const TOptionsTarget& target, std::string_view programName) {
  std::string out = OptionsCommentLine(programName);
  out += "\r\n";
  const TOptionValues defaults = DefaultOptionValues();
  // Stops before ExtMask, which has its own condition and place further down.
  for (std::size_t i = 0; i < extMaskIndex; ++i) {
    if (!keys[i].OnlyWhenChanged || !SameValue(keys[i], target.Settings, defaults)) {
      AppendSetting(out, keys[i], target.Settings);
    }
  }
  for (int kind = 0; kind < paletteKinds; ++kind) {
    const TPalette& palette = target.Lists.Palettes[static_cast<std::size_t>(kind)];
    if (palette != DefaultAppPalette(kind)) {
      AppendPalette(out, kind, palette);
    }
  }
  if (target.WordChars != DefaultWordChars()) {
    AppendLine(out, wordCharsKey, FormatWordChars(target.WordChars));
  }
  AppendNumbered(out, commandKey, target.Lists.DosCommands);
  // Without SaveExtMask the mask gets no line, so the next load leaves it at the value it has by
  // then. The extension history is written either way.
  if (target.Settings.SaveExtMask) {
    AppendSetting(out, keys[extMaskIndex], target.Settings);
  }
  AppendNumbered(out, fileExtKey, target.Lists.ExtHistory);
  if (target.Settings.SaveFileHist) {
    AppendPaths(out, fileHistKey, target.Lists.FileHistory);
  }
  for (const std::string& name : target.Lists.Recovered) {
    if (WritablePath(name)) {
      // These lines carry no number; the reader adds one entry for each of them.
      AppendLine(out, recoverKey, name);
    }
  }
  return out;
}

// Copies the globals and the lists into one value, so that reading and formatting work on the copy
// and not on the running program.
TOptionsTarget CaptureOptions(const TOptionLists& lists) {
  TOptionsTarget target;
  for (const TKey& key : keys) {
    if (key.BoolGlobal != nullptr) {
      target.Settings.*key.BoolField = *key.BoolGlobal;
    } else if (key.IntGlobal != nullptr) {
      target.Settings.*key.IntField = *key.IntGlobal;
    } else {
      target.Settings.*key.StringField = *key.StringGlobal;
    }
  }
  target.WordChars = WordChars;
  target.Lists = lists;
  return target;
}

// The reverse of CaptureOptions. It assigns the globals directly and runs no setter, so effects
// such as the editor flags wait for ApplyOptionSettings.
void StoreOptions(const TOptionsTarget& target, TOptionLists& lists) {
  for (const TKey& key : keys) {
    if (key.BoolGlobal != nullptr) {
      *key.BoolGlobal = target.Settings.*key.BoolField;
    } else if (key.IntGlobal != nullptr) {
      *key.IntGlobal = target.Settings.*key.IntField;
    } else {
      *key.StringGlobal = target.Settings.*key.StringField;
    }
  }
  WordChars = target.WordChars;
  lists = target.Lists;
}

bool LoadOptionsFrom(const std::string& path, TOptionLists& lists) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    return false;
  }
  // Starting from the current state is what keeps the settings the file does not mention; an empty
  // target would overwrite them in StoreOptions.
  TOptionsTarget target = CaptureOptions(lists);
  ParseOptions(bytes, target);
  StoreOptions(target, lists);
  return true;
}

bool SaveOptionsTo(const std::string& path, std::string_view programName,
                   const TOptionLists& lists) {
  return WriteFileSafely(path, FormatOptions(CaptureOptions(lists), programName)).IsOk();
}

bool LoadOptions(TOptionLists& lists) {
  // Without an options file the one named by ProgramOptionsName is read instead. SaveOptions
  // writes to OptionsFileName only, so after the first successful save that file is the one found
  // here.
  if (!FileExists(OptionsFileName) && !ProgramOptionsName.empty() &&
      ProgramOptionsName != OptionsFileName) {
    return LoadOptionsFrom(ProgramOptionsName, lists);
  }
  return LoadOptionsFrom(OptionsFileName, lists);
}

bool SaveOptions(const TOptionLists& lists) {
  // The configuration directory is made at the first save, for this user alone.
  const std::string dir = DirectoryOf(OptionsFileName);
  if (!dir.empty() && !DirectoryExists(dir)) {
    // The result is dropped because a directory that could not be made shows up as a failed write
    // below, which the caller is told.
    static_cast<void>(MakeDirectories(dir, 0700));
  }
  return SaveOptionsTo(OptionsFileName, ProgramName, lists);
}
