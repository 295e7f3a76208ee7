#include "number_text.h"

namespace vesk::checks {
namespace {

// Up to 18 digits, so that the value and the sums the rules make stay far inside 64 bits.
constexpr std::size_t kMostDigits = 18;

// Appends the digits of text to value (value × 10ⁿ + digits); false when any is not a digit.
// Straight loops, as the checks read six values of every delivery.
bool AppendDigits(std::string_view text, std::int64_t& value) {
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseWhole(std::string_view text) {
  std::int64_t value = 0;
  if (text.empty() || text.size() > kMostDigits || !AppendDigits(text, value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseHundredths(std::string_view text) {
  // At least one digit before the point, two after it.
  if (text.size() < 4 || text.size() > kMostDigits + 1) return std::nullopt;
  const std::size_t point = text.size() - 3;
  std::int64_t value = 0;
  if (text[point] != '.' || !AppendDigits(text.substr(0, point), value) ||
      !AppendDigits(text.substr(point + 1), value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> CellValue(std::string_view text, CellEncoding encoding) {
  return encoding == CellEncoding::ScaledBcd ? ParseHundredths(text) : ParseWhole(text);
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
