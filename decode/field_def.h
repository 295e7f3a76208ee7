#pragma once
// One field of a record as the board lays it out: its name, where it lies and how its bytes read.
// Every kind of file is described by a constant table of these (record_layout.h for the
// histories, field_table.h for the one-record files), and every cell is decoded from one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cell_encoding.h"

namespace vesk {

struct FieldDef {
  std::string_view name;  // the board's field name: a history's column title, a one-record file's name cell
  std::uint16_t offset;   // from the start of the record
  std::uint8_t length;
  CellEncoding encoding;
};

// The lengths an encoding is decoded for: texts of at most 99 bytes (the board's tools copy a text
// into a zero-filled area of 100), BCD and little-endian integers that fit the 32-bit "%d" the
// board prints, a scaled BCD of at most 7 bytes, a 3-byte checksum and a 7-byte date-time.
constexpr bool KeepsEncodingLimits(const FieldDef& field) {
  switch (field.encoding) {
    case CellEncoding::Text: return field.length >= 1 && field.length <= 99;
    case CellEncoding::PackedBcd:
    case CellEncoding::LittleEndian: return field.length >= 1 && field.length <= 4;
    case CellEncoding::ScaledBcd: return field.length >= 1 && field.length <= 7;
    case CellEncoding::Checksum24: return field.length == 3;
    case CellEncoding::DateTime: return field.length == 7;
  }
  return false;
}

// True when every field keeps its encoding's limits and the fields lie inside a record of
// recordSize bytes in ascending order without overlapping. Each table checks itself with a
// static_assert.
constexpr bool FieldsLieInside(std::span<const FieldDef> fields, std::size_t recordSize) {
  std::size_t next = 0;
  for (const auto& field : fields) {
    if (!KeepsEncodingLimits(field) || field.offset < next) return false;
    next = std::size_t{field.offset} + field.length;
    if (next > recordSize) return false;
  }
  return true;
}

// True when, besides, the fields fill the record back to back from its first byte to its last.
constexpr bool FieldsFillRecord(std::span<const FieldDef> fields, std::size_t recordSize) {
  std::size_t next = 0;
  for (const auto& field : fields) {
    if (field.offset != next) return false;
    next += field.length;
  }
  return next == recordSize && FieldsLieInside(fields, recordSize);
}

// The field of that name, found while compiling: a name no field has stops the build.
consteval const FieldDef& FieldNamed(std::span<const FieldDef> fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return field;
  }
  throw "no field of that name";
}

}  // namespace vesk
