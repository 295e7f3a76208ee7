#pragma once
// The type of every column of an export's files, read off the layouts, for the loaders the export
// describes (typed_loading.h). A field's type is the one its encoding gives everywhere
// (ValueTypeOf, which the workbook writer types its cells by too), so a field added to a layout is
// typed the day it is added and a typed view never disagrees with a workbook's cell.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field_def.h"
#include "value_type.h"
#include "view_kinds.h"

namespace vesk::fleet {

struct TypedColumn {
  std::string_view name;
  ValueType type;                     // what the export itself says (source, side, flags) is Text
  unsigned precision = 0;             // Decimal2: the digits in all, two of them after the point
  const FieldDef* field = nullptr;   // the field whose value the column holds, if any
};

// A field's value as a column: its name and the type its encoding gives.
TypedColumn ValueColumn(const FieldDef& field);

// The columns of a kind's file as the export writes them: source, side, record, offset, flags, then
// the view's own under their data names (dataTitles). A history's columns are its fields, typed;
// a one-record file's ([group,] field, value) are texts, since its rows are different fields.
std::vector<TypedColumn> FileColumns(const ViewDescriptor& view);

// The columns of the problems file.
std::vector<TypedColumn> ProblemColumns();

// The columns of the findings file: source, side, record and offset, then the finding's texts.
std::vector<TypedColumn> FindingColumns();

// The columns of the timeline file: source, side, record and offset, then flags, time (a date-time,
// no value for an event without a moment), kind and summary.
std::vector<TypedColumn> TimelineColumns();

// A typed table as a loader sees it: one of duckdb.sql's views, and the Parquet files
// parquet.sql makes of it.
struct TypedTable {
  std::string_view name;  // the view's name, and the folder of its Parquet files under parquet/
  std::vector<TypedColumn> columns;
};

// The tables parquet.sql writes, each from the view of its name (a kind's, problems, findings,
// timeline), with the columns its Parquet files give a reader of the hive-partitioned folder: the
// view's columns with `source`, the partition column, moved last. A history's view has its file's
// columns; a one-record kind's has source, side, flags and a column per field.
std::vector<TypedTable> ParquetTables();

// A name or text between two `quote`s, a quote inside doubled: how SQL ('…', "…") and Spark's DDL
// (`…`) quote.
std::string Quoted(std::string_view text, char quote);

}  // namespace vesk::fleet
