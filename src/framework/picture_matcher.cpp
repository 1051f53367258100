/*
 * Parses a picture into a tree of nodes and searches that tree for a way to take a given text. The
 * constructor runs TParser once, and a malformed picture leaves Root null. Match then starts a
 * TSearch at the root, which walks the nodes by backtracking and carries what is still to be
 * matched as a linked list of TCont entries. The search works on its own copy of the text, where
 * it writes converted characters, and reports the first full match or else the first partial one.
 * With filling on, Match appends the agreed literal and searches again.
 */
#include "framework/picture_matcher.h"

#include <cstddef>
#include <cstdint>

// The parser gives Optional and Repeat nodes exactly one kid, which the search reads as Kids[0]
// without a check. The kids of an Alt are Seq nodes, and a Seq may be empty, as in "[]".
struct TPictureMatcher::TNode {
  enum class TKind { Char, Literal, Seq, Alt, Optional, Repeat };
  TKind Kind = TKind::Seq;
  char Ch = 0;     // the class character ("#", "?", ...) or the literal
  int Count = -1;  // repetitions of a Repeat node; -1 as often as wanted
  std::vector<std::unique_ptr<TNode>> Kids;
};

namespace {

using TNode = TPictureMatcher::TNode;
using TKind = TNode::TKind;

// Longest text a picture is asked to fill; input lines hold no more.
constexpr size_t maxFilledLength = 255;
// Steps of one search before it gives up on a picture that branches too much.
constexpr long searchBudget = 200000;
// Deepest the search may nest. Counted repetitions of parts that can take nothing nest
// without consuming the text, and the step budget alone would let them overflow the stack.
// Every filled character costs only a few levels, so a full line stays far below this.
constexpr int searchDepthLimit = 4000;

// Recursive descent over the picture with one shared position. A null result means malformed and
// is passed up unchanged through every level.
class TParser {
 public:
  explicit TParser(std::string_view text) : Text(text) {}

  std::unique_ptr<TNode> ParseAll() {
    auto root = ParseAlternatives();
    // A stray closer ends the outermost level early: "#]" stops at position 1 of 2 and is refused.
    if (root == nullptr || Pos != Text.size()) {
      return nullptr;
    }
    return root;
  }

 private:
  std::unique_ptr<TNode> ParseAlternatives() {
    auto alt = std::make_unique<TNode>();
    alt->Kind = TKind::Alt;
    while (true) {
      auto seq = ParseSequence();
      if (seq == nullptr) {
        return nullptr;
      }
      alt->Kids.push_back(std::move(seq));
      if (Pos < Text.size() && Text[Pos] == ',') {
        ++Pos;
        continue;
      }
      return alt;
    }
  }

  std::unique_ptr<TNode> ParseSequence() {
    auto seq = std::make_unique<TNode>();
    seq->Kind = TKind::Seq;
    while (Pos < Text.size() && !IsTerminator(Text[Pos])) {
      auto element = ParseElement();
      if (element == nullptr) {
        return nullptr;
      }
      seq->Kids.push_back(std::move(element));
    }
    return seq;
  }

  // Reads one element and moves Pos past it. A "*" calls this again for the element it repeats, so
  // "*3#" becomes a Repeat with Count 3 over "#", while a "*" at the end or before "," is
  // malformed.
  std::unique_ptr<TNode> ParseElement() {
    if (Pos >= Text.size() || IsTerminator(Text[Pos])) {
      return nullptr;
    }
    const char ch = Text[Pos++];
    auto node = std::make_unique<TNode>();
    switch (ch) {
      case '*': {
        node->Kind = TKind::Repeat;
        if (Pos < Text.size() && IsDigit(Text[Pos])) {
          int count = 0;
          while (Pos < Text.size() && IsDigit(Text[Pos])) {
            count = count * 10 + (Text[Pos++] - '0');
            // Checking after each digit also keeps count from overflowing on a long run of digits.
            // 255 is accepted and 256 is refused.
            if (count > static_cast<int>(maxFilledLength)) {
              return nullptr;  // no input line holds that many
            }
          }
          node->Count = count;
        }
        auto kid = ParseElement();
        if (kid == nullptr) {
          return nullptr;
        }
        node->Kids.push_back(std::move(kid));
        return node;
      }
      case '[':
      case '{': {
        const char closer = ch == '[' ? ']' : '}';
        auto inner = ParseAlternatives();
        if (inner == nullptr || Pos >= Text.size() || Text[Pos] != closer) {
          return nullptr;
        }
        ++Pos;
        // A group needs no node of its own, since the Alt already keeps its parts together.
        if (ch == '{') {
          return inner;
        }
        node->Kind = TKind::Optional;
        node->Kids.push_back(std::move(inner));
        return node;
      }
      case ';':
        if (Pos >= Text.size()) {
          return nullptr;
        }
        node->Kind = TKind::Literal;
        node->Ch = Text[Pos++];
        return node;
      case '#':
      case '?':
      case '&':
      case '@':
      case '!':
        node->Kind = TKind::Char;
        node->Ch = ch;
        return node;
      default:
        node->Kind = TKind::Literal;
        node->Ch = ch;
        return node;
    }
  }

