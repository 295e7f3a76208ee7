// The types the export declares for its files (duckdb.sql, spark_schema.txt) against the cells the
// decoding gives: every cell of a field that is neither empty nor flagged must be a value of its
// column's type, since the typed views cast it without a further guard. Checked on the samples
// and on noise, and the README's Spark example against what the export writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "field_faults.h"
#include "load_log_file.h"
#include "typed_columns.h"
#include "typed_loading.h"
#include "view_kinds.h"

namespace vesk::fleet {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Empty when `cell` is a value of the column's type as DuckDB and Spark read it, else why not.
std::string Mismatch(const TypedColumn& column, std::string_view cell) {
  switch (column.type) {
    case ValueType::Integer: {
      std::int32_t value = 0;
      const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      return error == std::errc() && end == cell.data() + cell.size() ? "" : "not a 32-bit integer";
    }
    case ValueType::Decimal2: {
      const std::size_t point = cell.find('.');
      if (point == std::string_view::npos || !AllDigits(cell.substr(0, point)) || cell.size() - point != 3 ||
          !AllDigits(cell.substr(point + 1))) {
        return "not digits with two decimals";
      }
      if (cell.size() - 1 > column.precision) return "more digits than DECIMAL(" + std::to_string(column.precision) + ",2)";
      return "";
    }
    case ValueType::DateTime: {
      // A shorter text (a year below 1000 shows without its leading zeros) is NULL in the views.
      if (cell.size() != 19) return "";
      std::uint8_t bcd[7];
      std::size_t digit = 0;
      for (std::size_t i = 0; i < cell.size(); ++i) {
        if (i == 4 || i == 7) { if (cell[i] != '-') return "not YYYY-MM-DD hh:mm:ss"; continue; }
        if (i == 10) { if (cell[i] != ' ') return "not YYYY-MM-DD hh:mm:ss"; continue; }
        if (i == 13 || i == 16) { if (cell[i] != ':') return "not YYYY-MM-DD hh:mm:ss"; continue; }
        if (cell[i] < '0' || cell[i] > '9') return "not YYYY-MM-DD hh:mm:ss";
        const auto value = static_cast<std::uint8_t>(cell[i] - '0');
        bcd[digit / 2] = static_cast<std::uint8_t>(digit % 2 == 0 ? value << 4 : bcd[digit / 2] | value);
        ++digit;
      }
      return IsRealDateTime(bcd) ? "" : "no real moment";
    }
    case ValueType::Text:
      return "";
  }
  return "unknown type";
}

// Files of every kind: the samples' and noise, both random bytes and random decimal digits (which
// pass the digit checks and so reach the casts of most fields).
std::vector<std::vector<std::uint8_t>> Inputs(const ViewDescriptor& view) {
  std::vector<std::vector<std::uint8_t>> inputs;
  for (const std::string_view side : {"A", "B"}) {
    const LoadResult loaded = LoadLogFileFrom(VESK_SAMPLES_DIR, view.prefix, side);
    if (loaded.ok()) inputs.emplace_back(loaded.data().begin(), loaded.data().end());
  }
  std::mt19937 random(20251216);  // its output, unlike a distribution's, is the same everywhere
  const std::size_t size = view.recordSize() * (view.rowPerRecord() ? 200 : 1);
  for (const bool digitsOnly : {false, true}) {
    for (int copy = 0; copy < (view.rowPerRecord() ? 1 : 50); ++copy) {
      std::vector<std::uint8_t> bytes(size);
      for (auto& byte : bytes) {
        const auto bits = random();
        byte = static_cast<std::uint8_t>(digitsOnly ? (bits % 10) << 4 | (bits / 10) % 10 : bits);
      }
      inputs.push_back(std::move(bytes));
    }
  }
  return inputs;
}

TEST(TypedColumns, EveryUsableCellIsAValueOfItsColumnsType) {
  std::map<ValueType, std::size_t> checked;
  for (const auto& view : AllViews()) {
    const auto fields = view.fields();
    for (const auto& bytes : Inputs(view)) {
      const DecodeResult decoded = DecodeView(view, ByteSpan(bytes.data(), bytes.size()), nullptr);
      const RowTable& rows = decoded.rows;
      for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        // A history's columns are its fields; a one-record file's rows are, with the value last.
        const bool history = view.rowPerRecord();
        const std::size_t first = history ? 0 : rows.columnCount() - 1;
        const std::size_t end = history ? fields.size() : rows.columnCount();
        for (std::size_t column = first; column < end; ++column) {
          const FieldDef& field = fields[history ? column : row];
          const std::string_view cell = rows.cell(row, column);
          if (cell.empty() || (rows.flaggedColumns(row) >> column & 1u) != 0) continue;
          const TypedColumn typed = ValueColumn(field);
          EXPECT_EQ(Mismatch(typed, cell), "") << view.cliName << " " << field.name << " \"" << cell << "\"";
          ++checked[typed.type];
        }
      }
    }
  }
  // Each type was met many times: the check above is not vacuous.
  for (const auto type : {ValueType::Integer, ValueType::Decimal2, ValueType::DateTime, ValueType::Text}) {
    EXPECT_GT(checked[type], 100u) << static_cast<int>(type);
  }
}

TEST(TypedColumns, TheReadmesSparkSchemaIsTheExportsOwn) {
  const std::string schemas = SparkSchemas(RowFormat::Csv);
  const std::string_view name = "\nerror.csv: ";
  const std::size_t at = schemas.find(name);
  ASSERT_NE(at, std::string::npos) << schemas;
  const std::size_t from = at + name.size();
  const std::string ddl = schemas.substr(from, schemas.find('\n', from) - from);
  std::ifstream in(std::string(VESK_SOURCE_DIR) + "/README.md", std::ios::binary);
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(readme.find("    " + ddl + "\n"), std::string::npos) << "README.md should show: " << ddl;
}

}  // namespace
}  // namespace vesk::fleet
