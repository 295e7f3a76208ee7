#include "number_text.h"

#include "value_type.h"

namespace vesk::checks {

std::optional<std::int64_t> CellNumber(std::string_view text, CellEncoding encoding) {
  const auto value = ParseCellValue(text, ValueTypeOf(encoding));
  if (!value) return std::nullopt;
  return value->number;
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
