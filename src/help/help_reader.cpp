/*
 * Opens a help file and hands out topics by context number. The constructor checks the signature,
 * notes whether blocks are packed and loads the index; GetTopic looks a position up there and
 * loads the record, or falls back to the placeholder.
 */
#include "help/help_reader.h"

#include <cstring>

void RegisterHelpTypes() {
  StreamRegistry().Register(helpTopicType, LoadTopic, StoreTopic);
  StreamRegistry().Register(helpIndexType, LoadContextIndex, StoreContextIndex);
}

THelpReader::THelpReader(TStream& stream) : Stream(stream) {
  RegisterHelpTypes();
  Stream.Seek(0);
  // Nothing can follow a signature here: the index stays null, so GetTopic answers with the
  // placeholder.
  if (Stream.GetSize() <= 4) {
    return;
  }
  char signature[4];
  Stream.Read(signature, sizeof signature);
  const bool plain = std::memcmp(signature, "BFHF", 4) == 0;
  const bool packed = std::memcmp(signature, "BFHC", 4) == 0;
  if (!Stream.IsOk() || (!plain && !packed)) {
    return;
  }
  Compressed = packed;
  Stream.Seek(8);
  IndexPosition = Stream.ReadI32();
  if (!Stream.IsOk()) {
    return;
  }
  if (IndexPosition < 0) {
    Stream.Error(stError, 0);
    return;
  }
  Stream.Seek(IndexPosition);
  ContextIndex = StreamRegistry().GetAs<TContextIndex>(Stream);
  if (ContextIndex == nullptr && Stream.IsOk()) {
    Stream.Error(stGetError, 0);  // the "no object" record where the index should be
  }
}

std::unique_ptr<TTopic> THelpReader::GetTopic(uint16_t context) {
  const int32_t position = ContextIndex != nullptr ? ContextIndex->Position(context) : 0;
  if (position <= 0 || !Stream.IsOk()) {
    return TTopic::Placeholder();
  }
  // The topic loader picks the block layout from this shared mode, so it must be set before the
  // load; the scope restores the old value on both returns.
  const TBlockModeScope mode(Compressed);
  Stream.Seek(position);
  std::unique_ptr<TTopic> topic = StreamRegistry().GetAs<TTopic>(Stream);
  if (topic == nullptr) {
    // One damaged record must not spoil the topics after it.
    Stream.Reset();
    return TTopic::Placeholder();
  }
  return topic;
}
