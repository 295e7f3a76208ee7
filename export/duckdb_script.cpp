#include <fmt/format.h>

#include "deliveries.h"
#include "export_findings.h"
#include "export_timeline.h"
#include "fleet_manifest.h"
#include "side_timeline.h"
#include "problems_file.h"
#include "typed_columns.h"
#include "typed_loading.h"

namespace vesk::fleet {
namespace {

constexpr std::string_view kScriptHeading = R"(-- Typed views over this export's files for DuckDB: one per kind, named as the kind, one of the
-- problems and one of the consistency findings. Run it with the export's folder as the working
-- directory, or after SET file_search_path = 'FOLDER':
--   duckdb fleet.db -c ".read duckdb.sql"
-- The views name their files relative to this folder, so a database saved with them goes with
-- the folder: open it with the folder as the working directory, or from anywhere after
--   SET file_search_path = 'FOLDER';
-- Every column is read as text and cast to the type its field's encoding gives: INTEGER for
-- counts and codes, DECIMAL with two decimals for amounts, volumes, prices and flows, TIMESTAMP
-- for date-times, VARCHAR for texts and checksums. A value is NULL when its cell is empty, when
-- the row's flags name its field (bad-digits:FIELD, bad-date:FIELD), or when its record is
-- erased; the files keep the text. flags is '' on a clean row. config, total and info have one
-- row per file (source, side), with a column per field. In problems and findings an empty cell
-- is NULL. timeline lists each side's deliveries, faults and debug records in time order; its
-- time is NULL exactly for the events without a moment (listed last, their flags saying why).
-- deliveries is offline and trans as one table, kind saying which; the findings join it on
-- (source, side, kind, record).
)";

constexpr std::string_view kFleetScriptHeading = R"(-- Typed views over a fleet folder's batches for DuckDB: each view reads the file of its name in
-- every batch=NAME folder (batch is a column, read from the folder's name) and keeps each
-- station's rows from the batch manifest.csv names for it: the newest batch that exported it.
-- A station the manifest lists as removed, or does not list, is left out. Run it with the fleet
-- folder as the working directory, or after SET file_search_path = 'FOLDER':
--   duckdb fleet.db -c ".read fleet.sql"
-- The views are those of each batch's duckdb.sql (see there for the types and NULLs), plus
-- manifest, the fleet's manifest.csv.
)";

std::string Identifier(std::string_view name) { return Quoted(name, '"'); }
std::string Literal(std::string_view text) { return Quoted(text, '\''); }

// The rows of every batch's file whose station's current batch, per the manifest, is theirs.
std::string CurrentBatchRows(const std::string& reader) {
  return fmt::format(
      "(SELECT * EXCLUDE (\"batch\") FROM {} AS f\n"
      "  WHERE EXISTS (SELECT 1 FROM \"manifest\" AS m WHERE m.\"source\" = f.\"source\" AND m.\"batch\" = "
      "f.\"batch\" AND m.\"state\" <> 'removed'))",
      reader);
}

// The fleet's manifest as a view: every column text but size.
std::string ManifestView() {
  std::string types;
  for (const auto column : ManifestColumns()) {
    if (!types.empty()) types.append(", ");
    types.append(Literal(column)).append(": 'VARCHAR'");
  }
  return fmt::format(
      "\nCREATE OR REPLACE VIEW \"manifest\" AS\nSELECT * REPLACE (CAST(NULLIF(\"size\", '') AS BIGINT) AS \"size\")\n"
      "FROM read_csv({}, auto_detect = false, header = true, delim = ',', quote = '\"', escape = '\"', columns = {{{}}});\n",
      Literal(kManifestName), types);
}

std::string SqlType(const TypedColumn& column) {
  switch (column.type) {
    case ValueType::Integer: return "INTEGER";
    case ValueType::Decimal2: return fmt::format("DECIMAL({},2)", column.precision);
    case ValueType::DateTime: return "TIMESTAMP";
    case ValueType::Text: return "VARCHAR";
  }
  return "VARCHAR";
}

// The table function that reads a file with every column as text, in the order written.
// Over a fleet folder, the file of that name in every batch, each station's current batch's rows.
std::string Reader(std::string_view fileName, const std::vector<TypedColumn>& columns, RowFormat format,
                   TextEncoding encoding, ScriptScope scope) {
  const bool batches = scope == ScriptScope::Batches;
  const std::string path = batches ? std::string(kBatchFolderPrefix) + "*/" + std::string(fileName) : std::string(fileName);
  const std::string_view hive = batches ? ", hive_partitioning = true, hive_types = {'batch': 'VARCHAR'}" : "";
  std::string types;
  for (const auto& column : columns) {
    if (!types.empty()) types.append(", ");
    types.append(Literal(column.name)).append(": 'VARCHAR'");
  }
  if (format == RowFormat::Jsonl) {
    const std::string reader =
        fmt::format("read_json({}, format = 'newline_delimited'{}, columns = {{{}}})", Literal(path), hive, types);
    return batches ? CurrentBatchRows(reader) : reader;
  }
  // Code page 936 needs DuckDB's encodings extension (INSTALL encodings; LOAD encodings;).
  const std::string_view encodingOption = encoding == TextEncoding::Gbk ? ", encoding = 'windows-936-2000'" : "";
  const std::string reader = fmt::format(
      "read_csv({}, auto_detect = false, header = true, delim = ',', quote = '\"', escape = '\"'{}{}, columns = {{{}}})",
      Literal(path), encodingOption, hive, types);
  return batches ? CurrentBatchRows(reader) : reader;
}

// The condition under which a field's cell holds no value: its record is erased, or the flags name
// the field with the fault its encoding can have.
std::string Unusable(const FieldDef& field, std::string_view flags) {
  std::string condition = fmt::format("{} = 'erased'", flags);
  std::string_view fault;
  if (field.encoding == CellEncoding::PackedBcd || field.encoding == CellEncoding::ScaledBcd) {
    fault = FlagKindName(kFlagBadDigits);
  } else if (field.encoding == CellEncoding::DateTime) {
    fault = FlagKindName(kFlagBadDate);
  }
  if (!fault.empty()) {
    condition.append(fmt::format(" OR contains(';' || {} || ';', {})", flags,
                                 Literal(";" + std::string(fault) + ":" + std::string(field.name) + ";")));
  }
  return condition;
}

// A column's typed value, read from `cell`: NULL when the cell is empty.
std::string TypedValue(const TypedColumn& column, std::string_view cell) {
  const std::string text = fmt::format("NULLIF({}, '')", cell);
  return column.type == ValueType::Text ? text : fmt::format("CAST({} AS {})", text, SqlType(column));
}

// A field's value from `cell`, NULL when the row's flags say it is none or when `otherRow` holds.
// CASE alone keeps the cast from the cells it must not read: DuckDB casts a FILTER's rows too.
std::string FieldValue(const TypedColumn& column, std::string_view cell, std::string_view flags,
                       std::string_view otherRow = {}) {
  std::string condition = Unusable(*column.field, flags);
  if (!otherRow.empty()) condition = std::string(otherRow) + " OR " + condition;
  return fmt::format("CASE WHEN {} THEN NULL ELSE {} END", condition, TypedValue(column, cell));
}

// What the export itself writes: source and side as texts, record and offset as integers, flags
// as written ('' on a clean row).
std::string OwnColumn(const TypedColumn& column) {
  if (column.name == kFlagsTitle) return fmt::format("coalesce({0}, '') AS {0}", Identifier(column.name));
  return fmt::format("{} AS {}", TypedValue(column, Identifier(column.name)), Identifier(column.name));
}

void AppendView(std::string& script, std::string_view name, const std::vector<std::string>& selected,
                const std::string& from, std::string_view tail = {}) {
  script.append(fmt::format("\nCREATE OR REPLACE VIEW {} AS\nSELECT\n", Identifier(name)));
  for (std::size_t i = 0; i < selected.size(); ++i) {
    script.append("  ").append(selected[i]).append(i + 1 < selected.size() ? ",\n" : "\n");
  }
  script.append("FROM ").append(from).append(tail).append(";\n");
}

void AppendHistoryView(std::string& script, const ViewDescriptor& view, const std::string& from) {
  std::vector<std::string> selected;
  const std::string flags = Identifier(kFlagsTitle);
  for (const auto& column : FileColumns(view)) {
    const std::string name = Identifier(column.name);
    selected.push_back(column.field != nullptr ? FieldValue(column, name, flags) + " AS " + name : OwnColumn(column));
  }
  AppendView(script, view.cliName, selected, from);
}

// A one-record kind's rows are its fields: one row per file, a column per field, each taken
// from the row whose record number is the field's. One column cannot hold one field's integer and
// another's decimal, so the fields become columns.
void AppendFieldTableView(std::string& script, const ViewDescriptor& view, const std::string& from) {
  const std::string flags = Identifier(kFlagsTitle);
  const std::string record = "CAST(\"record\" AS INTEGER)";
  std::vector<std::string> selected{"NULLIF(\"source\", '') AS \"source\"", "NULLIF(\"side\", '') AS \"side\""};
  // The file's flags as a whole record's would be: erased alone, else cut, then the fields' flags.
  selected.push_back(fmt::format(
      "CASE WHEN bool_or({0} = 'erased') THEN 'erased' ELSE concat_ws(';', CASE WHEN bool_or({0} = 'cut') THEN "
      "'cut' END, string_agg({0}, ';' ORDER BY {1}) FILTER (WHERE {0} LIKE 'bad-%')) END AS {0}",
      flags, record));
  const std::string value = Identifier(view.dataTitles().back());
  const auto fields = view.fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    selected.push_back(fmt::format("max({}) AS {}",
                                   FieldValue(ValueColumn(fields[i]), value, flags, fmt::format("{} <> {}", record, i)),
                                   Identifier(fields[i].name)));
  }
  AppendView(script, view.cliName, selected, from, "\nGROUP BY \"source\", \"side\"\nORDER BY \"source\", \"side\"");
}

