/*
 * Reads a cell's text back as an integer, the field's encoding choosing how it is parsed.
 */
#include "number_text.h"

#include "value_type.h"

namespace vesk::checks {

std::optional<std::int64_t> CellNumber(std::string_view text, CellEncoding encoding) {
  const auto value = ParseCellValue(text, ValueTypeOf(encoding));
  if (!value) return std::nullopt;
  return value->number;
}


}  // namespace vesk::checks
