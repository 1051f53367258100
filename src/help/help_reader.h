// help_reader.h: an open help file: its signature, its index, and the topics it gives for
// help contexts. The reader never writes and trusts no count in the file: a damaged topic
// record gives the placeholder topic, a damaged header or index leaves the stream's error
// status set for the caller to report.
#pragma once

#include <cstdint>
#include <memory>

#include "help/context_index.h"
#include "help/help_topic.h"
#include "ui/stream.h"

// Registers the topic and index record types with the program's stream registry.
void RegisterHelpTypes();

class THelpReader {
 public:
  // Reads the header and the index; the caller checks the stream's status afterwards.
  // Not owned: the stream outlives the reader.
  explicit THelpReader(TStream& stream);
  THelpReader(const THelpReader&) = delete;
  THelpReader& operator=(const THelpReader&) = delete;

  // A new topic for `context` (the next higher stored one when it has none of its own), or
  // the placeholder.
  std::unique_ptr<TTopic> GetTopic(uint16_t context);

  bool IsCompressed() const { return Compressed; }
  const TContextIndex* Index() const { return ContextIndex.get(); }

 private:
  TStream& Stream;
  bool Compressed = false;
  std::unique_ptr<TContextIndex> ContextIndex;  // null: the file has no topics
  int32_t IndexPosition = 0;
};
