#pragma once
// What a field's cells are as values, for a reader that types its columns (a spreadsheet, a
// database view): the one place that decides it from the field's encoding. The workbook writer
// types its cells by it (XlsxSheet) and the export its DuckDB and Spark columns (typed_columns.h),
// so a number cell and a typed column cannot disagree. The cell's text is the same whatever the
// type; a typed reader takes a flagged cell as text or as no value.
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

}  // namespace vesk
