/*
 * Packs and unpacks a block as a flag byte followed by groups of up to 16 items, each group led by
 * a 16-bit control word, high byte first. A clear bit, taken from the top, stands for a literal
 * byte; a set bit for a two-byte copy of earlier output or, where the distance is 0, for a
 * four-byte run. Compress stores the block as it is behind another flag when packing does not pay,
 * and Decompress reads both forms.
 */
#include "help/lzrw1kh.h"

#include <array>
#include <cstring>

namespace {

constexpr size_t tableSize = 4096;
constexpr uint16_t emptySlot = 65535;
constexpr size_t longestRun = 4095;  // a run's count field holds 12 bits above its base 16
constexpr size_t shortestRun = 16;
constexpr size_t longestMatch = 18;
constexpr size_t shortestMatch = 3;
constexpr size_t farthestMatch = 4095;

uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// Reads three bytes from x, so x + 2 must be inside the block. The mask needs a table size that is
// a power of two.
size_t Hash(std::string_view s, size_t x) {
  const uint32_t key = (((uint32_t{Byte(s, x)} << 4) ^ Byte(s, x + 1)) << 4) ^ Byte(s, x + 2);
  return ((40543u * key) >> 4) & (tableSize - 1);
}

}  // namespace

// Gives the number of bytes written, or -1 if the source ends inside an item or the output would
// pass the capacity; the destination may be partly written by then.
long Decompress(const uint8_t* source, size_t sourceLength, uint8_t* destination, size_t capacity) {
  if (sourceLength == 0) {
    return 0;
  }
  if (source[0] == lzStoredFlag) {
    const size_t length = sourceLength - 1;
    if (length > capacity) {
      return -1;
    }
    if (length > 0) {
      std::memcpy(destination, source + 1, length);
    }
    return static_cast<long>(length);
  }
  if (sourceLength < 3) {
    return -1;
  }
  unsigned control = (unsigned{source[1]} << 8) | source[2];
  int bitsLeft = 16;
  size_t in = 3;
  size_t out = 0;
  while (in < sourceLength) {
    if (bitsLeft == 0) {
      if (in + 2 > sourceLength) {
        return -1;
      }
      control = (unsigned{source[in]} << 8) | source[in + 1];
      in += 2;
      bitsLeft = 16;
      if (in >= sourceLength) {
        break;
      }
    }
    if ((control & 0x8000u) == 0) {
      if (out >= capacity) {
        return -1;
      }
      destination[out++] = source[in++];
    } else {
      if (in + 2 > sourceLength) {
        return -1;
      }
      const unsigned a = source[in];
      const unsigned b = source[in + 1];
      // Bytes 1 and 37 give distance 16 + 2 = 18 and count 5 + 3 = 8.
      const size_t distance = a * 16 + b / 16;
      if (distance != 0) {
        const size_t count = (b % 16) + shortestMatch;
        if (distance > out || count > capacity - out) {
          return -1;
        }
        // Copied byte by byte, since the areas may overlap: distance 1 repeats the last byte count
        // times.
        for (size_t k = 0; k < count; ++k, ++out) {
          destination[out] = destination[out - distance];
        }
        in += 2;
      } else {
        if (in + 4 > sourceLength) {
          return -1;
        }
        // A run of 300 has the field 284, kept as 1 and 28: 256 + 28 + 16 = 300.
        const size_t count = (b % 16) * 256 + source[in + 2] + shortestRun;
        if (count > capacity - out) {
          return -1;
        }
        std::memset(destination + out, source[in + 3], count);
        out += count;
        in += 4;
      }
    }
    control = (control << 1) & 0xFFFFu;
    --bitsLeft;
  }
  return static_cast<long>(out);
}

std::string Compress(std::string_view block) {
  const size_t size = block.size();
  std::array<uint16_t, tableSize> table;
  table.fill(emptySlot);
  // Room for the worst item past the point where compressing stops paying.
  std::string out(size + 8, '\0');
  out[0] = static_cast<char>(lzCompressedFlag);
  size_t x = 0;
  size_t y = 3;
  size_t controlAt = 1;
  int items = 0;
  unsigned control = 0;
  while (x < size && y <= size) {
    if (items == 16) {
      out[controlAt] = static_cast<char>(control >> 8);
      out[controlAt + 1] = static_cast<char>(control & 0xFF);
      controlAt = y;
      y += 2;
      items = 0;
      control = 0;
    }
    size_t run = 1;
    while (x + run < size && run < longestRun && block[x + run] == block[x]) {
      ++run;
    }
    if (run >= shortestRun) {
      const size_t field = run - shortestRun;
      out[y] = 0;
      out[y + 1] = static_cast<char>(field >> 8);
      out[y + 2] = static_cast<char>(field & 0xFF);
      out[y + 3] = block[x];
      y += 4;
      x += run;
      control = (control << 1) | 1;
    } else {
      size_t match = 0;
      size_t from = 0;
      if (x + 2 < size) {
        const size_t slot = Hash(block, x);
        const uint16_t seen = table[slot];
        // Different bytes can share a slot, so the comparison below decides. Seen positions lie
        // before x, so the distance is at least 1 and cannot be taken for a run.
        if (seen != emptySlot && x - seen <= farthestMatch) {
          from = seen;
          while (match < longestMatch && x + match < size &&
                 block[x + match] == block[from + match]) {
            ++match;
          }
        }
        table[slot] = static_cast<uint16_t>(x);
      }
      if (match >= shortestMatch) {
        const size_t key = ((x - from) << 4) | (match - shortestMatch);
        out[y] = static_cast<char>(key >> 8);
        out[y + 1] = static_cast<char>(key & 0xFF);
        y += 2;
        x += match;
        control = (control << 1) | 1;
      } else {
        out[y++] = block[x++];
        control <<= 1;
      }
    }
    ++items;
  }
  // Moves the bits of a last group with fewer than 16 items to the top, where reading starts; 5
  // items are shifted by 11.
  control <<= (16 - items);
  out[controlAt] = static_cast<char>((control >> 8) & 0xFF);
  out[controlAt + 1] = static_cast<char>(control & 0xFF);
  // The stored form is one byte longer than the block; an empty block becomes the flag alone.
  if (y > size || x < size) {
    std::string stored(1, static_cast<char>(lzStoredFlag));
    stored.append(block);
    return stored;
  }
  out.resize(y);
  return out;
}
