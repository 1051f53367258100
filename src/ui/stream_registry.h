// stream_registry.h: typed object records. A record is a 16-bit type number followed by
// the object's own data; the registry maps each type number to the routines that load and
// store that data. Type 0 is the record of "no object".
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ui/stream.h"

// An object that can be written as a record.
class TStreamable {
 public:
  TStreamable() = default;
  virtual ~TStreamable() = default;
  TStreamable(const TStreamable&) = default;
  TStreamable& operator=(const TStreamable&) = default;

  // The type number it is registered under.
  virtual uint16_t StreamType() const = 0;
};

// Reads an object's data (after its type number). A loader may return null or leave the
// stream with an error; either way the record yields no object.
using TStreamLoad = std::unique_ptr<TStreamable> (*)(TStream& stream);
// Writes an object's data; the object's dynamic type is the registered one.
using TStreamStore = void (*)(TStream& stream, const TStreamable& object);

class TStreamRegistry {
 public:
  TStreamRegistry() = default;
  TStreamRegistry(const TStreamRegistry&) = delete;
  TStreamRegistry& operator=(const TStreamRegistry&) = delete;

  // Registering the same routines again is harmless. Fails (keeping the first) when the
  // type is 0, the load routine is null, or the type is taken by other routines.
  bool Register(uint16_t type, TStreamLoad load, TStreamStore store);
  bool IsRegistered(uint16_t type) const { return Entries.count(type) != 0; }

  // Reads one record. Null for type 0 (no error), and null with the stream's status set
  // for an unregistered type (stGetError, ErrorInfo the type) or a damaged record.
  std::unique_ptr<TStreamable> Get(TStream& stream) const;
  // The same, for callers that expect one class: a record of another class is stGetError.
  template <class T>
  std::unique_ptr<T> GetAs(TStream& stream) const {
    std::unique_ptr<TStreamable> object = Get(stream);
    if (object == nullptr) {
      return nullptr;
    }
    if (auto* typed = dynamic_cast<T*>(object.get())) {
      object.release();
      return std::unique_ptr<T>(typed);
    }
    stream.Error(stGetError, object->StreamType());
    return nullptr;
  }

  // Writes the type number and the data; null writes the "no object" record. An object of
  // an unregistered type (or without a store routine) writes nothing and sets stPutError.
  void Put(TStream& stream, const TStreamable* object) const;

 private:
  struct TEntry {
    TStreamLoad Load = nullptr;
    TStreamStore Store = nullptr;
  };
  std::map<uint16_t, TEntry> Entries;
};

// The registry of the whole program, where modules register their types at start-up.
TStreamRegistry& StreamRegistry();
