// text_file_format.h: the byte format of text files. A file is code page 437 bytes, read
// and written unchanged except for line ends: in memory every line ends in CR LF, so a
// lone LF read from a file gets a CR in front of it; a CR without LF stays as it is. When
// a text is written with Unix line ends, each CR becomes one LF and the LF of a CR LF pair
// is dropped; every other byte is written as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The LFs of `fileBytes` that are not directly preceded by CR (an LF at the very start
// counts): each becomes CR LF in memory.
std::size_t CountLoneLineFeeds(std::string_view fileBytes);

// Copies `fileBytes` to `out` with a CR put in front of every lone LF. `out` must hold
// fileBytes.size() + CountLoneLineFeeds(fileBytes) bytes.
void CopyWithMemoryLineEnds(std::string_view fileBytes, uint8_t* out);
std::string ToMemoryLineEnds(std::string_view fileBytes);

// Appends `text` to `out` in Unix form. `afterCr` carries whether the last byte handed over
// before was a CR, so that a text passed in pieces (the two sides of an editor's gap)
// comes out exactly as if it had been passed whole; start a text with it false.
void AppendUnixLineEnds(std::string& out, std::string_view text, bool& afterCr);
std::string ToUnixLineEnds(std::string_view text);
