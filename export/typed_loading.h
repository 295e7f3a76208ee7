#pragma once
// What an export writes beside its data so that other programs load it with every column's type
// declared rather than guessed: duckdb.sql, typed views for DuckDB, and spark_schema.txt, the DDL
// schema of each file for Spark. Both are made from the layouts (typed_columns.h), never by hand.
#include <string>
#include <string_view>

#include "row_format.h"
#include "text_encoding.h"

namespace vesk::fleet {

inline constexpr std::string_view kDuckDbScriptName = "duckdb.sql";
inline constexpr std::string_view kSparkSchemaName = "spark_schema.txt";
inline constexpr std::string_view kParquetScriptName = "parquet.sql";
// The folder parquet.sql writes into, a folder per table in it.
inline constexpr std::string_view kParquetFolder = "parquet";
// The DuckDB view of offline and trans deliveries as one table, with a `kind` column.
inline constexpr std::string_view kDeliveriesName = "deliveries";

// What a DuckDB script reads: one export's files in its folder, or a fleet folder's batches
// (batch=NAME/), each station's rows from the batch its manifest.csv names.
enum class ScriptScope { OneExport, Batches };
// The script over a fleet folder's batches, beside its manifest.csv.
inline constexpr std::string_view kFleetScriptName = "fleet.sql";

// A view per kind, named as the kind, and one named problems, each over its file in the working
// directory. A history's view has the file's columns, typed; a one-record kind's has a row per
// file (source, side, flags) and a column per field. A value is NULL when its cell is empty, when
// its field is named in the row's flags, or when its record is erased; flags is '' on a clean row.
// `deliveries` is the offline and trans views as one, `kind` after `offset` saying which.
// Over batches (ScriptScope::Batches), the same views read every batch's file and keep each
// station's rows of its current batch, and `manifest` is the fleet's manifest.
std::string DuckDbScript(RowFormat format, TextEncoding encoding, ScriptScope scope = ScriptScope::OneExport);

// One line per file ("trans.csv: `source` STRING, ..."), then one per Parquet table
// ("parquet/trans: `side` STRING, ..., `source` STRING"), after a few comment lines saying how to
// use them.
std::string SparkSchemas(RowFormat format);

// COPY statements for DuckDB, run after duckdb.sql in the same session (or on a database saved
// with its views): each typed view into parquet/NAME/, partitioned hive style by source
// (source=station-0001/), its types kept (DECIMAL stays DECIMAL). No Parquet writer of our own.
std::string ParquetScript();

}  // namespace vesk::fleet
