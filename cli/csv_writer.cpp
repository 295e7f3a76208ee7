// RFC 4180 output.
#include "row_writers.h"

namespace vesk::cli {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool NeedsQuotes(std::string_view field) {
  // A plain loop: most cells are a few digits, where find_first_of's generality costs more than it saves.
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (std::size_t at = 0;;) {
    const std::size_t quote = field.find('"', at);
    if (quote == std::string_view::npos) {
      out.append(field.substr(at));
      break;
    }
    out.append(field.substr(at, quote + 1 - at));
    out.push_back('"');
    at = quote + 1;
  }
  out.push_back('"');
}

void WriteCsvHeader(std::span<const std::string_view> titles, ByteSink& out) {
  std::string& line = out.buffer();
  for (std::size_t column = 0; column < titles.size(); ++column) {
    if (column > 0) line.push_back(',');
    AppendCsvField(line, titles[column]);
  }
  line.append(kLineEnd);
  out.Commit();
}

void WriteCsvRows(std::size_t columns, const RowTable& rows, ByteSink& out) {
  columns = std::min(columns, rows.columnCount());
  std::string& text = out.buffer();
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    for (std::size_t column = 0; column < columns; ++column) {
      if (column > 0) text.push_back(',');
      AppendCsvField(text, rows.cell(row, column));
    }
    text.append(kLineEnd);
    out.Commit();
  }
}

void WriteCsv(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out) {
  WriteCsvHeader(titles, out);
  WriteCsvRows(titles.size(), rows, out);
}

}  // namespace vesk::cli
