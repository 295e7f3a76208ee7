#pragma once
// Looking at eight bytes at a time for the few that a format must treat specially: the writers
// check every byte of every row, and almost none is special.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesk::byte_scan {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = kEveryByte << 7;

inline std::uint64_t Load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// Whether any of the eight bytes is `c`: exact, not a heuristic.
constexpr bool HasByte(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
  return ((x - kEveryByte) & ~x & kHighBits) != 0;
}

// Whether any of the eight bytes is below `limit` (at most 0x80): exact as well.
constexpr bool HasByteBelow(std::uint64_t word, unsigned char limit) {
  return ((word - kEveryByte * limit) & ~word & kHighBits) != 0;
}

constexpr bool HasHighByte(std::uint64_t word) { return (word & kHighBits) != 0; }

// Where the first byte of text[from...] for which `special` holds lies (text.size() if none):
// eight bytes at a time through `anySpecial`, which must hold for a word exactly when `special`
// holds for one of its bytes.
template <typename AnySpecial, typename Special>
std::size_t FindSpecial(std::string_view text, std::size_t from, AnySpecial anySpecial, Special special) {
  std::size_t at = from;
  while (at + 8 <= text.size() && !anySpecial(Load8(text.data() + at))) at += 8;
  while (at < text.size() && !special(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

}  // namespace vesk::byte_scan