  static bool IsTerminator(char ch) { return ch == ',' || ch == ']' || ch == '}'; }
  static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

  std::string_view Text;
  size_t Pos = 0;
};

// What is left to match: a node, then the rest. Repeat entries carry their state.
struct TCont {
  const TNode* Node = nullptr;
  // Entries are locals of the Step calls still running and do not own what they point to, so none
  // may be kept after its call returns.
  const TCont* Next = nullptr;
  int RepeatsLeft = -2;      // -2: not started yet
  bool IsRepeatEnd = false;  // the end of one pass of an open repetition
  size_t PassStart = 0;      // where that pass began
};

class TSearch {
 public:
  explicit TSearch(const std::string& text) : Input(text), Work(text) {}

  // Every move of the search goes through here, so a full match stops all remaining branches at
  // once. Depth is given back on return, but Budget is not: it counts the steps of the whole
  // search.
  void Run(const TCont* k, size_t pos) {
    if (HaveComplete || --Budget < 0 || Depth >= searchDepthLimit) {
      return;
    }
    ++Depth;
    Step(k, pos);
    --Depth;
  }

  bool HaveComplete = false;
  bool HaveIncomplete = false;
  std::string BestComplete;
  std::string BestIncomplete;
  // The literal every unfinished way needs next, or 0 when they differ or need a class.
  char FillChar = 0;
  bool FillOpen = true;

 private:
  void Step(const TCont* k, size_t pos) {
    if (k == nullptr) {
      // Text left over after the end of the picture is a dead end and records nothing, so "12"
      // against "#" ends as an error.
      if (pos == Input.size()) {
        HaveComplete = true;
        BestComplete = Work;
      }
      return;
    }
    const TNode& node = *k->Node;
    if (k->IsRepeatEnd) {
      if (pos == k->PassStart) {
        Run(k->Next, pos);  // a pass that took nothing would loop forever
      } else {
        // A fresh entry without the end mark opens the repetition again, which either takes
        // another pass or goes on to Next.
        const TCont again{k->Node, k->Next};
        Run(&again, pos);
      }
      return;
    }
    switch (node.Kind) {
      case TKind::Char:
      case TKind::Literal:
        // The text ran out inside the picture, so this way is a possible beginning.
        if (pos == Input.size()) {
          RecordIncomplete(node);
          return;
        }
        if (char converted = 0; Accepts(node, Input[pos], converted)) {
          const char saved = Work[pos];
          Work[pos] = converted;
          Run(k->Next, pos + 1);
          // Other branches must see the character as it was; BestComplete and BestIncomplete hold
          // copies and keep the conversion.
          Work[pos] = saved;
        }
        return;
      case TKind::Seq: {
        // Built from back to front so that each kid can point to the one after it, and the last to
        // what follows the sequence. The vector has its full size from the start, because growing
        // it would move entries that are already pointed to.
        std::vector<TCont> chain(node.Kids.size());
        const TCont* next = k->Next;
        for (size_t i = node.Kids.size(); i-- > 0;) {
          chain[i] = TCont{node.Kids[i].get(), next};
          next = &chain[i];
        }
        Run(next, pos);
        return;
      }
      case TKind::Alt:
        for (const auto& kid : node.Kids) {
          const TCont c{kid.get(), k->Next};
          Run(&c, pos);
        }
        return;
      case TKind::Optional: {
        const TCont c{node.Kids[0].get(), k->Next};
        Run(&c, pos);
        Run(k->Next, pos);
        return;
      }
      case TKind::Repeat: {
        if (node.Count >= 0) {
          // For "*2#" on "12" the entry starts with 2 left, each pass queues a copy with one less,
          // and at 0 the search goes on behind the repetition.
          const int left = k->RepeatsLeft == -2 ? node.Count : k->RepeatsLeft;
          if (left == 0) {
            Run(k->Next, pos);
            return;
          }
          const TCont rest{k->Node, k->Next, left - 1};
          const TCont c{node.Kids[0].get(), &rest};
          Run(&c, pos);
          return;
        }
        const TCont end{k->Node, k->Next, -2, true, pos};
        const TCont c{node.Kids[0].get(), &end};
        Run(&c, pos);
        Run(k->Next, pos);
        return;
      }
    }
  }

