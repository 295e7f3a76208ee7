#include "typed_columns.h"

#include <algorithm>

#include "export_findings.h"
#include "export_timeline.h"
#include "problems_file.h"

namespace vesk::fleet {
namespace {

constexpr TypedColumn kSource{"source", ValueType::Text};
constexpr TypedColumn kSide{"side", ValueType::Text};
constexpr TypedColumn kRecord{"record", ValueType::Integer};
constexpr TypedColumn kOffset{"offset", ValueType::Integer};
constexpr TypedColumn kFlags{kFlagsTitle, ValueType::Text};

}  // namespace

TypedColumn ValueColumn(const FieldDef& field) {
  const ValueType type = ValueTypeOf(field.encoding);
  // A decimal's bytes after the first hold two digits each, the last two of them the hundredths.
  const unsigned precision = type == ValueType::Decimal2 ? std::max(2u, 2u * (field.length - 1u)) : 0u;
  return {field.name, type, precision, &field};
}

std::vector<TypedColumn> FileColumns(const ViewDescriptor& view) {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset, kFlags};
  const auto titles = view.dataTitles();
  for (std::size_t column = 0; column < titles.size(); ++column) {
    const FieldDef* field = view.columnField(column);
    columns.push_back(field != nullptr ? ValueColumn(*field) : TypedColumn{titles[column], ValueType::Text});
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

std::vector<TypedColumn> TimelineColumns() {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset};
  for (const auto title : kTimelineTitles) columns.push_back({title, title == "time" ? ValueType::DateTime : ValueType::Text});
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
