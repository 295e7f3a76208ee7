/*
 * Turns a format's name into an OutputFormat and sends rows to that format's writer, either all at
 * once through WriteRows or, where CanStream allows it, as one WriteHeader followed by WriteBatch
 * calls.
 */
#include "row_writers.h"

namespace vesk::cli {

std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "table") return OutputFormat::Table;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "jsonl") return OutputFormat::Jsonl;
  return std::nullopt;
}

void WriteRows(OutputFormat format, std::span<const std::string_view> titles, const RowTable& rows,
               ByteSink& out) {
  switch (format) {
    case OutputFormat::Table: WriteTable(titles, rows, out); return;
    case OutputFormat::Csv: WriteCsv(titles, rows, out); return;
    case OutputFormat::Jsonl: WriteJsonLines(titles, rows, out); return;
  }
}

bool CanStream(OutputFormat format) { return format != OutputFormat::Table; }

// JSON lines and the table get their titles together with the rows, in WriteBatch.
void WriteHeader(OutputFormat format, std::span<const std::string_view> titles, ByteSink& out) {
  if (format == OutputFormat::Csv) WriteCsvHeader(titles, out);
}

// For Table each call writes a table of its own, titles included, so a caller that splits its rows
// asks CanStream first.
void WriteBatch(OutputFormat format, std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out) {
  switch (format) {
    case OutputFormat::Csv: WriteCsvRows(titles.size(), rows, out); return;
    case OutputFormat::Jsonl: WriteJsonLines(titles, rows, out); return;
    case OutputFormat::Table: WriteTable(titles, rows, out); return;
  }
}

}  // namespace vesk::cli