// A file the export writes of its own (problems, findings): a view of the same name, its empty
// cells NULL.
void AppendOwnView(std::string& script, std::string_view name, const std::vector<TypedColumn>& columns,
                   RowFormat format, TextEncoding encoding, ScriptScope scope) {
  std::vector<std::string> selected;
  for (const auto& column : columns) selected.push_back(OwnColumn(column));
  const std::string fileName = fmt::format("{}.{}", name, FormatName(format));
  AppendView(script, name, selected, Reader(fileName, columns, format, encoding, scope));
}

// The timeline's time is no moment where the timeline placed no event: an erased or cut record, or
// a date-time named by a bad-date flag.
void AppendTimelineView(std::string& script, RowFormat format, TextEncoding encoding, ScriptScope scope) {
  const std::vector<TypedColumn> columns = TimelineColumns();
  const std::string flags = Identifier(kFlagsTitle);
  std::vector<std::string> selected;
  for (const auto& column : columns) {
    if (column.type != ValueType::DateTime) {
      selected.push_back(OwnColumn(column));
      continue;
    }
    const std::string cell = Identifier(column.name);
    std::string unplaced = fmt::format("{0} = 'erased' OR {0} LIKE 'cut%'", flags);
    for (const timeline::EventKind kind : timeline::kEventKinds) {
      const std::string flag = ";" + std::string(FlagKindName(kFlagBadDate)) + ":" + std::string(timeline::TimeField(kind).name) + ";";
      if (unplaced.find(flag) == std::string::npos) {
        unplaced.append(fmt::format(" OR contains(';' || {} || ';', {})", flags, Literal(flag)));
      }
    }
    selected.push_back(fmt::format("CASE WHEN {} THEN NULL ELSE {} END AS {}", unplaced, TypedValue(column, cell), cell));
  }
  const std::string fileName = fmt::format("{}.{}", kTimelineName, FormatName(format));
  AppendView(script, kTimelineName, selected, Reader(fileName, columns, format, encoding, scope));
}

