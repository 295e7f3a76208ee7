// RFC 4180 output.
#include <cstring>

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
  std::string line;
  for (std::size_t column = 0; column < titles.size(); ++column) {
    if (column > 0) line.push_back(',');
    AppendCsvField(line, titles[column]);
  }
  line.append(kLineEnd);
  out.Write(line);
}

namespace {

// Writes one field at p, quoted where needed, and returns the end.
char* PutCsvField(char* p, std::string_view field) {
  if (!NeedsQuotes(field)) {
    std::memcpy(p, field.data(), field.size());
    return p + field.size();
  }
  *p++ = '"';
  for (const char c : field) {
    if (c == '"') *p++ = '"';
    *p++ = c;
  }
  *p++ = '"';
  return p;
}

}  // namespace

void WriteCsvRows(std::size_t columns, const RowTable& rows, ByteSink& out) {
  columns = std::min(columns, rows.columnCount());
  if (columns == 0) return;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    // A row's cells lie back to back in the table's text, so its length bounds the line: every
    // byte doubled and quoted at worst, a comma between cells, CRLF.
    const std::string_view first = rows.cell(row, 0);
    const std::string_view last = rows.cell(row, columns - 1);
    const std::string_view whole(first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
    char* p = out.Claim(2 * whole.size() + 3 * columns + 2);
    if (!NeedsQuotes(whole)) {
      // The common case, checked once for the whole row: the cells go out as they are.
      for (std::size_t column = 0; column < columns; ++column) {
        const std::string_view cell = rows.cell(row, column);
        if (column > 0) *p++ = ',';
        std::memcpy(p, cell.data(), cell.size());
        p += cell.size();
      }
    } else {
      for (std::size_t column = 0; column < columns; ++column) {
        if (column > 0) *p++ = ',';
        p = PutCsvField(p, rows.cell(row, column));
      }
    }
    *p++ = '\r';
    *p++ = '\n';
    out.Release(p);
  }
}

void WriteCsv(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out) {
  WriteCsvHeader(titles, out);
  WriteCsvRows(titles.size(), rows, out);
}

}  // namespace vesk::cli
