// fuzz_support.h: what every fuzz target shares: the entry point, which both libFuzzer and
// the corpus replay of the ordinary builds call, and the check that stops on a broken
// property (the fuzzer then saves the input; the replay has printed its name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void FuzzCheck(bool ok) {
  if (!ok) {
    std::abort();
  }
}
