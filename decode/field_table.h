#pragma once
// A field table describes a one-record file (configuration, totalizer, identification) as fields
// back to back from offset 0. Tables hold no offsets: a field's offset is the sum of the lengths
// before it, and each table's static_assert checks that the lengths add up to the record size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// The board's own codes; any other code decodes to an empty text.
enum class FieldKind : std::int32_t {
  ScaledBcd = 0,
  PackedBcd = 1,
  Text = 2,
  LittleEndian = 4,
};

struct FieldSpec {
  std::string_view category;  // group heading; empty in tables without groups
  std::string_view name;
  FieldKind kind;
  std::int32_t length;
};

// The cell text of one field; bytes point at its first byte and field.length bytes are used. Text is
// returned as the board's raw bytes up to the first zero (at most 99 of them); the views convert it
// for display.
std::string DecodeField(const FieldSpec& field, const std::uint8_t* bytes);

constexpr std::size_t TableSize(std::span<const FieldSpec> table) {
  std::size_t total = 0;
  for (const auto& field : table) total += static_cast<std::size_t>(field.length);
  return total;
}

}  // namespace vesk

namespace vesk {

// The limits every table keeps: texts of at most 99 bytes, packed BCD of at most 4 bytes,
// little-endian integers of 1 to 4 bytes.
constexpr bool KeepsFieldLimits(std::span<const FieldSpec> table) {
  for (const auto& field : table) {
    switch (field.kind) {
      case FieldKind::Text: if (field.length < 1 || field.length > 99) return false; break;
      case FieldKind::PackedBcd: if (field.length < 1 || field.length > 4) return false; break;
      case FieldKind::LittleEndian: if (field.length < 1 || field.length > 4) return false; break;
      case FieldKind::ScaledBcd: if (field.length < 1 || field.length > 7) return false; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace vesk
