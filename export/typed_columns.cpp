/*
 * Decides the columns of each exported file and typed table, with their order and types. The file
 * lists put the shared position columns first and then the titles the writers use; ParquetTables()
 * builds on them, swapping in a row-per-file form for one-record kinds and moving the source
 * column to the end. The Spark schemas and the Parquet script both read these lists, so a change
 * here changes both.
 */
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

// Precision counts all digits, hundredths included: a Decimal2 field of 5 bytes gets 2 * 4 = 8,
// and one of a single byte is raised to 2, since a scale of 2 needs at least that. Other types get
// 0. The result keeps the address of `field`, which must outlive it.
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
    // A column that belongs to no single field has no encoding to take a type from, so it stays
    // text.
    columns.push_back(field != nullptr ? ValueColumn(*field) : TypedColumn{titles[column], ValueType::Text});
  }
  return columns;
}

std::vector<TypedColumn> ProblemColumns() {
  std::vector<TypedColumn> columns{kSource, kSide, kRecord, kOffset};
  for (const auto title : ProblemTitles()) {
    // Compared with the shared constant, so renaming the count column's title keeps its integer
    // type.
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

namespace {

// The columns of a kind's typed view (duckdb_script.cpp): a history's are its file's; a
// one-record kind's are a row per file with a column per field.
std::vector<TypedColumn> ViewColumns(const ViewDescriptor& view) {
  // A one-record kind's typed view has a column per field instead, so its list is built from
  // fields() below, without record and offset.
  if (view.rowPerRecord()) return FileColumns(view);
  std::vector<TypedColumn> columns{kSource, kSide, kFlags};
  for (const FieldDef& field : view.fields()) columns.push_back(ValueColumn(field));
  return columns;
}

// A partitioned folder's reader appends the partition column after the files' own.
std::vector<TypedColumn> SourceLast(std::vector<TypedColumn> columns) {
  // Stable, so the other columns keep their order: source, side, flags becomes side, flags,
  // source. A plain std::partition could shuffle them.
  std::stable_partition(columns.begin(), columns.end(), [](const TypedColumn& c) { return c.name != kSource.name; });
  return columns;
}

}  // namespace

std::vector<TypedTable> ParquetTables() {
  std::vector<TypedTable> tables;
  // cliName serves as both the view's name in the COPY statement and its folder's name under the
  // Parquet folder.
  for (const ViewDescriptor& view : AllViews()) tables.push_back({view.cliName, SourceLast(ViewColumns(view))});
  tables.push_back({"problems", SourceLast(ProblemColumns())});
  tables.push_back({kFindingsName, SourceLast(FindingColumns())});
  tables.push_back({kTimelineName, SourceLast(TimelineColumns())});
  return tables;
}

// A quote character inside the text is doubled, the escape SQL uses for identifiers and string
// literals alike: a"b with '"' becomes "a""b". Empty text gives just the two quotes.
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
