// lzrw1kh.h: the LZRW1/KH block compression of the help file's paragraph blocks.
// Decompress trusts nothing in its input: a damaged block is reported, never followed
// outside either buffer. Compress is the builder's side; it never runs in the editor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// First byte of a block: what follows.
inline constexpr uint8_t lzStoredFlag = 128;     // the block itself, unchanged
inline constexpr uint8_t lzCompressedFlag = 64;  // control words and items

// Expands one block of `sourceLength` bytes into `destination`, which holds `capacity`
// bytes. Returns the number of bytes produced, or -1 when the block is damaged: an item cut
// off by the end of the source, a copy from before the start of the output, or output that
// would not fit.
[[nodiscard]] long Decompress(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                              size_t capacity);

// Compresses a block of at most 65535 bytes; the result is stored (flag 128 and the block)
// when compressing would make it longer.
std::string Compress(std::string_view block);
