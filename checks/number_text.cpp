#include "number_text.h"

namespace vesk::checks {
namespace {

// Up to 18 digits, so that the value and the sums the rules make stay far inside 64 bits.
std::optional<std::int64_t> ParseDigits(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseWhole(std::string_view text) { return ParseDigits(text); }

std::optional<std::int64_t> ParseHundredths(std::string_view text) {
  const std::size_t point = text.size() >= 3 ? text.size() - 3 : std::string_view::npos;
  if (point == std::string_view::npos || point == 0 || text[point] != '.') return std::nullopt;
  const auto units = ParseDigits(text.substr(0, point));
  const auto cents = ParseDigits(text.substr(point + 1));
  if (!units || !cents) return std::nullopt;
  return *units * 100 + *cents;
}

std::string HundredthsText(std::int64_t hundredths) {
  std::string text;
  std::uint64_t magnitude = static_cast<std::uint64_t>(hundredths);
  if (hundredths < 0) {
    text.push_back('-');
    magnitude = 0 - magnitude;
  }
  const std::uint64_t cents = magnitude % 100;
  text.append(std::to_string(magnitude / 100)).push_back('.');
  text.push_back(static_cast<char>('0' + cents / 10));
  text.push_back(static_cast<char>('0' + cents % 10));
  return text;
}

}  // namespace vesk::checks
