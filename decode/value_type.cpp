/*
 * Reads cell text back into numbers and dates, and writes hundredths as text. ParseCellValue picks
 * a parser by type, and text that does not fit comes back as nullopt. Decimals are held as whole
 * hundredths, so no floating point is involved.
 */
#include "value_type.h"

#include <string>

namespace vesk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// At most 18 digits in a value, a decimal's two included: the value and the sums made of such
// values stay far inside 64 bits (a cell has at most fourteen).
constexpr std::size_t kMostDigits = 18;

// Leading zeros count towards `most`. A sign is refused like any other non-digit.
std::optional<std::int64_t> ParseDigits(std::string_view digits, std::size_t most = kMostDigits) {
  if (digits.empty() || digits.size() > most) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The point must be third from the end with a digit before it: "1234.56" gives units 1234 and
// cents 56, so 123456, while ".56" is refused.
std::optional<std::int64_t> ParseHundredths(std::string_view text) {
  const std::size_t point = text.size() >= 3 ? text.size() - 3 : std::string_view::npos;
  if (point == std::string_view::npos || point == 0 || text[point] != '.') return std::nullopt;
  // Two digits fewer, since multiplying by 100 adds them back.
  const auto units = ParseDigits(text.substr(0, point), kMostDigits - 2);
  const auto cents = ParseDigits(text.substr(point + 1));
  if (!units || !cents) return std::nullopt;
  return *units * 100 + *cents;
}

// Does no checking: the caller has already made sure that these characters exist and are digits.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

std::optional<CellDateTime> ParseDateTime(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  // A '0' in the shape stands for any digit, other characters for themselves. Calendar ranges are
  // not checked, so month 13 passes.
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == '0' ? !IsDigit(text[i]) : text[i] != kShape[i]) return std::nullopt;
  }
  return CellDateTime{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                      Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
}

}  // namespace

std::optional<CellValue> ParseCellValue(std::string_view text, ValueType type) {
  CellValue value;
  switch (type) {
    case ValueType::Integer:
    case ValueType::Decimal2: {
      const auto number = type == ValueType::Integer ? ParseDigits(text) : ParseHundredths(text);
      if (!number) return std::nullopt;
      value.number = *number;
      return value;
    }
    case ValueType::DateTime: {
      const auto moment = ParseDateTime(text);
      if (!moment) return std::nullopt;
      value.moment = *moment;
      return value;
    }
    // Text has no value to compare or sum, so it ends in nullopt too.
    case ValueType::Text: break;
  }
  return std::nullopt;
}

std::string HundredthsText(std::int64_t hundredths) {
  std::string text;
  std::uint64_t magnitude = static_cast<std::uint64_t>(hundredths);
  if (hundredths < 0) {
    text.push_back('-');
    // Negated as unsigned, because the lowest int64 has no positive counterpart. -5 becomes
    // magnitude 5 and is written "-0.05".
    magnitude = 0 - magnitude;
  }
  const std::uint64_t cents = magnitude % 100;
  text.append(std::to_string(magnitude / 100)).push_back('.');
  text.push_back(static_cast<char>('0' + cents / 10));
  text.push_back(static_cast<char>('0' + cents % 10));
  return text;
}

// "2024-03-05 07:08:09" becomes 20240305070809, so comparing keys as numbers compares times. The
// separator positions are skipped unread.
std::optional<std::uint64_t> DateTimeKey(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) continue;
    // Characters below '0' wrap to huge unsigned values, so the one comparison refuses both sides
    // of the digit range.
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) return std::nullopt;
    key = key * 10 + digit;
  }
  return key;
}

}  // namespace vesk
