/*
 * Looks up topic positions by help context and reads and writes the index that holds them. The
 * stream carries Used, the table size, all contexts and then all positions, and loading and
 * storing must keep that same order.
 */
#include "help/context_index.h"

// Binary search for the first context not below the wanted one. With contexts 10, 20, 30 a search
// for 15 ends with low at 1 and gives the position stored for 20; 31 ends past the used entries
// and gives 0.
int32_t TContextIndex::Position(uint16_t context) const {
  int low = 0;
  int high = static_cast<int>(Used) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (Contexts[static_cast<size_t>(middle)] < context) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (Contexts[static_cast<size_t>(middle)] == context) {
        low = middle;
      }
    }
  }
  return low < static_cast<int>(Used) ? Positions[static_cast<size_t>(low)] : 0;
}

std::unique_ptr<TStreamable> LoadContextIndex(TStream& stream) {
  auto index = std::make_unique<TContextIndex>();
  index->Used = stream.ReadU16();
  const uint16_t size = stream.ReadU16();
  // Position trusts Used as its bound, so it must not exceed the table size.
  if (!stream.IsOk() || index->Used > size) {
    return nullptr;
  }
  const std::string contexts = stream.ReadBytes(size_t{size} * 2);
  const std::string positions = stream.ReadBytes(size_t{size} * 4);
  if (!stream.IsOk()) {
    return nullptr;
  }
  const auto* c = reinterpret_cast<const uint8_t*>(contexts.data());
  const auto* p = reinterpret_cast<const uint8_t*>(positions.data());
  index->Contexts.resize(size);
  index->Positions.resize(size);
  for (size_t k = 0; k < size; ++k) {
    // The low byte comes first: 0x34 0x12 gives 0x1234.
    index->Contexts[k] = static_cast<uint16_t>(c[2 * k] | (c[2 * k + 1] << 8));
    index->Positions[k] =
        static_cast<int32_t>(uint32_t{p[4 * k]} | (uint32_t{p[4 * k + 1]} << 8) |
                             (uint32_t{p[4 * k + 2]} << 16) | (uint32_t{p[4 * k + 3]} << 24));
  }
  return index;
}

void StoreContextIndex(TStream& stream, const TStreamable& object) {
  const auto& index = static_cast<const TContextIndex&>(object);
  stream.WriteU16(index.Used);
  stream.WriteU16(static_cast<uint16_t>(index.Contexts.size()));
  // Writes the whole table, including entries beyond Used, because the loader reads as many as the
  // stored size says.
  for (const uint16_t context : index.Contexts) {
    stream.WriteU16(context);
  }
  for (const int32_t position : index.Positions) {
    stream.WriteI32(position);
  }
}
