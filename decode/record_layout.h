#pragma once
// A record layout describes a history file (transactions, faults, debug trace): fixed-size records
// back to back from offset 0, each shown as one row. Each shown field is one column; the bytes no
// field names are never read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cell_encoding.h"

namespace vesk {

struct RecordField {
  std::string_view title;  // column title: the board's field name
  int width;               // column width in pixels
  std::uint16_t offset;    // from the start of the record
  std::uint8_t length;
  CellEncoding encoding;
};

struct RecordLayout {
  std::size_t recordSize;
  std::span<const RecordField> fields;
  // The field whose date-time digits are the record's date filter key.
  std::size_t keyField;
};

// True when every field lies inside the record and in ascending, non-overlapping order, and the key
// is a date-time field: each layout checks itself with a static_assert.
constexpr bool IsWellFormed(const RecordLayout& layout) {
  std::size_t next = 0;
  for (const auto& field : layout.fields) {
    if (field.offset < next || field.length == 0) return false;
    next = std::size_t{field.offset} + field.length;
    if (next > layout.recordSize) return false;
  }
  return layout.keyField < layout.fields.size() &&
         layout.fields[layout.keyField].encoding == CellEncoding::DateTime &&
         layout.fields[layout.keyField].length == 7;
}

}  // namespace vesk
