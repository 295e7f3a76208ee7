#pragma once
// Reading UTF-8, the one place that knows its rules: the code-page converters (so a text they
// cannot take becomes the same '?' marks on every platform), the JSON escaper and the terminal text
// all take a character's length and value from here.
#include <cstddef>
#include <string_view>

namespace vesk {

// How many bytes a UTF-8 sequence starting with `lead` announces: 1 for ASCII and for a byte that
// cannot start one.
constexpr std::size_t Utf8AnnouncedLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// How many bytes the UTF-8 sequence at the start of s takes, as far as a converter skips when it
// refuses it: the length the lead byte announces, cut at the first byte that does not continue it
// (1 for a stray byte). s must not be empty.
inline std::size_t Utf8SequenceLength(std::string_view s) {
  const std::size_t want = Utf8AnnouncedLength(static_cast<unsigned char>(s[0]));
  std::size_t n = 1;
  while (n < want && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The Unicode scalar value of the well-formed UTF-8 sequence at the start of s, or -1 when it is
// not one (overlong forms, surrogates, values past U+10FFFF, cut-off sequences, stray bytes).
// `length` receives the bytes taken: the sequence's length when well-formed, otherwise
// Utf8SequenceLength(s). s must not be empty.
inline long DecodeUtf8Scalar(std::string_view s, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t want = 0;
  long value = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range, narrowed for some leads
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    want = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    want = 3, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    want = 4, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  }
  bool wellFormed = want != 0 && s.size() >= want;
  for (std::size_t i = 1; wellFormed && i < want; ++i) {
    const unsigned char b = byte(i);
    const bool inRange = i == 1 ? (b >= low && b <= high) : (b & 0xC0) == 0x80;
    wellFormed = inRange;
    value = (value << 6) | (b & 0x3F);
  }
  if (!wellFormed) {
    length = Utf8SequenceLength(s);
    return -1;
  }
  length = want;
  return value;
}

}  // namespace vesk
