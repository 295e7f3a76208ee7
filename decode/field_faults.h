#pragma once
// Judging a field's bytes as a value of their encoding, for the row's flags (row_flags.h). The
// cell shows the bytes by the board's rules all the same. Inline: the row walk calls these for
// every field of every record.
#include <cstddef>
#include <cstdint>

#include "cell_encoding.h"

namespace vesk {

enum class FieldFault : std::uint8_t {
  None,
  BadDigits,  // a BCD field (plain, or scaled past its unshown first byte) with a nibble above 9
  BadDate,    // a date-time whose fourteen digits are not a real date and time
};

inline bool HasNibbleAboveNine(const std::uint8_t* bytes, std::size_t length) {
  // A nibble of 10 or more carries into bit 4 when 6 is added to it.
  unsigned carries = 0;
  for (std::size_t i = 0; i < length; ++i) carries |= ((bytes[i] & 0x0Fu) + 6u) | ((bytes[i] >> 4) + 6u);
  return (carries & 0x10u) != 0;
}

// HasNibbleAboveNine for eight bytes at once, for a row walk that checks a whole record's digits
// before judging field by field.
inline bool HasNibbleAboveNine8(std::uint64_t eightBytes) {
  // Adding 6 to every nibble carries out of a nibble only when some nibble is 10 or more (a carry
  // into a 9 can carry on, but only after one). A carry shows as a bit of the sum that the plain
  // sum of the bits does not explain; one out of the top nibble, as a sum below the addend.
  constexpr std::uint64_t kSixes = 0x6666666666666666ull, kCarriedInto = 0x1111111111111110ull;
  const std::uint64_t sum = eightBytes + kSixes;
  return ((sum ^ eightBytes ^ kSixes) & kCarriedInto) != 0 || sum < eightBytes;
}

// IsRealDateTime for seven bytes already known to hold decimal digits only. BCD bytes of decimal
// digits compare as their numbers do, so the ranges are checked on the bytes themselves.
inline bool IsRealDateTimeOfDigits(const std::uint8_t* sevenBytes) {
  // The last day of each month, in BCD, indexed by the month's BCD byte (0x01-0x12); February 29
  // is checked against the year below.
  static constexpr std::uint8_t kLastDay[0x13] = {0,    0x31, 0x29, 0x31, 0x30, 0x31, 0x30, 0x31, 0x31, 0x30,
                                                  0,    0,    0,    0,    0,    0,    0x31, 0x30, 0x31};
  const std::uint8_t month = sevenBytes[2];
  const std::uint8_t day = sevenBytes[3];
  // A year before 1000 is shown without its leading zeros ("1010-00-00 0::" for 0000-01-01
  // 01:00:00): a cell no reader can take for the moment, so no moment (the typed views and the
  // workbook read what is flagged as no value, and nothing else).
  if (sevenBytes[0] < 0x10) return false;
  if (month > 0x12 || day == 0 || day > kLastDay[month] || sevenBytes[4] > 0x23 || sevenBytes[5] > 0x59 ||
      sevenBytes[6] > 0x59) {
    return false;
  }
  if (month == 0x02 && day == 0x29) {
    const auto twoDigits = [](std::uint8_t byte) { return (byte >> 4) * 10u + (byte & 0x0Fu); };
    const unsigned year = twoDigits(sevenBytes[0]) * 100 + twoDigits(sevenBytes[1]);
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  }
  return true;
}

// Seven BCD bytes YYYY MM DD hh mm ss that name a moment a cell can show: decimal digits, a year
// from 1000, month 01-12, a day the month has in that year (Gregorian leap years), hour < 24,
// minute and second < 60.
inline bool IsRealDateTime(const std::uint8_t* sevenBytes) {
  return !HasNibbleAboveNine(sevenBytes, 7) && IsRealDateTimeOfDigits(sevenBytes);
}

// Little-endian integers, checksums and texts take any bytes: only BCD and date-times are judged.
inline FieldFault JudgeField(CellEncoding encoding, const std::uint8_t* bytes, std::size_t length) {
  switch (encoding) {
    case CellEncoding::PackedBcd:
      return HasNibbleAboveNine(bytes, length) ? FieldFault::BadDigits : FieldFault::None;
    case CellEncoding::ScaledBcd:
      return length > 1 && HasNibbleAboveNine(bytes + 1, length - 1) ? FieldFault::BadDigits : FieldFault::None;
    case CellEncoding::DateTime:
      return length == 7 && IsRealDateTime(bytes) ? FieldFault::None : FieldFault::BadDate;
    case CellEncoding::LittleEndian:
    case CellEncoding::Text:
    case CellEncoding::Checksum24:
      return FieldFault::None;
  }
  return FieldFault::None;
}

// An empty slot: at least one byte, and all of them 0xFF, or all 0x00.
inline bool IsErasedSlot(const std::uint8_t* bytes, std::size_t length) {
  if (length == 0 || (bytes[0] != 0x00 && bytes[0] != 0xFF)) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if (bytes[i] != bytes[0]) return false;
  }
  return true;
}

}  // namespace vesk
