/*
 * Writes and reads objects as typed records by looking up each type number in a map of load and
 * store routines. A type must be registered before Get or Put meets it.
 */
#include "ui/stream_registry.h"

bool TStreamRegistry::Register(uint16_t type, TStreamLoad load, TStreamStore store) {
  if (type == 0 || load == nullptr) {
    return false;
  }
  const auto [it, added] = Entries.try_emplace(type, TEntry{load, store});
  // try_emplace leaves an existing entry alone, so `it` is then the earlier one.
  return added || (it->second.Load == load && it->second.Store == store);
}

std::unique_ptr<TStreamable> TStreamRegistry::Get(TStream& stream) const {
  const uint16_t type = stream.ReadU16();
  if (!stream.IsOk() || type == 0) {
    return nullptr;
  }
  const auto it = Entries.find(type);
  if (it == Entries.end()) {
    stream.Error(stGetError, type);
    return nullptr;
  }
  std::unique_ptr<TStreamable> object = it->second.Load(stream);
  if (!stream.IsOk()) {
    return nullptr;  // a half-read object would hold whatever the damaged record held
  }
  // Reports a loader that gave null without an error, so null with a good status means type 0.
  if (object == nullptr) {
    stream.Error(stGetError, type);
  }
  return object;
}

void TStreamRegistry::Put(TStream& stream, const TStreamable* object) const {
  if (object == nullptr) {
    stream.WriteU16(0);
    return;
  }
  const uint16_t type = object->StreamType();
  const auto it = Entries.find(type);
  if (it == Entries.end() || it->second.Store == nullptr) {
    stream.Error(stPutError, type);
    return;
  }
  stream.WriteU16(type);
  it->second.Store(stream, *object);
}

TStreamRegistry& StreamRegistry() {
  static TStreamRegistry registry;
  return registry;
}
