// context_index.h: the help file's index: which topic record shows each help context.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/stream_registry.h"

inline constexpr uint16_t helpIndexType = 10001;

class TContextIndex final : public TStreamable {
 public:
  uint16_t StreamType() const override { return helpIndexType; }

  // The position of the topic for `context`: the entry of the first stored context not
  // below it. 0 when there is none.
  int32_t Position(uint16_t context) const;

  uint16_t Used = 0;               // the first Used entries are valid, contexts ascending
  std::vector<uint16_t> Contexts;  // Size entries
  std::vector<int32_t> Positions;  // Size entries; 0 or less: no topic
};

std::unique_ptr<TStreamable> LoadContextIndex(TStream& stream);
void StoreContextIndex(TStream& stream, const TStreamable& object);
