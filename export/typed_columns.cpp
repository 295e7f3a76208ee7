#include "typed_columns.h"

#include <algorithm>

#include "export_format.h"

namespace vesk::fleet {
namespace {

constexpr TypedColumn kSource{"source", ValueType::Text};
constexpr TypedColumn kSide{"side", ValueType::Text};
constexpr TypedColumn kRecord{"record", ValueType::Integer};
constexpr TypedColumn kOffset{"offset", ValueType::Integer};
constexpr TypedColumn kFlags{kFlagsTitle, ValueType::Text};

}  // namespace

TypedColumn ValueColumn(const FieldSpec& field) {
  switch (field.encoding) {
    case CellEncoding::LittleEndian:
    case CellEncoding::PackedBcd:
      return {field.name, ValueType::Integer, 0, &field};
    case CellEncoding::ScaledBcd:
      // The bytes after the first hold two digits each, the last two of them the hundredths.
      return {field.name, ValueType::Decimal, std::max(2u, 2u * (field.length - 1u)), &field};
    case CellEncoding::DateTime:
      return {field.name, ValueType::Timestamp, 0, &field};
    case CellEncoding::Text:
    case CellEncoding::Checksum24:
      return {field.name, ValueType::Text, 0, &field};
  }
  return {field.name, ValueType::Text, 0, &field};
}

std::span<const FieldSpec> FieldsOf(const ViewDescriptor& view) {
  return view.records != nullptr ? view.records->fields : view.table->fields;
}

std::vector<TypedColumn> FileColumns(const ViewDescriptor& view) {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset, kFlags};
  if (view.records != nullptr) {
    for (const auto& field : view.records->fields) columns.push_back(ValueColumn(field));
  } else {
    for (const auto title : view.columnTitles) columns.push_back({title, ValueType::Text});
  }
  return columns;
}

std::vector<TypedColumn> ProblemColumns() {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset};
  for (const auto title : ProblemTitles()) {
    columns.push_back({title, title == kProblemCountTitle ? ValueType::Integer : ValueType::Text});
  }
  return columns;
}

std::string Quoted(std::string_view text, char quote) {
  std::string quoted(1, quote);
  for (const char c : text) {
    if (c == quote) quoted.push_back(quote);
    quoted.push_back(c);
  }
  quoted.push_back(quote);
  return quoted;
}

}  // namespace vesk::fleet
