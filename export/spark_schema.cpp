/*
 * Turns the column lists of typed_columns.cpp into Spark DDL, one line of text per exported file
 * and then one per Parquet folder. SparkSchemas() picks the column list for each line, SparkDdl()
 * joins its columns and SparkType() names each type, so a column's type is decided in
 * typed_columns.cpp and only spelled here.
 */
#include <fmt/format.h>

#include "export_findings.h"
#include "export_timeline.h"
#include "typed_columns.h"
#include "typed_loading.h"

namespace vesk::fleet {
namespace {

constexpr std::string_view kSchemaHeading = R"(# The schema of each of this export's files for Spark, as a DDL string after the file's name:
#   spark.read.schema(DDL).option("header", True).option("timestampFormat", "yyyy-MM-dd HH:mm:ss").csv("trans.csv")
# Spark does not read the flags column: a value it can parse stays even when the row's flags
# name its field (bad-digits:FIELD, bad-date:FIELD) or the record is erased, so keep the rows
# with flags = '' (null in CSV) or drop those values. config, total and info keep a row per field,
# the value as text.
# The parquet/ lines are the folders parquet.sql writes (hive style, one folder per source):
#   spark.read.schema(DDL).parquet("parquet/trans")
# There the values are typed and NULL where the flags say they are none, config, total and info
# have a row per file and a column per field, and source, the partition column, comes last.
)";

// Only a decimal uses the column's precision: 8 gives DECIMAL(8,2), six digits before the point
// and two after.
std::string SparkType(const TypedColumn& column) {
  switch (column.type) {
    case ValueType::Integer: return "INT";
    case ValueType::Decimal2: return fmt::format("DECIMAL({},2)", column.precision);
    case ValueType::DateTime: return "TIMESTAMP";
    case ValueType::Text: return "STRING";
  }
  // Reached only by a value outside the enumerators above; with no default in the switch, a
  // compiler can warn when a new ValueType is left out.
  return "STRING";
}

std::string SparkDdl(const std::vector<TypedColumn>& columns) {
  std::string ddl;
  for (const auto& column : columns) {
    // Backticks let a name hold spaces or punctuation, or be a reserved word; Quoted() doubles a
    // backtick inside it.
    if (!ddl.empty()) ddl.append(", ");
    ddl.append(fmt::format("{} {}", Quoted(column.name, '`'), SparkType(column)));
  }
  return ddl;
}

}  // namespace

std::string SparkSchemas(RowFormat format) {
  std::string text(kSchemaHeading);
  const std::string extension = "." + std::string(FormatName(format));
  for (const auto& view : AllViews()) {
    // FileColumns() describes the file as written, which for a one-record kind differs from the
    // typed view's columns used for the Parquet lines below.
    text.append(fmt::format("{}{}: {}\n", view.cliName, extension, SparkDdl(FileColumns(view))));
  }
  text.append(fmt::format("problems{}: {}\n", extension, SparkDdl(ProblemColumns())));
  text.append(fmt::format("{}{}: {}\n", kFindingsName, extension, SparkDdl(FindingColumns())));
  text.append(fmt::format("{}{}: {}\n", kTimelineName, extension, SparkDdl(TimelineColumns())));
  // The same list ParquetScript() loops over, so each folder that script writes has its line here.
  for (const TypedTable& table : ParquetTables()) {
    text.append(fmt::format("{}/{}: {}\n", kParquetFolder, table.name, SparkDdl(table.columns)));
  }
  return text;
}

}  // namespace vesk::fleet
