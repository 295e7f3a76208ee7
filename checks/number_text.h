#pragma once
// The checks do their arithmetic on the decoded cell texts, not on the bytes: the cells are the
// one reading of a field (row_builder.h), read back by ParseCellValue (value_type.h), and a value
// the flags call bad is never used. Values are exact integers: a scaled field ("123.45") in
// hundredths, a counter ("%d") as it stands.
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::checks {

// Hundredths shown as a scaled cell shows them: "123.45", "0.05", "-1.20".
std::string HundredthsText(std::int64_t hundredths);

}  // namespace vesk::checks