  static bool Accepts(const TNode& node, char ch, char& converted) {
    if (node.Kind == TKind::Literal) {
      // A literal takes the picture's spelling: a typed "a" against the literal "A" is stored as
      // "A".
      converted = node.Ch;
      return UpCaseCp437(ch) == UpCaseCp437(node.Ch);
    }
    switch (node.Ch) {
      case '#':
        converted = ch;
        return ch >= '0' && ch <= '9';
      case '?':
        converted = ch;
        return IsLetterCp437(ch);
      case '&':
        converted = UpCaseCp437(ch);
        return IsLetterCp437(ch);
      case '!':
        converted = UpCaseCp437(ch);
        return true;
      default:  // '@'
        converted = ch;
        return true;
    }
  }

  // The first way that runs out of text supplies BestIncomplete. Later ways only affect FillChar,
  // and one class or one differing literal closes filling for good. In "#[#]-" after "1" the
  // optional digit is still possible, so the "-" is not filled in.
  void RecordIncomplete(const TNode& node) {
    if (!HaveIncomplete) {
      HaveIncomplete = true;
      BestIncomplete = Work;
    }
    if (!FillOpen) {
      return;
    }
    if (node.Kind != TKind::Literal || (FillChar != 0 && FillChar != node.Ch)) {
      FillChar = 0;
      FillOpen = false;
      return;
    }
    FillChar = node.Ch;
  }

  const std::string& Input;
  std::string Work;
  long Budget = searchBudget;
  int Depth = 0;
};

}  // namespace

TPictureMatcher::TPictureMatcher(std::string_view picture)
    : Source(picture), Root(TParser(picture).ParseAll()) {}

TPictureMatcher::~TPictureMatcher() = default;

TPicResult TPictureMatcher::Match(std::string& text, bool autoFill) const {
  if (Root == nullptr) {
    return TPicResult::Syntax;
  }
  if (text.empty()) {
    return TPicResult::Empty;
  }
  std::string current = text;
  // Each round searches anew with a full budget. With filling on, "1" against "#-#" becomes "1-"
  // in the first round; the second needs a digit, so the result is "1-" and Incomplete.
  while (true) {
    TSearch search(current);
    const TCont start{Root.get(), nullptr};
    search.Run(&start, 0);
    if (search.HaveComplete) {
      text = search.BestComplete;
      return TPicResult::Complete;
    }
    // Also reached when the budget or depth limit ended the search before any partial match was
    // found.
    if (!search.HaveIncomplete) {
      return TPicResult::Error;
    }
    current = search.BestIncomplete;
    if (!autoFill || search.FillChar == 0 || current.size() >= maxFilledLength) {
      text = current;
      return TPicResult::Incomplete;
    }
    current.push_back(search.FillChar);
  }
}

char UpCaseCp437(char ch) {
  // char may be signed, and codes from 0x80 up would then be negative and miss the comparisons
  // below.
  const auto b = static_cast<uint8_t>(ch);
  if (b >= 'a' && b <= 'z') {
    return static_cast<char>(b - 'a' + 'A');
  }
  switch (b) {
    case 0x81:  // u umlaut
      return static_cast<char>(0x9A);
    case 0x82:  // e acute
      return static_cast<char>(0x90);
    case 0x84:  // a umlaut
      return static_cast<char>(0x8E);
    case 0x86:  // a ring
      return static_cast<char>(0x8F);
    case 0x87:  // c cedilla
      return static_cast<char>(0x80);
    case 0x91:  // ae
      return static_cast<char>(0x92);
    case 0x94:  // o umlaut
      return static_cast<char>(0x99);
    case 0xA4:  // n tilde
      return static_cast<char>(0xA5);
    // Accented letters without a capital in the code page, such as 0xA0 to 0xA3, stay as they are.
    default:
      return ch;
  }
}

bool IsLetterCp437(char ch) {
  const auto b = static_cast<uint8_t>(ch);
  // The gap from 0x9B to 0x9F holds currency signs, and 0xE1 is the sharp s.
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0x80 && b <= 0x9A) ||
         (b >= 0xA0 && b <= 0xA5) || b == 0xE1;
}