// The deliveries of both files as one table, in the findings' order of columns (source, side,
// record, offset, kind), so that a finding joins its delivery on (source, side, kind, record).
void AppendDeliveriesView(std::string& script) {
  std::string from;
  for (const ViewKind kind : checks::kDeliveryKinds) {
    if (!from.empty()) from.append("\nUNION ALL\n");
    from.append(fmt::format("SELECT \"source\", \"side\", \"record\", \"offset\", {} AS \"kind\", "
                            "* EXCLUDE (\"source\", \"side\", \"record\", \"offset\") FROM {}",
                            Literal(Describe(kind).cliName), Identifier(Describe(kind).cliName)));
  }
  script.append(fmt::format("\nCREATE OR REPLACE VIEW {} AS\n{};\n", Identifier(kDeliveriesName), from));
}

}  // namespace

std::string DuckDbScript(RowFormat format, TextEncoding encoding, ScriptScope scope) {
  std::string script(scope == ScriptScope::Batches ? kFleetScriptHeading : kScriptHeading);
  if (encoding == TextEncoding::Gbk) {
    script.append("\n-- The files are in code page 936, which DuckDB reads with its encodings extension.\n"
                  "INSTALL encodings;\nLOAD encodings;\n");
  }
  if (scope == ScriptScope::Batches) script.append(ManifestView());
  const std::string extension = "." + std::string(FormatName(format));
  for (const auto& view : AllViews()) {
    const std::string from = Reader(std::string(view.cliName) + extension, FileColumns(view), format, encoding, scope);
    if (view.rowPerRecord()) {
      AppendHistoryView(script, view, from);
    } else {
      AppendFieldTableView(script, view, from);
    }
  }
  AppendOwnView(script, "problems", ProblemColumns(), format, encoding, scope);
  AppendOwnView(script, kFindingsName, FindingColumns(), format, encoding, scope);
  AppendTimelineView(script, format, encoding, scope);
  AppendDeliveriesView(script);
  return script;
}

}  // namespace vesk::fleet
