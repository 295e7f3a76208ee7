#include "export_format.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "row_writers.h"

namespace vesk::cli {
namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr std::string_view kLocationColumns[] = {"source", "side", "record", "offset"};
constexpr std::string_view kProblemColumns[] = {"kind", "message", "reason"};

void AppendNumber(std::string& out, std::size_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// Cells are mostly numbers and dates that need no quoting; looking for the four bytes that force
// quotes by hand is several times faster than the general search, and the quoting itself stays
// with the one CSV writer.
void AppendCsvCell(std::string& out, std::string_view cell) {
  for (const char c : cell) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') {
      AppendCsvField(out, cell);
      return;
    }
  }
  out.append(cell);
}

void AppendCsvOptionalNumber(std::string& out, const std::optional<std::size_t>& value) {
  if (value) AppendNumber(out, *value);
}

void AppendJsonOptionalNumber(std::string& out, const std::optional<std::size_t>& value) {
  if (value) AppendNumber(out, *value); else out.append("null");
}

template <typename Titles>
void AppendCsvTitles(std::string& out, const Titles& titles) {
  for (const auto& title : titles) {
    out.push_back(',');
    AppendCsvField(out, title.title);
  }
}

std::string CsvHeader(std::span<const std::string_view> extra) {
  std::string line;
  for (const auto name : kLocationColumns) {
    if (!line.empty()) line.push_back(',');
    line.append(name);
  }
  for (const auto name : extra) line.append(",").append(name);
  return line;
}

}  // namespace

std::string_view FormatName(ExportFormat format) { return format == ExportFormat::Csv ? "csv" : "jsonl"; }

std::string RowsHeader(const ViewDescriptor& view, ExportFormat format) {
  if (format != ExportFormat::Csv) return {};
  std::string line = CsvHeader({});
  AppendCsvTitles(line, view.columns);
  line.append(kCsvLineEnd);
  return line;
}

void AppendRows(std::string& out, ExportFormat format, const ViewDescriptor& view, std::string_view source,
                std::string_view side, const RowTable& rows) {
  const std::size_t columns = std::min(view.columns.size(), rows.columnCount());
  // What every row of the file starts with, escaped once.
  std::string lead;
  if (format == ExportFormat::Csv) {
    AppendCsvField(lead, source);
    lead.push_back(',');
    AppendCsvField(lead, side);
    lead.push_back(',');
  } else {
    lead.append("{\"source\":");
    AppendJsonString(lead, source);
    lead.append(",\"side\":");
    AppendJsonString(lead, side);
    lead.append(",\"record\":");
  }
  // The column keys of a JSON line, each as `,"TITLE":`.
  std::vector<std::string> keys;
  if (format == ExportFormat::Jsonl) {
    keys.reserve(columns);
    for (std::size_t column = 0; column < columns; ++column) {
      std::string key(",");
      AppendJsonString(key, view.columns[column].title);
      key.push_back(':');
      keys.push_back(std::move(key));
    }
  }

  // One allocation for the whole file's lines: the cells' text plus what each line adds to it.
  std::size_t perRow = lead.size() + 2 * 11 + 16 + columns * 3;
  for (const auto& key : keys) perRow += key.size();
  out.reserve(out.size() + rows.textBytes() + rows.rowCount() * perRow);

  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    out.append(lead);
    AppendNumber(out, row);
    if (format == ExportFormat::Csv) {
      out.push_back(',');
      AppendNumber(out, rows.sourceOffset(row));
      for (std::size_t column = 0; column < columns; ++column) {
        out.push_back(',');
        AppendCsvCell(out, rows.cell(row, column));
      }
      out.append(kCsvLineEnd);
    } else {
      out.append(",\"offset\":");
      AppendNumber(out, rows.sourceOffset(row));
      for (std::size_t column = 0; column < columns; ++column) {
        out.append(keys[column]);
        AppendJsonString(out, rows.cell(row, column));
      }
      out.append("}\n");
    }
  }
}

std::string ProblemsHeader(ExportFormat format) {
  if (format != ExportFormat::Csv) return {};
  std::string line = CsvHeader(kProblemColumns);
  line.append(kCsvLineEnd);
  return line;
}

void AppendProblem(std::string& out, ExportFormat format, const Problem& problem) {
  if (format == ExportFormat::Csv) {
    AppendCsvField(out, problem.source);
    out.push_back(',');
    AppendCsvField(out, problem.side);
    out.push_back(',');
    AppendCsvOptionalNumber(out, problem.record);
    out.push_back(',');
    AppendCsvOptionalNumber(out, problem.offset);
    out.push_back(',');
    AppendCsvField(out, problem.kind);
    out.push_back(',');
    AppendCsvField(out, problem.message);
    out.push_back(',');
    AppendCsvField(out, problem.reason);
    out.append(kCsvLineEnd);
    return;
  }
  out.append("{\"source\":");
  AppendJsonString(out, problem.source);
  out.append(",\"side\":");
  AppendJsonString(out, problem.side);
  out.append(",\"record\":");
  AppendJsonOptionalNumber(out, problem.record);
  out.append(",\"offset\":");
  AppendJsonOptionalNumber(out, problem.offset);
  out.append(",\"kind\":");
  AppendJsonString(out, problem.kind);
  out.append(",\"message\":");
  AppendJsonString(out, problem.message);
  out.append(",\"reason\":");
  AppendJsonString(out, problem.reason);
  out.append("}\n");
}

}  // namespace vesk::cli
