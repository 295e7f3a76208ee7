#pragma once
// The columns a difference is written under, listed once for `vesklog compare` and the viewer:
// side, dumps, kind, record, field, class, earlier, later, check.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compare_dumps.h"
#include "row_table.h"
#include "value_type.h"

namespace vesk::compare {

enum class DifferenceColumn : std::uint8_t { Side, Dumps, Kind, Record, Field, Class, Earlier, Later, Check };

// The titles, in DifferenceColumn's order.
inline constexpr std::array<std::string_view, 9> kDifferenceColumns{"side",  "dumps",   "kind",  "record", "field",
                                                                    "class", "earlier", "later", "check"};

// A workbook's typing and widths of the columns: every column text but the record's index.
inline constexpr std::array<ValueType, kDifferenceColumns.size()> kDifferenceColumnTypes{
    ValueType::Text, ValueType::Text, ValueType::Text, ValueType::Integer, ValueType::Text,
    ValueType::Text, ValueType::Text, ValueType::Text, ValueType::Text};
// In the width units of a spreadsheet (a character of its default font).
inline constexpr std::array<double, kDifferenceColumns.size()> kDifferenceColumnWidths{5, 40, 8, 8, 30, 13, 24, 40, 20};

// The two dumps a difference is between: "EARLIER -> LATER", each folder as it was given.
std::string DumpsText(const Comparison& comparison, const Difference& difference);

// The difference's text under the column: kind as `vesklog KIND` names it, record in decimal
// (empty when there is none), class and check by their words.
std::string DifferenceCell(const Comparison& comparison, const Difference& difference, DifferenceColumn column);

// The differences as rows of every column, in the comparison's order; each row's source offset is
// the difference's offset in the later dump's file (0 when it has none).
RowTable DifferenceRows(const Comparison& comparison);

}  // namespace vesk::compare
