/*
 * Builds the text of a DuckDB script: a fixed heading, then one COPY statement per table that
 * ParquetTables() returns, in its order. Nothing runs here; the statements select from views that
 * must already exist in the database when the script is read.
 */
#include <fmt/format.h>

#include "typed_columns.h"
#include "typed_loading.h"

namespace vesk::fleet {
namespace {

// Goes into the script as it stands, so each of its lines has to start with `--` or DuckDB would
// parse it as SQL.
constexpr std::string_view kParquetScriptHeading = R"(-- This export's tables as Parquet, for the engines past one machine (Spark, Trino, DuckDB over
-- object storage), written by DuckDB from duckdb.sql's typed views: run both in this folder,
--   duckdb -c ".read duckdb.sql" -c ".read parquet.sql"
-- (or duckdb fleet.duckdb -c ".read parquet.sql" on a database saved with the views). Each view
-- goes into parquet/NAME/, one folder per source, hive style (parquet/trans/source=station-0001/);
-- a character of a source other than a letter, digit or a few marks is written %XX, as both
-- engines read it back. The types are the views': DECIMAL stays DECIMAL, date-times TIMESTAMP, and
-- a value the flags say is none is NULL. A table without rows writes no folder. Each run replaces
-- what an earlier one wrote. Read back with
--   read_parquet('parquet/trans/*/*.parquet', hive_partitioning = true, hive_types = {'source': 'VARCHAR'})
-- (a source of digits alone would otherwise be read as a number), or in Spark with
-- spark_schema.txt's parquet/ line as the schema.
)";

}  // namespace

std::string ParquetScript() {
  std::string script(kParquetScriptHeading);
  for (const TypedTable& table : ParquetTables()) {
    // The name is quoted as an identifier and the folder as a string literal: trans gives `(SELECT
    // * FROM "trans") TO 'parquet/trans'`. DuckDB keeps the partition column in the folder names,
    // not in the files.
    script.append(fmt::format("\nCOPY (SELECT * FROM {}) TO {} (FORMAT parquet, PARTITION_BY (\"source\"), OVERWRITE);\n",
                              Quoted(table.name, '"'), Quoted(std::string(kParquetFolder) + "/" + std::string(table.name), '\'')));
  }
  return script;
}

}  // namespace vesk::fleet
