/*
 * Builds a complete help file in memory: an 8-byte prefix, the index position, the topics and last
 * the index. Length and index position are known only at the end, so zeros hold their places until
 * then.
 */
#include "help/help_file_writer.h"

#include <algorithm>
#include <utility>

#include "help/context_index.h"
#include "help/help_reader.h"

std::string WriteHelpFile(const std::vector<THelpFileTopic>& topics, bool compressed) {
  RegisterHelpTypes();
  const TBlockModeScope mode(compressed);
  TMemoryStream stream;
  stream.WriteBytes(compressed ? "BFHC" : "BFHF");
  stream.WriteU32(0);  // patched below
  stream.WriteI32(0);
  std::vector<std::pair<uint16_t, int32_t>> entries;
  for (const THelpFileTopic& entry : topics) {
    const auto position = static_cast<int32_t>(stream.GetPos());
    for (const uint16_t context : entry.Contexts) {
      entries.emplace_back(context, position);
    }
    StreamRegistry().Put(stream, &entry.Topic);
  }
  // TContextIndex::Position searches by halves and needs ascending contexts.
  std::sort(entries.begin(), entries.end());
  TContextIndex index;
  index.Used = static_cast<uint16_t>(entries.size());
  for (const auto& [context, position] : entries) {
    index.Contexts.push_back(context);
    index.Positions.push_back(position);
  }
  const auto indexPosition = static_cast<int32_t>(stream.GetPos());
  StreamRegistry().Put(stream, &index);
  // The length leaves out the 4-byte mark and the length field itself.
  const auto length = static_cast<uint32_t>(stream.GetSize() - 8);
  stream.Seek(4);
  stream.WriteU32(length);
  stream.WriteI32(indexPosition);
  return stream.Bytes();
}
