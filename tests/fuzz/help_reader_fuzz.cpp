// Fuzzes the help reader with whole files. Invariants checked on every input:
// - opening and every lookup end, and every topic gives lines of at most 255 characters;
// - the line count is the number of non-empty-request lines: line NumLines + 1 is empty;
// - every cross reference lands on a line of its topic (line 1 when the topic has none);
// - lines fetched out of order equal the ones fetched in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "help/help_reader.h"
#include "support/fuzz_support.h"

namespace {

void Exercise(TTopic& topic) {
  for (const int width : {1, 3, 78, 300}) {
    topic.SetWidth(width);
    const int count = topic.NumLines();
    FuzzCheck(count >= 0);
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
      lines.push_back(topic.GetLine(n));
      FuzzCheck(lines.back().size() <= helpLineMax);
    }
    FuzzCheck(topic.GetLine(count + 1).empty());
    if (count > 0) {
      FuzzCheck(topic.GetLine(1) == lines.front());
      FuzzCheck(topic.GetLine(count) == lines.back());
    }
    for (int i = 1; i <= topic.GetNumCrossRefs(); ++i) {
      const TCrossRefPlace place = topic.GetCrossRef(i);
      FuzzCheck(place.Line >= 1 && place.Line <= (count > 0 ? count : 1));
      FuzzCheck(place.Column >= 0 && place.Column <= static_cast<int>(helpLineMax));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  THelpReader reader(stream);
  std::vector<uint16_t> contexts = {0, 1010, 65535};
  if (const TContextIndex* index = reader.Index()) {
    FuzzCheck(index->Used <= index->Contexts.size());
    for (size_t k = 0; k < index->Contexts.size() && k < 16; ++k) {
      contexts.push_back(index->Contexts[k]);
    }
  }
  for (const uint16_t context : contexts) {
    std::unique_ptr<TTopic> topic = reader.GetTopic(context);
    FuzzCheck(topic != nullptr);
    Exercise(*topic);
  }
  return 0;
}
