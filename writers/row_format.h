#pragma once
// The ways rows are written, and the names the user picks them by.
#include <array>
#include <string_view>

namespace vesk {

enum class RowFormat { Table, Csv, Jsonl };

struct RowFormatName {
  std::string_view name;  // the --format value, and the extension of a written file
  RowFormat format;
};

inline constexpr std::array<RowFormatName, 3> kRowFormatNames{{
    {"table", RowFormat::Table},
    {"csv", RowFormat::Csv},
    {"jsonl", RowFormat::Jsonl},
}};

constexpr std::string_view FormatName(RowFormat format) {
  for (const auto& entry : kRowFormatNames) {
    if (entry.format == format) return entry.name;
  }
  return {};
}

// CSV and JSON lines can be written batch by batch as the rows are decoded, and into files; the
// table needs every row first, to know its column widths, and is meant for a terminal.
constexpr bool IsFileFormat(RowFormat format) { return format != RowFormat::Table; }

}  // namespace vesk
