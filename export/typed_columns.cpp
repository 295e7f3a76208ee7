#include "typed_columns.h"

#include <algorithm>

#include "export_findings.h"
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
  const ValueType type = ValueTypeOf(field.encoding);
  // A decimal's bytes after the first hold two digits each, the last two of them the hundredths.
  const unsigned precision = type == ValueType::Decimal2 ? std::max(2u, 2u * (field.length - 1u)) : 0u;
  return {field.name, type, precision, &field};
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

std::vector<TypedColumn> FindingColumns() {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset};
  for (const auto title : FindingTitles()) columns.push_back({title, ValueType::Text});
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
