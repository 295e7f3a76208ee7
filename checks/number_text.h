#pragma once
// The checks do their arithmetic on the decoded cell texts, not on the bytes: the cells are the
// one reading of a field (row_builder.h), read back by ParseCellValue (value_type.h), and a value
// the flags call bad is never used. Values are exact integers: a scaled field ("123.45") in
// hundredths, a counter ("%d") as it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cell_encoding.h"
#include "value_type.h"  // HundredthsText, the other way

namespace vesk::checks {

// The integer a rule reads from a number cell of a field of this encoding (hundredths for a scaled
// one); nothing for an empty cell or anything ParseCellValue does not read as a number.
std::optional<std::int64_t> CellNumber(std::string_view text, CellEncoding encoding);

}  // namespace vesk::checks
