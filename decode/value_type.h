#pragma once
// What a field's cells are as values, for a reader that types its columns (a spreadsheet, a
// database view, the checks' arithmetic): the one place that decides it from the field's encoding,
// and the one place that reads a cell's text back into that value. The workbook writer types its
// cells by it (ViewDescriptor::cellType) and the export its DuckDB and Spark columns
// (typed_columns.h), so a number cell and a typed column cannot disagree. The cell's text is the
// same whatever the type; a typed reader takes a flagged cell as text or as no value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cell_encoding.h"

namespace vesk {

enum class ValueType {
  Text,      // texts and checksums ("0x00A1F3"): shown exactly as decoded, never as a number
  Integer,   // counts and codes: little-endian integers and plain BCD of at most 4 bytes
  Decimal2,  // scaled BCD, amounts, volumes, prices and flows: a number with two decimals
  DateTime,  // "YYYY-MM-DD hh:mm:ss", empty when the board left the field all zero
};

constexpr ValueType ValueTypeOf(CellEncoding encoding) {
  switch (encoding) {
    case CellEncoding::LittleEndian:
    case CellEncoding::PackedBcd: return ValueType::Integer;
    case CellEncoding::ScaledBcd: return ValueType::Decimal2;
    case CellEncoding::DateTime: return ValueType::DateTime;
    case CellEncoding::Text:
    case CellEncoding::Checksum24: return ValueType::Text;
  }
  return ValueType::Text;
}

// A date-time cell's moment as its digits give it; whether it is a real one the row's flags say.
struct CellDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A cell's value: `number` for an integer (as it stands) or a decimal (in hundredths, exact),
// `moment` for a date-time.
struct CellValue {
  std::int64_t number = 0;
  CellDateTime moment;
};

// The value a cell's text shows, read as the decoder writes it: an integer is decimal digits
// ("137"), a decimal digits, a point and two digits ("1234.56"), a date-time "YYYY-MM-DD hh:mm:ss".
// Nothing for an empty cell, a text, or anything else; at most 18 digits in all (a decimal's two
// included), so values and their sums stay far inside 64 bits.
std::optional<CellValue> ParseCellValue(std::string_view text, ValueType type);

// A date-time cell's text "YYYY-MM-DD hh:mm:ss" as the number YYYYMMDDhhmmss, which orders
// moments as time does; nothing for any other text (an empty cell, one that lost its leading zeros).
std::optional<std::uint64_t> DateTimeKey(std::string_view text);

// The other way, for sums and expected values: hundredths shown as a decimal cell shows them,
// "123.45", "0.05", "-1.20".
std::string HundredthsText(std::int64_t hundredths);

}  // namespace vesk
