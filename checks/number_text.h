#pragma once
// The checks do their arithmetic on the decoded cell texts, not on the bytes: the cells are the
// one reading of a field (view_decode.cpp), and a value the flags call bad is never used. Values
// are exact integers: a scaled field ("123.45") in hundredths, a counter ("%d") as it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cell_encoding.h"

namespace vesk::checks {

// The integer a "%d" cell shows; nothing for an empty cell or anything but decimal digits.
std::optional<std::int64_t> ParseWhole(std::string_view text);
// Hundredths of the value a scaled cell shows ("123.45" gives 12345); nothing unless the text is
// digits, a point and exactly two digits.
std::optional<std::int64_t> ParseHundredths(std::string_view text);
// A cell's value as the rules read it: hundredths for a scaled field, the number for any other.
std::optional<std::int64_t> CellValue(std::string_view text, CellEncoding encoding);
// Hundredths shown as a scaled cell shows them: "123.45", "0.05", "-1.20".
std::string HundredthsText(std::int64_t hundredths);

}  // namespace vesk::checks
