#pragma once
// The ways rows are written, and the names the user picks them by.
#include <array>
#include <string_view>

namespace vesk {

enum class RowFormat { Table, Csv, Jsonl, Records, Xlsx };

struct RowFormatName {
  std::string_view name;  // the --format value, and the extension of a written file
  RowFormat format;
};

inline constexpr std::array<RowFormatName, 5> kRowFormatNames{{
    {"table", RowFormat::Table},
    {"csv", RowFormat::Csv},
    {"jsonl", RowFormat::Jsonl},
    {"xlsx", RowFormat::Xlsx},
    {"records", RowFormat::Records},
}};

constexpr std::string_view FormatName(RowFormat format) {
  for (const auto& entry : kRowFormatNames) {
    if (entry.format == format) return entry.name;
  }
  return {};
}

// CSV and JSON lines are the text written into files (an export's, or any other reader's); the
// table and the records are meant for a terminal.
constexpr bool IsFileFormat(RowFormat format) { return format == RowFormat::Csv || format == RowFormat::Jsonl; }

// An Excel workbook: binary, written by XlsxWriter (never a RowWriter) into a named file only.
constexpr bool IsWorkbook(RowFormat format) { return format == RowFormat::Xlsx; }

// Every format but the table can be written batch by batch as the rows are decoded; the table
// needs every row first, to know its column widths.
constexpr bool IsWrittenInBatches(RowFormat format) { return format != RowFormat::Table; }

}  // namespace vesk
